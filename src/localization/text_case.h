// Upper-casing of the game's texts for labels that show them in capitals.
#pragma once

#include <string>
#include <string_view>

namespace nonogram {

// The UTF-8 text in capitals by Unicode's full, language-neutral rules: "ß"
// becomes "SS", Cyrillic and Greek letters get their capitals, and "i" is
// always "I". Language-neutral on purpose: a Turkish device reads the English
// column, whose "i" must not turn into a dotted capital. Markup tags such as
// "<color=#FE995C>" survive, since the label reads tag names in any case.
std::string ToUpperText(std::string_view utf8);

}  // namespace nonogram
