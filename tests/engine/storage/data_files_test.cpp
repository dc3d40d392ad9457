// Files of the data folder that are not what they should be: special files,
// links, huge files, a second writer. None may block, swamp or redirect a write.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/atomic_file.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/storage_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using DataFilesTest = testing_support::TempDirTest;

// Makes `path` into something that is not a regular file of ours.
enum class Odd { Fifo, LinkToZero, Folder, Huge };
void MakeOdd(Odd kind, const std::string& path) {
  switch (kind) {
    case Odd::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Odd::LinkToZero: fs::create_symlink("/dev/zero", path); break;
    case Odd::Folder: fs::create_directory(path); break;
    case Odd::Huge:
      std::ofstream(path) << "{}";
      fs::resize_file(path, kMaxReadBytes + 1);  // sparse: costs no disk
      break;
  }
}

TEST_F(DataFilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
  const struct {
    Odd kind;
    const char* says;
  } cases[] = {{Odd::Fifo, "FIFO"}, {Odd::LinkToZero, "device"}, {Odd::Folder, "folder"}, {Odd::Huge, "larger"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string path = Path(std::string("odd-") + c.says);
    MakeOdd(c.kind, path);
    std::string text = "untouched", error;
    bool missing = true;
    EXPECT_FALSE(ReadWholeFile(path, &text, &missing, &error));
    EXPECT_FALSE(missing);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(text, "untouched");
  }
  WriteFile(Path("small"), "12345");
  std::string text, error;
  EXPECT_FALSE(ReadWholeFile(Path("small"), &text, nullptr, &error, 4)) << "a limit below the size";
  EXPECT_TRUE(ReadWholeFile(Path("small"), &text, nullptr, &error, 5)) << error;
  EXPECT_EQ(text, "12345");
}

// A FIFO or a device link as the preferences file: one error line, defaults,
// and the odd file moved aside so the next save writes a real one.
TEST_F(DataFilesTest, APreferenceFileThatIsASpecialFileGivesDefaultsAndOneLine) {
  for (Odd kind : {Odd::Fifo, Odd::LinkToZero, Odd::Huge}) {
    SCOPED_TRACE(static_cast<int>(kind));
    fs::remove_all(Path("prefs.json"));
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    errors.clear();
    MakeOdd(kind, Path("prefs.json"));
    PreferenceStore store(Path("prefs.json"));
    EXPECT_EQ(store.GetInt("level", 7), 7);
    EXPECT_EQ(errors.size(), 1u);
    store.SetInt("level", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(Path("prefs.json")).GetInt("level"), 2);
  }
}

// A folder under the file's name cannot be moved aside or replaced: every
// save fails (a way to make saves fail that works for root too).
TEST_F(DataFilesTest, AFolderAsThePreferenceFileMakesSavesFailAndReportsEachFailure) {
  MakeOdd(Odd::Folder, Path("prefs.json"));
  PreferenceStore store(Path("prefs.json"));
  std::vector<std::string> failures;
  store.SetSaveFailedHandler([&failures](const std::string& why) { failures.push_back(why); });
  store.SetInt("level", 3);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(failures.size(), 2u);
  EXPECT_TRUE(fs::is_directory(Path("prefs.json")));
  EXPECT_TRUE(AtomicTempFiles(Path("prefs.json")).empty());
}

// Saves never write through a link: the link becomes the file, its target
// keeps what it held, and the log says so once.
TEST_F(DataFilesTest, ASymlinkedPreferenceFileIsReadThroughButReplacedOnSave) {
  const std::string target = Path("elsewhere.json");
  {
    PreferenceStore original(target);
    original.SetInt("level", 4);
    ASSERT_TRUE(original.Save());
  }
  const std::string before = ReadFile(target);
  fs::create_symlink(target, Path("prefs.json"));
  PreferenceStore store(Path("prefs.json"));
  EXPECT_EQ(store.GetInt("level"), 4);
  store.SetInt("level", 5);
  ASSERT_TRUE(store.Save());
  store.SetInt("level", 6);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(fs::is_symlink(Path("prefs.json")));
  EXPECT_EQ(ReadFile(target), before);
  EXPECT_EQ(PreferenceStore(Path("prefs.json")).GetInt("level"), 6);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("symbolic link"), std::string::npos) << errors[0];
}

// Each save has a temporary file of its own: what a second writer left under
// the old shared name (here a folder, which nobody can open) changes nothing.
TEST_F(DataFilesTest, SavesDoNotShareATemporaryFileName) {
  fs::create_directory(Path("prefs.json.tmp"));
  PreferenceStore store(Path("prefs.json"));
  store.SetInt("level", 8);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DataFilesTest, AppendingRefusesLinksAndSpecialFiles) {
  const std::string target = Path("target.txt");
  WriteFile(target, "keep");
  fs::create_symlink(target, Path("link"));
  fs::create_symlink(Path("nowhere"), Path("dangling"));
  MakeOdd(Odd::Fifo, Path("fifo"));
  for (const char* name : {"link", "dangling", "fifo"}) {
    std::string error;
    EXPECT_EQ(OpenForAppend(Path(name), &error), -1) << name;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(ReadFile(target), "keep");
  EXPECT_FALSE(fs::exists(Path("nowhere")));
  std::string error;
  const int fd = OpenForAppend(Path("plain"), &error);
  ASSERT_GE(fd, 0) << error;
  EXPECT_TRUE(WriteAll(fd, "line\n"));
  ::close(fd);
  EXPECT_EQ(ReadFile(Path("plain")), "line\n");
}

TEST_F(DataFilesTest, OneWriterPerFolder) {
  FolderLock first, second;
  std::string why;
  ASSERT_EQ(first.Acquire(dir.string(), &why), FolderLock::Result::Locked) << why;
  EXPECT_EQ(second.Acquire(dir.string(), &why), FolderLock::Result::Busy);
  EXPECT_NE(why.find(dir.string()), std::string::npos) << why;
  first = FolderLock();  // released when the holder goes
  EXPECT_EQ(second.Acquire(dir.string(), &why), FolderLock::Result::Locked) << why;
}

TEST_F(DataFilesTest, ALockFileThatIsALinkIsNotUsed) {
  fs::create_symlink("/dev/zero", Path(FolderLock::kFileName));
  FolderLock lock;
  std::string why;
  EXPECT_EQ(lock.Acquire(dir.string(), &why), FolderLock::Result::Unusable);
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace engine
