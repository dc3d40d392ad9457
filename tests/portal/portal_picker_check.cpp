// Runs inside `dbus-run-session`: plays the desktop portal's file chooser on
// the session bus (on a thread of its own, with its own connection) and asks
// it for a folder through PortalFolderPicker, as the developer screen does.
//   portal_picker_check ANSWER   prints "picked <folder>" and exits 0 when the
//                                answer came back, the request asked for a folder
//                                and carried the title.
#include <gio/gio.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/portal_folder_picker.h"

namespace {

constexpr const char* kXml =
    "<node><interface name='org.freedesktop.portal.FileChooser'>"
    "<method name='OpenFile'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='a{sv}' direction='in'/><arg type='o' direction='out'/></method>"
    "<property name='version' type='u' access='read'/></interface></node>";

// main sets answer before it starts the portal thread. OnCall fills seen_title and seen_directory
// on that thread before it sends the answer, and main looks at them once its wait is over. ready
// and stop are the signals between the two threads.
std::atomic<bool> ready{false}, stop{false};
std::string answer, seen_title;
bool seen_directory = false;

// Plays a whole dialog in one call: it notes what was asked, returns the request handle and at
// once emits the Response signal on that handle, as if the user had chosen the folder immediately.
void OnCall(GDBusConnection* c, const gchar* sender, const gchar*, const gchar*, const gchar*, GVariant* params,
            GDBusMethodInvocation* call, gpointer) {
  const gchar *parent = nullptr, *title = nullptr;
  GVariant* options = nullptr;
  g_variant_get(params, "(&s&s@a{sv})", &parent, &title, &options);
  seen_title = title;
  // A lookup that finds no boolean leaves the variable alone, so a request without the option is
  // seen as not asking for a folder.
  gboolean directory = FALSE;
  g_variant_lookup(options, "directory", "b", &directory);
  seen_directory = directory;
  const gchar* token = "t";
  g_variant_lookup(options, "handle_token", "&s", &token);
  // The handle follows the portal convention, which lets a client work out the path before it
  // calls: sender :1.42 with token abc gives .../request/1_42/abc. The token is borrowed from
  // options, which is why options is released last.
  std::string name = sender + 1;
  for (char& ch : name) ch = ch == '.' ? '_' : ch;
  const std::string path = std::string("/org/freedesktop/portal/desktop/request/") + name + "/" + token;
  g_dbus_method_invocation_return_value(call, g_variant_new("(o)", path.c_str()));
  GVariantBuilder results;
  g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
  const std::string uri = "file://" + answer;
  const gchar* uris[] = {uri.c_str(), nullptr};
  g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
  // Sent to the caller alone, after the reply on the same connection, so the handle arrives before
  // its signal. Response code 0 means the user completed the dialog.
  g_dbus_connection_emit_signal(c, sender, path.c_str(), "org.freedesktop.portal.Request", "Response",
                                g_variant_new("(ua{sv})", 0u, &results), nullptr);
  g_variant_unref(options);
}

GVariant* OnGet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GError**, gpointer) {
  return g_variant_new_uint32(4);
}

// The context is made the thread's default before the object is registered, because GDBus delivers
// calls to the context that was default at registration. The loop below then serves them on this
// thread while main is busy with the picker.
void Portal() {
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  // g_bus_get_sync would return the connection shared by the whole process; this one has a unique
  // name of its own, so the portal is a separate peer on the bus.
  GDBusConnection* c = g_dbus_connection_new_for_address_sync(
      address, static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  g_free(address);
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kXml, nullptr);
  static const GDBusInterfaceVTable vtable = {OnCall, OnGet, nullptr, {nullptr}};
  g_dbus_connection_register_object(c, "/org/freedesktop/portal/desktop", info->interfaces[0], &vtable, nullptr,
                                    nullptr, nullptr);
  GVariant* owned = g_dbus_connection_call_sync(c, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "RequestName",
                                                g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u),
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
  if (owned) g_variant_unref(owned);
  // Set after the name request has returned; main holds back its first question until then.
  ready = true;
  while (!stop) g_main_context_iteration(context, FALSE), std::this_thread::sleep_for(std::chrono::milliseconds(2));
  g_dbus_node_info_unref(info);
  g_object_unref(c);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  answer = argv[1];
  std::thread portal(Portal);
  while (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  int status = 1;
  {
    // The inner block destroys the picker while the portal thread is still serving the bus.
    nonogram::app::PortalFolderPicker picker;
    std::string picked;
    bool done = false;
    if (picker.Available() && picker.Pick("Select source directory", "/tmp", [&](std::string folder) {
          picked = std::move(folder);
          done = true;
        })) {
      // 500 rounds of 10 ms wait about 5 seconds at most; the callback ends the wait early through
      // done.
      for (int i = 0; i < 500 && !done; ++i) {
        picker.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    std::printf("available %d, title '%s', directory %d, picked %s\n", picker.Available() ? 1 : 0,
                seen_title.c_str(), seen_directory ? 1 : 0, picked.c_str());
    // Comparing with answer also checks the way back from the file URI to a plain path.
    status = done && picked == answer && seen_directory && seen_title == "Select source directory" ? 0 : 1;
  }
  // The thread leaves its loop only when it sees stop, so this has to come before join.
  stop = true;
  portal.join();
  return status;
}
