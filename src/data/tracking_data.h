// A prefixed, cached view of the preference store. Several owners share the
// one store, each under its own key prefix ("__td_param_" for the analytics
// counters, "__gamedata_" for the game's settings and progress). Reads come
// from a cache after the first one; writes go to the store at once and are
// flushed to disk by one deferred save, 1 s of real time after the first
// change, however many writes follow within that second.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {
class PreferenceStore;
class Scheduler;
}  // namespace engine

namespace nonogram {

// The analytics front's master switch: while it is on, no stored counter or
// setting of any TrackingData changes. The analytics front sets it.
class MasterSwitch {
 public:
  // Whether all activity (and so every stored write) is disabled.
  static bool IsActivityDisabled() { return disabled_; }
  // Turns the switch on or off.
  static void SetActivityDisabled(bool disabled) { disabled_ = disabled; }

 private:
  static inline bool disabled_ = false;
};

class TrackingData {
 public:
  // The prefix the analytics counters use.
  static constexpr const char* kDefaultPrefix = "__td_param_";

  // A view of `prefs` under `prefix`; deferred saves run on `scheduler`.
  // Both must outlive this object.
  TrackingData(engine::PreferenceStore& prefs, engine::Scheduler& scheduler,
               std::string prefix = kDefaultPrefix);
  // Cancels a deferred save this object scheduled and saves at once instead.
  ~TrackingData();

  TrackingData(const TrackingData&) = delete;
  TrackingData& operator=(const TrackingData&) = delete;

  // The integer under `key` (0 when never written); cached after the first read.
  int32_t GetInt(const std::string& key);
  // Stores an integer, unless the master switch is on.
  void SetInt(const std::string& key, int32_t value);
  // The text under `key` ("" when never written); cached after the first read.
  std::string GetText(const std::string& key);
  // Stores a text, unless the master switch is on.
  void SetText(const std::string& key, const std::string& value);

  // Schedules the deferred save unless one is already pending (for any instance).
  void SetPrefsDirty();
  // Saves the preference store now.
  bool SaveImmediately();

  // The key prefix of this view.
  const std::string& prefix() const { return prefix_; }
  // Whether a deferred save is pending; shared by every instance.
  static bool IsPendingUpdate() { return pending_update_; }

 private:
  void SavePending();

  engine::PreferenceStore& prefs_;
  engine::Scheduler& scheduler_;
  std::string prefix_;
  std::unordered_map<std::string, int32_t> data_;
  std::unordered_map<std::string, std::string> data_str_;
  bool scheduled_here_ = false;  // this instance owns the pending save
  // One flag for all instances: they share the one preference store, so a
  // single pending save covers everyone's writes.
  static inline bool pending_update_ = false;
};

}  // namespace nonogram
