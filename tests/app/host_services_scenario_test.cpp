// The desktop host's service plugins end to end: the window going to the
// background reaches the game as the host's lifecycle message and becomes
// "g_quit_game" in the analytics file; the host's rate dialog opens when the
// game asks, counts as the top screen, and its answer comes back.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/desktop_services_overlay.h"
#include "harness.h"
#include "services/tavi_utils.h"

namespace nonogram::app::testing {
namespace {

int EventsNamed(const Harness& h, const std::string& name) {
  std::ifstream in(h.data_dir() / "analytics.jsonl");
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("name", "") == name) ++n;
  }
  return n;
}

TEST(HostServicesScenario, GoingToTheBackgroundSendsQuitGameOnce) {
  Harness h(DemoPicture(10), {engine::DeviceClass::Phone, false}, {}, Harness::Shows::Game);
  ASSERT_EQ(h.Run("wait 1.5\nfocus off\nwait 0.2\n"), 0) << h.last_error();
  EXPECT_EQ(EventsNamed(h, "g_quit_game"), 0) << "a window behind another is still seen";
  ASSERT_EQ(h.Run("pause on\nwait 0.2\npause on\nwait 0.2\n"), 0) << h.last_error();
  h.services().SaveNow();
  EXPECT_EQ(EventsNamed(h, "g_quit_game"), 1);
  EXPECT_EQ(h.services().graph().tavi_demo()->last_app_state(), TaviAppState::background);
  EXPECT_EQ(h.Dump()["services"]["lifecycle"]["state"], "background");
  EXPECT_EQ(h.Dump()["services"]["lifecycle"]["listener"], "background");
  ASSERT_EQ(h.Run("pause off\nfocus on\nwait 0.2\n"), 0) << h.last_error();
  EXPECT_EQ(h.services().graph().tavi_demo()->last_app_state(), TaviAppState::foreground);
  EXPECT_EQ(EventsNamed(h, "g_quit_game"), 1);
}

TEST(HostServicesScenario, TheHostsRateDialogOpensWhenAskedAndItsAnswerReachesTheGame) {
  Harness h(DemoPicture(10), {engine::DeviceClass::Phone, false}, {}, Harness::Shows::Game);
  ASSERT_EQ(h.Run("wait 1.5\n"), 0) << h.last_error();
  TaviUtilsAndroid* utils = h.services().graph().tavi_utils();
  ASSERT_NE(utils, nullptr);
  std::vector<std::string> states;
  utils->RateDialogStateChanged.AddListener([&](RateDialogState s) { states.push_back(StateName(s)); });

  ASSERT_TRUE(utils->ShowRateDialog(1000));
  EXPECT_FALSE(utils->ShowRateDialog(1000)) << "one dialog at a time";
  ASSERT_EQ(h.Run("wait 0.5\nexpect screens.top Main Menu\nwait 0.7\nexpect screens.top Host Rate Dialog\n"
                  "button HostRateStar4\nbutton HostRate\nwait 0.2\nexpect screens.top Main Menu\n"),
            0)
      << h.last_error();
  EXPECT_EQ(states, (std::vector<std::string>{"shown", "rated"}));
  EXPECT_EQ(h.Dump()["services"]["rate_dialog"], "rated");
  EXPECT_EQ(h.services().services_overlay().stars(), 4);
  // "rate" opens the store page (recorded, headless).
  ASSERT_FALSE(h.services().links_opened().empty());
  EXPECT_EQ(h.services().links_opened().back(), "https://gridbloom.example/rate");

  // "later" closes it; Escape cancels it.
  ASSERT_TRUE(utils->ShowRateDialog(0));
  ASSERT_EQ(h.Run("wait 0.1\nbutton HostRateLater\nwait 0.1\n"), 0) << h.last_error();
  ASSERT_TRUE(utils->ShowRateDialog(0));
  ASSERT_EQ(h.Run("wait 0.1\nkey Escape\nwait 0.1\nexpect screens.top Main Menu\n"), 0) << h.last_error();
  EXPECT_EQ(states, (std::vector<std::string>{"shown", "rated", "shown", "closed", "shown", "canceled"}));
}

}  // namespace
}  // namespace nonogram::app::testing
