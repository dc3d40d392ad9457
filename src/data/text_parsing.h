// Lenient number parsing and capitalisation for stored and shown texts.
// Stored texts are never trusted: anything that is not a number reads as
// the caller's default.
#pragma once

#include <string>
#include <string_view>

namespace nonogram {

// A decimal 32-bit integer with optional blanks around it and an optional
// sign ("+7", " -12 "); `fallback` for anything else, including overflow.
int ParseInt(std::string_view text, int fallback);
// A finite decimal number with "." as the separator and an optional
// exponent ("0.45", "-1e3", ".5"); `fallback` for anything else.
float ParseFloat(std::string_view text, float fallback);
// The text with its first character in title case ("élan" → "Élan",
// "ǆungla" → "ǅungla"); "" stays "". Texts that are not UTF-8 are returned as they are.
std::string UppercaseFirst(std::string_view text);

}  // namespace nonogram
