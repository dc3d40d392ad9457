// The checker on crafted pictures: a line-solvable one, a unique one that needs guessing (its
// undecided cells drawn), an ambiguous one (its second solution found and drawn); the difficulty
// measure; the ship order of a set with released pictures, in text and JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/commands.h"
#include "content/difficulty.h"
#include "content/level_set.h"
#include "content/verify.h"

namespace fs = std::filesystem;

namespace nonogram::content {
namespace {

std::vector<bool> Mask(const std::vector<std::string>& rows) {
  std::vector<bool> mask;
  for (const std::string& row : rows) {
    for (char c : row) mask.push_back(c == '#');
  }
  return mask;
}

const std::vector<std::string> kHeart = {".#.#.", "#####", "#####", ".###.", "..#.."};
// One solution, but no line alone decides the twelve cells marked '?' by the checker.
const std::vector<std::string> kNeedsGuess = {"..#.#", ".##..", "#..#.", "..##.", ".##.."};
// The diagonal and the anti-diagonal share their clues.
const std::vector<std::string> kTwins = {"#....", ".#...", ".....", ".....", "....."};

struct VerdictCase {
  const char* name;
  std::vector<std::string> rows;
  VerdictKind kind;
  int undecided;
};

TEST(Checker, TellsTheThreeKindsOfPictureApart) {
  for (const VerdictCase& c : {VerdictCase{"heart", kHeart, VerdictKind::LineSolvable, 0},
                               VerdictCase{"guess", kNeedsGuess, VerdictKind::NeedsGuessing, 12},
                               VerdictCase{"twins", kTwins, VerdictKind::Ambiguous, 4}}) {
    SCOPED_TRACE(c.name);
    const Verdict v = VerifyMask(Mask(c.rows), 5);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.undecided, c.undecided);
    EXPECT_EQ(v.Ok(), c.kind == VerdictKind::LineSolvable);
    // Only an ambiguous picture has a second solution, and it really is another one.
    EXPECT_EQ(v.second_solution.empty(), c.kind != VerdictKind::Ambiguous);
    if (!v.second_solution.empty()) {
      EXPECT_NE(v.second_solution, Mask(c.rows));
    }
  }
}

TEST(Checker, DrawsTheSecondSolutionWithTheDifferingCellsMarked) {
  const Verdict v = VerifyMask(Mask(kTwins), 5);
  ASSERT_EQ(v.kind, VerdictKind::Ambiguous);
  const std::string drawing = DrawSecondSolution(Mask(kTwins), 5, v);
  EXPECT_NE(drawing.find("  #....     -+...\n  .#...     +-...\n  .....     .....\n"), std::string::npos)
      << drawing;
}

TEST(Checker, MeasuresTheWorkBehindTheScore) {
  // A full block: every line is decided from its clue alone in one pass.
  const LineLogic block = MeasureLineLogic(solver::CluesFromGrid(std::vector<bool>(25, true), 5, 5), 5, 5);
  EXPECT_EQ(block.difficulty.passes, 1);
  EXPECT_EQ(block.difficulty.chain, 1);
  EXPECT_DOUBLE_EQ(block.difficulty.overlap_share, 1.0);
  EXPECT_DOUBLE_EQ(block.difficulty.score, 1.0);

  // The heart needs steps built on earlier ones: a longer chain, a smaller overlap share, a
  // higher score; its fixpoint is the line solver's.
  const solver::Clues clues = solver::CluesFromGrid(Mask(kHeart), 5, 5);
  const LineLogic heart = MeasureLineLogic(clues, 5, 5);
  EXPECT_GT(heart.difficulty.chain, 1);
  EXPECT_LT(heart.difficulty.overlap_share, 1.0);
  EXPECT_GT(heart.difficulty.score, block.difficulty.score);
  EXPECT_EQ(heart.cells, solver::SolveByLines(clues, 5, 5).cells);

  // Where line logic stops, the measure stops at the same cells.
  const solver::Clues guess = solver::CluesFromGrid(Mask(kNeedsGuess), 5, 5);
  EXPECT_EQ(MeasureLineLogic(guess, 5, 5).cells, solver::SolveByLines(guess, 5, 5).cells);
}

TEST(ShipOrder, ReleasedPicturesKeepTheirPlacesAndTheRestRiseByScore) {
  const std::vector<OrderItem> items = {{"owl", 5}, {"cat", 2}, {"dog", 7}, {"bee", 3}, {"ant", 3}, {"fox", 1}};
  const std::vector<OrderItem> order = ShipOrder(items, {"dog", "owl"});
  std::vector<std::string> ids;
  for (const OrderItem& item : order) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"dog", "owl", "fox", "cat", "ant", "bee"}));

  const std::vector<OutOfPlace> misplaced = FindOutOfPlace(order);
  ASSERT_EQ(misplaced.size(), 2u);
  EXPECT_EQ(misplaced[0].id, "owl");  // 5 after dog's 7
  EXPECT_EQ(misplaced[1].id, "fox");  // the first new picture after the released ones
  EXPECT_EQ(misplaced[1].after, "owl");
}

