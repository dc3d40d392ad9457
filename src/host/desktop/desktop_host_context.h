// The state the desktop host's class handlers share: the configuration, the
// data folder, the app's presenter and the switches the app sets. DesktopHost
// owns it; each handler keeps a reference.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "host/desktop/desktop_host_config.h"
#include "host/desktop/url_launcher.h"
#include "host/desktop_host_presenter.h"

namespace host {

class DesktopServicesPresenter;

// Reads one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The desktop host's shared state.
struct DesktopHostContext {
  DesktopHostConfig config;
  std::filesystem::path data_folder;
  UrlLauncher launcher;
  std::function<double()> utc_now;   // calendar time in UTC seconds
  EnvironmentLookup environment;
  DesktopHostPresenter* ui = nullptr;  // the app's presenter, or none
  DesktopServicesPresenter* services_ui = nullptr;  // the rate, cross-promotion and consent dialogs, or none
  std::string locale_override;       // set from the command line; empty = from the environment
  std::function<engine::Rect()> safe_area;  // in pixels, y down; none until the app sets it
  bool dark_theme = false;
  bool game_confirms_exit = false;   // the game asks the player before it asks the host to exit
  std::string app_screen;            // the screen the game last said it shows, for the ad side
};

}  // namespace host
