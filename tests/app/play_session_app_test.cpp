// The play session through the real binary, headless, on real files in a
// data folder of its own: a game left with "quit" and continued in the next
// run from the main menu; a game ended by SIGTERM saved on the way out; the
// analytics events of one level played to the end, in order and with their
// parameters; Ctrl+Z taking back a gesture in the classic mode; and a
// 15 x 15 puzzle solved with the keys alone.
//
// Every run starts a medium (10x10) game from the main menu; the moves are
// computed from the first picture of the shipped 10x10 set, and each test
// checks the game shows that picture.
//
// Sections: running the game · moves · tests.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/picture_data.h"
#include "data/game_data.h"
#include "harness.h"
#include "run_command.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// ---- Running the game ----------------------------------------------------------------

// Main menu → "Play" → the medium difficulty: a 10x10 game with no start crosses.
constexpr char kStartMediumGame[] =
    "wait 2\n"
    "button ButtonPlay\n"
    "wait 1\n"
    "button ButtonDifficulty1\n"
    "wait 1.5\n"
    "expect screens.top Game\n";

using Result = nonogram::testing::CommandResult;

class PlaySessionApp : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("nonogram-play-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    nonogram::app::testing::Harness::PlantReturningPlayer(DataDir());
    const nonogram::LevelSet set = nonogram::LevelSet::LoadFile((fs::path(AssetsDir()) / "levels" / "10x10.json").string());
    ASSERT_GT(set.Count(), 0);
    ASSERT_NE(set.Source(0), nullptr);
    picture_ = nonogram::PictureData(set.Source(0));
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string AssetsDir() {
    const char* env = std::getenv("NONOGRAM_ASSETS");
    return env && *env ? env : NONOGRAM_TEST_ASSETS;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string DataDir() const { return Path("data"); }
  // The game's arguments for running `script` on this test's data folder.
  std::vector<std::string> Args(const std::string& script_name) const {
    return {NONOGRAM_BINARY, "--headless", "--data-dir", DataDir(), "--assets", AssetsDir(), "--script",
            Path(script_name)};
  }
  std::string WriteScript(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name)) << text;
    return name;
  }

  // Runs the game on a script to its end.
  Result RunScript(const std::string& name, const std::string& text) const {
    WriteScript(name, text);
    return RunArgs(Args(name));
  }
  // Runs the game with these arguments to its end.
  // A data folder not made yet is a returning player's (these tests play the menus, not the tutorial).
  static Result RunArgs(const std::vector<std::string>& args) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == "--data-dir" && !fs::exists(fs::path(args[i + 1]) / "prefs.json"))
        nonogram::app::testing::Harness::PlantReturningPlayer(args[i + 1]);
    std::string cmd;
    for (const std::string& a : args) cmd += "'" + a + "' ";
    return nonogram::testing::RunCommand(cmd);
  }

  json ReadJson(const std::string& path) const {
    std::ifstream in(path);
    return json::parse(in, nullptr, /*allow_exceptions=*/false);
  }
  json Dump(const std::string& name) const { return ReadJson(Path(name)); }
  // The stored text value of a preference ("" when missing).
  std::string StoredText(const std::string& key) const {
    const json prefs = ReadJson((fs::path(DataDir()) / "prefs.json").string());
    if (!prefs.is_object() || !prefs.contains("text") || !prefs["text"].contains(key)) return "";
    return prefs["text"][key].get<std::string>();
  }
  std::string SavedGame() const { return StoredText("__gamedata_startedgame_10x10"); }
  // The analytics events sent, in order.
  std::vector<json> Events() const {
    std::vector<json> events;
    std::ifstream in(fs::path(DataDir()) / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) events.push_back(json::parse(line, nullptr, false));
    return events;
  }
  static std::string Field(const std::string& record, size_t i) {
    std::stringstream ss(record);
    std::string field;
    for (size_t f = 0; f <= i && std::getline(ss, field, ','); ++f) {
    }
    return field;
  }

  // ---- Moves ---------------------------------------------------------------------------

  struct Run {
    int y, x0, x1;
  };
  // The runs of filled cells, row by row.
  std::vector<Run> Runs() const {
    std::vector<Run> runs;
    for (int y = 0; y < picture_.size().y; ++y)
      for (int x = 0; x < picture_.size().x; ++x) {
        if (!picture_.GetCell(x, y)) continue;
        int end = x;
        while (end + 1 < picture_.size().x && picture_.GetCell(end + 1, y)) ++end;
        runs.push_back({y, x, end});
        x = end;
      }
    return runs;
  }
  static std::string Drag(const Run& r) {
    return "dragcell " + std::to_string(r.x0) + " " + std::to_string(r.y) + " " + std::to_string(r.x1) + " " +
           std::to_string(r.y) + "\nwait 0.2\n";
  }
  // The `n`th empty cell of the picture, in index order.
  std::pair<int, int> EmptyCell(int n) const {
    for (int i = 0; i < picture_.size().x * picture_.size().y; ++i)
      if (!picture_.cells()[static_cast<size_t>(i)] && n-- == 0) return {i % picture_.size().x, i / picture_.size().x};
    return {-1, -1};
  }
  static std::string Cell(const char* command, std::pair<int, int> c) {
    return std::string(command) + " " + std::to_string(c.first) + " " + std::to_string(c.second) + "\n";
  }
  // The board's states the game should show for the picture's solution string.
  std::string Solution() const {
    std::string s;
    for (bool filled : picture_.cells()) s += filled ? '#' : '.';
    return s;
  }

  fs::path dir_;
  nonogram::PictureData picture_;
};

