// The shipped tutorial: it reads without a problem, every grid of every step
// has one solution that line logic finds from its clues, every cell a step
// asks the player to fill or cross can be told from its own row or column,
// and every step can be played with the tools it leaves the player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "localization/csv_reader.h"
#include "localization/localization_table.h"
#include "solver/line_solver.h"
#include "tutorial/tutorial_content.h"

namespace nonogram {
namespace {

namespace solver = nonogram::solver;
using engine::Vec2i;

std::filesystem::path Assets() {
  const char* dir = std::getenv("NONOGRAM_ASSETS");
  return dir && *dir ? dir : "";
}

const TutorialContent& Shipped() {
  static const TutorialContent content = [] {
    std::vector<std::string> errors;
    TutorialContent c = LoadTutorialContent(Assets() / kTutorialFile, &errors);
    for (const std::string& e : errors) ADD_FAILURE() << kTutorialFile << ": " << e;
    return c;
  }();
  return content;
}

// A step with the grid it sets up.
struct Played {
  const TutorialStep* step;
  StepGrid grid;
};

// Every step that sets up a board, with its grid as the player first sees it.
std::vector<Played> Steps() {
  std::vector<Played> out;
  for (const TutorialLevel& level : Shipped().levels) {
    for (const TutorialStep& step : level.steps) {
      StepGrid base;
      if (const TutorialPicture* p = Shipped().Picture(step.pictureToLoad)) {
        base.size = p->size;
        base.solid = p->filled;
      } else if (step.gridSize.x > 0 && step.gridSize.y > 0) {
        base.size = step.gridSize;
      } else {
        continue;
      }
      out.push_back({&step, BuildStepGrid(step, base)});
    }
  }
  return out;
}

size_t At(const StepGrid& g, int x, int y) { return static_cast<size_t>(x + y * g.size.x); }

bool Highlighted(const TutorialStep& step, int x, int y) {
  for (const CellRect& r : EffectiveHighlights(step.highlights))
    if (r.Contains({x, y})) return true;
  return false;
}

bool HasAnimator(const TutorialStep& step, TutorMode mode) {
  for (const AnimatorSpec& a : step.animators)
    if (a.mode == mode) return true;
  return false;
}

TEST(ShippedTutorial, IsOneLevelEndingOnAPictureToSolve) {
  // The game data counts the tutorial as done once its level index leaves 0: one level of steps.
  ASSERT_EQ(Shipped().levels.size(), 1u);
  const TutorialStep& last = Shipped().levels[0].steps.back();
  EXPECT_EQ(last.mode, EBToFinishStep::FinishPicture);
  EXPECT_NE(Shipped().Picture(last.pictureToLoad), nullptr);
  std::set<std::string> names;
  for (const TutorialStep& s : Shipped().levels[0].steps) {
    EXPECT_FALSE(s.Name.empty()) << "line " << s.line << ": the step id of its analytics";
    EXPECT_TRUE(names.insert(s.Name).second) << "two steps named " << s.Name;
  }
}

TEST(ShippedTutorial, EveryGridHasOneSolutionThatLineLogicFinds) {
  for (const Played& p : Steps()) {
    SCOPED_TRACE(p.step->Name);
    const StepGrid& g = p.grid;
    if (const TutorialPicture* pic = Shipped().Picture(p.step->pictureToLoad)) {
      EXPECT_EQ(g.solid, pic->filled) << "the cell map says other cells are filled than the picture";
    }
    const solver::Clues clues = solver::CluesFromGrid(g.solid, g.size.x, g.size.y);
    const solver::LineSolveResult r = solver::SolveByLines(clues, g.size.x, g.size.y);
    ASSERT_EQ(r.verdict, solver::LineSolveResult::Verdict::Solved);
    for (size_t i = 0; i < g.solid.size(); ++i)
      EXPECT_EQ(r.cells[i] == solver::Cell::Filled, g.solid[i]) << "cell " << i;
    // What the board shows at the start is right: a dot on a filled cell, a cross on an empty one.
    for (size_t i = 0; i < g.states.size(); ++i) {
      if (g.states[i] == CellState::Marked) {
        EXPECT_TRUE(g.solid[i]) << "cell " << i;
      }
      if (g.states[i] == CellState::Crossed) {
        EXPECT_FALSE(g.solid[i]) << "cell " << i;
      }
    }
  }
}

TEST(ShippedTutorial, EveryCellAStepAsksForFollowsFromItsRowOrColumn) {
  for (const Played& p : Steps()) {
    const TutorialStep& step = *p.step;
    if (step.mode != EBToFinishStep::FillHighlights && step.mode != EBToFinishStep::ClickCross) continue;
    SCOPED_TRACE(step.Name);
    const StepGrid& g = p.grid;
    const solver::Clues clues = solver::CluesFromGrid(g.solid, g.size.x, g.size.y);
    auto known = [&](int x, int y) {
      const CellState s = g.states[At(g, x, y)];
      return s == CellState::Marked ? solver::Cell::Filled : s == CellState::Crossed ? solver::Cell::Empty
                                                                                       : solver::Cell::Unknown;
    };
    int asked = 0;
    for (const CellRect& r : EffectiveHighlights(step.highlights)) {
      ASSERT_LE(r.x + r.w, g.size.x) << "a highlight off the grid";
      ASSERT_LE(r.y + r.h, g.size.y) << "a highlight off the grid";
      for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
          if (g.states[At(g, x, y)] != CellState::Unchecked) continue;
          ++asked;
          std::vector<solver::Cell> row, col;
          for (int i = 0; i < g.size.x; ++i) row.push_back(known(i, y));
          for (int i = 0; i < g.size.y; ++i) col.push_back(known(x, i));
          ASSERT_TRUE(solver::SolveLine(clues.rows[static_cast<size_t>(y)], row));
          ASSERT_TRUE(solver::SolveLine(clues.cols[static_cast<size_t>(x)], col));
          const solver::Cell answer = g.solid[At(g, x, y)] ? solver::Cell::Filled : solver::Cell::Empty;
          EXPECT_TRUE(row[static_cast<size_t>(x)] == answer || col[static_cast<size_t>(y)] == answer)
              << "cell (" << x << ", " << y << ") cannot be told from its row or its column";
        }
      }
    }
    EXPECT_GT(asked, 0) << "nothing left to do in the highlights";
  }
}

