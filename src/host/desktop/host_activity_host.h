// The host's current activity on a desktop: the splash is the app's own, and
// the terms, privacy and help pages open in the browser.
#pragma once

#include "host/desktop/desktop_host_context.h"
#include "host/desktop/host_class_handler.h"

namespace host {

// Answers the host activity's calls.
class HostActivityHost : public HostClassHandler {
 public:
  explicit HostActivityHost(DesktopHostContext& context);

 private:
  DesktopHostContext& context_;
};

}  // namespace host
