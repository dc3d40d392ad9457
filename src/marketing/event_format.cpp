#include "marketing/event_format.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <cmath>
#include <map>

namespace nonogram {

std::string AnalyticsDifficultyName(int difficulty) {
  // Difficulty 2 shares the 10 × 10 set and has no name of its own in the reports.
  switch (difficulty) {
    case 0: return "easy";
    case 1: return "medium";
    case 3: return "hard";
    case 4: return "basic";
    default: return "";
  }
}

std::string FormatFraction(double fraction, const std::string& decimal_separator) {
  if (!std::isfinite(fraction)) fraction = 0;
  // Built from whole hundredths rather than printf, whose separator follows
  // the process's C locale and whose exact halves go to even. The only exact
  // halves a double can hold here are odd eighths, and scaling them by 100 is exact.
  const double hundredths = std::abs(std::round(fraction * 100));
  const auto whole = static_cast<long long>(hundredths / 100);
  const auto rest = static_cast<int>(hundredths - static_cast<double>(whole) * 100);
  std::string out = (fraction < 0 && hundredths > 0) ? "-" : "";
  out += std::to_string(whole);
  out += decimal_separator;
  out += static_cast<char>('0' + rest / 10);
  out += static_cast<char>('0' + rest % 10);
  return out;
}

std::string DecimalSeparatorFor(const std::string& locale_name) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale(locale_name.c_str());
  if (locale.isBogus()) return ".";
  // The separator that goes with Latin digits: an Arabic locale's own
  // separator would sit oddly between the ASCII digits of the report.
  locale.setKeywordValue("numbers", "latn", status);
  icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return ".";
  std::string out;
  symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(out);
  return out.empty() ? std::string(".") : out;
}

double RoundHalfEven(double value) {
  // Written out rather than left to nearbyint, whose result hangs on the process's rounding mode.
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::string FormatWholeSeconds(double seconds) { return FormatNumber(RoundHalfEven(seconds)); }

std::string FormatNumber(double value) {
  if (value == 0) return "0";  // also for −0, which reads oddly in a report
  std::array<char, 64> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

std::string FormatTimestamp(double seconds) { return FormatNumber(seconds); }

double ParseTimestamp(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return -1;
  return value;
}

std::string LowerCase(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

std::string TrackedScreenName(const std::string& screen_name) {
  static const std::map<std::string, std::string> kNames = {
      {"", "wakeup"},
      {"Game", "gamescreen"},
      {"Main Menu", "startscreen"},
      {"Win Screen", "winscreen"},
      {"No Lives", "outoflives"},
      {"Splash Screen", "newsession"},
      {"New Game", "actionsheet"},
      {"Tutorial End", "tutorial"},
  };
  if (auto it = kNames.find(screen_name); it != kNames.end()) return it->second;
  std::string out;
  for (char c : LowerCase(screen_name))
    if (c != ' ') out += c;
  return out;
}

}  // namespace nonogram
