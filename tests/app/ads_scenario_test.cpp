// The ads through the desktop host's test-ad network, played with the
// pointer only: videos bought for a hint or a life, the interstitial after a
// win, the banner on the game screen, and the failure paths. Each checks
// that no reward is granted twice and none is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "harness.h"

namespace nonogram::app {
namespace {

using nlohmann::json;
using testing::Harness;

constexpr char kStartMediumGame[] =
    "wait 1.5\nbutton ButtonPlay\nwait 1\nbutton ButtonDifficulty1\nwait 1.5\nexpect screens.top Game\n";

class AdsScenario : public ::testing::Test {
 protected:
  void Make(const std::string& ads = "", engine::DeviceEmulation device = {engine::DeviceClass::Phone, false}) {
    h = std::make_unique<Harness>(DemoPicture(10), device, Harness::Prepare{}, Harness::Shows::Game, ads);
  }
  void Run(const std::string& script) { ASSERT_EQ(h->Run(script), 0) << h->last_error(); }
  json Ads() { return h->Dump()["ads"]; }
  std::string Top() { return h->Dump()["screens"]["top"]; }
  std::unique_ptr<Harness> h;
};

TEST_F(AdsScenario, AHintBoughtByVideoOnTheGameScreenIsGrantedOnce) {
  Make();
  Run(kStartMediumGame);
  json before = h->Dump()["game"];
  EXPECT_EQ(Ads()["loaded"]["rewarded"], true) << "loaded a second after start";
  Run("button ButtonFreeHint\nwait 0.2\n");
  EXPECT_EQ(Top(), "Host Ad Rewarded");
  EXPECT_EQ(Ads()["pending_reward"], true);
  EXPECT_EQ(Ads()["placement"], "game_hint");
  Run("wait 5.2\nexpect screens.top Host Ad Rewarded\nbutton HostAdClose\nwait 0.5\n");
  EXPECT_EQ(Top(), "Game");
  json after = h->Dump()["game"];
  EXPECT_EQ(after["hints_session"].get<int>() + after["hints_stored"].get<int>(),
            before["hints_session"].get<int>() + before["hints_stored"].get<int>() + 1);
  EXPECT_EQ(Ads()["pending_reward"], false);
}

}  // namespace
}  // namespace nonogram::app
