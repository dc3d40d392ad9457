// The analytics sink: hands each event to the host's analytics plugin, which
// forwards it to the publisher's back ends (the plugin decides delivery).
#pragma once

#include <optional>
#include <string>

#include "marketing/event_params.h"

namespace host {
class HostBridge;
}

namespace nonogram {

// The back ends an event goes to, as bit flags (kept as plain ints: they are combined and sent as one).
struct LumoraAnalyticsSystems {
  static constexpr int EventOptionAdjust = 1;
  static constexpr int EventOptionFacebook = 2;
  static constexpr int EventOptionFirebase = 4;
  static constexpr int EventOptionCrashlytics = 8;
  static constexpr int All = 7;
  static constexpr int AllAndCrashlytics = 15;
};

// The parameters as one compact JSON object of text members, in order; none for no parameters.
// Keys and values are escaped, and anything outside ASCII is written as \u escapes so the text
// survives any transport; bytes that are not UTF-8 become U+FFFD instead of breaking the event.
std::optional<std::string> EventParamsToJson(const EventParams& params);

// Sends events through the host bridge to the analytics plugin class.
class LumoraAnalytics {
 public:
  explicit LumoraAnalytics(host::HostBridge& bridge) : bridge_(bridge) {}

  // Sends `name` to `systems` with the parameters turned into JSON (none when empty).
  void SendEvent(int systems, const std::string& name, const EventParams& params);
  // Sends `name` to `systems` with parameters that are JSON text already (or none).
  void SendEvent(int systems, const std::string& name, const std::optional<std::string>& json_params);

 private:
  host::HostBridge& bridge_;
};

}  // namespace nonogram
