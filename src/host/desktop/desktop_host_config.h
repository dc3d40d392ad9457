// What the desktop host knows about the product it plays host for: names,
// version, channel, the addresses of its pages and the answers of the
// publisher SDK's app-information and configuration calls. Read from
// assets/host/desktop_host.json.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "host/desktop/test_ad_network.h"

namespace host {

// The desktop host's configuration; the defaults are those of the shipped file.
struct DesktopHostConfig {
  std::string product_name = "Gridbloom";
  std::string version_name = "0.1.0";
  int64_t version_code = 1;
  std::string channel = "desktop";
  std::string package_id = "app.gridbloom.desktop";
  std::string terms_url;
  std::string privacy_url;
  std::string help_url;
  std::string more_games_url;
  // The store page "rate" in the host's rate dialog opens; empty opens nothing.
  std::string rate_url;
  std::string support_email;
  // Answers of "getAppInfo" by key; a key not listed answers none.
  std::map<std::string, std::string> app_info;
  // The JSON object text "getConfig" answers.
  std::string sdk_config_json = "{}";
  // The host's own exit dialog also when the game already asked the player
  // (to try the host's side of leaving); off, the host confirms at once.
  bool exit_dialog = false;
  // The test-ad network's behaviour ("ads": fill, load_seconds, fail_show, offline, video_seconds, skip_seconds).
  TestAdNetworkConfig ads;
  // The cursor control test's group for the data folder ("on", "off", "out"); empty leaves it as stored.
  std::string ab_cursor;
};

// Reads a configuration from JSON text; nullopt with a reason in `error` when
// the text is not a JSON object or a member has the wrong type. Missing
// members keep their defaults.
std::optional<DesktopHostConfig> ParseDesktopHostConfig(const std::string& json_text, std::string* error);
// Reads a configuration file; nullopt with a reason when it cannot be read or parsed.
std::optional<DesktopHostConfig> LoadDesktopHostConfig(const std::filesystem::path& file, std::string* error);

}  // namespace host
