// The picture conversion tool on real folders: the clue files it writes, the
// summary, what it does with odd names, empty folders and broken pictures, and
// the converter's stored folders and folder picker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "convert/convert_command.h"
#include "convert/image_converter.h"
#include "engine/gfx/pixel_buffer.h"
#include "engine/storage/preference_store.h"

namespace fs = std::filesystem;

namespace nonogram::convert {
namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A picture from rows of characters, top row first: '#' black, '.' white,
// 'g' light green (1, 1, 0.2 → red + 2 blue = 1.4: empty), 'b' blue-ish
// (0.5, 1, 0.19 → 0.88: filled; green takes no part).
engine::PixelBuffer Picture(const std::vector<std::string>& rows) {
  // The picture starts all white, so '.' needs no case of its own. The width comes from the first
  // row: there must be at least one row, and no row may be shorter than the first.
  engine::PixelBuffer px = engine::PixelBuffer::Filled(static_cast<int>(rows[0].size()),
                                                        static_cast<int>(rows.size()), engine::Color{1, 1, 1, 1});
  for (int y = 0; y < px.height; ++y) {
    for (int x = 0; x < px.width; ++x) {
      uint8_t* p = px.At(x, y);
      switch (rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
        case '#': p[0] = p[1] = p[2] = 0; break;
        case 'g': p[0] = 255, p[1] = 255, p[2] = 51; break;
        case 'b': p[0] = 128, p[1] = 255, p[2] = 48; break;
        default: break;
      }
    }
  }
  return px;
}

// Each test gets its own folder, named after the process and the test, so runs side by side do not
// share files. SetUp also clears what an earlier run with the same name left behind.
class Converter : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("nonogram_convert_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    // The members are assigned inside the calls, and creating src makes root_ along with it.
    fs::create_directories(src_ = root_ / "src");
    fs::create_directories(dst_ = root_ / "dst");
  }
  void TearDown() override { fs::remove_all(root_); }

  // A failed ASSERT here leaves only this helper; the test that called it is marked as failed but
  // goes on. The name may include a subfolder, as in "nested/deep.png".
  void AddPicture(const std::string& name, const std::vector<std::string>& rows) {
    std::string error;
    ASSERT_TRUE(engine::SavePng((src_ / name).string(), Picture(rows), &error)) << error;
  }

  fs::path root_, src_, dst_;
};

// Top row "#.##" (clue 1,2), bottom row empty except the blue-ish cell; the
// light green cell reads empty.
const std::vector<std::string> kArrow = {"#.##", "g..b"};

TEST_F(Converter, PlainFormatEndsEveryLineAndTheSummaryNamesEachFile) {
  AddPicture("arrow.png", kArrow);
  const ConvertResult result = ConvertFolder(src_.string(), dst_.string(), 1);
  ASSERT_TRUE(result.ok) << result.error;

  // Row "#.##" gives 1,2 and "g..b" gives 1. The blank line before "columns" parts the sections,
  // while the one after the first column's 1 is the second column, which has no filled cell.
  const std::string clues = "width 4\nheight 2\nrows\n1,2\n1\n\ncolumns\n1\n\n1\n2\n";
  EXPECT_EQ(ReadFile(dst_ / "arrow.txt"), clues);
  // Each summary block is two line breaks, the picture's name, two more, the clues and a closing
  // one. The summary comes last in the list of written files.
  EXPECT_EQ(ReadFile(dst_ / "_all_data.txt"), "\n\narrow.png\n\n" + clues + "\n");
  EXPECT_EQ(result.written.back(), (dst_ / "_all_data.txt").string());
}

TEST_F(Converter, JsonFormatIsOneLineAndOnlyTheLastExtensionIsReplaced) {
  AddPicture("v1.arrow.png", kArrow);
  const ConvertResult result = ConvertFolder(src_.string(), dst_.string(), 2);
  ASSERT_TRUE(result.ok) << result.error;

  // "ver" holds the rows and "hor" the columns; the column without filled cells is an empty list
  // here rather than a blank line. Unlike the plain format, the text has no final line break.
  const std::string clues = R"({"ver":[[1,2],[1]],"hor":[[1],[],[1],[2]]})";
  EXPECT_EQ(ReadFile(dst_ / "v1.arrow.txt"), clues);
  // This name would appear if the cut were made at the first dot.
  EXPECT_FALSE(fs::exists(dst_ / "v1.txt"));
  EXPECT_EQ(ReadFile(dst_ / "_all_data.txt"), "\n\nv1.arrow.png\n\n" + clues + "\n");
}

TEST_F(Converter, TwoRunsWriteIdenticalFiles) {
  // The pictures are added out of order on purpose. A directory listing promises no order, so the
  // sorted result checked below is what keeps the summary the same from run to run.
  AddPicture("b.png", kArrow);
  AddPicture("a.png", {"##", "#."});
  AddPicture("c.png", {"#"});
  ASSERT_TRUE(ConvertFolder(src_.string(), dst_.string(), 1).ok);
  std::vector<std::string> first;
  for (const char* f : {"a.txt", "b.txt", "c.txt", "_all_data.txt"}) first.push_back(ReadFile(dst_ / f));
  // The second run writes into the same folder, so a summary that was appended to instead of
  // replaced would differ from the first.
  const ConvertResult again = ConvertFolder(src_.string(), dst_.string(), 1);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.converted, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
  size_t i = 0;
  // This list must keep the order of the one above, since first is read by position.
  for (const char* f : {"a.txt", "b.txt", "c.txt", "_all_data.txt"}) EXPECT_EQ(ReadFile(dst_ / f), first[i++]) << f;
}

