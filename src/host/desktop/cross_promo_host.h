// The rate-dialog and cross-promotion plugin on a desktop: the dialog and
// the card are drawn by the app's presenter; their states go back to the
// object that registered ("ERDialogStateChanged", "ECrossPromoCallbackChanged").
// "rate" opens the product's store page when the configuration names one.
#pragma once

#include <set>
#include <string>

#include "host/desktop/desktop_host_context.h"
#include "host/desktop/host_class_handler.h"

namespace host {

class HostMessageQueue;

class CrossPromoHost : public HostClassHandler {
 public:
  // The longest delay the game may ask for before the dialog (a minute).
  static constexpr int kMaxDelayMs = 60000;
  CrossPromoHost(DesktopHostContext& context, HostMessageQueue& messages);
  // The stars of the last "rate" (0 before any).
  int last_stars() const { return last_stars_; }

 private:
  HostValue ShowRate(const HostValue& argument);
  HostValue ShowCrossPromo();
  void PostAll(const std::string& method, const std::string& state);

  DesktopHostContext& context_;
  HostMessageQueue& messages_;
  std::set<std::string> receivers_;
  int last_stars_ = 0;
};

}  // namespace host
