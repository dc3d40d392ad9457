// The preference store on real files: values across restarts, damaged files,
// failed saves, and saves cut short by SIGKILL.
#include "engine/storage/preference_store.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <thread>

#include "engine/storage/atomic_file.h"
#include "engine/storage/storage_fixture.h"

namespace engine {
namespace {

using PreferenceStoreTest = testing_support::TempDirTest;
// Passed to stores as their clock, so the name of a damaged file set aside is known beforehand,
// down to the second.
constexpr double kSomeUtc = 1700000000;  // 2023-11-14T22:13:20Z

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveARestart) {
  const std::string path = Path("prefs.json");
  {
    PreferenceStore store(path);
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetFloat("speed", 0.45f);
    // JSON has no literal for infinity, so this value only survives if the store writes it in a
    // form of its own.
    store.SetFloat("inf", -std::numeric_limits<float>::infinity());
    store.SetString("name", "straße \"quoted\"\n\tиграть 🎨");
    store.SetString("empty", "");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    // The key changes type, and the later write has to replace the earlier one. If both were kept,
    // asking for the text below would give "text first" and not the fallback.
    store.SetString("retyped", "text first");
    store.SetInt("retyped", 7);
    EXPECT_TRUE(store.Save());
  }
  // The first store is gone by now, so whatever this one returns was read from the disk.
  PreferenceStore again(path);
  EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(again.GetFloat("speed"), 0.45f);
  EXPECT_EQ(again.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(again.GetString("name"), "straße \"quoted\"\n\tиграть 🎨");
  // GetString gives "" for a missing key too, so only HasKey can tell a stored empty text from
  // none.
  EXPECT_TRUE(again.HasKey("empty"));
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_EQ(again.GetInt("retyped"), 7);
  // A value of another type, or none, reads as the fallback.
  EXPECT_EQ(again.GetString("retyped", "fb"), "fb");
  EXPECT_EQ(again.GetInt("name", -3), -3);
  EXPECT_EQ(again.GetInt("never"), 0);
  EXPECT_EQ(again.GetString("never"), "");
  EXPECT_TRUE(errors.empty());

  again.DeleteAll();
  EXPECT_TRUE(again.Save());
  // A third store reads the file afresh: deleting has to reach the disk like any other change.
  EXPECT_TRUE(PreferenceStore(path).Keys().empty());
}

TEST_F(PreferenceStoreTest, MissingFileMeansDefaultsAndUnchangedStoreWritesNothing) {
  PreferenceStore store(Path("prefs.json"));
  EXPECT_EQ(store.GetInt("anything", 5), 5);
  // With nothing changed, Save counts as a success without creating a file.
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PreferenceStoreTest, DamagedFilesLoadDefaultsAreLoggedAndKeptAside) {
  // A good file to damage in different ways.
  std::string good;
  {
    PreferenceStore store(Path("good.json"));
    store.SetInt("level", 12);
    store.SetString("record", "????OOxx");
    ASSERT_TRUE(store.Save());
    good = ReadFile(Path("good.json"));
  }
  // Each text breaks a different rule, from broken JSON to valid JSON of the wrong shape.
  // 4294967296 is 2 to the power of 32: cut to 32 bits it would become 0, which the check against
  // the fallback -1 would catch.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\x00\x01\xff garbage", 20)},
      {"empty", ""},
      {"int holds text", R"({"format":"nonogram-preferences","version":1,"int":{"level":"12"}})"},
      {"int out of range", R"({"format":"nonogram-preferences","version":1,"int":{"level":4294967296}})"},
      {"text holds number", R"({"format":"nonogram-preferences","version":1,"text":{"record":5}})"},
      {"section not object", R"({"format":"nonogram-preferences","version":1,"float":[1,2]})"},
      {"not an object", "[1,2,3]"},
      {"someone else's JSON", R"({"level":12})"},
      {"format not a text", R"({"format":{"level":0},"version":1})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    // Each case needs an empty folder. The clock stands still, so a file kept from the case before
    // would push this one to a name ending in "-2" and fail the listing below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = Path("prefs.json");
    WriteFile(path, c.text);

    PreferenceStore store(path, [] { return kSomeUtc; });
    // The fallback -1 differs both from the 12 in the good file and from the usual default 0, so a
    // half-loaded value would show.
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_FALSE(store.HasKey("record"));
    // One error for the two reads above: the damage is reported once, not on each access.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];

    const std::string aside = path + ".damaged-20231114T221320Z";
    // The listing holds the kept file alone, so the damaged one was moved and not copied.
    EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json.damaged-20231114T221320Z"});
    EXPECT_EQ(ReadFile(aside), c.text);

    // The game goes on: the next save writes a good file beside the kept one.
    store.SetInt("level", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(path).GetInt("level"), 1);
  }
}

TEST_F(PreferenceStoreTest, ASecondDamagedFileInTheSameSecondDoesNotOverwriteTheFirst) {
  const std::string path = Path("prefs.json");
  for (int i = 0; i < 2; ++i) {
    WriteFile(path, "broken " + std::to_string(i));
    // A temporary store with the same fixed time in each round, so both files ask for the same
    // name and the second has to take the suffix "-2".
    PreferenceStore(path, [] { return kSomeUtc; }).Load();
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json.damaged-20231114T221320Z",
                                               "prefs.json.damaged-20231114T221320Z-2"}));
  EXPECT_EQ(ReadFile(Path("prefs.json.damaged-20231114T221320Z")), "broken 0");
}

