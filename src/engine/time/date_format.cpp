/*
 * Turns readings into text and text into wall seconds, either in a locale's form through ICU or in
 * culture-free forms handled here. Both ICU functions build the same short-date, medium-time
 * format and replace its zone, so the fields pass through unshifted. The culture-free parser moves
 * one position through the text with helpers that advance it only on success, then checks the date
 * by a trip to wall seconds and back.
 */
#include "engine/time/date_format.h"

#include <unicode/datefmt.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {

std::string FormatDateTime(const CivilTime& t, const std::string& locale) {
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::Locale(locale.c_str())));
  // Without an ICU format the reading still gets a text, in the round-trip form with no zone mark.
  if (!format) return FormatRoundTrip(t, ZoneMark::None);
  // The reading is shown as it is: a zone with its own offset keeps ICU from moving it.
  format->adoptTimeZone(new icu::SimpleTimeZone(t.utc_offset_seconds * 1000, icu::UnicodeString("local")));
  icu::UnicodeString out;
  // UtcSeconds() takes the offset off and the adopted zone adds it back: 09:00 at +3600 goes in as
  // 08:00 UTC and prints as 09:00. ICU dates count milliseconds.
  format->format(t.UtcSeconds() * 1000.0, out);
  std::string text;
  out.toUTF8String(text);
  return text;
}

std::optional<double> ParseDateTime(const std::string& text, const std::string& locale) {
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::Locale(locale.c_str())));
  if (!format || text.empty()) return std::nullopt;
  // Read as a UTC reading, so the number ICU gives back is the wall time itself.
  format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
  // Strict parsing makes ICU refuse a field out of range instead of carrying it into the next one.
  format->setLenient(false);
  const icu::UnicodeString in = icu::UnicodeString::fromUTF8(text);
  icu::ParsePosition pos(0);
  const UDate ms = format->parse(in, pos);
  // ICU stops at the first character it cannot use without calling that an error, so the end
  // position must be checked to refuse trailing text.
  if (pos.getErrorIndex() >= 0 || pos.getIndex() != in.length()) return std::nullopt;
  return ms / 1000.0;
}

std::string FormatRoundTrip(const CivilTime& t, ZoneMark mark) {
  char text[48];
  // The four fixed zeros fill the fraction to seven digits: 7 milliseconds print as ".0070000".
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d0000", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  // Copied out now because the offset below reuses the buffer.
  std::string out = text;
  if (mark == ZoneMark::Utc) {
    out += 'Z';
  } else if (mark == ZoneMark::Offset) {
    const int a = std::abs(t.utc_offset_seconds);
    std::snprintf(text, sizeof text, "%c%02d:%02d", t.utc_offset_seconds < 0 ? '-' : '+', a / 3600, a / 60 % 60);
    out += text;
  }
  return out;
}

namespace {

// Reads exactly `n` digits at `pos`.
bool Digits(const std::string& s, size_t& pos, size_t n, int* out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = s[pos + i];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  // `pos` and `*out` change only after all `n` digits have passed, which lets ShortNumber try
  // again from the same place.
  pos += n;
  *out = v;
  return true;
}

bool Expect(const std::string& s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

// 1 or 2 digits, as "M/d" writes a month or day.
bool ShortNumber(const std::string& s, size_t& pos, int* out) {
  // Two digits go first, or "12/" would be read as 1. In "1/5" the slash fails that try and the
  // single digit is taken.
  if (Digits(s, pos, 2, out)) return true;
  return Digits(s, pos, 1, out);
}

bool ValidFields(const CivilTime& t) {
  // Digits reads no sign, so the time fields need only upper limits. A day past the month's end is
  // left to the trip below: 31 April returns as 1 May.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59) return false;
  const CivilTime back = CivilFromWallSeconds(t.WallSeconds());
  return back.day == t.day && back.month == t.month;
}

}  // namespace

std::optional<ParsedDateTime> ParseInvariantDateTime(const std::string& text) {
  CivilTime t{};
  size_t pos = 0;
  ParsedDateTime out;
  // The dash after a four-digit year picks the form, and the length test keeps text[4] in range.
  // Only this form may use 'T' or name a zone.
  const bool iso = text.size() >= 10 && text[4] == '-';
  if (iso) {
    if (!Digits(text, pos, 4, &t.year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, &t.month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, &t.day))
      return std::nullopt;
  } else {
    if (!ShortNumber(text, pos, &t.month) || !Expect(text, pos, '/') || !ShortNumber(text, pos, &t.day) ||
        !Expect(text, pos, '/') || !Digits(text, pos, 4, &t.year))
      return std::nullopt;
  }
  if (pos < text.size()) {
    if (text[pos] != ' ' && !(iso && text[pos] == 'T')) return std::nullopt;
    ++pos;
    if (!Digits(text, pos, 2, &t.hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, &t.minute)) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!Digits(text, pos, 2, &t.second)) return std::nullopt;
      if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        // Each digit is worth a tenth of the one before: ".25" gives 2 * 100 + 5 * 10 = 250 ms.
        // Digits after the third are dropped by the cast, and an eighth is left unread, so the
        // final length check refuses the text.
        double scale = 100;
        double ms = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && digits < 7) {
          ms += (text[pos] - '0') * scale;
          scale /= 10;
          ++pos;
          ++digits;
        }
        if (digits == 0) return std::nullopt;
        t.millisecond = static_cast<int>(ms);
      }
    }
    if (iso && pos < text.size()) {
      if (text[pos] == 'Z') {
        ++pos;
        out.offset_seconds = 0;
      } else if (text[pos] == '+' || text[pos] == '-') {
        const int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int oh = 0, om = 0;
        if (!Digits(text, pos, 2, &oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, &om) || oh > 14 || om > 59)
          return std::nullopt;
        // The sign covers hours and minutes together: "-05:30" gives -(18000 + 1800) = -19800.
        out.offset_seconds = sign * (oh * 3600 + om * 60);
      }
    }
  }
  if (pos != text.size() || !ValidFields(t)) return std::nullopt;
  // The offset is handed back beside the wall time, not applied to it; the instant is wall_seconds
  // minus offset_seconds.
  out.wall_seconds = t.WallSeconds();
  return out;
}

}  // namespace engine
