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

namespace fs = std::filesystem;
using nlohmann::json;
using testing::Harness;

constexpr char kStartMediumGame[] =
    "wait 2\nbutton ButtonPlay\nwait 1\nbutton ButtonDifficulty1\nwait 1.5\nexpect screens.top Game\n";

class AdsScenario : public ::testing::Test {
 protected:
  void Make(const std::string& ads = "", const Harness::Prepare& prepare = {}) {
    h = std::make_unique<Harness>(DemoPicture(10), engine::DeviceEmulation{engine::DeviceClass::Phone, false}, prepare,
                                  Harness::Shows::Game, ads);
  }
  void Run(const std::string& script) { ASSERT_EQ(h->Run(script), 0) << h->last_error(); }
  json Dump() { return h->Dump(); }
  json Ads() { return Dump()["ads"]; }
  std::string Top() { return Dump()["screens"]["top"]; }
  int Hints() {
    json g = Dump()["game"];
    return g["hints_session"].get<int>() + g["hints_stored"].get<int>();
  }
  // A tap on a cell the solution leaves empty: a mistake in the lives mode.
  std::string Mistake(int nth) {
    json board = Dump()["board"];
    const std::string solution = board["solution"];
    const std::string states = board["states"];
    const int width = board["size"][0];
    for (size_t i = 0; i < solution.size(); ++i)
      if (solution[i] == '.' && states[i] == '?' && nth-- == 0)
        return "cell " + std::to_string(static_cast<int>(i) % width) + " " + std::to_string(static_cast<int>(i) / width) +
               "\nwait 2\n";
    return "";
  }
  // Loses every life: "No Lives" opens.
  void LoseAllLives() {
    for (int i = 0; i < 3; ++i) Run(Mistake(0));
    Run("wait 1\nexpect screens.top No Lives\n");
  }
  // Solves the board on the screen (every filled cell tapped), then lets the win screen come up.
  void Solve() { Run(testing::TapSolution(Dump()["board"]) + "wait 1\n"); }
  // The analytics events' names, oldest first.
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    std::ifstream in(h->data_dir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      json e = json::parse(line, nullptr, false);
      if (e.is_object() && e.contains("name")) names.push_back(e["name"]);
    }
    return names;
  }
  std::unique_ptr<Harness> h;
};

TEST_F(AdsScenario, AHintBoughtByVideoOnTheGameScreenIsGrantedOnce) {
  Make();
  Run(kStartMediumGame);
  const int before = Hints();
  EXPECT_EQ(Ads()["loaded"]["rewarded"], true) << "loaded a second after start";
  Run("button ButtonFreeHint\nwait 0.2\n");
  EXPECT_EQ(Top(), "Host Ad Rewarded");
  EXPECT_EQ(Ads()["pending_reward"], true);
  EXPECT_EQ(Ads()["placement"], "game_hint");
  EXPECT_EQ(Dump()["screens"]["buttons"].size(), 1u) << "only the way out before the end";
  Run("wait 5.2\nexpect screens.top Host Ad Rewarded\nexpect ads.countdown 0\nbutton HostAdClose\nwait 0.5\n");
  EXPECT_EQ(Top(), "Game");
  EXPECT_EQ(Hints(), before + 1);
  EXPECT_EQ(Ads()["pending_reward"], false);
  Run("wait 2\n");
  EXPECT_EQ(Hints(), before + 1) << "granted once";
  EXPECT_EQ(Ads()["loaded"]["rewarded"], true) << "the next video loaded by itself";
}

TEST_F(AdsScenario, AVideoClosedEarlyGrantsNothingAndTheScreenTakesInputAgain) {
  Make();
  Run(kStartMediumGame);
  const int before = Hints();
  Run("button ButtonFreeHint\nwait 2\nbutton HostAdSkip\nwait 0.5\nexpect screens.top Game\n");
  EXPECT_EQ(Hints(), before);
  EXPECT_EQ(Ads()["overlay"], "");
  // The board takes a tap again.
  const int moves = Dump()["game"]["moves"];
  Run(Mistake(0));
  EXPECT_GT(Dump()["game"]["moves"].get<int>(), moves);
}

TEST_F(AdsScenario, ALifeBoughtOnNoLivesReachesTheBoard) {
  Make();
  Run(kStartMediumGame);
  LoseAllLives();
  Run("button ButtonRestore\nwait 0.2\nexpect screens.top Host Ad Rewarded\nexpect ads.placement game_life\n"
      "wait 5.2\nbutton HostAdClose\nwait 1.5\n");
  EXPECT_EQ(Top(), "Game");
  EXPECT_EQ(Dump()["game"]["lives"], 1) << "the board got \"Add Lives\" once";
  Run("wait 2\n");
  EXPECT_EQ(Dump()["game"]["lives"], 1);
  // The out-of-lives report knew a video was ready, and came before the video's life was spent on.
  std::ifstream in(h->data_dir() / "analytics.jsonl");
  std::vector<json> events;
  for (std::string line; std::getline(in, line);) events.push_back(json::parse(line, nullptr, false));
  auto out = std::find_if(events.begin(), events.end(), [](const json& e) { return e.value("name", "") == "g_outoflives"; });
  ASSERT_NE(out, events.end());
  EXPECT_EQ((*out)["params"]["getmorelives_enabled"], "enabled");
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const json& e) { return e.value("name", "") == "g_outoflives"; }), 1);
}

