/*
 * Keeps the game's pending reminders sorted by due time, stores them as a JSON file and hands them
 * to a presenter when they fall due. Loading splits the stored list into reminders still ahead,
 * overdue ones fresh enough to show, and stale ones that are dropped. Changes to the pending list
 * just set dirty_; Save does the writing. Each frame the pump delivers, then saves, then arms a
 * timed call for the next due time, so one write covers both the game's changes and the reminders
 * just delivered.
 */
#include "engine/notify/notification_center.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

constexpr const char* kFormat = "nonogram-notifications";
constexpr int kVersion = 1;
// The wake-up call that keeps a sleeping main loop from missing a reminder.
constexpr const char* kWakeCall = "NotificationDue";

using nlohmann::json;

// The keys and value types here must match what FromJson demands: a member missing or renamed on
// one side makes Decode refuse the whole file.
json ToJson(const LocalNotification& n) {
  const float* c = n.small_icon_color;
  return json{{"id", n.id},           {"due", n.due_utc},         {"title", n.title},
              {"ticker", n.ticker},   {"body", n.body},           {"small_icon", n.small_icon},
              {"color", {c[0], c[1], c[2], c[3]}},                {"sound", n.sound},
              {"vibrate", n.vibrate}, {"lights", n.lights},       {"inexact", n.inexact},
              {"large_icon", n.large_icon},                       {"multiline", n.multiline},
              {"data", n.data}};
}

// Every member must be there with its type: a half-understood reminder is not shown.
bool FromJson(const json& j, LocalNotification* n, std::string* why) {
  // The comma expression stores the reason and then returns false; this form is used throughout
  // the decoding.
  if (!j.is_object()) return *why = "a reminder is not an object", false;
  auto text = [&](const char* key, std::string* out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return *why = std::string("'") + key + "' is not a text", false;
    *out = it->get<std::string>();
    return true;
  };
  auto flag = [&](const char* key, bool* out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return *why = std::string("'") + key + "' is not true or false", false;
    *out = it->get<bool>();
    return true;
  };
  auto id = j.find("id");
  // The range is checked in 64 bits before the cast to int, so an id of 3000000000 is refused
  // instead of turning into another number.
  if (id == j.end() || !id->is_number_integer() || id->get<int64_t>() < INT32_MIN || id->get<int64_t>() > INT32_MAX)
    return *why = "'id' is not an integer", false;
  n->id = static_cast<int>(id->get<int64_t>());
  auto due = j.find("due");
  if (due == j.end() || !due->is_number() || !std::isfinite(due->get<double>()))
    return *why = "'due' is not a time", false;
  n->due_utc = due->get<double>();
  auto color = j.find("color");
  if (color == j.end() || !color->is_array() || color->size() != 4) return *why = "'color' is not four numbers", false;
  for (size_t i = 0; i < 4; ++i) {
    if (!(*color)[i].is_number()) return *why = "'color' is not four numbers", false;
    n->small_icon_color[i] = (*color)[i].get<float>();
  }
  // Evaluation stops at the first member that fails, so why names that one. By then n may be
  // partly filled, and the caller must discard it.
  return text("title", &n->title) && text("ticker", &n->ticker) && text("body", &n->body) &&
         text("small_icon", &n->small_icon) && text("large_icon", &n->large_icon) && text("data", &n->data) &&
         flag("sound", &n->sound) && flag("vibrate", &n->vibrate) && flag("lights", &n->lights) &&
         flag("inexact", &n->inexact) && flag("multiline", &n->multiline);
}

}  // namespace

// ---- The file -------------------------------------------------------------------------

std::string NotificationCenter::Encode(const std::vector<LocalNotification>& pending) {
  json list = json::array();
  for (const LocalNotification& n : pending) list.push_back(ToJson(n));
  // Texts come from the game's tables, but a bad byte must not stop the save.
  return json{{"format", kFormat}, {"version", kVersion}, {"pending", list}}.dump(
             1, '\t', false, json::error_handler_t::replace) +
         "\n";
}

// Builds the list aside and moves it to out at the very end, so out is unchanged when false is
// returned. One bad reminder rejects the entire list.
bool NotificationCenter::Decode(const std::string& text, std::vector<LocalNotification>* out, std::string* why) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return *why = "not JSON", false;
  if (!j.is_object() || j.value("format", "") != kFormat) return *why = "not a reminder schedule", false;
  if (j.value("version", 0) != kVersion) return *why = "an unknown version", false;
  auto list = j.find("pending");
  if (list == j.end() || !list->is_array()) return *why = "'pending' is not a list", false;
  if (list->size() > kMaxPending) return *why = "too many reminders", false;
  std::vector<LocalNotification> result;
  for (const json& entry : *list) {
    LocalNotification n;
    if (!FromJson(entry, &n, why)) return false;
    result.push_back(std::move(n));
  }
  *out = std::move(result);
  return true;
}

// Loading does not call the presenter: overdue reminders wait in overdue_ until the first
// DeliverDue. The presenter is held by reference and must outlive this object.
NotificationCenter::NotificationCenter(std::string path, NotificationPresenter& presenter, double utc_now)
    : path_(std::move(path)), presenter_(presenter) {
  Load(utc_now);
}

