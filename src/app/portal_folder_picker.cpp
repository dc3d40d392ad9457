/*
 * Asks the desktop portal for a folder over D-Bus and hands the answer to a callback. The
 * constructor finds out whether the portal can be used, Pick subscribes to the answer and sends
 * the request, and Poll runs the GLib main context that delivers it. All of them share State,
 * whose nonzero subscription id marks a request as open, so one request runs at a time. The main
 * loop has to keep calling Poll, or the callback is not reached.
 */
#include "app/portal_folder_picker.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"

namespace nonogram::app {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kChooser = "org.freedesktop.portal.FileChooser";
// Limits each of the two blocking portal calls, the version query and OpenFile.
constexpr int kTimeoutMs = 1000;

// Only a bus that is already there: asking GIO for one otherwise may launch a bus daemon.
bool HasSessionBus() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  // The error_code overload keeps exists from throwing, so a folder that cannot be read counts as
  // no bus.
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

}  // namespace

struct PortalFolderPicker::State {
  GDBusConnection* bus = nullptr;
  bool available = false;
  guint subscription = 0;
  unsigned requests = 0;
  std::function<void(std::string)> done;

  // Can be called repeatedly: the id is zeroed, and zero means no subscription.
  void Unsubscribe() {
    if (subscription) g_dbus_connection_signal_unsubscribe(bus, subscription);
    subscription = 0;
  }

  // Response(u code, a{sv} results): code 0 is a choice, with its "uris".
  static void OnResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* params,
                         gpointer data) {
    auto* self = static_cast<State*>(data);
    guint32 code = 2;
    GVariant* results = nullptr;
    // The "@" format hands over a new reference to the dictionary, which is released below.
    g_variant_get(params, "(u@a{sv})", &code, &results);
    std::string folder;
    const gchar** uris = nullptr;
    // "^a&s" allocates only the array; the strings still belong to results. So the array is freed
    // with a plain g_free, and results must outlive the use of uris.
    if (code == 0 && results && g_variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) {
      // A URI that is no local file gives null here, and the caller then gets the empty string, as
      // for a cancelled dialog.
      if (gchar* path = g_filename_from_uri(uris[0], nullptr, nullptr)) {
        folder = path;
        g_free(path);
      }
    }
    g_free(uris);
    if (results) g_variant_unref(results);
    self->Unsubscribe();
    // The request is closed and the callback moved out before it runs, so the callback may call
    // Pick again without finding the picker still open or having its new callback cleared.
    auto done = std::move(self->done);
    self->done = nullptr;
    if (done) done(folder);
  }
};

PortalFolderPicker::PortalFolderPicker() : state_(std::make_unique<State>()) {
  if (!HasSessionBus()) return;
  GError* error = nullptr;
  state_->bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!state_->bus) {
    g_clear_error(&error);
    return;
  }
  GVariant* version = g_dbus_connection_call_sync(
      state_->bus, kPortal, kPortalPath, "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", kChooser, "version"), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr,
      &error);
  // Any reply proves the chooser exists; the version number itself is not used.
  state_->available = version != nullptr;
  if (version) g_variant_unref(version);
  g_clear_error(&error);
}

PortalFolderPicker::~PortalFolderPicker() {
  // The subscription holds a raw pointer to State, so it has to end before State is destroyed, and
  // while the bus reference is still held.
  state_->Unsubscribe();
  if (state_->bus) g_object_unref(state_->bus);
}

bool PortalFolderPicker::Available() const { return state_->available; }
bool PortalFolderPicker::Open() const { return state_->subscription != 0; }

bool PortalFolderPicker::Pick(const std::string& title, const std::string& start,
                              std::function<void(std::string)> done) {
  if (!state_->available || Open()) return false;
  // The request object's path follows from our bus name and a token of ours, so the
  // Response signal can be subscribed to before the call (no answer is missed).
  std::string sender = g_dbus_connection_get_unique_name(state_->bus) + 1;
  // The portal's rule for the path: the leading colon is dropped and dots become underscores. A
  // sender ":1.42" with its first request gives
  // /org/freedesktop/portal/desktop/request/1_42/gridbloom1. The counter keeps later paths
  // distinct.
  for (char& c : sender) c = c == '.' ? '_' : c;
  const std::string token = "gridbloom" + std::to_string(++state_->requests);
  const std::string request = std::string(kPortalPath) + "/request/" + sender + "/" + token;
  state_->subscription = g_dbus_connection_signal_subscribe(
      state_->bus, kPortal, "org.freedesktop.portal.Request", "Response", request.c_str(), nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE,
      &State::OnResponse, state_.get(), nullptr);
  state_->done = std::move(done);

  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "directory", g_variant_new_boolean(TRUE));
  g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
  // Sent as a byte string, since the portal expects a path that need not be UTF-8.
  if (!start.empty()) g_variant_builder_add(&options, "{sv}", "current_folder", g_variant_new_bytestring(start.c_str()));
  GError* error = nullptr;
  // Waits only for the request's handle, not for the player's choice. g_variant_new consumes the
  // options builder.
  GVariant* handle = g_dbus_connection_call_sync(state_->bus, kPortal, kPortalPath, kChooser, "OpenFile",
                                                 g_variant_new("(ssa{sv})", "", title.c_str(), &options),
                                                 G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr,
                                                 &error);
  if (!handle) {
    engine::LogWarning(std::string("folder picker: the desktop portal refused: ") + (error ? error->message : "?"));
    g_clear_error(&error);
    // Undoes the setup above, so Open() is false again and the callback is dropped without being
    // called.
    state_->Unsubscribe();
    state_->done = nullptr;
    return false;
  }
  g_variant_unref(handle);
  return true;
}

void PortalFolderPicker::Poll() {
  // FALSE means no waiting: it dispatches what is ready and stops when nothing is left.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

}  // namespace nonogram::app