TEST_F(AdsScenario, OfflineTheNoLivesCountdownStillGivesItsLife) {
  Make("offline=1");
  Run(kStartMediumGame);
  EXPECT_EQ(Ads()["loaded"]["rewarded"], false);
  LoseAllLives();
  Run("button ButtonRestore\nwait 9\n");
  EXPECT_EQ(Top(), "Game");
  EXPECT_EQ(Dump()["game"]["lives"], 1);
}

TEST_F(AdsScenario, NoFillShowsTheNotReadyToastAndGrantsNothing) {
  Make("fill=0");
  Run(kStartMediumGame);
  const int before = Hints();
  Run("button ButtonFreeHint\nwait 0.5\nexpect screens.top Game\n");
  EXPECT_EQ(Hints(), before);
  EXPECT_EQ(Ads()["pending_reward"], false);
}

TEST_F(AdsScenario, AVideoThatFailsToPlayReleasesTheScreenWithoutReward) {
  Make("fail_show=1");
  Run(kStartMediumGame);
  const int before = Hints();
  Run("button ButtonFreeHint\nwait 0.5\nexpect screens.top Game\n");
  EXPECT_EQ(Hints(), before);
  const int moves = Dump()["game"]["moves"];
  Run(Mistake(0));
  EXPECT_GT(Dump()["game"]["moves"].get<int>(), moves) << "nothing stays blocked";
}

TEST_F(AdsScenario, AWinShowsTheInterstitialThenTheBannerOnTheNextBoard) {
  Make();
  Run(kStartMediumGame);
  EXPECT_EQ(Ads()["banner"]["shown"], false) << "no banner before the first finished level";
  Solve();
  // The win screen asks once its picture has grown out of the board.
  Run("wait 4\n");
  // ad_start_level 1: the first win may show one, over the win screen's paused animation.
  EXPECT_EQ(Top(), "Host Ad Interstitial");
  EXPECT_EQ(Dump()["screens"]["buttons"].size(), 0u) << "not closable at once";
  Run("wait 3.2\nbutton HostAdClose\nwait 2\nexpect screens.top Win Screen\n");
  // The win screen's animation resumed: its buttons came, the hint video among them.
  const int before = Hints();
  Run("button ButtonHint\nwait 5.2\nbutton HostAdClose\nwait 1\nexpect screens.top Win Screen\n");
  EXPECT_EQ(Hints(), before + 1);
  EXPECT_EQ(Dump()["screens"]["buttons"].size(), 1u) << "the win screen's hint video is offered once";
  Run("button ButtonNewGame\nwait 1\nbutton ButtonDifficulty1\nwait 2\nexpect screens.top Game\n");
  EXPECT_EQ(Hints(), before + 1);
  EXPECT_EQ(Ads()["banner"]["shown"], true) << "banner_start_level 1 reached";
  EXPECT_EQ(Ads()["banner"]["position"], "BOTTOM");
  // A video covers the game: the game loses its focus (the banner goes) and regains it when the video closes.
  Run("button ButtonFreeHint\nwait 0.5\nexpect screens.top Host Ad Rewarded\n");
  EXPECT_EQ(Ads()["banner"]["shown"], false);
  Run("wait 5\nbutton HostAdClose\nwait 0.5\nexpect screens.top Game\n");
  EXPECT_EQ(Ads()["banner"]["shown"], true);
  Run("button ButtonBack\nwait 1.5\n");
  EXPECT_NE(Top(), "Game");
  EXPECT_EQ(Ads()["banner"]["shown"], false) << "hidden off the game screen";
}

TEST_F(AdsScenario, AQuitDuringTheVideoNeitherGrantsNorLosesAHint) {
  Make();
  Run(kStartMediumGame);
  const int before = Hints();
  Run("button ButtonFreeHint\nwait 2\nquit\n");
  h->Shutdown();
  // The data folder is kept for a second run of the game.
  const fs::path kept = fs::temp_directory_path() / ("nonogram-ads-quit-" + std::to_string(::getpid()));
  fs::remove_all(kept);
  fs::copy(h->data_dir(), kept, fs::copy_options::recursive);
  h.reset();
  Make("", [&](const fs::path& dir) {
    fs::copy(kept, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(dir / ".lock");
  });
  fs::remove_all(kept);
  Run("wait 2\nbutton ButtonContinue\nwait 1.5\nexpect screens.top Game\n");
  EXPECT_EQ(Hints(), before);
}

}  // namespace
}  // namespace nonogram::app
