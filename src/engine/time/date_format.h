// Date and time as text: the culture's own format through ICU, and the
// round-trip form ("O") that reads back to the same reading.
#pragma once

#include <optional>
#include <string>

#include "engine/time/calendar.h"

namespace engine {

// The culture's general date and time: its short date and its time with
// seconds, as ICU's data for `locale` ("en_US", "pt_BR", "de") writes them,
// e.g. "1/5/27, 9:00:00 AM" or "05.01.27, 09:00:00". An unknown locale gets
// ICU's root format.
std::string FormatDateTime(const CivilTime& t, const std::string& locale);
// Reads a text FormatDateTime wrote for `locale` back, strictly, as wall
// seconds (CivilTime::WallSeconds; the text names no zone). None when the
// text is not in the culture's form (also one written for another culture).
std::optional<double> ParseDateTime(const std::string& text, const std::string& locale);

// How the round-trip form ends: with the reading's offset ("+01:00"), with
// "Z" for a UTC reading, or with nothing for a reading of no stated zone.
enum class ZoneMark { Offset, Utc, None };
// "2027-01-05T09:00:00.0000000+01:00": seven fraction digits, always.
std::string FormatRoundTrip(const CivilTime& t, ZoneMark mark = ZoneMark::Offset);

// A date-time read from a culture-free text.
struct ParsedDateTime {
  double wall_seconds = 0;            // the fields as written (CivilTime::WallSeconds)
  std::optional<int> offset_seconds;  // when the text names its zone ("Z", "+01:00")
};
// Reads the culture-free forms a service writes: ISO 8601 ("2024-12-30T10:00:00",
// a space for the T, a fraction of up to seven digits, "Z" or "+hh:mm"), or
// "MM/dd/yyyy HH:mm:ss" (the time optional). None for anything else.
std::optional<ParsedDateTime> ParseInvariantDateTime(const std::string& text);

}  // namespace engine
