#include "marketing/marketing.h"

#include <limits>

#include <cstdint>

#include <algorithm>

#include "engine/time/clock.h"
#include "engine/time/scheduler.h"
#include "marketing/event_format.h"

namespace nonogram {

namespace {

// The difficulty of the basic 5 × 5 set, which keeps per-level counters of its own.
constexpr int kBasicDifficulty = 4;
// A stored time below this counts as none (a cleared or never written timestamp).
constexpr double kNoTimestamp = 0.01;
// Elapsed times in event parameters are rounded to this many seconds.
constexpr double kElapsedPrecision = 1.0;

}  // namespace

// ---- Construction -----------------------------------------------------------

Marketing::Marketing(MarketingServices services, EventTable events)
    : data_(services.prefs, services.scheduler, kDataPrefix),
      scheduler_(services.scheduler),
      clock_(services.clock),
      analytics_(services.analytics),
      game_(services.game),
      events_(std::move(events)) {
  count_out_of_lives_for_rate_ = [this] { AddOulEventToCounter(); };
}

Marketing::~Marketing() {
  scheduler_.CancelAll(this);
  if (instance_ == this) instance_ = nullptr;
}

// ---- Events -----------------------------------------------------------------

void Marketing::FireAutoEvent(const std::string& name, const EventSubject& subject) {
  if (disableAllActivity()) return;

  if (auto it = events_.find(name); it != events_.end()) {
    // The table never changes after construction, so the entry stays put
    // even when a parameter function fires events of its own.
    const EventConfig& config = it->second;
    EventParams params;
    if (config.PrepareProcess()) config.PrepareProcess()(*this, params, subject);
    std::string send_as = name;
    if (params.Contains(kEventNameReplacementKey)) {
      send_as = params.Get(kEventNameReplacementKey);
      params.Remove(kEventNameReplacementKey);
    }
    // A suppressed event leaves what it queued for the next event that is sent.
    if (send_as.empty()) return;
    analytics_.SendEvent(config.Type(), send_as, params);
  }
  // An unknown name sends nothing itself, but what was queued before it still goes.

  if (additional_events_.empty()) return;
  std::vector<std::string> queued;
  queued.swap(additional_events_);
  for (const std::string& extra : queued) FireAutoEvent(extra, subject);
}

// ---- Screens ----------------------------------------------------------------

void Marketing::SetActiveScreen(const std::string& name, bool /*dont_track*/) {
  if (disableAllActivity()) return;
  // Only the screen the player settles on is reported, not each one a quick
  // sequence of opens and closes passes through.
  scheduler_.Cancel(this, kScreenReportCall);
  scheduler_.Invoke(
      this, kScreenReportCall, kScreenReportDelay, [this, name] { SetCurrentScreenToTrack(name); },
      engine::TimeBase::Real);
}

void Marketing::SetCurrentScreenToTrack(const std::string& name) {
  if (screen_reporter_) screen_reporter_(GetScreenFrom(name));
}

std::string Marketing::GetScreenFrom() { return GetScreenFrom(data_.GetText("fromscreen")); }

std::string Marketing::GetScreenFrom(const std::string& name) const { return TrackedScreenName(name); }

// ---- Level start ------------------------------------------------------------

void Marketing::SetupDataOnLevelStart(const SessionFacts& controller) {
  data_.SetInt(EvForLevelState(), 0);
  data_.SetInt(EvForOutOfLives(), 0);
  data_.SetInt(EvForHintUsed(), 0);
  AddToCounter("levelstarted");
  const std::string level_id = controller.LevelId();
  if (!level_id.empty()) game_.AddAttempt(level_id);
}

// ---- Timestamps -------------------------------------------------------------

void Marketing::PasteTimestampForEvent(const std::string& key, bool to_remove) {
  data_.SetText(key, to_remove ? std::string() : FormatTimestamp(clock_.UtcNow()));
}

double Marketing::TimespanFromEvent(const std::string& key, double def) {
  double stored = ParseTimestamp(data_.GetText(key));
  if (stored < kNoTimestamp) return def;
  return clock_.UtcNow() - stored;
}

std::string Marketing::ElapsedText(const std::string& key) {
  double stored = ParseTimestamp(data_.GetText(key));
  if (stored < kNoTimestamp) return "0";
  double elapsed = clock_.UtcNow() - stored;
  return FormatNumber(RoundHalfEven(elapsed / kElapsedPrecision) * kElapsedPrecision);
}

bool Marketing::IsRecentMistake(double seconds) {
  if (ParseTimestamp(data_.GetText(kLastMistakeKey)) < kNoTimestamp) return false;
  // A time ahead of the clock (the device's clock was set back) is no recent mistake.
  const double since = TimespanFromEvent(kLastMistakeKey);
  return since >= 0 && since < seconds;
}

// ---- Counters ---------------------------------------------------------------

int Marketing::AddToCounter(const std::string& key, int delta) {
  // Saturates: a counter stored at the limit (or edited there) stays there instead of wrapping.
  const int64_t sum = int64_t{data_.GetInt(key)} + delta;
  const int value = static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  data_.SetInt(key, value);
  // Read back: under the master switch the write is refused and the old value stands.
  return data_.GetInt(key);
}

std::string Marketing::PerLevelKey(const char* key) const {
  std::string out = key;
  if (game_.Difficulty() == kBasicDifficulty) out += "basic";
  return out;
}

std::string Marketing::EvForOutOfLives() const { return PerLevelKey("outoflivesforlvl"); }

std::string Marketing::EvForHintUsed() const { return PerLevelKey("hintusedforlvl"); }

std::string Marketing::EvForLevelState() const { return PerLevelKey("currlevelstate"); }

bool Marketing::LevelStateBit(int bit) { return (data_.GetInt(EvForLevelState()) >> bit) & 1; }

void Marketing::SetLevelStateBit(int bit, bool on) {
  const std::string key = EvForLevelState();
  int state = data_.GetInt(key);
  state = on ? (state | (1 << bit)) : (state & ~(1 << bit));
  data_.SetInt(key, state);
}

}  // namespace nonogram
