// Board generation and set-up: counts, names, anchors, dividers, reuse of
// objects across sizes, states maps and the coordinate maps.
#include <gtest/gtest.h>

#include <string>

#include "board_fixture.h"

namespace nonogram {
namespace {

using engine::Vec2;
using engine::Vec2i;
using testing::BoardTest;
using testing::SquarePicture;

PictureData Empty(int n) {
  return SquarePicture(n, [](int, int) { return false; });
}

void ExpectAnchors(const engine::SceneObject& o, Vec2 min, Vec2 max) {
  EXPECT_FLOAT_EQ(o.rect().anchor_min().x, min.x) << o.name();
  EXPECT_FLOAT_EQ(o.rect().anchor_min().y, min.y) << o.name();
  EXPECT_FLOAT_EQ(o.rect().anchor_max().x, max.x) << o.name();
  EXPECT_FLOAT_EQ(o.rect().anchor_max().y, max.y) << o.name();
}

TEST_F(BoardTest, GeneratesCellsAndLinesWithNamesAndAnchors) {
  grid->SetupForData(SquarePicture(10, [](int x, int y) { return x == y; }));
  ASSERT_EQ(grid->Cells().size(), 100u);
  ASSERT_EQ(grid->Columns().size(), 20u);
  EXPECT_TRUE(grid->isActualSize());
  EXPECT_EQ(grid->genSize(), Vec2i(10, 10));

  const CrossCell* c = grid->GetCell(3, 7);
  EXPECT_EQ(c->object().name(), "Cell 3x7");
  EXPECT_EQ(c->coord, Vec2i(3, 7));
  EXPECT_EQ(c->object().parent(), grid->cellTemplate->parent());
  EXPECT_TRUE(c->object().active_self());
  ExpectAnchors(c->object(), {0.3f, 0.2f}, {0.4f, 0.3f});
  EXPECT_TRUE(grid->GetCell(7, 7)->isSolid);
  EXPECT_FALSE(grid->GetCell(7, 6)->isSolid);
  EXPECT_FALSE(grid->cellTemplate->active_self());

  const CrossColumn* col = grid->GetCol(4);
  EXPECT_EQ(col->object().name(), "Col 4");
  EXPECT_EQ(col->dir, Direction::Column);
  EXPECT_EQ(col->object().parent(), grid->columnTemplate->parent());
  ExpectAnchors(col->object(), {0.4f, 0}, {0.5f, 1});
  EXPECT_EQ(col->object().rect().size_delta(), Vec2(-6, 0));
  const CrossColumn* row = grid->GetRow(2);
  EXPECT_EQ(row->object().name(), "Row 2");
  EXPECT_EQ(row->dir, Direction::Row);
  EXPECT_EQ(row->coord, 2);
  EXPECT_EQ(row->object().parent(), grid->rowTemplate->parent());
  ExpectAnchors(row->object(), {0, 0.7f}, {1, 0.8f});
  EXPECT_EQ(row->object().rect().size_delta(), Vec2(0, -6));
  EXPECT_EQ(grid->GetRow(2)->ToString(), "Row:1");
}

TEST_F(BoardTest, OutermostLinesAreNarrowedLess) {
  grid->SetupForData(Empty(5));
  struct Edge {
    const CrossColumn* line;
    Vec2 sizeDelta, position;
  };
  for (const Edge& e : {Edge{grid->GetCol(0), {-2, 0}, {-1, 0}}, Edge{grid->GetCol(4), {-2, 0}, {1, 0}},
                        Edge{grid->GetRow(0), {0, -2}, {0, 1}}, Edge{grid->GetRow(4), {0, -2}, {0, -1}}}) {
    EXPECT_EQ(e.line->object().rect().size_delta(), e.sizeDelta) << e.line->object().name();
    EXPECT_EQ(e.line->object().rect().anchored_position(), e.position) << e.line->object().name();
  }
  EXPECT_EQ(grid->GetCol(2)->object().rect().anchored_position(), Vec2(0, 0));
}

TEST_F(BoardTest, DividersFollowTheSize) {
  // {size, vertical positions shown (fraction of width), horizontal from the top, thickness}
  struct DividerCase {
    int n;
    std::vector<bool> shownImages;  // dividers 0..5: object active and image enabled
    std::vector<float> at;          // anchor of each divider along its axis (x, or 1 - y)
    float thickness;
  };
  const std::vector<DividerCase> cases = {
      {5, {false, false, false, false, false, false}, {}, 7},
      {10, {true, true, false, false, false, false}, {0.5f, 0.5f}, 7},
      {15, {true, true, true, true, false, false}, {5 / 15.f, 5 / 15.f, 10 / 15.f, 10 / 15.f}, 5},
      {20, {true, true, true, true, true, true}, {0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.n));
    grid->SetupForData(Empty(c.n));
    ASSERT_EQ(grid->dividers.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      const engine::SceneObject* d = grid->dividers[i];
      const auto* img = d->GetComponentInChildren<engine::Image>(true);
      EXPECT_EQ(d->active_self() && img->enabled(), c.shownImages[i]) << "divider " << i;
      if (i >= c.at.size()) continue;
      const auto& r = d->rect();
      if (i % 2 == 0) {
        EXPECT_FLOAT_EQ(r.anchor_min().x, c.at[i]) << "divider " << i;
        EXPECT_FLOAT_EQ(r.anchor_max().x, c.at[i]);
        EXPECT_EQ(r.size_delta(), Vec2(c.thickness, 0));
      } else {
        EXPECT_FLOAT_EQ(1 - r.anchor_min().y, c.at[i]) << "divider " << i;
        EXPECT_EQ(r.size_delta(), Vec2(0, c.thickness));
      }
    }
  }
}

TEST_F(BoardTest, ObjectsAreReusedAcrossSizes) {
  grid->SetupForData(Empty(10));
  const std::vector<CrossCell*> first10 = grid->Cells();
  const std::vector<CrossColumn*> lines10 = grid->Columns();

  grid->SetupForData(Empty(5));
  ASSERT_EQ(grid->Cells().size(), 25u);
  ASSERT_EQ(grid->Columns().size(), 10u);
  for (size_t i = 0; i < 25; ++i) EXPECT_EQ(grid->Cells()[i], first10[i]) << i;
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(grid->Columns()[i], lines10[i]) << i;
  // The surplus is gone at once.
  EXPECT_TRUE(first10[25]->destroyed());
  EXPECT_TRUE(lines10[10]->destroyed());
  // A line made as column 5 of the 10 board is row 0 of the 5 board: it moves to the rows.
  EXPECT_EQ(grid->GetRow(0), lines10[5]);
  EXPECT_EQ(grid->GetRow(0)->object().name(), "Row 0");
  EXPECT_EQ(grid->GetRow(0)->object().parent(), grid->rowTemplate->parent());
  EXPECT_EQ(grid->GetRow(0)->text_mp->h_align(), engine::HAlign::Right);
  // Cell 7 of the 10 board is (2, 1) now.
  EXPECT_EQ(grid->Cells()[7]->object().name(), "Cell 2x1");

  EndFrame();
  grid->SetupForData(Empty(10));
  ASSERT_EQ(grid->Cells().size(), 100u);
  for (size_t i = 0; i < 25; ++i) EXPECT_EQ(grid->Cells()[i], first10[i]) << i;
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(grid->Columns()[i], lines10[i]) << i;
  EXPECT_EQ(grid->GetCol(5)->object().parent(), grid->columnTemplate->parent());
  EXPECT_EQ(grid->GetCol(5)->dir, Direction::Column);

  // The same size again resets objects without making any.
  const std::vector<CrossCell*> again = grid->Cells();
  grid->SetupForData(SquarePicture(10, [](int x, int) { return x == 1; }));
  EXPECT_EQ(grid->Cells(), again);
  EXPECT_TRUE(grid->GetCell(1, 4)->isSolid);
}

TEST_F(BoardTest, SetupGridSizeGivesAnEmptySolution) {
  grid->SetupGridSize({5, 5});
  ASSERT_EQ(grid->Cells().size(), 25u);
  for (const CrossCell* c : grid->Cells()) EXPECT_FALSE(c->isSolid);
  // Lines without numbers are complete from the start.
  for (const CrossColumn* l : grid->Columns()) EXPECT_TRUE(l->isComplete);
  EXPECT_FALSE(grid->IsGeneratingNow());
}

TEST_F(BoardTest, CoordinatesAndCellSize) {
  grid->SetupForData(Empty(10));
  // The board is 700 × 700 of the 1000 area (a 30 % clue band).
  EXPECT_EQ(grid->ActualCellSize(), Vec2(70, 70));
  EXPECT_EQ(grid->GetCoordByPos({0, 0}), Vec2i(0, 0));
  EXPECT_EQ(grid->GetCoordByPos({69.9f, -0.1f}), Vec2i(0, 0));
  EXPECT_EQ(grid->GetCoordByPos({70, -139.9f}), Vec2i(1, 1));
  EXPECT_EQ(grid->GetCoordByPos({699, -699}), Vec2i(9, 9));
  // Above or left of the board the coordinate is negative; the caller tests the range.
  EXPECT_EQ(grid->GetCoordByPos({-0.5f, -10}), Vec2i(-1, 0));
  EXPECT_EQ(grid->GetCoordByPos({10, 0.5f}), Vec2i(0, -1));
  EXPECT_EQ(grid->GetCoordByPos({-150, 150}), Vec2i(-3, -3));
  EXPECT_FALSE(grid->HasCell(grid->GetCoordByPos({-150, 150})));
  EXPECT_FALSE(grid->HasCell({10, 0}));
  EXPECT_TRUE(grid->HasCell({9, 9}));
  EXPECT_EQ(grid->GetPosByCoord({2, 3}), Vec2(175, -245));
  EXPECT_EQ(grid->GetCoordByPos(grid->GetPosByCoord({6, 4})), Vec2i(6, 4));
}

TEST_F(BoardTest, CellSizeFollowsTheBoardRectangle) {
  float aspect = 0;
  grid->ratioFit = [&](float a) { aspect = a; };
  grid->SetupForData(Empty(10));
  EXPECT_FLOAT_EQ(aspect, 1);
  scene.RunLayoutNotifications();  // the first pass only records sizes
  root->rect().set_size_delta({500, 500});
  scene.RunLayoutNotifications();
  EXPECT_EQ(grid->ActualCellSize(), Vec2(35, 35));
  EXPECT_NEAR(grid->GetCol(0)->text_mp->best_fit_max(), 35 * 0.52f, 1e-4);
}

TEST_F(BoardTest, LabelFontSizeFollowsTheCellsUpToACap) {
  grid->SetupForData(Empty(15));  // 46.7-unit cells: 0.52 of that is under the phone cap
  EXPECT_NEAR(grid->GetRow(0)->text_mp->best_fit_max(), 700.f / 15 * 0.52f, 1e-3);
  grid->SetupForData(Empty(5));  // 140-unit cells: capped
  EXPECT_FLOAT_EQ(grid->GetCol(0)->text_mp->best_fit_max(), 45);
  // The cap is read when the cells are laid out: at the next size change.
  grid->tabletLayout = true;
  grid->SetupForData(Empty(10));
  EXPECT_NEAR(grid->GetCol(0)->text_mp->best_fit_max(), 36.4f, 1e-3);
  grid->SetupForData(Empty(5));
  EXPECT_FLOAT_EQ(grid->GetCol(0)->text_mp->best_fit_max(), 70);
}

TEST_F(BoardTest, SmallScreensThickenTheCellLines) {
  grid->screenPixelSize = {600, 1000};
  grid->SetupForData(Empty(5));
  EXPECT_EQ(grid->GetCell(0, 0)->object().rect().size_delta(), Vec2(-4, -4));
  EXPECT_EQ(grid->GetCell(0, 0)->border->object().rect().scale(), Vec2(2, 2));
}

}  // namespace
}  // namespace nonogram

