// A desktop notification service for the tests: it owns
// org.freedesktop.Notifications on the session bus it is started on (a
// private one, from dbus-run-session), writes every call it gets as one JSON
// line to LOG, and runs COMMAND once it owns the name. It ends with the
// command and exits with its status.
//
//   notification_test_server LOG -- COMMAND [ARG...]
#include <gio/gio.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr const char* kIntrospection = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" name="app_name" direction="in"/>
      <arg type="u" name="replaces_id" direction="in"/>
      <arg type="s" name="app_icon" direction="in"/>
      <arg type="s" name="summary" direction="in"/>
      <arg type="s" name="body" direction="in"/>
      <arg type="as" name="actions" direction="in"/>
      <arg type="a{sv}" name="hints" direction="in"/>
      <arg type="i" name="expire_timeout" direction="in"/>
      <arg type="u" name="id" direction="out"/>
    </method>
    <method name="CloseNotification">
      <arg type="u" name="id" direction="in"/>
    </method>
    <method name="GetCapabilities">
      <arg type="as" name="capabilities" direction="out"/>
    </method>
    <method name="GetServerInformation">
      <arg type="s" name="name" direction="out"/>
      <arg type="s" name="vendor" direction="out"/>
      <arg type="s" name="version" direction="out"/>
      <arg type="s" name="spec_version" direction="out"/>
    </method>
  </interface>
</node>)";

// The one instance lives on main's stack while the loop runs, and the callbacks get its address as
// their data pointer. They run from that loop on a single thread, so the fields need no lock.
// status starts at 1 and keeps that value when the name or the command cannot be had.
struct Server {
  std::string log_path;
  std::vector<std::string> command;
  GMainLoop* loop = nullptr;
  guint32 next_id = 1;
  int status = 1;
  bool started = false;
};

// dump() without an indent escapes line breaks inside strings, so a body of two lines still takes
// one log line. The temporary stream is flushed and closed at the end of the statement, and OnCall
// records before it replies, so a client that has its answer can already read the line.
void Record(Server& s, const nlohmann::json& line) {
  std::ofstream(s.log_path, std::ios::app) << line.dump() << "\n";
}

void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* params,
            GDBusMethodInvocation* invocation, gpointer data) {
  Server& s = *static_cast<Server*>(data);
  const std::string name = method;
  if (name == "Notify") {
    const gchar *app, *icon, *summary, *body;
    guint32 replaces = 0;
    gint32 timeout = 0;
    GVariantIter *actions = nullptr, *hints = nullptr;
    // The &s texts are borrowed from params and must not be freed. The two iterators are newly
    // allocated and are freed below, actions without having been read.
    g_variant_get(params, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints, &timeout);
    nlohmann::json h = nlohmann::json::object();
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    while (g_variant_iter_next(hints, "{&sv}", &key, &value)) {
      // Hints may hold a value of any type, so each is logged as GVariant text: a string im
      // becomes 'im' with its quotes, a byte 1 becomes 0x01. The printed text and the value belong
      // to this loop and are released on every round; the key is borrowed.
      gchar* printed = g_variant_print(value, FALSE);
      h[key] = printed;
      g_free(printed);
      g_variant_unref(value);
    }
    g_variant_iter_free(actions);
    g_variant_iter_free(hints);
    const guint32 id = s.next_id++;
    Record(s, {{"call", "Notify"}, {"id", id}, {"app_name", app}, {"icon", icon}, {"summary", summary},
               {"body", body}, {"hints", h}, {"expire_timeout", timeout}});
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
  } else if (name == "CloseNotification") {
    guint32 id = 0;
    g_variant_get(params, "(u)", &id);
    Record(s, {{"call", "CloseNotification"}, {"id", id}});
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else if (name == "GetCapabilities") {
    const gchar* caps[] = {"body", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
  } else {
    // GDBus refuses methods that are not in kIntrospection, so only GetServerInformation gets
    // here. Like GetCapabilities it is answered without a log line.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "tests", "1", "1.2"));
  }
}

void OnChildExit(GPid pid, gint wait_status, gpointer data) {
  Server& s = *static_cast<Server*>(data);
  GError* error = nullptr;
  // A command that exits with 3 gives an error in the exit domain whose code is 3, and that is
  // passed on. One killed by a signal gives another domain and counts as 1.
  s.status = g_spawn_check_wait_status(wait_status, &error) ? 0 : (error && error->domain == G_SPAWN_EXIT_ERROR ? error->code : 1);
  if (error) g_error_free(error);
  g_spawn_close_pid(pid);
  g_main_loop_quit(s.loop);
}

void OnNameAcquired(GDBusConnection*, const gchar*, gpointer data) {
  Server& s = *static_cast<Server*>(data);
  // The name can be acquired again after a loss; the command must still run only once.
  if (s.started) return;
  s.started = true;
  std::vector<gchar*> argv;
  for (std::string& arg : s.command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  GPid pid = 0;
  GError* error = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib would reap the child itself and the watch below could
  // not learn its exit status. argv points into s.command, which outlives the call.
  if (!g_spawn_async(nullptr, argv.data(), nullptr,
                     static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_SEARCH_PATH |
                                              G_SPAWN_CHILD_INHERITS_STDIN),
                     nullptr, nullptr, &pid, &error)) {
    std::fprintf(stderr, "notification_test_server: %s\n", error->message);
    g_error_free(error);
    g_main_loop_quit(s.loop);
    return;
  }
  g_child_watch_add(pid, OnChildExit, &s);
}

// Also called when the name has another owner from the start. The loop ends with status still at
// its initial 1 if no command has finished.
void OnNameLost(GDBusConnection*, const gchar*, gpointer data) {
  std::fprintf(stderr, "notification_test_server: could not own the name\n");
  g_main_loop_quit(static_cast<Server*>(data)->loop);
}

}  // namespace

int main(int argc, char** argv) {
  // The shortest valid call is LOG -- COMMAND, which makes argc 4. Testing argc first keeps
  // argv[2] from being read when it is absent.
  if (argc < 4 || std::string(argv[2]) != "--") {
    std::fprintf(stderr, "usage: notification_test_server LOG -- COMMAND [ARG...]\n");
    return 2;
  }
  Server s;
  s.log_path = argv[1];
  s.command.assign(argv + 3, argv + argc);
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    std::fprintf(stderr, "notification_test_server: %s\n", error->message);
    return 2;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable = {OnCall, nullptr, nullptr, {}};
  // The object is registered before the name is requested, so whoever sees the name finds the
  // object behind it.
  g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable, &s, nullptr,
                                    nullptr);
  s.loop = g_main_loop_new(nullptr, FALSE);
  const guint owner = g_bus_own_name_on_connection(bus, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
                                                   OnNameAcquired, OnNameLost, &s, nullptr);
  g_main_loop_run(s.loop);
  g_bus_unown_name(owner);
  g_main_loop_unref(s.loop);
  g_dbus_node_info_unref(node);
  g_object_unref(bus);
  return s.status;
}
