// The analytics front: the one way the game reports events, and the keeper
// of the engagement counters and timestamps behind them, the per-level
// flags and the screen the player is on. Game code calls FireAutoEvent with
// an event name and what the event is about; the event's parameter function
// (event_table.h) reads the rest from the counters and the game's views.
//
// Sections: construction · master switch · events · number format · ads and
// rate dialog · screens · level start · timestamps · counters.
#pragma once

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "marketing/event_format.h"
#include "marketing/event_subject.h"
#include "marketing/event_table.h"
#include "marketing/lumora_analytics.h"
#include "marketing/notification_schedule.h"
#include "data/tracking_data.h"

namespace engine {
class Clock;
class NotificationCenter;
class PreferenceStore;
class Scheduler;
}  // namespace engine

namespace nonogram {

// What the reminders are made with; the centre outlives the front.
struct ReminderServices {
  engine::NotificationCenter* center = nullptr;                // none: nothing is scheduled
  std::function<std::string(const std::string& key)> translate;  // none: keys stay as they are
  std::function<bool()> is_emoji_safe;                          // none: the device draws emoji
  LocalHourOf local_hour;                                       // none: UTC hours
};

// What the session tracking asks of the host and the screens; empty members do nothing.
struct SessionServices {
  // A remote configuration value (GetConfigValueInt); none: the default.
  std::function<int(const std::string& key, int def)> config_int;
  // Asks the host to show the rate dialog after `delay_ms`; true when it will show. None: refused.
  std::function<bool(int delay_ms)> show_rate_dialog;
  // The screen stack's return to the main menu (BackToStartScreenIfNeeded).
  std::function<void()> back_to_start_screen;
};

// What the analytics front is made from; every reference outlives the front.
struct MarketingServices {
  engine::PreferenceStore& prefs;   // where the counters are stored
  engine::Scheduler& scheduler;     // deferred saves and the delayed screen report
  const engine::Clock& clock;       // calendar time for timestamps
  LumoraAnalytics& analytics;       // the sink events go to
  GameFacts& game;                  // the game data's settings and attempts
};

// The analytics front.
class Marketing {
 public:
  // ---- Construction -------------------------------------------------------
  // The key prefix of the analytics counters.
  static constexpr const char* kDataPrefix = TrackingData::kDefaultPrefix;
  // How long a screen must stay active before it is reported, in real seconds.
  static constexpr double kScreenReportDelay = 0.05;

  // A front over `services` with the given event table (the game's full table by default).
  explicit Marketing(MarketingServices services, EventTable events = DefaultEventTable());
  // Cancels a pending screen report.
  ~Marketing();
  Marketing(const Marketing&) = delete;
  Marketing& operator=(const Marketing&) = delete;

  // The front the app made for the run, or null (set by the app; game code reaches the front here).
  static Marketing* Instance() { return instance_; }
  // Registers the front of the run (null clears it).
  static void SetInstance(Marketing* marketing) { instance_ = marketing; }

  // ---- Master switch ------------------------------------------------------
  // Whether all activity is off: no event, no stored counter (of any TrackingData), no screen report.
  bool disableAllActivity() const { return MasterSwitch::IsActivityDisabled(); }
  // Turns all activity off or back on.
  void set_disableAllActivity(bool disabled) { MasterSwitch::SetActivityDisabled(disabled); }

  // ---- Events -------------------------------------------------------------
  // Prepares and sends the event `name` about `subject`, then the events queued meanwhile.
  void FireAutoEvent(const std::string& name, const EventSubject& subject = {});
  // Queues `name` to be sent right after the event being prepared (for parameter functions).
  void AddExtraEvent(const std::string& name) { additional_events_.push_back(name); }
  // The queued events, oldest first.
  const std::vector<std::string>& additional_events() const { return additional_events_; }
  // The event table.
  const EventTable& eventsData() const { return events_; }

  // ---- Number format ------------------------------------------------------
  // Takes the decimal separator of the device's locale ("fr_FR" gives ","); "." until called.
  // The culture also writes and reads the stored session start (see OnAppActive).
  void SetCulture(const std::string& locale_name) {
    decimal_separator_ = DecimalSeparatorFor(locale_name);
    culture_ = locale_name;
  }
  // Sets the decimal separator of solved fractions directly.
  void SetDecimalSeparator(std::string separator) { decimal_separator_ = std::move(separator); }
  // The decimal separator solved fractions are written with.
  const std::string& decimal_separator() const { return decimal_separator_; }
  // A solved fraction as an event parameter ("0.25", or "0,25" on a French device).
  std::string FractionText(double fraction) const { return FormatFraction(fraction, decimal_separator_); }