namespace nonogram::testing {
namespace {

// The grid lines are the board between the cells; drawn with few pixels per
// layout unit (a tablet layout in a small window) the gap widens so they stay.
TEST_F(BoardTest, GridLinesStayAtLeastOneAndAHalfPixelsWide) {
  struct Case {
    float pixels_per_unit;
    float multiplier;
  };
  for (const Case& c : {Case{1.f, 1.f}, Case{0.75f, 1.f}, Case{0.5f, 1.5f}, Case{0.3f, 2.5f}}) {
    root->rect().set_scale(c.pixels_per_unit);
    grid->SetupForData(SquarePicture(10, [](int, int) { return false; }));
    grid->Update();
    EXPECT_NEAR(Cell(3, 4)->object().rect().size_delta().x, CrossCell::kCellInset.x * c.multiplier, 1e-3)
        << c.pixels_per_unit << " pixels per unit";
  }
}

// The clue band is sized for the numbers as they are drawn: on big cells
// (a 5 × 5) they stop growing at the cap, and the band shrinks with them;
// boards whose numbers still grow with the cells keep the band they had.
TEST_F(BoardTest, TheClueBandFollowsTheNumbersDrawnSize) {
  auto checker = [](int n) { return SquarePicture(n, [](int x, int y) { return (x + y) % 2 == 0; }); };
  struct Case {
    const char* what;
    int n;
    bool tablet;
    bool capped;  // the numbers are drawn at the cap
  } cases[] = {
      {"5 x 5 on a phone: three numbers at the cap", 5, false, true},
      {"5 x 5 on a tablet: the higher cap is not reached", 5, true, false},
      {"10 x 10", 10, false, false},
      {"15 x 15", 15, false, false},
  };
  constexpr float kSide = 1000;  // the fixture's area
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid->tabletLayout = c.tablet;
    const PictureData picture = checker(c.n);
    const float band = ClueBandFor(picture, kSide, grid->NumberSizeCap());
    SetClueBand(*root, band);
    grid->SetupForData(picture);
    scene.RunLayoutNotifications();
    const float drawn = grid->GetRow(0)->text_mp->best_fit_max();
    // The longest clue has (n + 1) / 2 numbers side by side.
    const float numbers = static_cast<float>((c.n + 1) / 2);
    if (c.capped) {
      EXPECT_FLOAT_EQ(drawn, grid->NumberSizeCap());
      EXPECT_LT(band, ClueBandFor(picture)) << "less room than numbers growing with the cells would take";
    } else {
      EXPECT_LT(drawn, grid->NumberSizeCap());
      EXPECT_FLOAT_EQ(band, ClueBandFor(picture));
    }
    // Either way each number has at least its own size of room, and not twice that.
    const float per_number = band * kSide / numbers;
    EXPECT_GE(per_number, drawn);
    EXPECT_LT(per_number, 2 * drawn);
  }
}

}  // namespace
}  // namespace nonogram::testing
