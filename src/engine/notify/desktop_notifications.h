// Shows reminders through the desktop's notification service
// (org.freedesktop.Notifications on the session bus, spoken with GLib's
// GDBus). The bus is found from DBUS_SESSION_BUS_ADDRESS, or the usual
// socket in XDG_RUNTIME_DIR; no program is started to find or make one.
// The connection is made on the first reminder, so start-up never waits for
// the bus. Calls are synchronous with a short time-out: they happen once a
// day or so, and a stuck service costs at most that long once, after which
// the presenter gives up for the run.
#pragma once

#include <memory>
#include <string>

#include "engine/notify/local_notification.h"

namespace engine {

class DesktopNotifications : public NotificationPresenter {
 public:
  struct Options {
    std::string app_name;       // shown by the service as the sender
    std::string icon;           // an icon name or a file:// address; empty: the reminder's small icon
    std::string desktop_entry;  // the .desktop file's name without ".desktop" (a hint to the service)
    int timeout_ms = 2000;      // how long one call may take
  };
  explicit DesktopNotifications(Options options);
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  bool Show(const LocalNotification& n, uint32_t* shown_id, std::string* error) override;
  void Withdraw(uint32_t shown_id) override;
  // The session bus address Show would use, or "" when there is none.
  static std::string SessionBusAddress();

 private:
  struct Bus;
  Options options_;
  std::unique_ptr<Bus> bus_;
  bool given_up_ = false;
  std::string give_up_reason_;
};

}  // namespace engine