  // ---- Ads and rate dialog ------------------------------------------------
  // Answers whether a rewarded video is ready for an ad placement ("game_life"); none: never ready.
  void SetRewardedReadyQuery(std::function<bool(const std::string& placement)> query) {
    rewarded_ready_ = std::move(query);
  }
  // Whether a rewarded video is ready for `placement`, by the query above.
  bool IsRewardedReady(const std::string& placement) const { return rewarded_ready_ && rewarded_ready_(placement); }
  // Where the out-of-lives report counts one out-of-lives event for the rate
  // dialog; AddOulEventToCounter unless replaced, none: not counted.
  void SetOutOfLivesRateCounter(std::function<void()> count) { count_out_of_lives_for_rate_ = std::move(count); }
  // Counts one out-of-lives event for the rate dialog (the out-of-lives report calls it).
  void CountOutOfLivesForRate() {
    if (count_out_of_lives_for_rate_) count_out_of_lives_for_rate_();
  }

  // ---- Sessions and the rate dialog (marketing_sessions.cpp) --------------
  // What the session tracking works with.
  void SetSessionServices(SessionServices services);
  // The application became active (true) or inactive: the absence check, the
  // day streaks and their events, the stored session start, the reminders.
  void OnAppActive(bool active);
  // For the win screen after a normal level: true when the rate dialog was asked for and will show.
  bool TryToShowRateDialog();
  // Stores the time the app went inactive, or returns to the main menu after a long absence.
  void TrackInactivePeriod(bool active);
  // Whether the rate dialog may be asked for now (advances the rate window while the extended conditions apply).
  bool IsGoodTimeForRate();
  // The current window's out-of-lives count and the sum of the previous windows'; opens a new window.
  std::pair<int, int> GetPastOulCounterAndIterate();
  // Counts one out-of-lives popup in the current rate window.
  void AddOulEventToCounter();

  // ---- Reminders (marketing_notifications.cpp) ----------------------------
  // The authored schedule and what reminders are made with.
  void SetReminders(NotificationSchedule schedule, ReminderServices services);
  // The authored schedule (`_notificationsSetup` and `_testTimeCoef`).
  const NotificationSchedule& notificationsSetup() const { return notifications_setup_; }
  // Cancels every pending reminder and lays the schedule out anew from now.
  void RenewNotification();
  // Advances each entry's variant index past the reminders due since `last_session_utc`.
  void RefreshNotifOrder(double last_session_utc);
  // Schedules reminder `id` with the texts of `variant`, `delay_seconds` from now.
  void SendAndroidNotification(int id, const NotificationOption& variant, double delay_seconds);
  // The stored counter of an entry's next variant ("lastnoti|" + name).
  static std::string VariantIndexKey(const std::string& entry_name) { return "lastnoti|" + entry_name; }

  // ---- Screens ------------------------------------------------------------
  // Reports that `name` became the active screen, once it has stayed so for
  // kScreenReportDelay real seconds; a newer call replaces a pending report.
  // `dont_track` is accepted for the screen stack's sake and changes nothing.
  void SetActiveScreen(const std::string& name, bool dont_track = false);
  // Passes the tracked name of `name` to the screen reporter now.
  void SetCurrentScreenToTrack(const std::string& name);
  // The tracked name of the stored "fromscreen".
  std::string GetScreenFrom();
  // The tracked name of `name` (see TrackedScreenName).
  std::string GetScreenFrom(const std::string& name) const;
  // Where reports of the active screen go (the host's ad layer); none drops them.
  void SetScreenReporter(std::function<void(const std::string& tracked_name)> reporter) {
    screen_reporter_ = std::move(reporter);
  }
  // The screen stack the events look at; none reads as an empty stack.
  void SetScreenStack(const ScreenStackFacts* screens) { screens_ = screens; }
  // See SetScreenStack.
  const ScreenStackFacts* screens() const { return screens_; }

  // ---- Level start --------------------------------------------------------
  // Resets the per-level counters, counts a started level and one more attempt of the controller's
  // level (none for a controller without a picture, whose level id is empty).
  void SetupDataOnLevelStart(const SessionFacts& controller);

