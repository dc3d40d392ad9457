// The real binary on bad input: a clear message and a non-zero exit, never a
// crash; and the headless screenshot path end to end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/gfx/image_data.h"
#include "engine/gfx/pixel_buffer.h"
#include "harness.h"
#include "run_command.h"

namespace {

namespace fs = std::filesystem;

using Result = nonogram::testing::CommandResult;

// Runs the game behind `prefix` (e.g. a wrapper command) with `args`.
Result RunGameIn(const std::string& prefix, const std::string& args) {
  return nonogram::testing::RunCommand(prefix + std::string(NONOGRAM_BINARY) + " " + args);
}

Result RunGame(const std::string& args) { return RunGameIn("", args); }

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("nonogram-cli-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    data_ = "--headless --data-dir " + (dir_ / "data").string() + " ";
    nonogram::app::testing::Harness::PlantReturningPlayer(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A w x h PNG, black where `filled` says so.
  void WritePng(const std::string& name, int w, int h) const {
    engine::PixelBuffer px;
    px.width = w;
    px.height = h;
    px.rgba.assign(static_cast<size_t>(w * h * 4), 255);
    for (int i = 0; i < w * h; i += 2) px.rgba[static_cast<size_t>(i * 4)] = px.rgba[static_cast<size_t>(i * 4 + 1)] =
        px.rgba[static_cast<size_t>(i * 4 + 2)] = 0;
    std::string error;
    ASSERT_TRUE(engine::SavePng(Path(name), px, &error)) << error;
  }
  fs::path dir_;
  std::string data_;
};

TEST_F(CommandLine, BadInputGetsAMessageAndANonZeroExit) {
  WritePng("m5.png", 5, 5);
  WritePng("c4.png", 4, 4);
  std::ofstream(Path("garbage.png")) << "this is not an image";
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"--no-such-option", 2, "unknown option '--no-such-option'"},
      {"--board-demo " + Path("missing.png"), 1, "missing.png"},
      {"--board-demo " + Path("garbage.png"), 1, "garbage.png"},
      {"--board-demo " + Path("m5.png") + " " + Path("c4.png"), 1, "is 4x4 but the mask"},
      {"--script " + Path("none.txt"), 2, "cannot read script"},
      {"--lang '!!'", 2, "not a language code"},
  };
  for (const Case& c : cases) {
    Result r = RunGame(data_ + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST_F(CommandLine, HelpListsTheOptions) {
  Result r = RunGame("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* flag : {"--headless", "--screenshot", "--data-dir", "--device", "--landscape", "--lang",
                           "--script", "--board-demo", "--renderer"})
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST_F(CommandLine, HeadlessScreenshotOfPhoneAndTabletLayouts) {
  const std::pair<std::string, std::pair<int, int>> cases[] = {
      {"", {720, 1280}},
      {"--device tablet --landscape", {2048, 1536}},
  };
  for (const auto& [flags, size] : cases) {
    std::string shot = Path("shot.png");
    Result r = RunGame(data_ + "--board-demo --screenshot " + shot + " " + flags);
    ASSERT_EQ(r.status, 0) << r.output;
    engine::ImageData img;
    std::string error;
    ASSERT_TRUE(engine::LoadImageFile(shot, &img, &error)) << error;
    EXPECT_EQ(img.width, size.first) << flags;
    EXPECT_EQ(img.height, size.second) << flags;
  }
}

TEST_F(CommandLine, FailingScriptLinePrintedWithStatusThree) {
  std::ofstream(Path("s.txt")) << "cell 0 0\nexpect board.states nope\n";
  Result r = RunGame(data_ + "--board-demo --script " + Path("s.txt"));
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.output.find("line 2: expect board.states nope"), std::string::npos) << r.output;
}

}  // namespace

namespace {

// The real window under a virtual X server, when the machine has one.
TEST_F(CommandLine, WindowStartsDrawsAndClosesUnderXvfb) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::string shot = Path("window.png");
  Result r = RunGameIn("xvfb-run -a -s '-screen 0 1280x1024x24' ",
                       "--data-dir " + Path("data") + " --renderer software --board-demo --seconds 0.5 --screenshot " +
                           shot);
  ASSERT_EQ(r.status, 0) << r.output;
  engine::ImageData img;
  std::string error;
  ASSERT_TRUE(engine::LoadImageFile(shot, &img, &error)) << error;
  EXPECT_EQ(img.width, 432);  // the phone-portrait default window
  EXPECT_EQ(img.height, 768);
}

}  // namespace

namespace {

// The game's way out: the back key on the main menu asks the quit popup, and
// its Quit ends the process cleanly; the host does not ask a second time.
TEST_F(CommandLine, BackKeyOnTheMainMenuAsksOnceAndQuitExitsZero) {
  std::ofstream(Path("quit.txt")) << "wait 1.5\n"
                                     "expect screens.top Main Menu\n"
                                     "key Escape\nwait 0.6\n"
                                     "expect screens.top Quit\n"
                                     "button ButtonQuit\n"
                                     "wait 5\n"
                                     "expect screens.top never reached\n";
  Result r = RunGame(data_ + "--script " + Path("quit.txt"));
  EXPECT_EQ(r.status, 0) << r.output;
}

// A headless run opens no browser: the terms link is recorded in the dump
// (a stand-in xdg-open first on the PATH would leave a mark if it ran).
TEST_F(CommandLine, HeadlessLinksAreRecordedInsteadOfOpened) {
  const std::string bin = Path("bin");
  fs::create_directories(bin);
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\ntouch " << Path("opened") << "\n";
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  std::ofstream(Path("links.txt")) << "wait 2\nbutton ButtonSettings\nwait 1\nbutton ButtonTerms\nwait 0.5\n"
                                      "expect links.0 https://gridbloom.example/terms\n";
  Result r = RunGameIn("PATH=" + bin + ":$PATH ", data_ + "--script " + Path("links.txt"));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(fs::exists(Path("opened"))) << r.output;
}

// With haptics emulated the settings show the vibration switch; a desktop without them hides it.
TEST_F(CommandLine, VibrationSettingFollowsTheDevicesHaptics) {
  std::ofstream(Path("s.txt")) << "wait 2\nbutton ButtonSettings\nwait 1\nbutton ToggleVibration\n";
  EXPECT_EQ(RunGame(data_ + "--haptics --script " + Path("s.txt")).status, 0);
  Result without = RunGame(data_ + "--script " + Path("s.txt"));
  EXPECT_EQ(without.status, 3) << without.output;
  EXPECT_NE(without.output.find("no active button 'ToggleVibration'"), std::string::npos) << without.output;
}

// --ab-cursor puts the data folder into a group of the cursor test: kept for later runs until changed.
TEST_F(CommandLine, CursorGroupOfTheDataFolderFollowsTheOption) {
  std::ofstream(Path("s.txt")) << "wait 3.5\nbutton ButtonSettings\nwait 1\nbutton ToggleCursor\n";
  const std::string script = "--script " + Path("s.txt");
  struct Case {
    const char* option;
    bool offered;
  };
  for (Case c : {Case{"--ab-cursor on ", true}, Case{"", true}, Case{"--ab-cursor off ", false}, Case{"", false},
                 Case{"--ab-cursor out ", false}}) {
    SCOPED_TRACE(c.option);
    Result r = RunGame(data_ + c.option + script);
    EXPECT_EQ(r.status, c.offered ? 0 : 3) << r.output;
  }
}

}  // namespace