TEST_F(Converter, AFolderWithoutPicturesGivesAnEmptySummary) {
  std::ofstream(src_ / "notes.txt") << "not a picture";
  std::ofstream(src_ / "photo.jpg") << "not a png either";
  fs::create_directories(src_ / "folder.png");  // a folder, not a picture
  fs::create_directories(src_ / "nested");
  AddPicture("nested/deep.png", kArrow);  // below the top level
  const ConvertResult result = ConvertFolder(src_.string(), dst_.string(), 1);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.converted.empty());
  // ReadFile also gives "" for a missing file, so only this check tells an empty summary from
  // none.
  ASSERT_TRUE(fs::exists(dst_ / "_all_data.txt"));
  EXPECT_EQ(ReadFile(dst_ / "_all_data.txt"), "");
  EXPECT_FALSE(fs::exists(dst_ / "deep.txt"));
}

TEST_F(Converter, ABrokenPictureStopsTheRunAndKeepsTheFilesBeforeIt) {
  AddPicture("a.png", kArrow);
  // The name and the opening PNG signature are right, so the failure has to come from reading the
  // picture itself.
  std::ofstream(src_ / "b.png", std::ios::binary) << "\x89PNG\r\n\x1a\n but not really";
  AddPicture("c.png", kArrow);
  // An older summary shows that a stopped run leaves it alone, neither clearing nor extending it.
  std::ofstream(dst_ / "_all_data.txt") << "from an earlier run";

  std::ostringstream out, err;
  EXPECT_EQ(RunConvert(src_.string(), dst_.string(), false, out, err), 1);
  EXPECT_NE(err.str().find((src_ / "b.png").string()), std::string::npos) << err.str();
  EXPECT_TRUE(fs::exists(dst_ / "a.txt"));
  // Pictures are taken in name order, so a.png is already written when b.png fails and c.png is
  // never reached.
  EXPECT_FALSE(fs::exists(dst_ / "c.txt"));
  EXPECT_EQ(ReadFile(dst_ / "_all_data.txt"), "from an earlier run");
}

TEST_F(Converter, MissingFoldersAreReportedByName) {
  const ConvertResult no_source = ConvertFolder((root_ / "nowhere").string(), dst_.string(), 1);
  EXPECT_FALSE(no_source.ok);
  EXPECT_NE(no_source.error.find("nowhere"), std::string::npos);

  AddPicture("a.png", kArrow);
  std::ostringstream out, err;
  // The missing destination only shows when the first clue file is written, so the message carries
  // the path of a.txt, not just the folder.
  EXPECT_EQ(RunConvert(src_.string(), (root_ / "missing").string(), true, out, err), 1);
  EXPECT_NE(err.str().find((root_ / "missing" / "a.txt").string()), std::string::npos) << err.str();
}

// Answers every request with a fixed folder and remembers what it was asked.
struct FakePicker : FolderPicker {
  // Left empty, the answer stands for a cancelled dialog.
  std::string answer;
  std::string title, start;
  // The answer arrives before Pick returns, so the tests can check the converter right after the
  // call. Only the latest title and start folder are kept.
  void Pick(const std::string& t, const std::string& s, std::function<void(std::string)> done) override {
    title = t;
    start = s;
    done(answer);
  }
};

TEST_F(Converter, FoldersPersistUnderTheirKeysAndShowInTheLabels) {
  const std::string prefs_path = (root_ / "prefs.json").string();
  std::vector<std::string> labels(2);
  // Index 0 is the source label and 1 the destination. The callback holds labels by reference, so
  // labels must outlive both converters.
  auto set_label = [&](int i, const std::string& text) { labels[static_cast<size_t>(i)] = text; };
  {
    engine::PreferenceStore prefs(prefs_path);
    ImageConverter converter(prefs, "/data", set_label);
    converter.ShowStoredFolders();
    // With nothing stored yet, both folders fall back to the default given to the constructor.
    EXPECT_EQ(labels, (std::vector<std::string>{"/data", "/data"}));

    FakePicker picker;
    converter.ChangeSrc(picker);  // cancelled: an empty answer keeps the folder
    EXPECT_EQ(picker.title, "Select source directory");
    EXPECT_EQ(picker.start, "/data");
    EXPECT_EQ(converter.SourceDirectory(), "/data");

    picker.answer = src_.string();
    converter.ChangeSrc(picker);
    picker.answer = dst_.string();
    converter.ChangeDst(picker);
    EXPECT_EQ(picker.title, "Select destination directory");
    EXPECT_EQ(labels, (std::vector<std::string>{src_.string(), dst_.string()}));
  }
  // Saved at once: a new store over the same file reads both folders.
  engine::PreferenceStore reopened(prefs_path);
  EXPECT_EQ(reopened.GetString(ImageConverter::kSrcKey), src_.string());
  // The same default is passed again, so reading dst_ below shows that a stored folder wins over
  // it.
  ImageConverter converter(reopened, "/data", set_label);
  EXPECT_EQ(converter.DestDirectory(), dst_.string());

  AddPicture("a.png", kArrow);
  converter.format = true;
  ASSERT_TRUE(converter.Generate().ok);
  // JSON clues start with a brace and plain ones with "width", so the first character tells which
  // format was used.
  EXPECT_EQ(ReadFile(dst_ / "a.txt").front(), '{');
}

}  // namespace
}  // namespace nonogram::convert
