// A reminder the game asks the platform to show later, and the interface of
// whatever shows one when it falls due (the desktop's notification service,
// or a recorder in tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a platform's local-notification call describes. Fields a desktop
// cannot honour (vibration, lights, the exact/inexact choice) are kept in the
// schedule all the same, so the schedule says what the game asked for.
struct LocalNotification {
  int id = 0;                    // the game's identifier; scheduling the same id again replaces it
  double due_utc = 0;            // when it falls due, UTC seconds since 1970
  std::string title;
  std::string ticker;            // the one-line text a status bar scrolls
  std::string body;              // the message
  std::string small_icon;        // an icon name of the platform
  float small_icon_color[4] = {1, 1, 1, 1};  // red, green, blue, alpha
  bool sound = true, vibrate = true, lights = true;
  bool inexact = true;           // the system may shift the delivery to save power
  std::string large_icon;        // empty: none
  bool multiline = true;
  std::string data;              // handed back to the game when the player opens it

  bool operator==(const LocalNotification&) const = default;
};

// Shows a reminder now, and takes one it showed back.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  // Shows `n`; false with `error` set when it could not be shown. `shown_id`
  // (may be null) receives the presenter's own id for it (0: none).
  virtual bool Show(const LocalNotification& n, uint32_t* shown_id, std::string* error) = 0;
  // Takes a reminder it showed off the screen, if it is still there.
  virtual void Withdraw(uint32_t shown_id) = 0;
};

// The test presenter: keeps what it was asked to show, and can be told to fail.
class RecordingNotificationPresenter : public NotificationPresenter {
 public:
  bool Show(const LocalNotification& n, uint32_t* shown_id, std::string* error) override {
    if (!fail_with.empty()) {
      if (error) *error = fail_with;
      return false;
    }
    shown.push_back(n);
    if (shown_id) *shown_id = static_cast<uint32_t>(shown.size());
    return true;
  }
  void Withdraw(uint32_t shown_id) override { withdrawn.push_back(shown_id); }
  std::vector<LocalNotification> shown;
  std::vector<uint32_t> withdrawn;  // ids Show gave: the first reminder shown is 1
  std::string fail_with;  // non-empty: every Show fails with this reason
};

}  // namespace engine
