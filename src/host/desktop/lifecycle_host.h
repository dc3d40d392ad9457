// The host's lifecycle plugin on a desktop: it learns from the app when the
// window goes to the background or comes back (DesktopHost::ReportAppState)
// and tells the objects that asked for it, as a phone's plugin tells them of
// the home key: "ELApplicationStateChanged" and "ELSessionStateChanged".
#pragma once

#include <set>
#include <string>

#include "host/desktop/desktop_host_context.h"
#include "host/desktop/host_class_handler.h"

namespace host {

class HostMessageQueue;

class LifecycleHost : public HostClassHandler {
 public:
  // Back within this many seconds, the session goes on ("merged"); later it is a new one ("started").
  static constexpr double kSessionMergeSeconds = 30;

  LifecycleHost(DesktopHostContext& context, HostMessageQueue& messages);

  // The window went to the background (true) or came back (false).
  void ReportAppState(bool background);
  bool background() const { return background_; }
  const std::set<std::string>& receivers() const { return receivers_; }

 private:
  void PostAll(const std::string& method, const std::string& state);

  DesktopHostContext& context_;
  HostMessageQueue& messages_;
  std::set<std::string> receivers_;
  bool background_ = false;
  double background_since_ = 0;
};

// The receiving object's name in a plugin's Init argument ({"listener": name,
// ...}); empty (and logged) when the argument is not such an object.
std::string ListenerOf(const HostValue& init_argument, const char* plugin);

}  // namespace host
