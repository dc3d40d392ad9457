// The converter end to end on a small art folder: the images and set JSON it writes (read back
// through SDL_image), what it refuses, and the check and names commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/commands.h"
#include "content/images.h"
#include "content/names_csv.h"
#include "content/verify.h"

namespace fs = std::filesystem;

namespace nonogram::content {
namespace {

// Lays out a throwaway art folder, runs the build, check and names commands on it in process, and
// inspects their return codes, output streams and files. SetUp writes three fit pictures, a test
// then adds or removes art, and Build empties the captured streams before each run so that
// messages belong to the latest one. Expected pixels come from the same row strings as the art,
// and expected scores from running VerifyMask on those rows. Files are read whole in binary mode,
// which makes comparisons exact to the byte; one that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  // New set folders such as 10x10 come into being here; existing ones are left as they are.
  fs::create_directories(path.parent_path());
  // The temporary stream is destroyed at the end of the statement, so the text is flushed and the
  // file closed before a command reads it.
  std::ofstream(path, std::ios::binary) << text;
}

// A complete art file; `grid` rows use '.' (empty, sky blue), 'r' (filled red) and 'g' (filled green).
std::string ArtText(const std::string& id, const std::vector<std::string>& grid, const std::string& english = "") {
  std::string text = "id: " + id + "\n";
  for (std::string_view lang : kLanguages) {
    // The english argument replaces only the "en" name; the others read like "heart fr", which
    // makes each CSV column recognisable.
    text += "name." + std::string(lang) + ": " + (lang == "en" && !english.empty() ? english : id + " " + std::string(lang)) + "\n";
  }
  text += "palette:\n  . 87CEEB empty\n  r E63946 filled\n  g 2A9D8F filled\ngrid:\n";
  for (const std::string& row : grid) text += "  " + row + "\n";
  return text;
}

// The one green cell, at column 1 of row 2, makes the image test cover both filled colours.
const std::vector<std::string> kHeart = {".r.r.", "rrrrr", "rgrrr", ".rrr.", "..r.."};
const std::vector<std::string> kBlock = {"rrrrr", "rgggr", "rgggr", "rgggr", "rrrrr"};
const std::vector<std::string> kSteps = {"r....", "rr...", "rrg..", "rrrr.", "rrrrr"};
// Two solutions: the diagonal and the anti-diagonal give the same clues.
const std::vector<std::string> kAmbiguous = {"r....", ".r...", ".....", ".....", "....."};

class ContentBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run in parallel out of each other's folders.
    root_ = fs::temp_directory_path() /
            ("nonogram_content_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A crashed run with the same process id may have left files behind.
    fs::remove_all(root_);
    art_ = root_ / "art";
    // The output folder is not created here, so tests can take its absence as proof that nothing
    // was written.
    out_ = root_ / "levels";
    WriteFile(art_ / "5x5" / "heart.txt", ArtText("heart", kHeart, "Heart, red"));
    WriteFile(art_ / "5x5" / "block.txt", ArtText("block", kBlock));
    WriteFile(art_ / "5x5" / "steps.txt", ArtText("steps", kSteps));
    // A stray file beside the set folders must not disturb a build or add a row to the names.
    WriteFile(art_ / "README.md", "not a picture\n");
  }
  void TearDown() override { fs::remove_all(root_); }

  int Build() {
    out_text_.str("");
    err_text_.str("");
    return RunBuild(art_, out_, out_text_, err_text_);
  }

  fs::path root_, art_, out_;
  std::ostringstream out_text_, err_text_;
};

TEST_F(ContentBuild, WritesImagesThatMatchTheArt) {
  ASSERT_EQ(Build(), 0) << err_text_.str();
  const std::vector<std::string>& grid = kHeart;
  const auto mask = LoadImage(out_ / "5x5" / "heart_mask.png");
  const auto color = LoadImage(out_ / "5x5" / "heart_color.png");
  // Both loads are checked before the results are dereferenced; ASSERT ends the test if either
  // failed.
  ASSERT_TRUE(mask && color);
  ASSERT_EQ(mask->width, 5);
  ASSERT_EQ(mask->height, 5);
  ASSERT_EQ(color->width, 5);
  ASSERT_EQ(color->height, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const char c = grid[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // Both filled colours give the same black in the mask. Row 0 is the top row here, matching
      // the order of the grid strings.
      const Rgba want_mask = c == '.' ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
      const Rgba want_color = c == '.' ? Rgba{0x87, 0xCE, 0xEB, 255}
                              : c == 'r' ? Rgba{0xE6, 0x39, 0x46, 255}
                                         : Rgba{0x2A, 0x9D, 0x8F, 255};
      EXPECT_EQ(mask->At(x, y), want_mask) << "mask at " << x << "," << y;
      EXPECT_EQ(color->At(x, y), want_color) << "colour at " << x << "," << y;
    }
  }
}

