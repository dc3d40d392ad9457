/*
 * Converts between calendar fields, wall seconds and UTC instants. Wall seconds are plain seconds
 * from 1970 with no zone applied, so the date arithmetic needs no zone and a zone only supplies an
 * offset through OffsetAt. ToLocal adds that offset and splits the sum into fields; ToUtc has to
 * search for the offset that undoes it. ParseLocalDateTime sends its fields to wall seconds and
 * back to check the date.
 */
#include "engine/time/calendar.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

class IcuTimeZone final : public TimeZone {
 public:
  // Takes ownership of `zone`: callers must hand over a zone that nothing else deletes.
  explicit IcuTimeZone(icu::TimeZone* zone) : zone_(zone) {}
  int OffsetAt(double utc_seconds) const override {
    // ICU counts in milliseconds, and `false` marks the input as UTC rather than local time.
    // Berlin in summer gives raw 3600000 and dst 3600000, returned as 7200. A failed lookup reads
    // as offset 0.
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone_->getOffset(utc_seconds * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status)) return 0;
    return (raw + dst) / 1000;
  }
  std::string id() const override {
    icu::UnicodeString name;
    zone_->getID(name);
    std::string out;
    name.toUTF8String(out);
    return out;
  }

 private:
  std::unique_ptr<icu::TimeZone> zone_;
};

class FixedTimeZone final : public TimeZone {
 public:
  explicit FixedTimeZone(int offset) : offset_(offset) {}
  int OffsetAt(double) const override { return offset_; }
  std::string id() const override {
    if (offset_ == 0) return "UTC";
    // The sign is printed apart from the digits: -5400 gives a = 5400, so 1 hour and 90 % 60 = 30
    // minutes, "UTC-01:30".
    const int a = std::abs(offset_);
    char text[16];
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", offset_ < 0 ? '-' : '+', a / 3600, a / 60 % 60);
    return text;
  }

 private:
  int offset_;
};

}  // namespace

int64_t DaysFromCivil(int year, int month, int day) {
  using namespace std::chrono;
  // Carry months outside 1..12 into the year first; days carry through sys_days.
  int64_t m0 = static_cast<int64_t>(month) - 1;
  // Division rounds towards zero, so negative months need the -11 to round down. Month 0 gives m0
  // = -1 and (-1 - 11) / 12 = -1: the year before, with m0 becoming 11, December.
  int64_t y = year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
  m0 -= (y - year) * 12;
  const sys_days first{std::chrono::year(static_cast<int>(y)) / std::chrono::month(static_cast<unsigned>(m0 + 1)) / 1};
  return first.time_since_epoch().count() + day - 1;
}

double CivilTime::WallSeconds() const {
  // Whole seconds are summed as integers first, so the milliseconds are the only fraction added in
  // floating point.
  return static_cast<double>(DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second) +
         millisecond / 1000.0;
}

int64_t CivilTime::DayNumber() const { return DaysFromCivil(year, month, day); }

// `offset_seconds` is only stored in the result. The caller must have added it to `wall_seconds`
// already, as ToLocal does.
CivilTime CivilFromWallSeconds(double wall_seconds, int offset_seconds) {
  using namespace std::chrono;
  const double whole_ms = std::floor(wall_seconds * 1000.0 + 1e-6);
  const int64_t ms = static_cast<int64_t>(whole_ms);
  int64_t days = ms / (kSecondsPerDay * 1000);
  int64_t rest = ms % (kSecondsPerDay * 1000);
  // Before 1970 the remainder is negative. For -1 second, ms = -1000 gives days 0 and rest -1000,
  // corrected to day -1 and rest 86399000: 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay * 1000;
    --days;
  }
  const sys_days date{std::chrono::days(days)};
  const year_month_day ymd{date};
  CivilTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  t.weekday = static_cast<int>(weekday{date}.c_encoding());
  t.utc_offset_seconds = offset_seconds;
  return t;
}

std::shared_ptr<const TimeZone> TimeZone::System() {
  return std::make_shared<IcuTimeZone>(icu::TimeZone::detectHostTimeZone());
}

std::shared_ptr<const TimeZone> TimeZone::Named(const std::string& id) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
  // ICU answers an unknown name with its "Etc/Unknown" zone (GMT) instead of failing.
  if (!zone || *zone == icu::TimeZone::getUnknown()) return nullptr;
  return std::make_shared<IcuTimeZone>(zone.release());
}

std::shared_ptr<const TimeZone> TimeZone::Fixed(int offset_seconds) {
  return std::make_shared<FixedTimeZone>(offset_seconds);
}

CivilTime TimeZone::ToLocal(double utc_seconds) const {
  const int offset = OffsetAt(utc_seconds);
  return CivilFromWallSeconds(utc_seconds + offset, offset);
}

double TimeZone::ToUtc(double wall_seconds) const {
  // The offsets just before and after the wall time name the two candidates;
  // the earlier one that reads back as the wall time wins (a repeated hour).
  const int before = OffsetAt(wall_seconds - kSecondsPerDay);
  // The wall time is used here as if it were UTC. That error is less than a day, so the two probes
  // still fall on either side of a nearby clock change.
  const int after = OffsetAt(wall_seconds + kSecondsPerDay);
  // The larger offset gives the earlier instant. In Berlin's repeated 02:30, 7200 is tried first
  // and gives 00:30 UTC, where the offset is indeed 7200. In the skipped 02:30 neither fits, and
  // the 3600 from before gives 01:30 UTC, read as 03:30.
  for (int offset : {std::max(before, after), std::min(before, after)}) {
    const double utc = wall_seconds - offset;
    if (OffsetAt(utc) == offset) return utc;
  }
  // Skipped by a clock change: read it with the offset from before the gap.
  return wall_seconds - before;
}

std::optional<double> ParseLocalDateTime(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  int used = 0;
  const char* c = text.c_str();
  // The count of characters used enforces full-width fields: "2027-1-5" yields three numbers but
  // uses only 8 characters, so it is refused.
  if (std::sscanf(c, "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3 || used != 10) return std::nullopt;
  if (text.size() > 10) {
    if (text[10] != 'T' && text[10] != ' ') return std::nullopt;
    int more = 0;
    if (std::sscanf(c + 11, "%2d:%2d%n", &h, &mi, &more) != 2 || more != 5) return std::nullopt;
    size_t end = 16;
    if (text.size() > end) {
      int sec_used = 0;
      if (std::sscanf(c + 16, ":%2d%n", &s, &sec_used) != 1 || sec_used != 3) return std::nullopt;
      end += 3;
    }
    // `end` is 16 after minutes and 19 after seconds; trailing text, such as a zone mark, is
    // refused.
    if (text.size() != end) return std::nullopt;
  }
  // "%2d" also accepts a sign, so "-1" can pass as an hour until this check.
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  const CivilTime t{y, mo, d, h, mi, s, 0, 0, 0};
  // A day past the month's end carries into the next month: refuse it.
  const CivilTime back = CivilFromWallSeconds(t.WallSeconds());
  // "2027-02-30" comes back as 2 March, so it fails here.
  if (back.day != d || back.month != mo) return std::nullopt;
  return t.WallSeconds();
}

}  // namespace engine
