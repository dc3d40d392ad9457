/*
 * Setters write to the store under the prefix, mirror the value in this instance's map and request
 * a deferred save. Getters fill the same maps on a miss. The pending flag is shared by all
 * instances, while scheduled_here_ marks the one whose callback will save.
 */
#include "data/tracking_data.h"

#include "engine/storage/preference_store.h"
#include "engine/time/scheduler.h"

namespace nonogram {

namespace {
constexpr const char* kSaveCall = "SaveTrackingData";
constexpr double kSaveDelay = 1.0;  // seconds of real time
}  // namespace

TrackingData::TrackingData(engine::PreferenceStore& prefs, engine::Scheduler& scheduler, std::string prefix)
    : prefs_(prefs), scheduler_(scheduler), prefix_(std::move(prefix)) {}

TrackingData::~TrackingData() {
  // Only the instance that scheduled the save cancels it, because the callback captures this.
  // SavePending also clears the shared flag, without which no other instance could schedule again.
  if (scheduled_here_) {
    scheduler_.Cancel(this, kSaveCall);
    SavePending();
  }
}

int32_t TrackingData::GetInt(const std::string& key) {
  auto it = data_.find(key);
  // An absent key is cached as 0 too, so later reads skip the store.
  if (it == data_.end()) it = data_.emplace(key, prefs_.GetInt(prefix_ + key, 0)).first;
  return it->second;
}

void TrackingData::SetInt(const std::string& key, int32_t value) {
  if (MasterSwitch::IsActivityDisabled()) return;
  prefs_.SetInt(prefix_ + key, value);
  data_[key] = value;
  SetPrefsDirty();
}

std::string TrackingData::GetText(const std::string& key) {
  auto it = data_str_.find(key);
  if (it == data_str_.end()) it = data_str_.emplace(key, prefs_.GetString(prefix_ + key, "")).first;
  return it->second;
}

void TrackingData::SetText(const std::string& key, const std::string& value) {
  if (MasterSwitch::IsActivityDisabled()) return;
  prefs_.SetString(prefix_ + key, value);
  data_str_[key] = value;
  SetPrefsDirty();
}

void TrackingData::SetPrefsDirty() {
  if (pending_update_) return;
  pending_update_ = true;
  scheduled_here_ = true;
  // Real time: a paused or slowed game still gets its settings on disk.
  scheduler_.Invoke(this, kSaveCall, kSaveDelay, [this] { SavePending(); }, engine::TimeBase::Real);
}

void TrackingData::SavePending() {
  scheduled_here_ = false;
  pending_update_ = false;
  prefs_.Save();
}

// Leaves both flags and the scheduled call untouched, so a pending deferred save still runs.
bool TrackingData::SaveImmediately() { return prefs_.Save(); }

}  // namespace nonogram