void NotificationCenter::Load(double utc_now) {
  if (path_.empty()) return;
  RemoveAtomicTempFiles(path_);
  std::string text, error;
  bool missing = false;
  // A missing file is the normal first start and leaves the schedule empty without a warning. Any
  // other read error, like text that does not decode, falls through to the damaged-file handling
  // below.
  if (!ReadWholeFile(path_, &text, &missing, &error)) {
    if (missing) return;
  } else if (Decode(text, &pending_, &error)) {
    Sort();
    // Relies on the sort just done. With utc_now at 1000 and due times 400, 1000 and 1600, the
    // first one ahead is 1600: a reminder due exactly now counts as overdue, as it does in
    // DeliverDue.
    auto first_ahead = std::find_if(pending_.begin(), pending_.end(),
                                    [utc_now](const LocalNotification& n) { return n.due_utc > utc_now; });
    for (auto it = pending_.begin(); it != first_ahead; ++it) {
      if (utc_now - it->due_utc > kFreshSeconds)
        LogInfo("reminder " + std::to_string(it->id) + " fell due too long ago; dropped");
      else
        overdue_.push_back(*it);
    }
    // Overdue reminders have left pending_, so the file must be rewritten or the next start would
    // load them again.
    if (first_ahead != pending_.begin()) dirty_ = true;
    pending_.erase(pending_.begin(), first_ahead);
    return;
  }
  pending_.clear();
  const std::string aside = SetAsideDamagedFile(path_, utc_now);
  LogWarning("reminder schedule '" + path_ + "' is damaged (" + error + "); " +
             (aside.empty() ? "could not move it aside" : "kept as '" + aside + "'") +
             ", no reminders are pending");
}

// The flag is cleared before the write, even if that fails. The pump calls this every frame, so a
// failing disk is not tried again until the schedule next changes. The failure is logged once, and
// again only after a successful write in between.
bool NotificationCenter::Save() {
  if (!dirty_) return true;
  dirty_ = false;
  if (path_.empty()) return true;
  std::string error;
  if (WriteFileAtomically(path_, Encode(pending_), &error)) {
    save_failure_logged_ = false;
    return true;
  }
  if (!save_failure_logged_) LogError("reminder schedule not saved: " + error);
  save_failure_logged_ = true;
  return false;
}

// ---- The schedule ---------------------------------------------------------------------

void NotificationCenter::Sort() {
  std::stable_sort(pending_.begin(), pending_.end(), [](const LocalNotification& a, const LocalNotification& b) {
    return a.due_utc != b.due_utc ? a.due_utc < b.due_utc : a.id < b.id;
  });
}

void NotificationCenter::CancelAll() {
  for (uint32_t id : on_screen_) presenter_.Withdraw(id);
  on_screen_.clear();
  // With nothing pending the file needs no change, so repeated calls cause no writes.
  if (pending_.empty()) return;
  pending_.clear();
  dirty_ = true;
}

bool NotificationCenter::Schedule(const LocalNotification& n, std::string* error) {
  // A NaN would break the ordering Sort needs, and JSON has no form for a non-finite number: it
  // would be written as null, which FromJson refuses.
  if (!std::isfinite(n.due_utc)) {
    if (error) *error = "reminder " + std::to_string(n.id) + " has no valid time";
    return false;
  }
  // The id is looked up before the limit is tested, so a reminder can still be replaced when the
  // list is full. A time already past is accepted and handled by the next DeliverDue.
  auto same = std::find_if(pending_.begin(), pending_.end(), [&](const LocalNotification& p) { return p.id == n.id; });
  if (same != pending_.end()) {
    *same = n;
  } else if (pending_.size() >= kMaxPending) {
    if (error) *error = "too many reminders pending";
    return false;
  } else {
    pending_.push_back(n);
  }
  Sort();
  dirty_ = true;
  return true;
}

// Shows what is due and returns how many the presenter accepted. Overdue reminders from loading
// come first, then pending ones up to and including utc_now. All of them have left the schedule
// before the first Show, so one that fails is counted and not tried again.
int NotificationCenter::DeliverDue(double utc_now) {
  int count = 0;
  std::vector<LocalNotification> due;
  due.swap(overdue_);
  while (!pending_.empty() && pending_.front().due_utc <= utc_now) {
    dirty_ = true;
    // A reminder can be this late when the process was suspended past its time. One late by
    // exactly kFreshSeconds is still shown.
    if (utc_now - pending_.front().due_utc > kFreshSeconds)
      LogInfo("reminder " + std::to_string(pending_.front().id) + " fell due too long ago; dropped");
    else
      due.push_back(pending_.front());
    pending_.erase(pending_.begin());
  }
  for (const LocalNotification& n : due) {
    std::string error;
    uint32_t shown_id = 0;
    if (presenter_.Show(n, &shown_id, &error)) {
      // An id of 0 means the presenter gave none, so there would be nothing for CancelAll to
      // withdraw.
      if (shown_id) on_screen_.push_back(shown_id);
      ++shown_;
      ++count;
      continue;
    }
    ++failed_;
    // One line for the run: without a notification service every reminder fails alike.
    if (!failure_logged_) LogWarning("reminders cannot be shown: " + error);
    failure_logged_ = true;
  }
  return count;
}

// ---- The pump -------------------------------------------------------------------------

void NotificationPump::Update() {
  const double now = scene().clock().UtcNow();
  center_->DeliverDue(now);
  center_->Save();
  // Read after delivery, so reminders just shown no longer count. A negative value means that
  // nothing is pending.
  const double next = center_->NextDue();
  // Without this test the timed call would be cancelled and armed anew every frame.
  if (next == armed_for_) return;
  armed_for_ = next;
  // The old call goes first, even when nothing is pending any more, so at most one wake-up is
  // armed. With now at 1000 and next at 1600 the new delay is 600.
  CancelInvoke(kWakeCall);
  // The frame the call wakes delivers the reminder in Update; the call itself has nothing to do.
  if (next >= 0) Invoke(kWakeCall, std::max(0.0, next - now), [] {}, TimeBase::Real);
}

}  // namespace engine
