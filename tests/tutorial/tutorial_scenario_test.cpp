// The shipped tutorial played as a new player plays it, through pointer
// input alone: a first launch opens it, every step ends on the input it asks
// for and not on a wrong one, the picture ends on the win screen and "Tutorial
// End", and the main menu follows. A quit mid-way comes back at that step;
// "How to play" replays it and leaves the rest of the player's progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/harness.h"
#include "data/game_data.h"

namespace nonogram {
namespace {

namespace fs = std::filesystem;
using app::DemoPicture;
using app::testing::Harness;
using nlohmann::json;

// A data folder as a first launch finds it: preferences without any progress.
void PlantFirstLaunch(const fs::path& dir) {
  std::ofstream(dir / "prefs.json") << R"({"format": "nonogram-preferences", "version": 1, "float": {},)"
                                    << R"( "int": {}, "text": {}})" << "\n";
}

Harness::Prepare FirstLaunch() {
  return [](const fs::path& dir) { PlantFirstLaunch(dir); };
}

// One step: input that must not end it (with what shows it did nothing), then the input that does.
struct StepPlay {
  std::string name;
  std::string wrong;  // script lines, then checks that the step is still on
  std::string right;  // script lines that end the step
};

// The whole tutorial, step by step. A step loads 0.3 s after the last one ends and shows its advice
// within a second.
const std::vector<StepPlay>& Play() {
  static const std::vector<StepPlay> steps = {
      {"Welcome", "cell 0 0\nwait 0.2\nexpect board.states ?????????????????????????\n", "button ButtonAdvice\n"},
      {"Read The Clues", "cell 2 2\nwait 0.2\n", "button ButtonAdvice\n"},
      // The hand holds the cells until it has pressed once; then a cell outside the frame is refused.
      {"Tap A Cell",
       "cell 0 0\nwait 0.2\nexpect tutorial.locked true\nexpect board.states ?????????????????????????\n"
       "wait 2\nexpect tutorial.locked false\ncell 1 1\nwait 0.2\n",
       "cell 0 0\n"},
      // A cross on a cell to fill is ignored, never charged.
      {"Fill The Row", "cell2 1 0\nwait 0.3\nexpect tutorial.lives 3\nexpect board.states O????????????????????????\n", "dragcell 0 0 4 0\n"},
      {"Outer Lines", "cell 2 2\nwait 0.2\n", "dragcell 0 1 0 4\ndragcell 4 1 4 4\ndragcell 1 4 3 4\n"},
      // Every step starts with dots: a dot on a cell to cross does nothing.
      {"Cross A Cell", "cell 2 1\nwait 0.3\nexpect tutorial.lives 3\nexpect board.states OOOOOO???OO???OO???OOOOOO\n",
       "button SwitchCross\nwait 0.2\ncell 2 1\n"},
      {"Cross The Rest", "button SwitchCross\nwait 0.2\ncell 2 2\nwait 0.2\n", "dragcell 1 1 3 1\ndragcell 1 3 3 3\n"},
      {"Switch To Dots", "cell 2 2\nwait 0.2\n", "button SwitchDot\n"},
      {"Middle Dot", "cell 1 2\nwait 0.2\n", "cell 2 2\n"},
      // The switch is blocked: only the wrong dot is left to place, and it costs a heart.
      {"Make A Mistake",
       "expect screens.buttons.4.name SwitchCross\nexpect screens.buttons.4.interactable false\n"
       "tap 289 1183\nwait 0.2\nexpect tutorial.dots true\n",
       "cell 1 2\nwait 2\n"},
      {"Lives", "expect tutorial.lives 2\ncell 0 0\nwait 0.2\n", "button ButtonAdvice\n"},
      // A touch during the step's lock does nothing; the first one after it goes on.
      {"Well Done", "tap 360 700\nwait 0.5\nexpect tutorial.locked true\nwait 3.2\nexpect tutorial.locked false\n",
       "tap 360 700\n"},
      {"Hint Button", "cell 2 2\nwait 0.2\n", "button ButtonHint\n"},
      // The step hands out one hint and starts in hint mode; the hint button takes no touch now.
      {"Reveal A Cell",
       "expect tutorial.hint_mode true\nexpect screens.buttons.5.name ButtonHint\n"
       "expect screens.buttons.5.interactable false\ntap 622 1189\nwait 0.2\nexpect tutorial.hint_mode true\n",
       "cell 0 3\n"},
      {"Finish The Picture", "", "dragcell 1 2 3 2\ncell 2 3\ndragcell 1 4 3 4\n"},
  };
  return steps;
}

// The script that plays the steps from `first` on, checking each.
std::string PlayFrom(size_t first) {
  std::string script;
  for (size_t i = first; i < Play().size(); ++i) {
    const StepPlay& s = Play()[i];
    script += "wait 1.2\nexpect screens.top Tutorial\nexpect tutorial.name " + s.name + "\n";
    if (!s.wrong.empty()) script += s.wrong + "expect tutorial.name " + s.name + "\n";
    script += s.right;
  }
  return script;
}

// After the picture: the win screen's button, "Tutorial End", the main menu.
constexpr char kToTheMenu[] =
    "wait 8\nexpect screens.top Win Screen\nbutton ButtonContinue\nwait 1.5\n"
    "expect screens.stack [\"Main Menu\",\"Tutorial End\"]\nbutton ButtonPlay\nwait 1.5\n"
    "expect screens.stack [\"Main Menu\"]\n";

std::vector<json> Events(const fs::path& dir) {
  std::vector<json> out;
  std::ifstream in(dir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(json::parse(line));
  return out;
}

// The tutorial's events in order: their names and step parameters ("name:step").
std::vector<std::string> TutorialEvents(const std::vector<json>& events) {
  std::vector<std::string> out;
  for (const json& e : events) {
    const std::string name = e["name"];
    if (name.rfind("g_tutorial", 0) == 0 || name.rfind("g_howtoplay", 0) == 0 || name == "TutorialDone")
      out.push_back(name + (e["params"].contains("step") ? ":" + e["params"]["step"].get<std::string>() : ""));
  }
  return out;
}

std::vector<std::string> ExpectedEvents(const std::string& stepEvent, const std::string& completed, bool done) {
  std::vector<std::string> out;
  for (const StepPlay& s : Play()) {
    std::string id = s.name;
    for (char& c : id) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.push_back(stepEvent + ":" + id);
  }
  out.push_back(completed);
  out.push_back(stepEvent + ":1-10_picturedone");
  out.push_back(stepEvent + ":1-11_tutorialdone");
  if (done) out.push_back("TutorialDone");
  return out;
}

TEST(TutorialScenario, AFirstLaunchPlaysTheWholeTutorialByPointerAndEndsOnTheMenu) {
  Harness game(DemoPicture(10), {engine::DeviceClass::Phone, false}, FirstLaunch(), Harness::Shows::Game);
  ASSERT_EQ(game.Run("wait 2\nexpect screens.stack [\"Main Menu\",\"Tutorial\"]\n" + PlayFrom(0) + kToTheMenu), 0)
      << game.last_error();
  EXPECT_EQ(game.services().data().TutorialProgress(), (engine::Vec2i{1, 0}));
  EXPECT_FALSE(game.services().data().HasTutorial());
  game.services().SaveNow();
  const std::vector<json> events = Events(game.data_dir());
  EXPECT_EQ(TutorialEvents(events), ExpectedEvents("g_tutorial", "g_tutorial_completed", true));
  for (const json& e : events) {
    EXPECT_NE(e["name"], "g_gamescreen_firstdot") << "the tutorial's moves count for no first-move event";
    if (e["name"] == "g_tutorial") {
      EXPECT_TRUE(e["params"].contains("time_1s")) << e;
    }
  }
}

TEST(TutorialScenario, AQuitMidwayComesBackAtTheSameStepAndASecondStartAfterItOpensTheMenu) {
  const fs::path kept = fs::temp_directory_path() / ("nonogram-tutorial-kept-" + std::to_string(::getpid()));
  {
    Harness game(DemoPicture(10), {engine::DeviceClass::Phone, false}, FirstLaunch(), Harness::Shows::Game);
    std::string script = "wait 2\n";
    // Long enough for each step's advice, and for the hand that holds the cells of the third.
    for (size_t i = 0; i < 4; ++i) script += "wait 2.2\n" + Play()[i].right;
    script += "wait 1.2\nexpect tutorial.name Outer Lines\ndragcell 0 1 0 4\nquit\n";
    ASSERT_EQ(game.Run(script), 0) << game.last_error();
    game.Shutdown();
    fs::copy_file(game.data_dir() / "prefs.json", kept, fs::copy_options::overwrite_existing);
  }
  auto restore = [&kept](const fs::path& dir) { fs::copy_file(kept, dir / "prefs.json"); };
  {
    Harness game(DemoPicture(10), {engine::DeviceClass::Phone, false}, restore, Harness::Shows::Game);
    // The step opens again as it began (its grid is the step's own).
    ASSERT_EQ(game.Run("wait 2\nexpect screens.stack [\"Main Menu\",\"Tutorial\"]\n" + PlayFrom(4) + kToTheMenu), 0)
        << game.last_error();
    game.Shutdown();
    fs::copy_file(game.data_dir() / "prefs.json", kept, fs::copy_options::overwrite_existing);
  }
  {
    Harness game(DemoPicture(10), {engine::DeviceClass::Phone, false}, restore, Harness::Shows::Game);
    // The returning player's menu comes in with its entrance animation, and no tutorial follows.
    ASSERT_EQ(game.Run("wait 1.1\nexpect screens.stack [\"Splash Screen\",\"Main Menu\"]\nwait 2\n"
                       "expect screens.stack [\"Main Menu\"]\n"),
              0)
        << game.last_error();
  }
  fs::remove(kept);
}

TEST(TutorialScenario, HowToPlayReplaysItAndLeavesTheOtherProgressAsItWas) {
  Harness game(DemoPicture(10), {engine::DeviceClass::Phone, false}, {}, Harness::Shows::Game);
  GameData& data = game.services().data();
  // A player with finished basics, some medium pictures done and a game to continue.
  ASSERT_EQ(game.Run("wait 2\nbutton ButtonPlay\nwait 1\nbutton ButtonDifficulty1\nwait 1.5\nexpect screens.top Game\n"
                     "cell 0 0\nwait 2\nkey Escape\nwait 1\nexpect screens.top Main Menu\n"),
            0)
      << game.last_error();
  data.SetHasBasics(false);
  const std::string before = data.DescribeStateJson();
  ASSERT_TRUE(data.CanContinueGame());
  ASSERT_EQ(game.Run("button ButtonSettings\nwait 1\nbutton ButtonHowToPlay\nwait 1.5\n"
                     "expect screens.stack [\"Main Menu\",\"Tutorial\"]\n" +
                     PlayFrom(0) + kToTheMenu),
            0)
      << game.last_error();
  EXPECT_EQ(data.DescribeStateJson(), before) << "the replay changed the player's progress";
  EXPECT_EQ(data.TutorialProgress(), (engine::Vec2i{2, 0})) << "the basics are still marked done";
  game.services().SaveNow();
  const std::vector<std::string> events = TutorialEvents(Events(game.data_dir()));
  // A replay reports under the "how to play" names and is not a first tutorial done.
  EXPECT_EQ(events, ExpectedEvents("g_howtoplay", "g_howtoplay_completed", false));
}

TEST(TutorialScenario, TheBackKeyAsksBeforeSkippingAndASkipIsReported) {
  Harness game(DemoPicture(10), {engine::DeviceClass::Phone, false}, FirstLaunch(), Harness::Shows::Game);
  ASSERT_EQ(game.Run("wait 2\nbutton ButtonAdvice\nwait 1.2\nkey Escape\nwait 0.8\n"
                     "expect screens.top Skip Tutorial\nbutton tutorial_skip_cancel\nwait 0.8\n"
                     "expect screens.top Tutorial\nexpect tutorial.name Read The Clues\n"
                     "key Escape\nwait 0.8\nbutton tutorial_skip\nwait 1.5\nexpect screens.stack [\"Main Menu\"]\n"),
            0)
      << game.last_error();
  EXPECT_EQ(game.services().data().TutorialProgress(), (engine::Vec2i{1, 0}));
  game.services().SaveNow();
  const std::vector<std::string> events = TutorialEvents(Events(game.data_dir()));
  EXPECT_EQ(events, (std::vector<std::string>{"g_tutorial:welcome", "g_tutorial:read_the_clues",
                                              "g_tutorial_skip:read_the_clues"}));
}

}  // namespace
}  // namespace nonogram