// ---- Tests --------------------------------------------------------------------------------

TEST_F(PlaySessionApp, AQuitGameContinuesFromTheMainMenuAsItWasLeft) {
  const std::vector<Run> runs = Runs();
  ASSERT_GE(runs.size(), 2u);
  std::string play = kStartMediumGame;
  play += Drag(runs[0]);
  play += Cell("cell", EmptyCell(0)) + "wait 2\n";  // a dot on an empty cell: a life lost
  play += "button ButtonHint\n" + Cell("cell", {runs[1].x0, runs[1].y}) + "wait 0.5\nbutton ButtonHint\n";
  play += Cell("cell2", EmptyCell(5)) + "wait 1.5\n";
  play += "dump " + Path("left.json") + "\nquit\n";
  Result first = RunScript("play.txt", play);
  ASSERT_EQ(first.status, 0) << first.output;
  const json left = Dump("left.json");
  ASSERT_TRUE(left.is_object());
  ASSERT_EQ(left["board"]["solution"], Solution()) << "the game plays another first picture than the set file";
  ASSERT_EQ(left["game"]["lives"], 2);
  ASSERT_EQ(left["game"]["hints_stored"], 2);
  const std::string states = left["board"]["states"];
  ASSERT_EQ(std::count(states.begin(), states.end(), 'O'), runs[0].x1 - runs[0].x0 + 2);
  ASSERT_EQ(std::count(states.begin(), states.end(), 'x'), 2);

  const std::string record = SavedGame();
  EXPECT_EQ(Field(record, 1), "2") << record;
  EXPECT_EQ(Field(record, 4), states) << "quitting saves the board as it was left";
  const double saved_seconds = std::atof(Field(record, 2).c_str());

  std::string resume = "wait 2\nexpect screens.top Main Menu\nbutton ButtonContinue\nwait 1.5\n";
  resume += "dump " + Path("continued.json") + "\n";
  Result second = RunScript("resume.txt", resume);
  ASSERT_EQ(second.status, 0) << second.output;
  const json continued = Dump("continued.json");
  ASSERT_TRUE(continued.is_object());
  EXPECT_EQ(continued["screens"]["top"], "Game");
  EXPECT_EQ(continued["board"]["states"], states);
  for (const char* key : {"level", "level_id", "lives", "hints_session", "hints_stored", "classic"})
    EXPECT_EQ(continued["game"][key], left["game"][key]) << key;
  EXPECT_EQ(continued["game"]["mode"], "dot");
  EXPECT_EQ(continued["game"]["finished"], false);
  EXPECT_GE(saved_seconds + 0.5, left["game"]["elapsed"].get<double>());
  EXPECT_GE(continued["game"]["elapsed"].get<double>(), saved_seconds + 1.0) << "the time goes on from the record";
}

