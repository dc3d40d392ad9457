// The player's data folder when it is not an ordinary writable folder of
// ours: a second game on it, special files in place of its files (and of the
// localisation table), a folder that cannot take a save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_services.h"
#include "engine/storage/folder_lock.h"
#include "harness.h"
#include "run_command.h"
#include "ui/toast.h"

namespace nonogram::app {
namespace {

namespace fs = std::filesystem;

using Result = nonogram::testing::CommandResult;

// Runs the game headless with `args`; `timeout` ends it if it ever hangs.
Result RunGame(const std::string& args) {
  return nonogram::testing::RunCommand("timeout -s KILL 60 " + std::string(NONOGRAM_BINARY) + " --headless " + args);
}

// Lines of `text` that contain `part`.
int LinesWith(const std::string& text, const std::string& part) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
  return n;
}

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("nonogram-data-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(data());
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path data() const { return dir_ / "data"; }
  std::string DataArg() const { return "--data-dir " + data().string() + " "; }
  fs::path dir_;
};

TEST_F(DataFolder, ASecondGameOnTheSameFolderSaysSoAndExits) {
  engine::FolderLock first;  // the first game's lock: flock holds across processes the same way
  std::string why;
  ASSERT_EQ(first.Acquire(data().string(), &why), engine::FolderLock::Result::Locked) << why;
  const Result second = RunGame(DataArg() + "--frames 2");
  EXPECT_EQ(second.status, kExitDataFolderInUse) << second.output;
  EXPECT_EQ(LinesWith(second.output, "already using the data folder " + data().string()), 1) << second.output;
  EXPECT_FALSE(fs::exists(data() / "prefs.json")) << "the second game wrote nothing";

  first = engine::FolderLock();
  const Result later = RunGame(DataArg() + "--frames 2");
  EXPECT_EQ(later.status, 0) << later.output;
}

// A FIFO (which blocks a plain open) or a link to the zero device (which
// never ends) in place of each file the game reads at start: the game starts
// and ends normally, with one line naming the file.
TEST_F(DataFolder, SpecialFilesInPlaceOfDataFilesCostOneLogLineEach) {
  const fs::path assets = dir_ / "assets";
  fs::copy(testing::Harness::AssetsDir(), assets, fs::copy_options::recursive);
  const fs::path csv = assets / "localization" / "localization.csv";
  // Into a game, so the attempts store (read when a level starts) is read too.
  const fs::path script = dir_ / "play.txt";
  // The data folder is new each time: the first launch's tutorial is skipped first.
  std::ofstream(script) << "wait 1.5\nbutton ButtonSkip\nwait 0.8\nbutton tutorial_skip\nwait 1\nbutton ButtonPlay\nwait 1\nbutton ButtonDifficulty1\nwait 1.5\n"
                           "expect screens.top Game\ncell 0 0\nwait 0.5\n";
  const fs::path original = dir_ / "original.csv";
  fs::copy_file(csv, original);
  const fs::path files[] = {data() / "prefs.json", data() / "attempts.json", data() / "analytics.jsonl", csv};
  for (const fs::path& file : files) {
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(file.string() + (fifo ? " as a FIFO" : " as a link to /dev/zero"));
      fs::remove_all(data());
      fs::create_directories(data());
      fs::remove(csv);
      fs::copy_file(original, csv);
      fs::remove(file);
      if (fifo) ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
      else fs::create_symlink("/dev/zero", file);
      const Result r = RunGame(DataArg() + "--assets " + assets.string() + " --script " + script.string());
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_EQ(LinesWith(r.output, file.string()), 1) << r.output;
      fs::remove(file);
    }
  }
}

TEST_F(DataFolder, AScriptMustBeARegularFile) {
  const Result folder = RunGame(DataArg() + "--script " + dir_.string());
  EXPECT_EQ(folder.status, 2) << folder.output;
  EXPECT_NE(folder.output.find("is a folder"), std::string::npos) << folder.output;
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  const Result fifo = RunGame(DataArg() + "--script " + (dir_ / "fifo").string());
  EXPECT_EQ(fifo.status, 2) << fifo.output;
  EXPECT_NE(fifo.output.find("FIFO"), std::string::npos) << fifo.output;
}

// A folder where prefs.json should be: no save can land (for root too). The
// player is told once, on screen, and plays on.
TEST_F(DataFolder, WhenProgressCannotBeSavedThePlayerIsToldOnceAndPlaysOn) {
  testing::Harness game(DemoPicture(5), {engine::DeviceClass::Phone, false},
                        [](const fs::path& data_dir) { fs::create_directory(data_dir / "prefs.json"); });
  ToastOverlay* toasts = Toast::overlay();
  ASSERT_NE(toasts, nullptr);
  game.services().data().SetSoundEnabled(false);  // a change to save
  game.services().SaveNow();
  ASSERT_EQ(game.Run("cell 0 0\nwait 0.5\n"), 0) << game.last_error();
  EXPECT_EQ(game.services().cannot_save_notices(), 1);
  EXPECT_TRUE(toasts->visible());
  EXPECT_EQ(toasts->text(), GameServices::kCannotSaveMessage);
  // Later failures say nothing more; the game goes on.
  ASSERT_EQ(game.Run("wait 6\ncell 1 0\nwait 1\n"), 0) << game.last_error();
  game.services().data().SetSoundEnabled(true);
  game.services().SaveNow();
  EXPECT_EQ(game.services().cannot_save_notices(), 1);
  EXPECT_FALSE(toasts->visible());
}

TEST_F(DataFolder, AReadOnlyFolderIsReportedInTheGame) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_EQ(::chmod(data().c_str(), 0555), 0);
  const Result r = RunGame(DataArg() + "--frames 60 --verbose");
  ::chmod(data().c_str(), 0755);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(LinesWith(r.output, "the player was told"), 1) << r.output;
}

}  // namespace
}  // namespace nonogram::app