TEST(ShippedTutorial, EveryStepCanBePlayedWithTheToolsItLeaves) {
  for (const Played& p : Steps()) {
    const TutorialStep& step = *p.step;
    SCOPED_TRACE(step.Name);
    const StepGrid& g = p.grid;
    // Every step starts with dots: a cross it asks for needs the switch.
    bool needsCross = false;
    for (int y = 0; y < g.size.y; ++y)
      for (int x = 0; x < g.size.x; ++x)
        if (Highlighted(step, x, y) && g.states[At(g, x, y)] == CellState::Unchecked && !g.solid[At(g, x, y)])
          needsCross = true;
    if ((step.mode == EBToFinishStep::FillHighlights || step.mode == EBToFinishStep::ClickCross) && needsCross) {
      EXPECT_FALSE(step.Params.blockModeSwitchers) << "crosses are asked for with the switch blocked";
    }
    if (step.mode == EBToFinishStep::ClickCross) {
      EXPECT_TRUE(needsCross) << "no empty cell to cross";
    }
    // The tool steps end through their animator's check.
    if (step.mode == EBToFinishStep::SelectDotMode) {
      EXPECT_TRUE(HasAnimator(step, TutorMode::TurnDot));
    }
    if (step.mode == EBToFinishStep::SelectCrossMode) {
      EXPECT_TRUE(HasAnimator(step, TutorMode::TurnCross));
    }
    if (step.mode == EBToFinishStep::ClickHints) {
      EXPECT_TRUE(step.Params.showHints) << "no hint button to press";
    }
    if (step.mode == EBToFinishStep::UseAllHints) {
      EXPECT_TRUE(step.Params.blockModeSwitchers) << "the switch would leave hint mode for good";
      if (step.giveHints > 0) {
        EXPECT_TRUE(step.hintModeOn) << "the hint button does not take touches in this mode";
      } else {
        // No hint to spend: the first change ends the step, so only the cells it asks for may be open.
        for (int y = 0; y < g.size.y; ++y)
          for (int x = 0; x < g.size.x; ++x)
            if (!Highlighted(step, x, y)) {
              EXPECT_NE(g.states[At(g, x, y)], CellState::Unchecked) << "(" << x << ", " << y << ") is open";
            }
      }
    }
    if (step.mode == EBToFinishStep::ClickNext) {
      EXPECT_FALSE(step.Message.hideButton.empty());
    }
    for (const AnimatorSpec& a : step.animators)
      if (a.mode == TutorMode::ArrowToAppear) {
        EXPECT_LT(a.customParam, static_cast<int>(step.highlights.size())) << "the arrow points at no highlight";
      }
  }
}

TEST(ShippedTutorial, EveryTextItShowsIsInTheTable) {
  std::set<std::string> keys;
  for (const CsvRecord& row : ParseCsvRecords(ReadLocalizationTable(Assets())))
    if (!row.empty()) keys.insert(row[0]);
  std::set<std::string> used = {"tutorial_caption", "tutorial_skip", "tutorial_skip_caption", "tutorial_skip_text",
                                "tutorial_skip_cancel", "tutorial_end_caption", "tutorial_end_text",
                                "tutorial_end_button"};
  for (const TutorialLevel& level : Shipped().levels)
    for (const TutorialStep& s : level.steps)
      for (const std::string& key : {s.Message.title, s.Message.text, s.Message.hideButton})
        if (!key.empty()) used.insert(key);
  for (const auto& [id, picture] : Shipped().pictures) used.insert("pic_" + id);
  for (const std::string& key : used) EXPECT_TRUE(keys.count(key)) << key << " is not in the localisation table";
}

}  // namespace
}  // namespace nonogram
