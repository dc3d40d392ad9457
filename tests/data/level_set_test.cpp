// Level sets from the shipped content and from damaged content folders.
#include "data/level_set.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "data/game_data.h"
#include "engine/gfx/pixel_buffer.h"
#include "engine/storage/storage_fixture.h"

namespace nonogram {
namespace {

using LevelSetTest = engine::testing_support::TempDirTest;

std::string AssetsDir() {
  const char* dir = std::getenv("NONOGRAM_ASSETS");
  return dir ? dir : "assets";
}

TEST_F(LevelSetTest, ShippedSetsLoadCompleteAndEveryPictureDecodesAtItsSize) {
  const GameContent content = GameContent::LoadLevelSets(AssetsDir());
  const struct {
    const LevelSet* set;
    const char* file;
    int size;
  } sets[] = {{&content.set10, "10x10.json", 10}, {&content.set15, "15x15.json", 15}, {&content.set5, "5x5.json", 5}};
  for (const auto& s : sets) {
    SCOPED_TRACE(s.file);
    std::ifstream in(AssetsDir() + "/levels/" + s.file);
    const auto listed = nlohmann::json::parse(in)["levels"].size();
    ASSERT_GT(listed, 0u);
    EXPECT_EQ(s.set->Count(), static_cast<int>(listed));
    EXPECT_EQ(s.set->cell_size(), s.size);
    std::set<std::string> ids;
    for (int i = 0; i < s.set->Count(); ++i) {
      const PictureSource* source = s.set->Source(i);
      ASSERT_NE(source, nullptr) << s.set->Name(i);
      ASSERT_TRUE(source->col);
      EXPECT_EQ(source->alpha->width, s.size);
      EXPECT_EQ(source->alpha->height, s.size);
      EXPECT_TRUE(ids.insert(s.set->Id(i)).second) << "id used twice: " << s.set->Id(i);
      // The same record comes back: a picture is decoded once.
      EXPECT_EQ(s.set->Source(i), source);
    }
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

class DamagedContentTest : public LevelSetTest {
 protected:
  void SetUp() override {
    LevelSetTest::SetUp();
    std::filesystem::create_directories(dir / "levels/5x5");
  }
  void Png(const std::string& rel, int size) {
    auto pixels = engine::PixelBuffer::Filled(size, size, engine::Color::Black());
    ASSERT_TRUE(engine::SavePng(Path("levels/" + rel), pixels, nullptr));
  }
  // How many logged lines mention `text`.
  int Logged(const std::string& text) const {
    return static_cast<int>(std::count_if(errors.begin(), errors.end(),
                                          [&](const std::string& e) { return e.find(text) != std::string::npos; }));
  }
};

TEST_F(DamagedContentTest, BrokenOrMissingSetFilesGiveEmptySetsWithALogLine) {
  WriteFile(Path("levels/10x10.json"), R"({"size": 10, "levels": [{"name": "1.cat", "mask": )");
  WriteFile(Path("levels/5x5.json"), R"({"size": 5, "levels": {"name": "not an array"}})");
  const GameContent content = GameContent::LoadLevelSets(dir.string());
  EXPECT_EQ(content.set10.Count(), 0);
  EXPECT_EQ(content.set15.Count(), 0);
  EXPECT_EQ(content.set5.Count(), 0);
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(Logged("10x10.json"), 1);
  EXPECT_EQ(Logged("15x15.json"), 1);
  EXPECT_EQ(Logged("5x5.json"), 1);
}

TEST_F(DamagedContentTest, LevelsThatCannotLoadAreReportedByFileAndLeftOut) {
  Png("5x5/good_mask.png", 5);
  Png("5x5/good_color.png", 5);
  Png("5x5/nocolor_mask.png", 5);
  Png("5x5/wide_mask.png", 5);
  Png("5x5/wide_color.png", 6);
  Png("5x5/big_mask.png", 10);
  WriteFile(Path("levels/5x5/garbage_mask.png"), "this is not a PNG");
  WriteFile(Path("levels/5x5.json"), R"({"size": 5, "levels": [
      {"name": "1.good", "mask": "5x5/good_mask.png", "color": "5x5/good_color.png", "effort": 1.5},
      {"name": "2.lost", "mask": "5x5/lost_mask.png", "color": "5x5/good_color.png"},
      {"name": "3.garbage", "mask": "5x5/garbage_mask.png"},
      {"name": "4.nomask"},
      {"name": "5.wide", "mask": "5x5/wide_mask.png", "color": "5x5/wide_color.png"},
      {"name": "6.big", "mask": "5x5/big_mask.png"},
      {"mask": "5x5/nocolor_mask.png"}
  ]})");
  const LevelSet set = LevelSet::LoadFile(Path("levels/5x5.json"));
  // The missing file and the record without a mask are left out at once.
  ASSERT_EQ(set.Count(), 5);
  EXPECT_EQ(Logged("lost_mask.png"), 1);
  EXPECT_EQ(Logged("level 4"), 1);
  EXPECT_EQ(set.Name(0), "1.good");
  EXPECT_EQ(set.Entry(0).effort, 1.5f);
  EXPECT_EQ(set.Name(4), "nocolor_mask");  // a nameless level is named after its image

  errors.clear();
  EXPECT_NE(set.Source(0), nullptr);
  EXPECT_EQ(set.Source(1), nullptr);  // 3.garbage
  EXPECT_EQ(set.Source(2), nullptr);  // 5.wide: mask and colour differ
  EXPECT_EQ(set.Source(3), nullptr);  // 6.big: not the set's size
  const PictureSource* plain = set.Source(4);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->col);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(Logged("garbage_mask.png"), 1);
  EXPECT_EQ(Logged("5.wide"), 1);
  EXPECT_EQ(Logged("6.big"), 1);
  // A failed level is reported once, not on every request.
  EXPECT_EQ(set.Source(1), nullptr);
  EXPECT_EQ(errors.size(), 3u);
}

// Without "size" nothing ties a mask to a board: a huge one is refused by
// its header before decoding, one just too large for a board after it.
TEST_F(DamagedContentTest, MasksTooLargeForABoardAreRefusedQuickly) {
  Png("5x5/board_mask.png", kMaxBoardSide);
  Png("5x5/wide_mask.png", kMaxBoardSide + 1);
  // A real PNG whose header then claims 10000 x 10000 pixels.
  Png("5x5/huge_mask.png", 2);
  std::string huge = ReadFile(Path("levels/5x5/huge_mask.png"));
  for (size_t at : {16u, 20u}) huge.replace(at, 4, std::string("\0\0\x27\x10", 4));
  WriteFile(Path("levels/5x5/huge_mask.png"), huge);
  WriteFile(Path("levels/5x5.json"), R"({"levels": [
      {"name": "1.board", "mask": "5x5/board_mask.png"},
      {"name": "2.wide", "mask": "5x5/wide_mask.png"},
      {"name": "3.huge", "mask": "5x5/huge_mask.png"}
  ]})");
  const LevelSet set = LevelSet::LoadFile(Path("levels/5x5.json"));
  ASSERT_EQ(set.Count(), 3);
  EXPECT_NE(set.Source(0), nullptr);
  EXPECT_EQ(set.Source(1), nullptr);
  EXPECT_EQ(set.Source(2), nullptr);
  EXPECT_EQ(Logged("cells a side"), 1);
  EXPECT_EQ(Logged("10000x10000"), 1);
}

}  // namespace
}  // namespace nonogram
