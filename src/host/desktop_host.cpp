/*
 * Builds the context and the handlers that work on it, then routes static calls to them by class
 * name. CallStatic tries a class's handlers in the order they were added and stops at the first
 * that has the method; a call that none answers gives the empty value. App state changes go
 * straight to the lifecycle handler, and the locale override is stored in the context.
 */
#include "host/desktop_host.h"

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/time/clock.h"
#include "host/desktop/analytics_host.h"
#include "host/desktop/cross_promo_host.h"
#include "host/desktop/lifecycle_host.h"
#include "host/desktop/game_utils_host.h"
#include "host/desktop/host_activity_host.h"
#include "host/desktop/sdk_proxy_host.h"
#include "host/host_classes.h"

namespace host {

namespace {

// An unset variable gives nullopt, while one set to nothing gives an empty string.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostConfig config, std::filesystem::path data_folder, DesktopHostOptions options) {
  // The context must be filled before the handlers are built: SdkProxyHost copies values such as
  // the channel and version in its constructor, so later changes to those would not be seen.
  context_.config = std::move(config);
  context_.data_folder = std::move(data_folder);
  context_.launcher = options.launcher ? std::move(options.launcher) : UrlLauncher(SpawnDetached);
  context_.utc_now = options.utc_now ? std::move(options.utc_now) : std::function<double()>(engine::Clock::SystemUtcSeconds);
  context_.environment = options.environment ? std::move(options.environment) : EnvironmentLookup(ProcessEnvironment);

  AddHandler(names::kGameUtils, std::make_unique<GameUtilsHost>(context_));
  AddHandler(names::kAnalyticsPlugin, std::make_unique<AnalyticsHost>(context_));
  AddHandler(names::kSdkProxy, std::make_unique<SdkProxyHost>(context_));
  auto ads = std::make_unique<TestAdNetwork>(context_.config.ads);
  // The pointer is taken before ownership moves into handlers_ and stays valid while the handler
  // remains there.
  test_ads_ = ads.get();
  // This is the second handler for the same class, so the SDK handler would answer first for a
  // method name both define.
  AddHandler(names::kSdkProxy, std::move(ads));
  AddHandler(names::kHostActivity, std::make_unique<HostActivityHost>(context_));
  auto lifecycle = std::make_unique<LifecycleHost>(context_, messages());
  lifecycle_ = lifecycle.get();
  AddHandler(names::kLifecyclePlugin, std::move(lifecycle));
  AddHandler(names::kCrossPromoPlugin, std::make_unique<CrossPromoHost>(context_, messages()));
}

DesktopHost::~DesktopHost() = default;

void DesktopHost::AddHandler(const std::string& host_class, std::unique_ptr<HostClassHandler> handler) {
  if (handler) handlers_[host_class].push_back(std::move(handler));
}

bool DesktopHost::HasClass(const std::string& host_class) const { return handlers_.count(host_class) > 0; }

HostValue DesktopHost::CallStatic(const std::string& host_class, const std::string& method,
                                  std::vector<HostValue> args) {
  if (auto it = handlers_.find(host_class); it != handlers_.end()) {
    // Only nullopt passes the call on to the next handler; an empty value is a real answer and
    // ends the search.
    for (auto& handler : it->second)
      if (auto result = handler->Call(method, args)) return std::move(*result);
  }
  // A phone's host would throw here; the desktop answers nothing, and says so
  // once, so a call the game makes every frame does not flood the log.
  if (reported_unknown_.emplace(host_class, method).second) {
    const char* what = HasClass(host_class) ? "method" : "class";
    engine::LogWarning("Desktop host has no " + std::string(what) + " for " + host_class + "." + method +
                       DescribeArgs(args) + "; answering none");
  }
  return HostValue();
}

void DesktopHost::ReportAppState(bool background) { lifecycle_->ReportAppState(background); }

void DesktopHost::SetLocaleOverride(const std::string& locale) {
  if (locale.empty()) {
    context_.locale_override.clear();
    return;
  }
  // Text that cannot be normalized clears the override just as an empty locale does, so an earlier
  // choice does not linger after a bad one.
  std::string normalized = NormalizeLocale(locale);
  if (normalized.empty()) {
    engine::LogWarning("\"" + locale + "\" is not a language; using the system's");
    context_.locale_override.clear();
    return;
  }
  context_.locale_override = normalized;
}

}  // namespace host