TEST_F(ContentBuild, SetJsonListsLevelsInScoreOrder) {
  ASSERT_EQ(Build(), 0) << err_text_.str();
  const nlohmann::json set = nlohmann::json::parse(ReadFile(out_ / "5x5.json"));
  EXPECT_EQ(set.at("size"), 5);
  const auto& levels = set.at("levels");
  ASSERT_EQ(levels.size(), 3u);

  struct Seen { double score; std::string id; };
  std::vector<Seen> seen;
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string name = levels[i].at("name");
    // A name is the position from 1, a dot and the id, as in "1.block"; the text after the first
    // dot is the id.
    const std::string id = name.substr(name.find('.') + 1);
    EXPECT_EQ(name, std::to_string(i + 1) + "." + id);
    EXPECT_EQ(levels[i].at("mask"), "5x5/" + id + "_mask.png");
    EXPECT_EQ(levels[i].at("color"), "5x5/" + id + "_color.png");
    // Image paths in the JSON are relative to the levels folder, not to the set's own folder.
    EXPECT_TRUE(fs::exists(out_ / levels[i].at("mask").get<std::string>()));
    const double effort = levels[i].at("effort");
    const std::vector<std::string>& grid = id == "heart" ? kHeart : id == "block" ? kBlock : kSteps;
    std::vector<bool> cells;
    for (const std::string& row : grid) {
      for (char c : row) cells.push_back(c != '.');
    }
    // The verdict is worked out again from the drawn cells, so a change to the scoring formula
    // needs no new numbers here.
    const Verdict verdict = VerifyMask(cells, 5);
    EXPECT_DOUBLE_EQ(effort, verdict.effort) << id;
    EXPECT_DOUBLE_EQ(levels[i].at("score").get<double>(), verdict.difficulty.score) << id;
    seen.push_back({verdict.difficulty.score, id});
  }
  for (size_t i = 1; i < seen.size(); ++i) {
    // Equal scores fall back to the id, which keeps the order independent of how the folder is
    // listed.
    const bool ordered = seen[i - 1].score < seen[i].score ||
                         (seen[i - 1].score == seen[i].score && seen[i - 1].id < seen[i].id);
    EXPECT_TRUE(ordered) << seen[i - 1].id << " before " << seen[i].id;
  }
}

TEST_F(ContentBuild, RebuildGivesSameBytesAndDropsRemovedPictures) {
  ASSERT_EQ(Build(), 0) << err_text_.str();
  const std::string mask = ReadFile(out_ / "5x5" / "heart_mask.png");
  const std::string color = ReadFile(out_ / "5x5" / "heart_color.png");
  const std::string json = ReadFile(out_ / "5x5.json");

  // Removing one picture must delete its two images and its JSON entry while the heart's images
  // keep their exact bytes.
  fs::remove(art_ / "5x5" / "steps.txt");
  ASSERT_EQ(Build(), 0) << err_text_.str();
  EXPECT_EQ(ReadFile(out_ / "5x5" / "heart_mask.png"), mask);
  EXPECT_EQ(ReadFile(out_ / "5x5" / "heart_color.png"), color);
  EXPECT_FALSE(fs::exists(out_ / "5x5" / "steps_mask.png"));
  EXPECT_FALSE(fs::exists(out_ / "5x5" / "steps_color.png"));
  EXPECT_EQ(ReadFile(out_ / "5x5.json").find("steps"), std::string::npos);
  // A changed JSON shows that the second build really rewrote the set.
  EXPECT_NE(ReadFile(out_ / "5x5.json"), json);

  // Only the finished files are left behind, no temporaries.
  for (const auto& entry : fs::directory_iterator(out_ / "5x5")) {
    EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
  }
}

TEST_F(ContentBuild, AmbiguousPictureStopsTheBuild) {
  // A good build comes first, so there is an earlier set that the refused build could damage.
  ASSERT_EQ(Build(), 0) << err_text_.str();
  const std::string json = ReadFile(out_ / "5x5.json");
  // Rows 0 and 1 and columns 0 and 1 each have the clue 1, so either diagonal of that corner fits
  // and its four cells stay undecided.
  WriteFile(art_ / "5x5" / "twins.txt", ArtText("twins", kAmbiguous));

  EXPECT_EQ(Build(), 1);
  const std::string err = err_text_.str();
  EXPECT_NE(err.find((art_ / "5x5" / "twins.txt").string()), std::string::npos) << err;
  EXPECT_NE(err.find("ambiguous: has more than one solution; line logic leaves 4 cells undecided"),
            std::string::npos) << err;
  // Nothing was written: the previous set stays as it was and the new picture has no images.
  EXPECT_EQ(ReadFile(out_ / "5x5.json"), json);
  EXPECT_FALSE(fs::exists(out_ / "5x5" / "twins_mask.png"));
}

