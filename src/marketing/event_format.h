// How analytics values become text: difficulty names, fractions, durations,
// timestamps and tracked screen names. Solved fractions are the one value
// written the way the player's device writes numbers ("0,25" in French);
// every other number, and above all a stored timestamp, keeps "." so that
// it reads back the same whatever the device's language.
#pragma once

#include <string>

namespace nonogram {

// The analytics name of a difficulty: 0 "easy", 1 "medium", 3 "hard", 4 "basic"; 2 and others "".
std::string AnalyticsDifficultyName(int difficulty);

// "true" or "false".
inline std::string BoolText(bool value) { return value ? "true" : "false"; }

// A solved fraction with two decimals and the given separator ("0.25", "0,25");
// an exact half of a hundredth rounds away from zero (0.125 → "0.13").
std::string FormatFraction(double fraction, const std::string& decimal_separator = ".");

// The decimal separator of a locale such as "fr_FR", "fr-FR" or "fr_FR.UTF-8",
// for Latin digits; "." for an unknown or empty name.
std::string DecimalSeparatorFor(const std::string& locale_name);

// Rounds to the nearest whole number, halves to even (2.5 → 2, 3.5 → 4).
double RoundHalfEven(double value);

// Seconds as a whole number, rounded halves to even ("12").
std::string FormatWholeSeconds(double seconds);

// A number in its shortest form that reads back exactly ("12", "0.5", "1700000000.25").
std::string FormatNumber(double value);

// A stored timestamp's text, and its reading back; text that is not a number reads −1.
std::string FormatTimestamp(double seconds);
// See FormatTimestamp.
double ParseTimestamp(const std::string& text);

// Lower case by Unicode's rules.
std::string LowerCase(const std::string& text);

// The name a screen is reported under: "" "wakeup", "Game" "gamescreen",
// "Main Menu" "startscreen", "Win Screen" "winscreen", "No Lives"
// "outoflives", "Splash Screen" "newsession", "New Game" "actionsheet",
// "Tutorial End" "tutorial"; any other name lower-cased without blanks.
std::string TrackedScreenName(const std::string& screen_name);

}  // namespace nonogram