TEST_F(PlaySessionApp, SigtermSavesTheGameBeforeTheProcessEnds) {
  std::string play = kStartMediumGame;
  play += Drag(Runs()[0]);
  play += "dump " + Path("ready.json") + "\nwait 86400\n";
  WriteScript("play.txt", play);
  std::vector<std::string> args = Args("play.txt");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);

  using Clock = std::chrono::steady_clock;
  json ready;
  for (auto until = Clock::now() + std::chrono::seconds(60); Clock::now() < until && !ready.is_object();) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ready = Dump("ready.json");
  }
  int raw = 0;
  bool ended = false;
  if (ready.is_object()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(pid, SIGTERM);
    for (auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until && !ended;) {
      ended = ::waitpid(pid, &raw, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &raw, 0);
  }
  ASSERT_TRUE(ready.is_object()) << "the game never reached the board";
  EXPECT_TRUE(ended) << "the game was still running 10 s after SIGTERM";
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "raw status " << raw;
  const std::string record = SavedGame();
  EXPECT_EQ(Field(record, 4), ready["board"]["states"].get<std::string>())
      << "the dots drawn after the level start are saved on the way out: " << record;
}

TEST_F(PlaySessionApp, OneLevelSendsItsEventsInOrderWithTheirParameters) {
  std::string play = kStartMediumGame;
  for (const Run& r : Runs()) play += Drag(r);
  play += "wait 2\ndump " + Path("end.json") + "\n";
  Result r = RunScript("play.txt", play);
  ASSERT_EQ(r.status, 0) << r.output;
  const json end = Dump("end.json");
  ASSERT_TRUE(end.is_object());
  ASSERT_EQ(end["board"]["solution"], Solution());
  EXPECT_EQ(end["game"]["finished"], true);
  EXPECT_EQ(end["screens"]["top"], "Win Screen");

  const std::vector<json> events = Events();
  const std::vector<std::string> order = {"g_startscreen_newgame", "g_gamescreen", "g_gamescreen_firstdot",
                                          "g_gamescreen_firstroworcolumn", "g_completed"};
  std::vector<json> seen;
  for (const json& e : events) {
    ASSERT_TRUE(e.is_object());
    if (std::find(order.begin(), order.end(), e["name"]) != order.end()) seen.push_back(e);
  }
  ASSERT_EQ(seen.size(), order.size()) << json(events).dump(1);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(seen[i]["name"], order[i]) << i;
  const std::string id = picture_.Id();
  for (const json& e : seen) {
    EXPECT_EQ(e["systems"], 5) << e;
    EXPECT_EQ(e["params"]["level_id"], id) << e;
    EXPECT_EQ(e["params"]["difficulty"], "medium") << e;
    EXPECT_EQ(e["params"]["attempt"], "1") << e;
  }
  EXPECT_FALSE(seen[0]["params"].contains("cursor_mode")) << "a new level's event has no control mode";
  EXPECT_EQ(seen[0]["params"]["level_count"], "0");
  EXPECT_EQ(seen[1]["params"]["cursor_mode"], "false");
  const std::string clue_type = seen[3]["params"].value("clue_type", "");
  EXPECT_TRUE(clue_type == "row" || clue_type == "column") << seen[3];
  // The first complete line may be one without filled cells: its clue numbers are then empty.
  EXPECT_TRUE(seen[3]["params"].contains("clue_number")) << seen[3];
  const json& done = seen[4]["params"];
  EXPECT_EQ(done["level_count"], "1") << "the finished level counts before the event is sent";
  EXPECT_EQ(done["lives_rest"], "3");
  EXPECT_EQ(done["lives_count"], "0");
  EXPECT_EQ(done["hints_count"], "0");
  EXPECT_EQ(done["progress_cross"], "0.00");
  EXPECT_GE(std::atoi(done.value("time_1s", "0").c_str()), 1) << done;
}