// After a failed save over a file holding level 1: one error naming the file,
// the old file intact, no temporary file left, the change kept for later.
void ExpectCleanFailure(bool saved, const PreferenceStore& store, const std::vector<std::string>& errors) {
  EXPECT_FALSE(saved);
  // In a helper, ASSERT_EQ returns from the helper alone; it keeps errors[0] from being read when
  // the list is empty.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(store.path()), std::string::npos) << errors[0];
  EXPECT_TRUE(store.dirty());
  // A new store reads what is on the disk, whereas the one passed in still holds the unsaved value
  // 2.
  EXPECT_EQ(PreferenceStore(store.path()).GetInt("level"), 1);
  EXPECT_TRUE(AtomicTempFiles(store.path()).empty());
}

TEST_F(PreferenceStoreTest, SaveIntoReadOnlyFolderFailsAndKeepsTheOldFile) {
  const std::string path = Path("prefs.json");
  PreferenceStore store(path);
  store.SetInt("level", 1);
  ASSERT_TRUE(store.Save());
  // Creating or renaming a file needs write permission on its folder, so taking that away stops
  // the save while the file itself stays readable.
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  // Root passes this check whatever the mode says, and the save would then succeed. The mode is
  // put back before skipping so that the folder can be cleaned up.
  if (::access(dir.c_str(), W_OK) == 0) {
    ::chmod(dir.c_str(), 0755);
    GTEST_SKIP() << "running with the right to write anywhere (root); the disk-full test covers the failure";
  }
  store.SetInt("level", 2);
  // Save runs before the helper's body, and the store and errors go in by reference, so the checks
  // see the state after the failure.
  ExpectCleanFailure(store.Save(), store, errors);
  ::chmod(dir.c_str(), 0755);
  EXPECT_TRUE(store.Save());  // the change was kept for the next try
  EXPECT_EQ(PreferenceStore(path).GetInt("level"), 2);
}

TEST_F(PreferenceStoreTest, SaveOnAFullDiskFailsAndKeepsTheOldFile) {
  const std::string path = Path("prefs.json");
  PreferenceStore store(path);
  store.SetInt("level", 1);
  ASSERT_TRUE(store.Save());
  store.SetInt("level", 2);
  store.SetString("big", std::string(64 * 1024, 'x'));

  // A file size limit makes writes fail as on a full disk, even for root.
  struct sigaction ignore {}, old_action {};
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write call returns an error that the store can handle.
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &old_action), 0);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  // 4096 bytes is far below the 64 KiB text, so the write cannot finish. Only the soft limit is
  // lowered; the hard one stays, so the old value can be restored without special rights.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, because the limit holds for the whole process and has to
  // be lifted before anything else writes a file.
  const bool saved = store.Save();
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::sigaction(SIGXFSZ, &old_action, nullptr);

  ExpectCleanFailure(saved, store, errors);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(path).GetInt("level"), 2);
}

