/*
 * Sends reminders to the desktop's notification service over D-Bus. The first Show finds the bus,
 * connects and asks for the service's capabilities; later ones reuse that connection and go
 * straight to the Notify call. Failing to connect or to read the capabilities, or a service that
 * has gone, puts the object in a given-up state in which Show returns the stored reason without
 * touching the bus and Withdraw does nothing. Other Notify errors fail that one reminder and leave
 * the connection in use. The id Show hands out is the one Withdraw passes back to the service.
 */
#include "engine/notify/desktop_notifications.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The service's default time-out for how long a reminder stays up.
constexpr int32_t kExpireDefault = -1;
constexpr guchar kUrgencyNormal = 1;

// GVariant texts must be UTF-8; the game's texts are, but a bad byte must not abort a call.
std::string ValidUtf8(const std::string& s) {
  gchar* valid = g_utf8_make_valid(s.c_str(), static_cast<gssize>(s.size()));
  std::string out = valid;
  g_free(valid);
  return out;
}

// Takes ownership of the error and frees it, so the caller must not use it afterwards. A null
// error gives a generic text.
std::string TakeError(GError* error) {
  std::string message = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace

// Owns the connection together with what was learnt about the service on it, so resetting bus_
// drops both.
struct DesktopNotifications::Bus {
  GDBusConnection* connection = nullptr;
  bool body_markup = false;  // the service reads markup in bodies, so "<" and "&" must be escaped
  ~Bus() {
    if (connection) g_object_unref(connection);
  }
};

DesktopNotifications::DesktopNotifications(Options options) : options_(std::move(options)) {}

DesktopNotifications::~DesktopNotifications() = default;

// A non-empty DBUS_SESSION_BUS_ADDRESS wins unchanged. Otherwise the path must exist and be a
// socket: with XDG_RUNTIME_DIR at /run/user/1000 the result is unix:path=/run/user/1000/bus. The
// path is escaped because characters such as a comma have a meaning in D-Bus addresses.
std::string DesktopNotifications::SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string socket = std::string(runtime) + "/bus";
    struct stat st {};
    if (::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
      gchar* escaped = g_dbus_address_escape_value(socket.c_str());
      std::string address = std::string("unix:path=") + escaped;
      g_free(escaped);
      return address;
    }
  }
  return std::string();
}

bool DesktopNotifications::Show(const LocalNotification& n, uint32_t* shown_id, std::string* error) {
  // Makes the failure final for this object: the reason is kept for later calls and the
  // connection, if there is one, is released.
  auto give_up = [&](std::string reason) {
    given_up_ = true;
    give_up_reason_ = "no desktop notification service (" + reason + ")";
    if (error) *error = give_up_reason_;
    bus_.reset();
    return false;
  };
  if (given_up_) {
    if (error) *error = give_up_reason_;
    return false;
  }
  if (!bus_) {
    const std::string address = SessionBusAddress();
    if (address.empty()) return give_up("no session bus");
    GError* err = nullptr;
    GDBusConnection* c = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &err);
    if (!c) return give_up(TakeError(err));
    // The game goes on when the bus goes away; GLib must not end the process for it.
    g_dbus_connection_set_exit_on_close(c, FALSE);
    // bus_ takes over the connection before the capabilities are asked for, so giving up on that
    // call also releases it.
    bus_ = std::make_unique<Bus>();
    bus_->connection = c;
    GVariant* caps = g_dbus_connection_call_sync(c, kService, kPath, kInterface, "GetCapabilities", nullptr,
                                                 G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, options_.timeout_ms,
                                                 nullptr, &err);
    if (!caps) return give_up(TakeError(err));
    GVariantIter* iter = nullptr;
    const gchar* cap = nullptr;
    g_variant_get(caps, "(as)", &iter);
    // The "&s" format borrows each string from caps instead of copying it, so caps must stay alive
    // until the loop is over.
    while (g_variant_iter_next(iter, "&s", &cap))
      if (g_strcmp0(cap, "body-markup") == 0) bus_->body_markup = true;
    g_variant_iter_free(iter);
    g_variant_unref(caps);
  }

  std::string body = ValidUtf8(n.body);
  // With markup, "A < B" must go out as "A &lt; B". A service without it would show the escape
  // literally, so the body is then sent as it is.
  if (bus_->body_markup) {
    gchar* escaped = g_markup_escape_text(body.c_str(), -1);
    body = escaped;
    g_free(escaped);
  }
  const std::string icon = ValidUtf8(options_.icon.empty() ? n.small_icon : options_.icon);
  GVariantBuilder actions;
  // The builders carry explicit types because an empty array, as actions is here, has no element
  // to take its type from. g_variant_new consumes both builders and the call consumes the floating
  // args, so none of them is freed here.
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(kUrgencyNormal));
  g_variant_builder_add(&hints, "{sv}", "suppress-sound", g_variant_new_boolean(!n.sound));
  if (!options_.desktop_entry.empty())
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(ValidUtf8(options_.desktop_entry).c_str()));
  // The 0 after the name is the id of a notification to replace, so each reminder appears as a new
  // one. The temporary strings live until the end of this statement, and GVariant copies their
  // text.
  GVariant* args = g_variant_new("(susssasa{sv}i)", ValidUtf8(options_.app_name).c_str(), guint32{0}, icon.c_str(),
                                 ValidUtf8(n.title).c_str(), body.c_str(), &actions, &hints, kExpireDefault);
  GError* err = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(bus_->connection, kService, kPath, kInterface, "Notify", args,
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, options_.timeout_ms,
                                                nullptr, &err);
  if (!reply) {
    // A service that vanished or hangs will not come back within this run.
    const bool gone = g_error_matches(err, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                      g_error_matches(err, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
                      g_error_matches(err, G_IO_ERROR, G_IO_ERROR_CLOSED);
    // The error codes are tested above because TakeError frees err.
    std::string reason = TakeError(err);
    if (gone) return give_up(reason);
    if (error) *error = reason;
    return false;
  }
  guint32 id = 0;
  g_variant_get(reply, "(u)", &id);
  g_variant_unref(reply);
  if (shown_id) *shown_id = id;
  return true;
}

// Does nothing before the first connection or after giving up. The call waits for its reply, up to
// timeout_ms, and a failure is dropped without changing any state.
void DesktopNotifications::Withdraw(uint32_t shown_id) {
  if (!bus_ || given_up_) return;
  GError* err = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(bus_->connection, kService, kPath, kInterface, "CloseNotification",
                                                g_variant_new("(u)", shown_id), nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                options_.timeout_ms, nullptr, &err);
  // One the player closed already is no error worth a line.
  if (reply) g_variant_unref(reply);
  if (err) g_error_free(err);
}

}  // namespace engine