TEST_F(PlaySessionApp, CtrlZTakesBackAGestureInTheClassicMode) {
  std::string play =
      "wait 2\nbutton ButtonSettings\nwait 1\nbutton ButtonGameMode\nwait 1\nbutton ButtonModeClassic\nwait 0.5\n"
      "button ButtonBack\nwait 1\nbutton ButtonBack\nwait 1\n";
  play += std::string(kStartMediumGame).substr(std::string("wait 2\n").size());
  const std::vector<Run> runs = Runs();
  play += Drag(runs[0]) + Drag(runs[1]);
  play += "dump " + Path("drawn.json") + "\nkey Ctrl+Z\nwait 0.3\ndump " + Path("undone.json") + "\n";
  Result r = RunScript("play.txt", play);
  ASSERT_EQ(r.status, 0) << r.output;
  const json drawn = Dump("drawn.json"), undone = Dump("undone.json");
  ASSERT_TRUE(drawn.is_object() && undone.is_object());
  EXPECT_EQ(drawn["game"]["classic"], true);
  EXPECT_EQ(drawn["game"]["undo_steps"], 2);
  EXPECT_EQ(undone["game"]["undo_steps"], 1);
  std::string expected(100, '?');
  for (int x = runs[0].x0; x <= runs[0].x1; ++x) expected[static_cast<size_t>(runs[0].y * 10 + x)] = 'O';
  EXPECT_EQ(undone["board"]["states"], expected) << "only the last gesture is taken back";
  bool classic_event = false;
  for (const json& e : Events()) classic_event = classic_event || e["name"] == "g_classic_gamescreen";
  EXPECT_TRUE(classic_event) << "the classic mode's events carry its name";
}