TEST_F(PreferenceStoreTest, SaveBelowAFileInsteadOfAFolderFails) {
  WriteFile(Path("not-a-folder"), "x");
  // A path cannot lead through a regular file, and this holds for root as well, so no file can be
  // created here.
  PreferenceStore store(Path("not-a-folder/prefs.json"));
  store.SetInt("level", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(errors.size(), 1u);
}

// Two value sets that differ in every key and in which keys exist, so a file
// mixing them, or a torn one, cannot pass for either.
std::map<std::string, std::string> ValueSet(char which) {
  std::map<std::string, std::string> values;
  // The values come to about 185 kB, so a save takes long enough for a kill to land inside it.
  for (int i = 0; i < 1500; ++i) values["key" + std::to_string(i)] = std::string(120, which) + std::to_string(i);
  values[std::string("only_") + which] = "1";
  return values;
}

void Apply(PreferenceStore& store, const std::map<std::string, std::string>& values) {
  // Without this, only_a would stay behind when set b is applied, and the saved file would match
  // neither set.
  store.DeleteAll();
  for (const auto& [k, v] : values) store.SetString(k, v);
}

std::map<std::string, std::string> ReadAll(const std::string& path) {
  PreferenceStore store(path);
  std::map<std::string, std::string> values;
  // A key stored under another type shows up as this marker and makes the comparison with both
  // sets fail.
  for (const auto& k : store.Keys()) values[k] = store.GetString(k, "<not text>");
  return values;
}

TEST_F(PreferenceStoreTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  const std::string path = Path("prefs.json");
  const auto a = ValueSet('a'), b = ValueSet('b');
  {
    PreferenceStore store(path);
    Apply(store, a);
    ASSERT_TRUE(store.Save());
  }
  // Kill times spread over a few saves' durations, however fast this build saves.
  const auto started = std::chrono::steady_clock::now();
  {
    PreferenceStore scratch(Path("scratch.json"));
    Apply(scratch, b);
    ASSERT_TRUE(scratch.Save());
  }
  // The measured time includes filling the store, so it is an upper estimate of one save.
  const auto save_us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::filesystem::remove(Path("scratch.json"));
  std::mt19937 rng(20240611);
  // The range is at least 5 ms: a measured 1 ms gives 0 to 5 ms, a measured 3 ms gives 0 to 12 ms.
  std::uniform_int_distribution<int> delay_us(0, static_cast<int>(std::max<int64_t>(5000, 4 * save_us.count())));
  int saw_a = 0, saw_b = 0, cut_mid_save = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never leave this block, or it would go on running the test as a second copy;
    // its loop has no exit but the kill.
    if (child == 0) {
      // The child saves the two sets in turn until it is killed.
      PreferenceStore store(path);
      // Set b goes first, so in the first round the file changes from a to b as soon as one save
      // completes.
      for (bool flip = true;; flip = !flip) {
        Apply(store, flip ? b : a);
        store.Save();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting makes sure the child is dead before its files are read, and leaves no zombie process
    // behind.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by signal shows that the child was still saving and had not ended by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    // A leftover temporary file means the kill came before a save had finished with it.
    if (!AtomicTempFiles(path).empty()) ++cut_mid_save;
    const auto found = ReadAll(path);
    ASSERT_TRUE(found == a || found == b) << "the file holds " << found.size() << " keys of neither set";
    (found == a ? saw_a : saw_b)++;
  }
  // The child has its own copy of errors after the fork, so this covers what the parent logged,
  // including its read in each round.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_GT(saw_b, 0) << "the child never finished a save; the test proves nothing";
  // The counts depend on timing, so they go into the test report for a reader to judge.
  RecordProperty("old_file", saw_a);
  RecordProperty("new_file", saw_b);
  RecordProperty("cut_mid_save", cut_mid_save);
}

}  // namespace
}  // namespace engine
