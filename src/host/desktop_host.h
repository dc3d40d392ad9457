// The desktop host: the publisher's part of the game played for real on this
// machine. Host calls are dispatched by class name to small handlers (game
// utilities, analytics, the publisher SDK, the host activity); the app wires
// in its presenter for toasts and the exit dialog, the safe area and the
// language chosen on the command line.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "host/desktop/desktop_host_config.h"
#include "host/desktop/desktop_host_context.h"
#include "host/desktop/host_class_handler.h"
#include "host/desktop/test_ad_network.h"
#include "host/desktop/url_launcher.h"
#include "host/desktop_host_presenter.h"
#include "host/host_bridge.h"

namespace host {

class LifecycleHost;

// What the desktop host takes from its surroundings; tests replace each part.
struct DesktopHostOptions {
  // Starts xdg-open for links; defaults to SpawnDetached.
  UrlLauncher launcher;
  // Calendar time in UTC seconds for analytics; defaults to the system calendar.
  std::function<double()> utc_now;
  // The environment the device language is read from; defaults to the process's.
  EnvironmentLookup environment;
};

// The host bridge on a desktop.
class DesktopHost : public HostBridge {
 public:
  // A host for the product in `config` that keeps its files in `data_folder`.
  DesktopHost(DesktopHostConfig config, std::filesystem::path data_folder, DesktopHostOptions options = {});
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Asks the class's handlers in turn; unknown calls answer none and are logged once.
  HostValue CallStatic(const std::string& host_class, const std::string& method,
                       std::vector<HostValue> args) override;
  // Whether some handler serves the class.
  bool HasClass(const std::string& host_class) const override;

  // The window went to the background (minimised, hidden) or came back: the
  // lifecycle plugin tells the objects that registered with it.
  void ReportAppState(bool background);
  // Installs the app's presenter of the rate, cross-promotion and consent dialogs.
  void SetServicesUi(DesktopServicesPresenter* ui) { context_.services_ui = ui; }

  // Adds a handler for `host_class`; earlier handlers of the class answer first.
  void AddHandler(const std::string& host_class, std::unique_ptr<HostClassHandler> handler);

  // Installs the app's presenter (none: toasts are logged, the exit dialog confirms).
  void SetUi(DesktopHostPresenter* ui) { context_.ui = ui; }
  // Whether the game asks the player itself before it asks to exit; the host
  // then confirms at once instead of asking a second time (unless the
  // configuration's "exit_dialog" keeps its dialog).
  void SetGameConfirmsExit(bool confirms) { context_.game_confirms_exit = confirms; }
  // The language from the command line; empty goes back to the environment.
  // A name that is not a locale is refused with a warning.
  void SetLocaleOverride(const std::string& locale);
  // Where the app reads the window's safe area, in pixels with y down.
  void SetSafeAreaProvider(std::function<engine::Rect()> provider) { context_.safe_area = std::move(provider); }

  // The test-ad network that answers the ad units' calls.
  TestAdNetwork& test_ads() { return *test_ads_; }
  // Whether the game last asked for the dark system-bar theme.
  bool dark_theme() const { return context_.dark_theme; }
  // The screen the game last reported (SetAppScreen); empty before the first report.
  const std::string& app_screen() const { return context_.app_screen; }
  // The configuration this host answers from.
  const DesktopHostConfig& config() const { return context_.config; }
  // The file analytics events are appended to.
  std::filesystem::path analytics_file() const { return context_.data_folder / "analytics.jsonl"; }

 private:
  DesktopHostContext context_;
  TestAdNetwork* test_ads_ = nullptr;  // one of the publisher SDK class's handlers
  LifecycleHost* lifecycle_ = nullptr;  // owned by handlers_
  std::map<std::string, std::vector<std::unique_ptr<HostClassHandler>>> handlers_;
  std::set<std::pair<std::string, std::string>> reported_unknown_;
};

}  // namespace host
