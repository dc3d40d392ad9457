#include "data/text_parsing.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <system_error>

namespace nonogram {

namespace {

std::string_view TrimBlanks(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\n\r\f\v";
  const size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

// from_chars takes "-" but not "+"; a "+" followed by another sign is not a number.
bool StripPlus(std::string_view* s) {
  if (s->empty() || s->front() != '+') return true;
  s->remove_prefix(1);
  return !s->empty() && s->front() != '-' && s->front() != '+';
}

}  // namespace

int ParseInt(std::string_view text, int fallback) {
  std::string_view s = TrimBlanks(text);
  if (!StripPlus(&s) || s.empty()) return fallback;
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  if (ec != std::errc() || end != s.data() + s.size()) return fallback;
  return value;
}

float ParseFloat(std::string_view text, float fallback) {
  std::string_view s = TrimBlanks(text);
  if (!StripPlus(&s) || s.empty()) return fallback;
  float value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // "inf" and "nan" parse, but they are not numbers a player or the game writes.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return fallback;
  return value;
}

std::string UppercaseFirst(std::string_view text) {
  if (text.empty()) return {};
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t offset = 0;
  UChar32 first = 0;
  U8_NEXT(bytes, offset, length, first);
  if (first < 0) return std::string(text);
  // Title case rather than upper case: the first letter of "ǆ" or "ß"
  // capitalises to "ǅ" and "Ss" at the start of a word, not "Ǆ" and "SS".
  icu::UnicodeString head(first);
  head.toTitle(nullptr, icu::Locale::getRoot(), U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT);
  std::string out;
  head.toUTF8String(out);
  out.append(text.substr(static_cast<size_t>(offset)));
  return out;
}

}  // namespace nonogram
