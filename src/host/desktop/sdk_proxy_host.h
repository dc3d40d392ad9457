// The publisher SDK's class on a desktop: app information and configuration
// from the desktop host's file, the publisher's pages in the browser, and the
// exit dialog and toasts through the app's presenter.
#pragma once

#include "host/desktop/desktop_host_context.h"
#include "host/desktop/host_class_handler.h"

namespace host {

// Answers the publisher SDK class's calls (the ad calls belong to the ad network's handler).
class SdkProxyHost : public HostClassHandler {
 public:
  explicit SdkProxyHost(DesktopHostContext& context);

  // A short toast's seconds, and a long one's (the phone's usual lengths).
  static constexpr double kShortToastSeconds = 2.0;
  static constexpr double kLongToastSeconds = 3.5;

 private:
  void Exit(const std::vector<HostValue>& args);
  void ShowToast(const std::vector<HostValue>& args);
  DesktopHostContext& context_;
};

}  // namespace host
