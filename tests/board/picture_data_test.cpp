// Pictures from images: orientation, the filled thresholds, colours, the id
// rule and the clue exports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "case_names.h"
#include "board/picture_data.h"

namespace nonogram {
namespace {

using engine::Color;
using engine::ImageData;

// Builds tiny images in memory, wraps them in a PictureSource or passes them in directly, and
// checks the cells, colours, clues, id and text that PictureData derives. Mask turns rows drawn
// top first into pixels stored bottom row first, so the tests that use it also exercise the flip
// back to top-first cells. The ink and paper colours lie well to either side of both fill
// thresholds, and tests aimed at a threshold write their pixels by hand. Sources are locals
// declared before the PictureData that receives their address, so they outlive it.
const Color kInk{0, 0, 0, 1};
const Color kPaper{1, 1, 1, 1};

// An image from rows written top row first ('#' dark, anything else light),
// stored bottom row first as images are.
std::shared_ptr<ImageData> Mask(const std::vector<std::string>& topFirst, std::string name = "mask") {
  // The width comes from the first row, so the list must not be empty and later rows must be at
  // least that long.
  auto img = std::make_shared<ImageData>(
      ImageData::Blank(static_cast<int>(topFirst[0].size()), static_cast<int>(topFirst.size()), std::move(name)));
  // Text row y goes to pixel row height - 1 - y: in a drawing of three rows, text row 0 lands in
  // pixel row 2.
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x)
      img->SetPixel(x, img->height - 1 - y, topFirst[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#' ? kInk : kPaper);
  return img;
}

TEST(PictureData, EmptyWithoutSourceOrMask) {
  // The cast selects the source constructor; a bare nullptr would also convert to the shared image
  // pointer that another constructor takes.
  PictureData none(static_cast<const PictureSource*>(nullptr));
  EXPECT_EQ(none.size(), engine::Vec2i(0, 0));
  EXPECT_TRUE(none.cells().empty());
  // A colour image alone is not enough: without a mask the name and image stay empty too, although
  // the source has both.
  PictureSource noMask{"1.cat", Mask({"#"}), nullptr};
  PictureData fromNoMask(&noMask);
  EXPECT_EQ(fromNoMask.size(), engine::Vec2i(0, 0));
  EXPECT_TRUE(fromNoMask.colors().empty());
  EXPECT_EQ(fromNoMask.Name(), "");
  EXPECT_EQ(fromNoMask.texFrom(), nullptr);
}

TEST(PictureData, LastPixelRowBecomesTopRow) {
  // Pixel row 0 (the bottom of the image) is dark only at x = 0.
  auto mask = std::make_shared<ImageData>(ImageData::Blank(3, 2));
  // Every pixel is set first, so the result does not depend on what Blank starts with.
  for (auto& p : mask->pixels) p = kPaper;
  mask->SetPixel(0, 0, kInk);
  mask->SetPixel(2, 1, kInk);
  PictureSource src{"7.flip", nullptr, mask};
  PictureData pic(&src);
  ASSERT_EQ(pic.size(), engine::Vec2i(3, 2));
  // Pixel row 1 fills indices 0 to 2 with its ink at x = 2, then pixel row 0 puts its ink at index
  // 3. GetCell takes the column, then the row from the top.
  EXPECT_EQ(pic.cells(), (std::vector<bool>{false, false, true, true, false, false}));
  EXPECT_TRUE(pic.GetCell(2, 0));
  EXPECT_TRUE(pic.GetCell(0, 1));
}

TEST(PictureData, RedThresholdIsStrictlyBelowHalf) {
  auto mask = std::make_shared<ImageData>(ImageData::Blank(3, 1));
  // Exactly 0.5 stays empty; 0.49 is filled although green and blue are full, which a brightness
  // test would get wrong.
  mask->pixels = {{0.5f, 0, 0, 1}, {0.49f, 1, 1, 1}, {0.51f, 0, 0, 1}};
  PictureSource src{"t", nullptr, mask};
  PictureData pic(&src);
  // Only red counts: green and blue do not darken a mask pixel.
  EXPECT_EQ(pic.cells(), (std::vector<bool>{false, true, false}));
}

TEST(PictureData, ColoursComeFromTheColourImageFlipped) {
  auto mask = Mask({"#.", ".#"});
  auto col = std::make_shared<ImageData>(ImageData::Blank(2, 2, "col"));
  // Four different colours, two of them translucent, expose swapped rows or columns and a lost
  // alpha.
  const Color a{1, 0, 0, 1}, b{0, 1, 0, 0.5f}, c{0, 0, 1, 1}, d{0.2f, 0.3f, 0.4f, 0.25f};
  col->SetPixel(0, 1, a);  // top left
  col->SetPixel(1, 1, b);  // top right
  col->SetPixel(0, 0, c);  // bottom left
  col->SetPixel(1, 0, d);  // bottom right
  PictureSource src{"3.bird", col, mask};
  PictureData pic(&src);
  EXPECT_EQ(pic.colors(), (std::vector<Color>{a, b, c, d}));
  EXPECT_EQ(pic.texFrom(), col);
  EXPECT_EQ(pic.Name(), "3.bird");
  EXPECT_EQ(pic.cells(), (std::vector<bool>{true, false, false, true}));
}

TEST(PictureData, MaskOnlySourceUsesTheMaskForColoursAndImage) {
  auto mask = Mask({"#.", ".."});
  PictureSource src{"m", nullptr, mask};
  PictureData pic(&src);
  // The mask's pixels are flipped like a colour image's, so the ink from pixel row 1 comes first.
  EXPECT_EQ(pic.colors(), (std::vector<Color>{kInk, kPaper, kPaper, kPaper}));
  EXPECT_EQ(pic.texFrom(), mask);
}

TEST(PictureData, SingleImageUsesTheToolThreshold) {
  // Filled when red + 2 × blue < 0.9; green takes no part.
  auto img = std::make_shared<ImageData>(ImageData::Blank(4, 1, "sheet"));
  // The sums are 0.88, 0.9, 0.3 and 0.89: only the second reaches the limit and stays empty. The
  // last would be empty under the mask rule, so the two rules must stay separate.
  img->pixels = {{0.5f, 1, 0.19f, 1}, {0.5f, 0, 0.2f, 1}, {0.3f, 0, 0, 1}, {0.89f, 1, 0, 1}};
  PictureData pic(img);
  EXPECT_EQ(pic.cells(), (std::vector<bool>{true, false, true, true}));
  EXPECT_EQ(pic.Name(), "sheet");
  EXPECT_EQ(pic.texFrom(), img);
  EXPECT_EQ(pic.colors()[1], (Color{0.5f, 0, 0.2f, 1}));
}

TEST(PictureData, RowAndColumnClues) {
  auto mask = Mask({"#.##",
                    "....",
                    "####"});
  PictureSource src{"c", nullptr, mask};
  PictureData pic(&src);
  // True asks for a row and false for a column. A line without filled cells gives an empty list,
  // not a zero.
  EXPECT_EQ(pic.GetRowMap(0, true), (std::vector<int>{1, 2}));
  EXPECT_EQ(pic.GetRowMap(1, true), std::vector<int>{});
  EXPECT_EQ(pic.GetRowMap(2, true), (std::vector<int>{4}));
  EXPECT_EQ(pic.GetRowMap(0, false), (std::vector<int>{1, 1}));
  EXPECT_EQ(pic.GetRowMap(1, false), (std::vector<int>{1}));
}

// CaseName reads the name field for the test name, so "12.cat" runs as 12_cat and the empty name
// as Empty; two names that reduce to the same text would clash.
struct IdCase {
  const char* name;
  const char* id;
};

class IdRuleTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(IdRuleTest, FromName) {
  EXPECT_EQ(PictureData::GetIdFromName(GetParam().name), GetParam().id) << "name \"" << GetParam().name << "\"";
  PictureSource src{GetParam().name, nullptr, nullptr};
  EXPECT_EQ(src.Id(), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Table, IdRuleTest,
                         ::testing::Values(IdCase{"12.cat", "cat"},           // number, dot, word
                                           IdCase{"  house  ", "house"},      // no dot, padded
                                           IdCase{"3.big.tree", "big.tree"},  // the second dot stays
                                           IdCase{"4. fish \t", "fish"},      // trimmed after the dot
                                           IdCase{"tail.", ""},               // nothing after the dot
                                           IdCase{"", ""}),
    test_names::CaseName());

TEST(PictureData, IdIsComputedOnceAndKept) {
  PictureSource src{"5.owl", nullptr, Mask({"#"})};
  PictureData pic(&src);
  const std::string& first = pic.Id();
  EXPECT_EQ(first, "owl");
  // Equal addresses show that the second call returns the same stored string.
  EXPECT_EQ(&pic.Id(), &first);
}

TEST(PictureSource, NamelessRecordTakesTheColourImageNameBeforeSaving) {
  PictureSource src{"", Mask({"#"}, "21.sun"), Mask({"#"})};
  src.OnBeforeSerialize();
  EXPECT_EQ(src.Name, "21.sun");
  PictureSource named{"kept", Mask({"#"}, "other"), nullptr};
  named.OnBeforeSerialize();
  EXPECT_EQ(named.Name, "kept");
  // The mask's name is no fallback: without a colour image the record stays nameless.
  PictureSource bare{"", nullptr, Mask({"#"}, "mask")};
  bare.OnBeforeSerialize();
  EXPECT_EQ(bare.Name, "");
}

TEST(PictureData, SerializeFormats) {
  // Top row filled, bottom row empty.
  PictureSource src{"s", nullptr, Mask({"##", ".."})};
  PictureData pic(&src);
  // After the 2, one blank line is the empty row's clue and the next separates rows from columns.
  EXPECT_EQ(pic.SerializeData(), "width 2\nheight 2\nrows\n2\n\n\ncolumns\n1\n1\n");
  EXPECT_EQ(pic.SerializeData(1), pic.SerializeData());
  // In the JSON form "ver" holds the row clues and "hor" the column clues.
  EXPECT_EQ(pic.SerializeData(2), R"({"ver":[[2],[]],"hor":[[1],[1]]})");
  EXPECT_EQ(pic.SerializeData(3), "");
  EXPECT_EQ(pic.SerializeData(0), "");

  PictureSource wide{"w", nullptr, Mask({"#.##", "...#"})};
  PictureData w(&wide);
  // Runs in one line are joined by commas; the empty column 1 leaves a blank line between its
  // neighbours.
  EXPECT_EQ(w.SerializeData(1), "width 4\nheight 2\nrows\n1,2\n1\n\ncolumns\n1\n\n1\n2\n");
  EXPECT_EQ(w.SerializeData(2), R"({"ver":[[1,2],[1]],"hor":[[1],[],[1],[2]]})");
}

}  // namespace
}  // namespace nonogram
