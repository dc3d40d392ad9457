// Marketing's session tracking: the return after a long absence, the day
// streaks, the reminders laid out at every activation, and whether the win
// screen may ask for the rate dialog.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/time/calendar.h"
#include "engine/time/clock.h"
#include "engine/time/date_format.h"
#include "marketing/event_format.h"
#include "marketing/marketing.h"

namespace nonogram {

namespace {

// Stored values.
constexpr const char* kLastSessionStart = "lastsessionstart";
constexpr const char* kLastSessionFinish = "lastsessionfinish";
constexpr const char* kDaysInARow = "daysinarow";
constexpr const char* kSecondDaySession = "seconddaysession";
// Set to 1 on a first start and to 0 once the rate dialog will show; while above 0,
// IsGoodTimeForRate applies its extra conditions.
constexpr const char* kRateExtendedConditions = "rate_extented_conditions";
constexpr const char* kRateWasShown = "rate_was_shown";
// A comma list of out-of-lives counts, newest window first: "1,0,2" means one in the current
// window, none in the one before and two in the one before that.
constexpr const char* kPastOulCounters = "past_oul_counters";

// Remote configuration with its defaults.
struct ConfigDefault {
  const char* key;
  int value;
};
// In seconds, as it is compared with a difference of UTC seconds.
constexpr ConfigDefault kSsDelay{"ss_delay", 2999};
constexpr ConfigDefault kRateNewLogic{"rate_new_logic", 1};
constexpr ConfigDefault kRateLevelComplete{"rate_level_complete", 1};
constexpr ConfigDefault kRateButtonsSum{"rate_buttons_sum", 3};
constexpr ConfigDefault kRateLevelsPrevious{"rate_levels_previous", 3};

// The day of the streak milestone event, after which the streak starts again.
constexpr int kStreakDays = 5;
// How long the host waits before it shows the rate dialog.
constexpr int kRateDialogDelayMs = 1000;

// A whole decimal number, or none (as a culture-free integer parse reads it).
std::optional<int> WholeNumber(const std::string& text) {
  // Without this check an empty text would pass the end test below and read as 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtol sets errno only on failure, so a value left by an earlier call must be cleared first.
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // Trailing characters make the whole text invalid ("12a" gives none), and the explicit range
  // matters where long is wider than 32 bits.
  if (*end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int>(v);
}

// The result has at least one part, even for an empty text, so callers may read parts[0]
// unchecked; "0," gives "0" and "".
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

std::string JoinCommas(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
  return out;
}

// The round-trip text ("O"), read only when it is exactly that form.
std::optional<double> ParseRoundTripUtc(const std::string& text) {
  const auto parsed = engine::ParseInvariantDateTime(text);
  if (!parsed || !parsed->offset_seconds) return std::nullopt;
  const engine::CivilTime t = engine::CivilFromWallSeconds(parsed->wall_seconds, *parsed->offset_seconds);
  // The mark must match the text's own ending, or the comparison below would refuse a valid text.
  const engine::ZoneMark mark = text.back() == 'Z' ? engine::ZoneMark::Utc : engine::ZoneMark::Offset;
  if (engine::FormatRoundTrip(t, mark) != text) return std::nullopt;
  return t.UtcSeconds();
}

}  // namespace

void Marketing::SetSessionServices(SessionServices services) { sessions_ = std::move(services); }

int Marketing::ConfigValue(const char* key, int def) const {
  return sessions_.config_int ? sessions_.config_int(key, def) : def;
}

// ---- Activation -------------------------------------------------------------------------

void Marketing::OnAppActive(bool active) {
  // Runs for both directions, and on activation before the day logic, so a return to the main menu
  // comes ahead of the session events.
  TrackInactivePeriod(active);
  if (!active) return;
  const engine::TimeZone& zone = clock_.time_zone();
  const engine::CivilTime now = clock_.LocalNow();
  const std::optional<double> last_wall = engine::ParseDateTime(data_.GetText(kLastSessionStart), culture_);
  if (!last_wall) {
    // A first start, or a date written under another culture: the counters start over.
    data_.SetInt(kDaysInARow, 1);
    data_.SetInt(kRateExtendedConditions, 1);
    FireAutoEvent("day1session");
  } else {
    // Must come before RenewNotification, which picks its texts by the indexes this moves on.
    RefreshNotifOrder(zone.ToUtc(*last_wall));
    // Calendar days are compared, not 24-hour spans: a session at 23:50 and the next at 00:10 are
    // one day apart.
    const int64_t days = now.DayNumber() - engine::CivilFromWallSeconds(*last_wall).DayNumber();
    if (days == 1) {
      // On consecutive days the counter runs 1, 2, 3, 4, 5; day 5 sends the milestone and stores
      // 0, so the following day counts as 1 again.
      const int in_a_row = AddToCounter(kDaysInARow);
      if (in_a_row == 2) {
        // The streak can reach 2 many times, but this second counter equals 1 just the first time,
        // so the event is not repeated.
        if (AddToCounter(kSecondDaySession) == 1) FireAutoEvent("day2session");
      } else if (in_a_row == kStreakDays) {
        data_.SetInt(kDaysInARow, 0);
        FireAutoEvent("5days1sessionEach");
      }
    } else if (days != 0) {
      data_.SetInt(kDaysInARow, 1);
    }
  }
  // Overwrites the previous start, so it has to follow the comparison above.
  data_.SetText(kLastSessionStart, engine::FormatDateTime(now, culture_));
  // The process may be killed once it is in the background: the start is on disk at once.
  data_.SaveImmediately();
  RenewNotification();
}

void Marketing::TrackInactivePeriod(bool active) {
  if (!active) {
    // The offset is stored with the local time, so the UTC moment can be recovered even if the
    // device changes time zone while away.
    data_.SetText(kLastSessionFinish, engine::FormatRoundTrip(clock_.LocalNow(), engine::ZoneMark::Offset));
    data_.SaveImmediately();
    return;
  }
  const std::optional<double> finished = ParseRoundTripUtc(data_.GetText(kLastSessionFinish));
  if (!finished) return;
  const int limit = ConfigValue(kSsDelay.key, kSsDelay.value);
  const double away = clock_.UtcNow() - *finished;
  engine::LogInfo("Inactive time: " + FormatNumber(away) + " from " + std::to_string(limit));
  // The limit itself is not enough: with the default, 2999 seconds away changes nothing and 3000
  // returns to the main menu.
  if (away > limit && sessions_.back_to_start_screen) sessions_.back_to_start_screen();
}

// ---- Rate dialog ------------------------------------------------------------------------

void Marketing::AddOulEventToCounter() {
  std::vector<std::string> parts = SplitCommas(data_.GetText(kPastOulCounters));
  const std::optional<int> current = WholeNumber(parts[0]);
  // "2,1" becomes "3,1"; an empty or unreadable count becomes 1, and a count at INT32_MAX stays
  // there instead of overflowing.
  parts[0] = std::to_string(current && *current < INT32_MAX ? *current + 1 : current ? *current : 1);
  data_.SetText(kPastOulCounters, JoinCommas(parts));
}

// With "0,1,2,0,5" and three previous windows the result is 0 and 1 + 2 + 0 = 3; the 5 is too old
// to count. The stored text becomes "0,0,1,2,0,5".
std::pair<int, int> Marketing::GetPastOulCounterAndIterate() {
  const std::string stored = data_.GetText(kPastOulCounters);
  const std::vector<std::string> parts = SplitCommas(stored);
  const int current = WholeNumber(parts[0]).value_or(0);
  const int windows = ConfigValue(kRateLevelsPrevious.key, kRateLevelsPrevious.value);
  // Summed in 64 bits and clamped on return, so large stored counts cannot overflow an int.
  int64_t previous = 0;
  for (size_t i = 1; i < parts.size() && static_cast<int64_t>(i) <= windows; ++i) previous += WholeNumber(parts[i]).value_or(0);
  data_.SetText(kPastOulCounters, "0," + stored);
  return {current, static_cast<int>(std::clamp<int64_t>(previous, INT32_MIN, INT32_MAX))};
}

bool Marketing::IsGoodTimeForRate() {
  // Once the dialog has been shown this answers yes at once, without opening a new window.
  if (data_.GetInt(kRateExtendedConditions) <= 0) return true;
  const int new_logic = ConfigValue(kRateNewLogic.key, kRateNewLogic.value);
  const int levels_needed = ConfigValue(kRateLevelComplete.key, kRateLevelComplete.value);
  const int buttons_sum = ConfigValue(kRateButtonsSum.key, kRateButtonsSum.value);
  // Comes before the checks so that each call closes the current window, whatever the answer. With
  // the defaults, the player then needs one finished level, no out-of-lives event in the window
  // just closed and at most 3 in the previous three.
  const auto [current, previous_sum] = GetPastOulCounterAndIterate();
  if (new_logic == 0) return true;
  if (LevelsFinished() < levels_needed) return false;
  if (current > 0) return false;
  return previous_sum <= buttons_sum;
}

bool Marketing::TryToShowRateDialog() {
  // With activity off, the short circuit skips IsGoodTimeForRate, so the rate window is not
  // advanced.
  if (disableAllActivity() || !IsGoodTimeForRate()) return false;
  // A refusal by the host leaves the extended conditions on, so a later win goes through them
  // again.
  if (!sessions_.show_rate_dialog || !sessions_.show_rate_dialog(kRateDialogDelayMs)) return false;
  data_.SetInt(kRateExtendedConditions, 0);
  AddToCounter(kRateWasShown);
  return true;
}

}  // namespace nonogram
