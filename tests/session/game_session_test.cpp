// The game screen as a player meets it: a shipped 5x5 picture solved through
// the pointer, with its sounds, the reveal and the progress; the dot/cross
// switch; activation with the screen parameter; a screenshot of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "board/cross_column.h"
#include "engine/gfx/offscreen_target.h"
#include "engine/gfx/pixel_buffer.h"
#include "engine/input/event_system.h"
#include "engine/ui/image.h"
#include "ui/theme.h"
#include "session_fixture.h"
#include "test_pictures.h"

namespace nonogram::testing {
namespace {

using engine::Vec2;
using engine::Vec2i;

int Count(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Solves the loaded picture with one drag over each run of filled cells in every row.
void SolveByRows(const PictureData& picture, const std::function<void(std::vector<Vec2i>)>& drag) {
  for (int y = 0; y < picture.size().y; ++y) {
    int x = 0;
    while (x < picture.size().x) {
      if (!picture.GetCell(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 < picture.size().x && picture.GetCell(end + 1, y)) ++end;
      // Down on the run's first cell and one jump to its last: the swipe fills the cells between.
      drag({{x, y}, {end, y}});
      x = end + 1;
    }
  }
}

TEST_F(SessionTest, SolvingAShippedPictureRevealsItAndCountsTheProgress) {
  Make(GameContent::LoadLevelSets(AssetsDir()));
  ASSERT_EQ(grid->size, (Vec2i{5, 5}));
  EXPECT_EQ(game->CurrentLevelNum(), 0);
  EXPECT_EQ(game->LevelId(), "ghost");
  const int progress = game_data->Progress();
  const PictureData picture = game->picture();

  SolveByRows(picture, [this](std::vector<Vec2i> path) { Gesture(path); });

  EXPECT_TRUE(game->IsFinished());
  EXPECT_EQ(game->Lives(), GameController::kMaxLives) << "a solution drawn by rows makes no mistake";
  EXPECT_EQ(game->SolvedFraction(true), 1.f);
  EXPECT_EQ(game_data->Progress(), progress + 1);
  EXPECT_FALSE(game_data->HasStartedGame());
  EXPECT_EQ(Sent("g_completed"), 1);
  EXPECT_EQ(Sent("g_gamescreen_firstdot"), 1);
  for (const CrossColumn* line : grid->Columns()) EXPECT_TRUE(line->isComplete);
  // Every dot sounds; the last change finishes the picture, so its lines play no solved sound.
  EXPECT_EQ(Count(audio.played, "SetDot"), game->session().board().Solids());
  ASSERT_FALSE(audio.played.empty());
  EXPECT_EQ(audio.played.back(), "SetDot");
  EXPECT_GT(Count(audio.played, "RowSolved"), 0);

  // The finished board takes no more input.
  Run(3);
  Gesture({{0, 0}, {4, 0}}, 1);
  EXPECT_EQ(game->GetAmountOf(CellState::Crossed), 0);
}

TEST_F(SessionTest, ActivationFollowsTheScreenParameter) {
  Make(OnePicture({"#....", ".....", ".....", ".....", "....."}));
  Gesture({{1, 0}}, 1);
  ASSERT_EQ(game->GetAmountOf(CellState::Crossed), 1);

  // Uncovered with no parameter while a game is in progress: the board stays.
  game->OnActivate();
  EXPECT_EQ(game->GetAmountOf(CellState::Crossed), 1);
  controller->ParamToOpenScreen = ScreenParam::Closing;
  game->OnActivate();
  EXPECT_EQ(game->GetAmountOf(CellState::Crossed), 1);
  EXPECT_EQ(controller->ParamToOpenScreen, ScreenParam::None) << "the parameter is used once";

  controller->ParamToOpenScreen = ScreenParam::Restart;
  game->OnActivate();
  EXPECT_EQ(game->GetAmountOf(CellState::Crossed), 0);
  EXPECT_TRUE(game->Mode());

  // Once finished, the next activation starts the next picture (here the same one again).
  Gesture({{0, 0}});
  ASSERT_TRUE(game->IsFinished());
  game->OnActivate();
  EXPECT_FALSE(game->IsFinished());
  EXPECT_EQ(game->GetAmountOf(CellState::Marked), 0);
}

TEST_F(SessionTest, FirstDotAndCrossEventsNeedTheRightCell) {
  Make(OnePicture({"##...", ".....", ".....", ".....", "....."}));
  Gesture({{4, 4}});  // a dot on an empty cell: a mistake, not a first dot
  Gesture({{0, 0}}, 1);  // a cross on a filled cell: a mistake, not a first cross
  EXPECT_EQ(Sent("g_gamescreen_firstdot"), 0);
  EXPECT_EQ(Sent("g_gamescreen_firstcross"), 0);
  Gesture({{3, 3}}, 1);
  Gesture({{1, 0}});
  Gesture({{3, 2}}, 1);
  EXPECT_EQ(Sent("g_gamescreen_firstcross"), 1);
  EXPECT_EQ(Sent("g_gamescreen_firstdot"), 1);
}

TEST_F(SessionTest, AMistakeBlocksDrawingUntilItShowsTheAnswer) {
  Make(OnePicture({"##...", ".....", ".....", ".....", "....."}));
  runtime->PointerDown(CellPoint({4, 4}), 0);
  runtime->PointerUp(CellPoint({4, 4}), 0);
  Run(0.5);
  EXPECT_TRUE(game->IsDrawingDisabled());
  EXPECT_EQ(grid->GetCell(4, 4)->State(), CellState::Unchecked);
  EXPECT_EQ(game->Lives(), GameController::kMaxLives - 1);
  runtime->PointerDown(CellPoint({0, 0}), 0);
  runtime->PointerUp(CellPoint({0, 0}), 0);
  EXPECT_EQ(grid->GetCell(0, 0)->State(), CellState::Unchecked) << "no drawing during the mistake";
  Run(1.5);
  EXPECT_FALSE(game->IsDrawingDisabled());
  EXPECT_EQ(grid->GetCell(4, 4)->State(), CellState::Crossed) << "the mistake shows the right answer";
  EXPECT_EQ(Count(audio.played, "Mistake"), 1);
  EXPECT_EQ(Count(audio.played, "SetCross"), 0) << "the answer appears silently";
}

// The mistake's animation hides and fades marks; the cell must end drawn as its answer says.
TEST_F(SessionTest, AMistakeEndsWithTheAnswerDrawnAsAnyOtherMark) {
  Make(OnePicture({"##...", ".....", ".....", ".....", "....."}));
  struct Case {
    engine::Vec2i cell;
    int button;  // 0 a dot, 1 a cross
    CellState answer;
  };
  for (const Case& c : {Case{{0, 0}, 1, CellState::Marked}, Case{{4, 4}, 0, CellState::Crossed}}) {
    Gesture({c.cell}, c.button);
    Run(2);  // the answer may complete a line: its wave ends first
    CrossCell* cell = grid->GetCell(c.cell.x, c.cell.y);
    ASSERT_EQ(cell->State(), c.answer);
    const bool dot = c.answer == CellState::Marked;
    EXPECT_TRUE(cell->border->object().active_self());
    EXPECT_EQ(cell->border->enabled(), dot) << "the dot's frame";
    EXPECT_EQ(cell->icon->enabled(), !dot) << "the cross";
    EXPECT_EQ(cell->image->color(), dot ? grid->currColorDot() : engine::Color::White());
    if (dot) {
      EXPECT_EQ(cell->border->color(), grid->currColorBorder());
    }
  }
}

TEST_F(SessionTest, LeavingDuringAMistakeEndsItsAnimation) {
  Make(OnePicture({"##...", ".....", ".....", ".....", "....."}));
  runtime->PointerDown(CellPoint({4, 4}), 0);
  runtime->PointerUp(CellPoint({4, 4}), 0);
  Run(0.2);
  controller->CloseCurrentScreen(/*silent=*/true);
  Run(3);  // the animation's end must not reach the destroyed board
  EXPECT_EQ(controller->GetActiveScreen(MenuController::kGame), nullptr);
}

TEST_F(SessionTest, LosingTheLastLifeStopsDrawing) {
  Make(OnePicture({"##...", ".....", ".....", ".....", "....."}));
  for (int i = 0; i < GameController::kMaxLives; ++i) Gesture({{4, i}});
  EXPECT_EQ(game->Lives(), 0);
  EXPECT_TRUE(game->IsDrawingDisabled());
  Gesture({{0, 0}});
  EXPECT_EQ(grid->GetCell(0, 0)->State(), CellState::Unchecked);
  // Lost hearts stay in place, drawn in the lost look.
  for (engine::SceneObject* heart : game->parts().hearts) {
    EXPECT_TRUE(heart->active_self());
    const engine::Image* shape = heart->GetComponentInChildren<engine::Image>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->color(), game->parts().heartColors[1]);
  }
}

// A press and release on the switch at a point given in its own layout space.
void SwitchTap(engine::Runtime& rt, engine::SceneObject& sw, Vec2 local) {
  Vec2 at = sw.rect().LocalToScreen().Apply(local);
  rt.PointerDown(at, 0);
  rt.PointerUp(at, 0);
  rt.Frame(1.0 / 30);
}

TEST_F(SessionTest, ATapOnTheHeartsPulsesThemAndTheyComeBackToSize) {
  Make(OnePicture({"#....", ".....", ".....", ".....", "....."}));
  engine::SceneObject* hearts = game->parts().hearts[0]->parent();
  ASSERT_NE(hearts, nullptr);
  const Vec2 at = hearts->rect().LocalToScreen().Apply(hearts->rect().rect().center());
  runtime->PointerDown(at, 0);
  runtime->PointerUp(at, 0);
  float largest = 1;
  for (int i = 0; i < 10; ++i) {
    Frame();
    largest = std::max(largest, hearts->rect().scale().x);
  }
  EXPECT_GT(largest, 1.2f) << "the hearts pulse";
  Run(1);
  EXPECT_EQ(hearts->rect().scale(), (Vec2{1, 1}));
  EXPECT_EQ(game->GetAmountOf(CellState::Marked), 0) << "the tap never reached the board";
}

TEST_F(SessionTest, TheSwitchFollowsTapsOnItsHalvesAndSidewaysDrags) {
  Make(OnePicture({"#....", ".....", ".....", ".....", "....."}));
  engine::SceneObject& sw = *game->parts().modeSwitch;
  const engine::Rect r = sw.rect().rect();
  const float midY = r.y + r.h / 2;
  auto local = [&](float fx) { return Vec2{r.x + r.w * fx, midY}; };

  SwitchTap(*runtime, sw, local(0.25f));
  EXPECT_FALSE(game->Mode()) << "the left half selects crosses";
  EXPECT_TRUE(game->parts().modeIndicators[1]->active_self());
  EXPECT_FALSE(game->parts().modeIndicators[0]->active_self());
  SwitchTap(*runtime, sw, local(0.75f));
  EXPECT_TRUE(game->Mode()) << "the right half selects dots";
  EXPECT_EQ(Count(audio.played, "ButtonClick"), 2);

  // Drags start on the left half (a tap there would mean crosses) and move right.
  game->SetMode(false);
  auto drag = [&](float units) {
    Vec2 from = local(0.2f);
    auto screen = [&](Vec2 p) { return sw.rect().LocalToScreen().Apply(p); };
    runtime->PointerDown(screen(from), 0);
    for (int i = 1; i <= 5; ++i) runtime->PointerMove(screen({from.x + units * i / 5, from.y}));
    runtime->PointerUp(screen({from.x + units, from.y}), 0);
    Frame();
  };
  drag(20);
  EXPECT_FALSE(game->Mode()) << "20 units is not yet a switch";
  drag(60);
  EXPECT_TRUE(game->Mode()) << "past 25 units rightwards selects dots";
}

TEST_F(SessionTest, Screenshot) {
  Make(GameContent::LoadLevelSets(AssetsDir()), /*fonts=*/true);
  Gesture({{0, 1}, {4, 1}});
  Run(1);
  std::string error;
  auto target = engine::OffscreenTarget::Create(runtime->device().pixel_size, &error);
  ASSERT_TRUE(target) << error;
  engine::PixelBuffer pixels;
  runtime->Draw(target->renderer(), theme::kPage);
  ASSERT_TRUE(target->ReadPixels(&pixels));
  test_pictures::SavePicture(dir, "game_screen", pixels);
  // What was drawn is the board as played: dots where the row was filled, white where nothing is.
  auto pixel = [&](Vec2i cell) {
    const Vec2 at = CellPoint(cell);
    const uint8_t* p = pixels.At(static_cast<int>(at.x), static_cast<int>(at.y));
    return engine::Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
  };
  for (int x = 0; x < 5; ++x) {
    const CellState state = grid->GetCell(x, 1)->State();
    const engine::Color c = pixel({x, 1});
    if (state == CellState::Marked) {
      EXPECT_LT(c.r + c.g + c.b, 1.5f) << "a dot is dark at " << x;
    } else if (state == CellState::Crossed) {
      EXPECT_GT(c.r + c.g + c.b, 1.5f) << "a cross is a light stroke, not a dot, at " << x;
    } else {
      EXPECT_GT(c.r + c.g + c.b, 2.4f) << "an empty cell is white at " << x;
    }
  }
  EXPECT_GT(pixel({2, 3}).r + pixel({2, 3}).g + pixel({2, 3}).b, 2.4f) << "an untouched cell is white";
}

}  // namespace
}  // namespace nonogram::testing
