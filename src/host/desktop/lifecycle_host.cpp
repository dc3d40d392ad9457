/*
 * Keeps the names of the objects registered through the init call and posts state messages to them
 * on the message queue. ReportAppState acts only when the state changes, and measures the time
 * spent in the background to choose between a continued session and a new one.
 */
#include "host/desktop/lifecycle_host.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "host/host_classes.h"
#include "host/host_messages.h"

namespace host {

std::string ListenerOf(const HostValue& init_argument, const char* plugin) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // it ends in the same warning as a missing or empty name.
  const nlohmann::json doc = nlohmann::json::parse(init_argument.AsText(), nullptr, false);
  if (!doc.is_object() || !doc.contains(names::kListenerKey) || !doc[names::kListenerKey].is_string() ||
      doc[names::kListenerKey].get<std::string>().empty()) {
    engine::LogWarning(std::string(plugin) + ": init without a \"listener\" object name: " + init_argument.Describe());
    return std::string();
  }
  return doc[names::kListenerKey].get<std::string>();
}

LifecycleHost::LifecycleHost(DesktopHostContext& context, HostMessageQueue& messages)
    : context_(context), messages_(messages) {
  Define(names::kLifecycleInit, [this](const std::vector<HostValue>& args) {
    const std::string name = ListenerOf(ArgAt(args, 0), "LifecyclePlugin");
    // The insert succeeds only for a new name, so a repeated init posts no second "started".
    if (!name.empty() && receivers_.insert(name).second) {
      // A phone's plugin opens the session as the game registers.
      messages_.Post({name, names::kELSessionStateChanged, nlohmann::json{{"state", "started"}}.dump()});
    }
    return HostValue();
  });
}

void LifecycleHost::PostAll(const std::string& method, const std::string& state) {
  const std::string arg = nlohmann::json{{"state", state}}.dump();
  for (const std::string& name : receivers_) messages_.Post({name, method, arg});
}

void LifecycleHost::ReportAppState(bool background) {
  if (background == background_) return;
  background_ = background;
  const double now = context_.utc_now ? context_.utc_now() : 0;
  if (background) {
    background_since_ = now;
    PostAll(names::kELApplicationStateChanged, "background");
    PostAll(names::kELSessionStateChanged, "may_stop");
  } else {
    PostAll(names::kELApplicationStateChanged, "foreground");
    // Exactly 30 seconds still merges: left at 100, back at 130 is "merged", back at 131 is
    // "started".
    PostAll(names::kELSessionStateChanged, now - background_since_ <= kSessionMergeSeconds ? "merged" : "started");
  }
}

}  // namespace host