  // ---- Timestamps ---------------------------------------------------------
  // Stores the current calendar time under `key`, or clears it with `to_remove`.
  void PasteTimestampForEvent(const std::string& key, bool to_remove = false);
  // Seconds since the time stored under `key`; `def` when none is stored.
  double TimespanFromEvent(const std::string& key, double def = 0);
  // The seconds since `key` as an event parameter: whole seconds, or "0" when nothing is stored.
  std::string ElapsedText(const std::string& key);
  // Whether the level's last mistake (stored by the mistake report) was less than `seconds` ago;
  // false when none is stored. A switch of tool this soon is reported as a misclick.
  bool IsRecentMistake(double seconds = kMisclickWindow);
  // Where the mistake report stores its time; the game screen's report clears it.
  static constexpr const char* kLastMistakeKey = "lastmistake_tstmp";
  // How soon after a mistake a switch of tool counts as a misclick, in seconds.
  static constexpr double kMisclickWindow = 2.0;

  // ---- Counters -----------------------------------------------------------
  // The analytics counters' store ("__td_param_").
  TrackingData& data() { return data_; }
  // The game data's settings.
  GameFacts& game() { return game_; }
  // Adds `delta` to the integer counter `key` and returns the new value.
  int AddToCounter(const std::string& key, int delta = 1);

  // Finished levels ("levelfinished").
  int LevelsFinished() { return data_.GetInt("levelfinished"); }
  // See LevelsFinished.
  void SetLevelsFinished(int value) { data_.SetInt("levelfinished", value); }
  // The counter of out-of-lives popups in this level (the basic set has its own).
  std::string EvForOutOfLives() const;
  // The counter of hints used in this level (the basic set has its own).
  std::string EvForHintUsed() const;
  // The counter holding this level's state bits (the basic set has its own).
  std::string EvForLevelState() const;

  // Level-state bit 0: the level's first dot was reported.
  bool IsFirstDotUsed() { return LevelStateBit(kFirstDotBit); }
  // See IsFirstDotUsed.
  void SetFirstDotUsed(bool on) { SetLevelStateBit(kFirstDotBit, on); }
  // Level-state bit 1: the level's first cross was reported.
  bool IsFirstCrossUsed() { return LevelStateBit(kFirstCrossBit); }
  // See IsFirstCrossUsed.
  void SetFirstCrossUsed(bool on) { SetLevelStateBit(kFirstCrossBit, on); }
  // Level-state bit 2: the level's first complete line was reported.
  bool IsFirstColSolved() { return LevelStateBit(kFirstColBit); }
  // See IsFirstColSolved.
  void SetFirstColSolved(bool on) { SetLevelStateBit(kFirstColBit, on); }
  // Level-state bit 3: the no-solution popup was shown in this level.
  bool IsNoSolutionShown() { return LevelStateBit(kNoSolutionBit); }
  // See IsNoSolutionShown.
  void SetNoSolutionShown(bool on) { SetLevelStateBit(kNoSolutionBit, on); }

  // The one-shot extra parameter ("universaldata") a screen leaves for the next event.
  std::string EventExtraParam() { return data_.GetText("universaldata"); }
  // See EventExtraParam.
  void SetEventExtraParam(const std::string& value) { data_.SetText("universaldata", value); }

 private:
  static constexpr int kFirstDotBit = 0, kFirstCrossBit = 1, kFirstColBit = 2, kNoSolutionBit = 3;
  static constexpr const char* kScreenReportCall = "SetCurrentScreenToTrack";
  bool LevelStateBit(int bit);
  void SetLevelStateBit(int bit, bool on);
  // Appends "basic" to a per-level key while the basic 5 × 5 set is played.
  std::string PerLevelKey(const char* key) const;

  static inline Marketing* instance_ = nullptr;
  TrackingData data_;
  engine::Scheduler& scheduler_;
  const engine::Clock& clock_;
  LumoraAnalytics& analytics_;
  GameFacts& game_;
  EventTable events_;
  std::vector<std::string> additional_events_;
  std::function<void(const std::string&)> screen_reporter_;
  const ScreenStackFacts* screens_ = nullptr;
  std::string decimal_separator_ = ".";
  std::function<bool(const std::string&)> rewarded_ready_;
  std::function<void()> count_out_of_lives_for_rate_;
  NotificationSchedule notifications_setup_;
  ReminderServices reminders_;
  SessionServices sessions_;
  std::string culture_ = "en_US";
  int ConfigValue(const char* key, int def) const;
};

}  // namespace nonogram
