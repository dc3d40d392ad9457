// A desktop host wired to test doubles: a temporary data folder, a fixed
// calendar, a made-up environment and a launcher that only records.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop_host.h"
#include "host/host_classes.h"
#include "host_test_support.h"

namespace host::testing {

class DesktopHostFixture {
 public:
  // A configuration with every page set; tests change it before MakeHost().
  static DesktopHostConfig TestConfig() {
    DesktopHostConfig c;
    c.product_name = "Gridbloom";
    c.version_name = "2.3.4";
    c.version_code = 42;
    c.package_id = "app.gridbloom.test";
    c.terms_url = "https://gridbloom.example/terms";
    c.privacy_url = "https://gridbloom.example/privacy";
    c.help_url = "https://gridbloom.example/help";
    c.more_games_url = "https://gridbloom.example/games";
    c.support_email = "support@gridbloom.example";
    c.app_info = {{"help", "true"}, {"more", ""}};
    c.sdk_config_json = R"({"pack":12})";
    return c;
  }

  DesktopHost& MakeHost() {
    DesktopHostOptions options;
    options.launcher = [this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    };
    options.utc_now = [this] { return utc_now; };
    options.environment = [this](const std::string& name) -> std::optional<std::string> {
      auto it = environment.find(name);
      if (it == environment.end()) return std::nullopt;
      return it->second;
    };
    host = std::make_unique<DesktopHost>(config, data_folder(), options);
    return *host;
  }

  std::filesystem::path data_folder() const { return temp.path() / "data"; }

  // Shorthands for calls with arguments.
  HostValue Call(const std::string& cls, const std::string& method, std::vector<HostValue> args = {}) {
    return host->CallStatic(cls, method, std::move(args));
  }

  TempDir temp;
  DesktopHostConfig config = TestConfig();
  double utc_now = 1700000000.25;
  std::map<std::string, std::string> environment;
  std::vector<std::vector<std::string>> launched;
  std::unique_ptr<DesktopHost> host;
};

}  // namespace host::testing