// A move log written while playing a 15 x 15 level replays, in a new data
// folder, to the same board and session: in the lives mode with a mistake
// and a hint, in the classic mode with wrong dots, undo, redo and a hint.
TEST_F(PlaySessionApp, AMoveLogReplaysHeadlessToTheSameBoardAndSession) {
  const nonogram::LevelSet set = nonogram::LevelSet::LoadFile((fs::path(AssetsDir()) / "levels" / "15x15.json").string());
  ASSERT_GT(set.Count(), 0);
  picture_ = nonogram::PictureData(set.Source(0));
  const std::vector<Run> runs = Runs();
  ASSERT_GE(runs.size(), 4u);
  const std::string toClassic =
      "button ButtonSettings\nwait 1\nbutton ButtonGameMode\nwait 1\nbutton ButtonModeClassic\nwait 0.5\n"
      "button ButtonBack\nwait 1\nbutton ButtonBack\nwait 1\n";
  const std::string toHard = "button ButtonPlay\nwait 1\nbutton ButtonDifficulty3\nwait 1.5\nexpect screens.top Game\n";
  const std::string hint = "button ButtonHint\n" + Cell("cell", {runs[3].x0, runs[3].y}) + "wait 0.5\nbutton ButtonHint\n";
  struct Case {
    const char* name;
    std::string moves;
  } cases[] = {
      {"lives", "wait 2\n" + toHard + Drag(runs[0]) + Cell("cell2", {runs[1].x0, runs[1].y}) + "wait 2\n" + hint +
                    Drag(runs[2])},
      {"classic", "wait 2\n" + toClassic + toHard + Drag(runs[0]) + Drag(runs[1]) + Cell("cell", EmptyCell(0)) +
                      "wait 0.3\n" + hint + Drag(runs[2]) +
                      "key Ctrl+Z\nwait 0.2\nkey Ctrl+Z\nwait 0.2\nkey Ctrl+Shift+Z\nwait 0.2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(DataDir());
    const std::string log = Path(std::string(c.name) + "-moves.txt");
    const std::string played = Path(std::string(c.name) + "-played.json");
    const std::string replayed = Path(std::string(c.name) + "-replayed.json");
    Result first = RunScript("play.txt", c.moves + "moves " + log + "\ndump " + played + "\nquit\n");
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string replayDir = Path(std::string(c.name) + "-replay-data");
    WriteScript("after.txt", "wait 0.5\ndump " + replayed + "\nquit\n");
    Result second = RunArgs({NONOGRAM_BINARY, "--headless", "--data-dir", replayDir, "--assets", AssetsDir(),
                             "--replay", log, "--script", Path("after.txt")});
    ASSERT_EQ(second.status, 0) << second.output;
    json a = ReadJson(played), b = ReadJson(replayed);
    ASSERT_TRUE(a.is_object() && b.is_object());
    EXPECT_EQ(a["board"]["solution"], Solution()) << "the first 15 x 15 picture";
    EXPECT_GT(a["game"]["moves"].get<int>(), 4);
    // Time on the puzzle is the one thing a replay does not repeat.
    a["game"].erase("elapsed");
    b["game"].erase("elapsed");
    EXPECT_EQ(a["game"], b["game"]);
    EXPECT_EQ(a["board"], b["board"]);
    if (std::string(c.name) == "lives") {
      EXPECT_EQ(a["game"]["lives"], 2) << "the mistake is in the log";
      EXPECT_EQ(a["game"]["hints_stored"], 2) << "and the hint";
    } else {
      EXPECT_EQ(a["game"]["redo_steps"], 1) << "two undone, one played again";
    }
  }
}

// A desktop player solves the first 15 x 15 picture with the keyboard alone: the arrows
// and WASD walk the cursor, Shift draws each run, Space places a single cell; in the
// classic mode a wrong dot and a line are taken back with Ctrl+Z and the line played again with Ctrl+Y.
TEST_F(PlaySessionApp, AFifteenByFifteenPuzzleIsSolvedWithKeysAlone) {
  const nonogram::LevelSet set = nonogram::LevelSet::LoadFile((fs::path(AssetsDir()) / "levels" / "15x15.json").string());
  ASSERT_GT(set.Count(), 0);
  picture_ = nonogram::PictureData(set.Source(0));
  const std::vector<Run> runs = Runs();
  ASSERT_GE(runs.size(), 2u);
  const std::string toClassic =
      "button ButtonSettings\nwait 1\nbutton ButtonGameMode\nwait 1\nbutton ButtonModeClassic\nwait 0.5\n"
      "button ButtonBack\nwait 1\nbutton ButtonBack\nwait 1\n";
  const std::string toHard = "button ButtonPlay\nwait 1\nbutton ButtonDifficulty3\nwait 1.5\nexpect screens.top Game\n";
  // The cursor starts hidden at (0, 0); the first arrow shows it there.
  int cx = 0, cy = 0;
  auto moveTo = [&](int x, int y) {
    std::string keys;
    for (; cy < y; ++cy) keys += cy % 2 ? "key S\n" : "key Down\n";
    for (; cy > y; --cy) keys += "key Up\n";
    for (; cx < x; ++cx) keys += cx % 2 ? "key D\n" : "key Right\n";
    for (; cx > x; --cx) keys += cx % 2 ? "key A\n" : "key Left\n";
    return keys;
  };
  auto draw = [&](const Run& r) {
    std::string keys = moveTo(r.x0, r.y);
    if (r.x0 == r.x1) return keys + "key Space\n";
    for (; cx < r.x1; ++cx) keys += "key Shift+Right\n";
    return keys + "keyup Shift\n";
  };
  // Lives, classic with undo, and the cursor control mode (the keys move the touchpad's cursor).
  for (const int mode : {0, 1, 2}) {
    const bool classic = mode == 1, cursor = mode == 2;
    SCOPED_TRACE(classic ? "classic" : cursor ? "cursor mode" : "lives");
    fs::remove_all(DataDir());
    cx = cy = 0;
    std::string play = "wait 3.5\n" + (classic ? toClassic : std::string());
    // The cursor mode's introduction opens over the board at first.
    play += cursor ? toHard.substr(0, toHard.find("expect")) : toHard;
    if (cursor) {
      // The mode's introduction comes first; then the header's switch chooses the mode. Its cursor
      // starts in the board's middle, and the first arrow shows the keys' cursor there.
      play += "expect screens.top Cursor Info\nbutton ButtonAction\nwait 0.5\nbutton ButtonAction\nwait 0.5\n"
              "button ButtonAction\nwait 0.5\n"
              "expect screens.top Game\nbutton ButtonCursorMode\nexpect game.control_mode cursor\n";
      cx = cy = picture_.size().x / 2;
      play += "key Right\nexpect game.keyboard_cursor.cell [" + std::to_string(cx) + "," + std::to_string(cy) + "]\n";
    } else {
      play += "key Right\n";
    }
    play += "expect game.keyboard_cursor.shown true\n";
    // A press anywhere (here the page below the tools) hides the cursor; the next arrow shows it again.
    play += "tap 5 1270\nexpect game.keyboard_cursor.shown false\nkey Right\nexpect game.keyboard_cursor.shown true\n";
    if (classic) {
      // The first run and a wrong dot, both taken back; the run is played again, the dot is not.
      const std::pair<int, int> wrong = EmptyCell(0);
      play += draw(runs[0]) + moveTo(wrong.first, wrong.second) + "key Z\n";
      play += "key Ctrl+Z\nkey Ctrl+Z\nexpect game.undo_steps 0\nkey Ctrl+Y\n";
      play += "expect game.undo_steps 1\nexpect game.redo_steps 1\n";
    }
    for (size_t i = classic ? 1 : 0; i < runs.size(); ++i) {
      // Before the last run, check the line being drawn as the dump shows it.
      if (i + 1 == runs.size() && runs[i].x1 > runs[i].x0) {
        std::string keys = moveTo(runs[i].x0, runs[i].y) + "key Shift+Right\n";
        ++cx;
        play += keys + "expect game.draw_mode true\nexpect game.preview.1.0 " + std::to_string(runs[i].x0 + 1) + "\n";
        for (; cx < runs[i].x1; ++cx) play += "key Shift+Right\n";
        play += "keyup Shift\n";
        continue;
      }
      play += draw(runs[i]);
    }
    play += "wait 1\ndump " + Path("solved.json") + "\nquit\n";
    std::vector<std::string> args = Args(WriteScript("keys.txt", play));
    if (cursor) args.insert(args.begin() + 1, {"--ab-cursor", "on"});
    Result r = RunArgs(args);
    ASSERT_EQ(r.status, 0) << r.output;
    const json solved = Dump("solved.json");
    ASSERT_TRUE(solved.is_object());
    EXPECT_EQ(solved["board"]["solution"], Solution()) << "the first 15 x 15 picture";
    EXPECT_EQ(solved["screens"]["top"], "Win Screen");
    EXPECT_EQ(solved["game"]["finished"], true);
    EXPECT_EQ(solved["game"]["lives"], 3) << "no mistake on the way";
    EXPECT_EQ(solved["game"]["classic"], classic);
  }
}

// The first 10 x 10 picture solved in the cursor control mode with the pointer alone: slides move
// the cursor (each long enough to be a drag, never a tap), a tap places a single dot, and a long
// press drawn along a run fills it on release.
TEST_F(PlaySessionApp, ATenByTenPuzzleIsSolvedInTheCursorModeWithThePointerAlone) {
  const std::string open =
      "wait 2\nbutton ButtonPlay\nwait 1\nbutton ButtonDifficulty1\nwait 1.5\nexpect screens.top Cursor Info\n"
      "button ButtonAction\nwait 0.5\nbutton ButtonAction\nwait 0.5\nbutton ButtonAction\nwait 0.5\n"
      "expect screens.top Game\nbutton ButtonCursorMode\nexpect game.control_mode cursor\n";
  auto run = [&](const std::string& name, const std::string& text) {
    std::vector<std::string> args = Args(WriteScript(name, text));
    args.insert(args.begin() + 1, {"--ab-cursor", "on"});
    return RunArgs(args);
  };
  // How far the finger travels per cell, and where the cursor starts (the board's middle, a grid corner).
  Result probe = run("probe.txt", open + "dump " + Path("probe.json") + "\nquit\n");
  ASSERT_EQ(probe.status, 0) << probe.output;
  const json cursor = Dump("probe.json")["game"]["cursor"];
  ASSERT_TRUE(cursor.is_object());
  const float stepX = cursor["step_pixels"][0].get<float>(), stepY = cursor["step_pixels"][1].get<float>();
  ASSERT_GT(stepX, 5.f);
  fs::remove_all(DataDir());

  const float fingerX = 360, fingerY = 700;  // on the board
  float cx = 5, cy = 5;                      // the cursor, in cells
  auto point = [](float x, float y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; };
  // A drag that begins at once: a detour of three cells toward the middle makes even a short one a drag.
  auto slideTo = [&](int x, int y) {
    const float tx = static_cast<float>(x) + 0.5f, ty = static_cast<float>(y) + 0.5f;
    const float detour = cy < 5 ? 3.f : -3.f;
    std::string s = "press " + point(fingerX, fingerY);
    s += "move " + point(fingerX, fingerY + detour * stepY);
    s += "move " + point(fingerX + (tx - cx) * stepX, fingerY + detour * stepY);
    s += "move " + point(fingerX + (tx - cx) * stepX, fingerY + (ty - cy) * stepY);
    s += "release " + point(fingerX + (tx - cx) * stepX, fingerY + (ty - cy) * stepY);
    cx = tx;
    cy = ty;
    return s + "expect game.cursor.cell [" + std::to_string(x) + "," + std::to_string(y) + "]\n";
  };
  std::string play = open;
  const std::vector<Run> runs = Runs();
  for (size_t i = 0; i < runs.size(); ++i) {
    const Run& r = runs[i];
    play += slideTo(r.x0, r.y);
    if (r.x0 == r.x1) {
      play += "tap " + point(fingerX, fingerY) + "wait 0.2\n";
      continue;
    }
    // Held past the long press: the line starts; one cell a move along the row.
    play += "press " + point(fingerX, fingerY) + "wait 0.5\nexpect game.draw_mode true\n";
    for (int k = 1; k <= r.x1 - r.x0; ++k) play += "move " + point(fingerX + static_cast<float>(k) * stepX, fingerY);
    play += "expect game.preview." + std::to_string(r.x1 - r.x0) + ".0 " + std::to_string(r.x1) + "\n";
    play += "release " + point(fingerX + static_cast<float>(r.x1 - r.x0) * stepX, fingerY) + "wait 0.2\n";
    cx += static_cast<float>(r.x1 - r.x0);
  }
  play += "wait 1\ndump " + Path("solved.json") + "\nquit\n";
  Result r = run("pointer.txt", play);
  ASSERT_EQ(r.status, 0) << r.output;
  const json solved = Dump("solved.json");
  ASSERT_TRUE(solved.is_object());
  std::string dots;
  for (char c : Solution()) dots += c == '#' ? 'O' : '?';
  const std::string states = solved["board"]["states"];
  for (size_t i = 0; i < dots.size(); ++i) EXPECT_TRUE(dots[i] != 'O' || states[i] == 'O') << "cell " << i;
  EXPECT_EQ(solved["screens"]["top"], "Win Screen");
  EXPECT_EQ(solved["game"]["finished"], true);
  EXPECT_EQ(solved["game"]["lives"], 3) << "no mistake on the way";
}

// Off the board the arrows move a focus between the top screen's buttons, nearest in their direction,
// and Return clicks the focused one; a pointer press takes the focus away.
TEST_F(PlaySessionApp, ArrowsAndReturnWorkTheMenusButtons) {
  const std::string script =
      "wait 2\n"
      "key Down\nexpect screens.focus ButtonSettings\n"  // the first in reading order
      "tap 5 640\ndump " + Path("pointer.json") + "\n"  // a press takes the focus away
      "key Down\nexpect screens.focus ButtonSettings\n"
      "key Down\nexpect screens.focus ButtonPlay\n"
      "key Down\nexpect screens.focus ButtonBasics\n"
      "key Down\nexpect screens.focus ButtonBasics\n"   // nothing further down
      "key Up\nexpect screens.focus ButtonPlay\n"
      "key Return\nwait 1\nexpect screens.top New Game\n"
      "key Down\nexpect screens.top New Game\n"
      "dump " + Path("difficulty.json") + "\nquit\n";
  Result r = RunScript("focus.txt", script);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(Dump("difficulty.json")["screens"]["focus"], "") << "the new screen's first button";
  EXPECT_EQ(Dump("pointer.json")["screens"]["focus"], "");
}

// `?` and F1 open the keys' help over any screen and close it again, as Escape and its button do.
TEST_F(PlaySessionApp, TheKeysHelpOpensAndClosesByItsKeys) {
  const std::string script =
      "wait 2\n"
      "key F1\nwait 0.5\nexpect screens.top Keys Help\n"
      "key F1\nwait 0.5\nexpect screens.top Main Menu\n"
      "button ButtonPlay\nwait 1\nbutton ButtonDifficulty3\nwait 1.5\n"
      "key ?\nwait 0.5\nexpect screens.top Keys Help\n"
      "key Escape\nwait 0.5\nexpect screens.top Game\n"
      "key Shift+/\nwait 0.5\nexpect screens.top Keys Help\n"
      "button ButtonClose\nwait 0.5\nexpect screens.top Game\nquit\n";
  Result r = RunScript("help.txt", script);
  ASSERT_EQ(r.status, 0) << r.output;
}

}  // namespace
