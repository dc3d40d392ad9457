// The game's local-notification library: reminders scheduled for later,
// kept in one file of the data folder so they survive the game's end, and
// shown through a NotificationPresenter when they fall due.
//
// File format (JSON, UTF-8), replaced atomically (atomic_file.h):
//   {"format": "nonogram-notifications", "version": 1,
//    "pending": [{"id": 100, "due": 1767106800.0, "title": "…", "ticker": "…",
//                 "body": "…", "small_icon": "bell", "color": [r, g, b, a],
//                 "sound": true, "vibrate": true, "lights": true,
//                 "inexact": true, "large_icon": "", "multiline": true,
//                 "data": "100"}, …]}
// A file that cannot be read or does not have this form is set aside as
// "<file>.damaged-<UTC time>", logged, and the schedule starts empty: losing
// reminders is better than refusing to start.
//
// Reminders are shown by DeliverDue, which the NotificationPump calls every
// frame. One that fell due while the game was closed is still shown at the
// next start when it is at most kFreshSeconds late; an older one is dropped,
// since a day-old "come back" says nothing any more. Those are taken out of
// the schedule when it is read, so the cancel-all of the game's first
// activation (which lays out a new schedule) does not swallow them.
#pragma once

#include <string>
#include <vector>

#include "engine/notify/local_notification.h"
#include "engine/scene/component.h"

namespace engine {

class NotificationCenter {
 public:
  // How late a reminder may still be shown, in seconds.
  static constexpr double kFreshSeconds = 3 * 3600.0;
  // The most reminders kept at once; far above any schedule the game lays out.
  static constexpr size_t kMaxPending = 256;

  // A schedule kept at `path` (empty: in memory only), shown through
  // `presenter`; both outlive the centre. `utc_now` names damaged files.
  NotificationCenter(std::string path, NotificationPresenter& presenter, double utc_now);
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // Removes every pending reminder (not those that fell due while the game
  // was closed) and takes the ones shown since start off the screen: the
  // player is back, and old "come back" notes would only pile up.
  void CancelAll();
  // Adds `n`, replacing a pending one with the same id. False with `error`
  // when the time is not a number or the schedule is full.
  bool Schedule(const LocalNotification& n, std::string* error);
  // The pending reminders, soonest first (ties by id).
  const std::vector<LocalNotification>& pending() const { return pending_; }
  // When the soonest pending reminder falls due; negative when none is pending.
  double NextDue() const { return pending_.empty() ? -1 : pending_.front().due_utc; }

  // Shows the reminders that fell due while the game was closed, then every
  // one due at `utc_now` (dropping stale ones), and removes them from the
  // schedule. Returns how many were shown.
  int DeliverDue(double utc_now);
  // How many reminders were shown, and how many could not be (since start).
  int shown() const { return shown_; }
  int failed() const { return failed_; }

  // Writes the file if the schedule changed since the last write. False when
  // the write failed (logged; the next change tries again).
  bool Save();
  bool dirty() const { return dirty_; }
  const std::string& path() const { return path_; }

  // The schedule as the file holds it, and back (false with `why` when the
  // text is not a schedule). For the file and the state dump.
  static std::string Encode(const std::vector<LocalNotification>& pending);
  static bool Decode(const std::string& text, std::vector<LocalNotification>* out, std::string* why);

 private:
  void Load(double utc_now);
  void Sort();

  std::string path_;
  NotificationPresenter& presenter_;
  std::vector<LocalNotification> pending_;
  std::vector<LocalNotification> overdue_;  // fell due while the game was closed, still to be shown
  std::vector<uint32_t> on_screen_;         // the presenter's ids of the reminders shown since start
  bool dirty_ = false;
  bool failure_logged_ = false;
  bool save_failure_logged_ = false;
  int shown_ = 0, failed_ = 0;
};

// Delivers the centre's due reminders once a frame and writes the schedule
// after it changed. While the soonest reminder is ahead, a real-time call at
// its time keeps a sleeping main loop from missing it.
class NotificationPump : public Component {
 public:
  explicit NotificationPump(NotificationCenter& center) : center_(&center) {}
  std::unique_ptr<Component> Clone() const override { return nullptr; }  // one per run
  void Update() override;
  void OnApplicationQuit() override { center_->Save(); }
  void OnApplicationPause(bool paused) override {
    if (paused) center_->Save();
  }
  void OnDestroy() override { center_->Save(); }

 private:
  NotificationCenter* center_;
  double armed_for_ = -1;
};

}  // namespace engine
