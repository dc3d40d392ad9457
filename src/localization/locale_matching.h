// Which column of the localisation table serves a device language code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nonogram {

// The column every language without one of its own falls back to.
inline constexpr std::string_view kFallbackLocale = "en-CA";

// The index of the column of `headers` (a header record; column 0 holds the
// keys and is never a language) that serves the device code `code`, or -1.
// Letter case is ignored, and each rule below is tried over all columns from
// index 1 upward before the next rule, the first hit winning:
//  1. the header contains the code, or the code contains the header;
//  2. the trimmed header starts with the code's first two characters;
//  3. the header contains "en-CA";
//  4. the trimmed header starts with as many characters of "en-CA" as the
//     code has, at most two.
// So "fr_BE" finds "fr_FR" by its first two letters, and "sv_SE" without a
// Swedish column falls back to the English one. An empty header is contained
// in every code: it matches by rule 1 unless an earlier column did.
int FindSuitableLocale(std::string_view code, const std::vector<std::string>& headers);

}  // namespace nonogram