TEST_F(ContentBuild, IdsAreUniqueAcrossSets) {
  // A full 10 x 10 block is solvable from its clues, which leaves the repeated id as the only
  // reason to refuse.
  std::vector<std::string> big(10, "rrrrrrrrrr");
  WriteFile(art_ / "10x10" / "heart.txt", ArtText("heart", big));
  EXPECT_EQ(Build(), 1);
  const std::string err = err_text_.str();
  // The error is reported against the 10x10 file and names the 5x5 file as the other user of the
  // id.
  EXPECT_NE(err.find((art_ / "10x10" / "heart.txt").string() + ": duplicate id 'heart' (also used by " +
                     (art_ / "5x5" / "heart.txt").string() + ")"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(out_));
}

TEST_F(ContentBuild, ParseErrorsAndFileNameMismatchStopTheBuild) {
  // Two different mistakes in two files must both appear after one run, so the build has to
  // collect errors before it stops.
  WriteFile(art_ / "5x5" / "kite.txt", ArtText("kyte", kSteps));
  WriteFile(art_ / "5x5" / "wide.txt", ArtText("wide", {"rrrrrr", "r....", "r....", "r....", "r...."}));
  EXPECT_EQ(Build(), 1);
  const std::string err = err_text_.str();
  EXPECT_NE(err.find("kite.txt: id 'kyte' differs from the file name 'kite.txt'"), std::string::npos) << err;
  EXPECT_NE(err.find("wide.txt:21: the row has 6 cells, expected 5"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(out_));
}

TEST_F(ContentBuild, CheckFailsOnAnyUnfitPicture) {
  WriteFile(art_ / "5x5" / "twins.txt", ArtText("twins", kAmbiguous));
  std::ostringstream out, err;
  // The false argument selects the text report. The fit picture is still reported, but one unfit
  // picture is enough to return 1, and verdicts go to the normal output, not the error stream.
  EXPECT_EQ(RunCheck({art_ / "5x5" / "heart.txt", art_ / "5x5" / "twins.txt"}, false, out, err), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find("heart.txt: line-solvable, score "), std::string::npos) << text;
  EXPECT_NE(text.find("twins.txt: ambiguous: has more than one solution"), std::string::npos) << text;

  std::ostringstream out2, err2;
  EXPECT_EQ(RunCheck({art_ / "5x5" / "heart.txt"}, false, out2, err2), 0);
}

TEST_F(ContentBuild, NamesCommandWritesOneRowPerPicture) {
  std::ostringstream out, err;
  ASSERT_EQ(RunNames(art_, root_ / "names.csv", out, err), 0) << err.str();
  std::istringstream csv(ReadFile(root_ / "names.csv"));
  std::vector<std::string> lines;
  // Splitting at line feeds works because no name in this folder contains one.
  for (std::string line; std::getline(csv, line);) lines.push_back(line);
  // A header and three pictures.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "key,en,fr,de,zh,vi,hi,ru,th,it,pt-PT,pt-BR,ja,pl,es");
  // rfind with position 0 matches only at the start, so this is a prefix test. Rows come in id
  // order: block, heart, steps.
  EXPECT_EQ(lines[1].rfind("pic_block,block en,block fr,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("pic_heart,\"Heart, red\",heart fr,", 0), 0u) << lines[2];
  // The expected ending is nine characters long and shows that the last column holds the last
  // language.
  EXPECT_EQ(lines[3].substr(lines[3].size() - 9), ",steps es");
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  struct Case { const char* in; const char* out; };
  // Commas, quotes, line feeds and a leading space force quoting, and inner quotes are doubled.
  // Accented letters and an empty text pass unchanged.
  for (const Case& c : {Case{"Cat", "Cat"}, Case{"Chat, noir", "\"Chat, noir\""},
                        Case{"say \"hi\"", "\"say \"\"hi\"\"\""}, Case{"two\nlines", "\"two\nlines\""},
                        Case{" padded", "\" padded\""}, Case{"Kätzchen", "Kätzchen"}, Case{"", ""}}) {
    EXPECT_EQ(CsvField(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace nonogram::content
