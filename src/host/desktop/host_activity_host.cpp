/*
 * Answers the activity calls by passing a configured address to OpenUrl and returning an empty
 * value, so the game does not learn whether a page opened. Addresses are read through the context
 * at each call, so the context must outlive this handler.
 */
#include "host/desktop/host_activity_host.h"

#include "host/host_classes.h"

namespace host {

namespace {
using Args = std::vector<HostValue>;
}  // namespace

HostActivityHost::HostActivityHost(DesktopHostContext& context) : context_(context) {
  // The desktop's splash belongs to the app, which closes it itself.
  Define(names::kHideSplash, [](const Args&) { return HostValue(); });
  Define(names::kActivityOpenTerms, [this](const Args&) {
    OpenUrl(context_.launcher, context_.config.terms_url, "terms");
    return HostValue();
  });
  Define(names::kActivityOpenPrivacy, [this](const Args&) {
    OpenUrl(context_.launcher, context_.config.privacy_url, "privacy");
    return HostValue();
  });
  Define(names::kActivityOpenHelp, [this](const Args&) {
    OpenUrl(context_.launcher, context_.config.help_url, "help");
    return HostValue();
  });
}

}  // namespace host