std::string ArtText(const std::string& id, const std::vector<std::string>& rows) {
  std::string text = "id: " + id + "\n";
  for (std::string_view lang : kLanguages) text += "name." + std::string(lang) + ": " + id + "\n";
  text += "palette:\n  . FFFFFF empty\n  x 222222 filled\ngrid:\n";  // '#' starts a comment
  for (std::string row : rows) {
    std::replace(row.begin(), row.end(), '#', 'x');
    text += "  " + row + "\n";
  }
  return text;
}

class CheckSet : public ::testing::Test {
 protected:
  void SetUp() override {
    set_ = fs::temp_directory_path() / ("nonogram_check_" + std::to_string(::getpid())) / "5x5";
    fs::create_directories(set_);
    Write("heart.txt", ArtText("heart", kHeart));
    Write("block.txt", ArtText("block", std::vector<std::string>(5, "#####")));
    Write("bar.txt", ArtText("bar", {".....", ".....", "#####", ".....", "....."}));
  }
  void TearDown() override { fs::remove_all(set_.parent_path()); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(set_ / name) << text; }

  fs::path set_;
};

TEST_F(CheckSet, ReportsTheShipOrderAndFailsOnAnUnfitPicture) {
  Write("released.txt", "# shipped\nheart\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunCheck({set_}, true, out, err), 0) << err.str();
  const nlohmann::json doc = nlohmann::json::parse(out.str());
  EXPECT_TRUE(doc.at("ok").get<bool>());
  const auto& order = doc.at("sets").at(0).at("order");
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].at("id"), "heart");
  EXPECT_TRUE(order[0].at("released").get<bool>());
  EXPECT_LE(order[1].at("score").get<double>(), order[2].at("score").get<double>());
  const auto& misplaced = doc.at("sets").at(0).at("out_of_place");
  ASSERT_EQ(misplaced.size(), 1u);
  EXPECT_EQ(misplaced[0].at("after"), "heart");

  Write("twins.txt", ArtText("twins", kTwins));
  Write("guess.txt", ArtText("guess", kNeedsGuess));
  std::ostringstream text, text_err;
  EXPECT_EQ(RunCheck({set_}, false, text, text_err), 1);
  EXPECT_NE(text.str().find("twins.txt: ambiguous"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("guess.txt: needs guessing: unique, but line logic alone leaves 12 cells undecided\n"
                            "  '?' marks the cells line logic leaves undecided:\n  ?.x.?\n  .?x?.\n"),
            std::string::npos)
      << text.str();

  std::ostringstream json, json_err;
  EXPECT_EQ(RunCheck({set_ / "twins.txt"}, true, json, json_err), 1);
  const nlohmann::json twins = nlohmann::json::parse(json.str()).at("pictures").at(0);
  EXPECT_EQ(twins.at("verdict"), "ambiguous");
  EXPECT_EQ(twins.at("differing").size(), 4u);
}

TEST_F(CheckSet, AReleasedPictureWithoutArtIsAnError) {
  Write("released.txt", "heart\ngone\nheart\n");
  const ArtLibrary library = LoadArtSet(set_);
  ASSERT_EQ(library.errors.size(), 2u);
  EXPECT_NE(library.errors[0].ToString().find("released.txt:3: 'heart' is listed twice"), std::string::npos);
  EXPECT_NE(library.errors[1].message.find("'gone' has no art file"), std::string::npos);
}

}  // namespace
}  // namespace nonogram::content
