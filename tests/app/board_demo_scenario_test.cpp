// The board demo played through pointer events on the headless harness.
#include <gtest/gtest.h>

#include "case_names.h"
#include "board/cross_cell.h"
#include "board/cross_grid.h"
#include "engine/ui/image.h"
#include "harness.h"

namespace nonogram::app::testing {
namespace {

// Plays the board demo by script and reads the outcome from the harness's JSON dump, its exit code
// or its last error. Each test builds its own harness, and the board keeps its cells from one Run
// to the next, so later scripts build on earlier ones. The parameter of this suite is the board's
// side length.
class BoardDemoScenario : public ::testing::TestWithParam<int> {};

TEST_P(BoardDemoScenario, TappingEverySolutionCellSolvesTheBoardAndPlaysTheReveal) {
  Harness h(DemoPicture(GetParam()));
  nlohmann::json board = h.Dump()["board"];
  ASSERT_EQ(board["size"][0], GetParam());
  ASSERT_EQ(h.Run(TapSolution(board) + "wait 3\n"), kExitOk) << h.last_error();
  nlohmann::json after = h.Dump()["board"];
  EXPECT_EQ(after["solved"], true);
  // Rows and columns both count, so a board of side 5 ends with 10 complete lines.
  EXPECT_EQ(after["complete_lines"], 2 * GetParam());
  // The reveal has played: every cell shows its finished colour.
  const CrossGrid& grid = *h.demo().Board();
  const auto& colors = h.demo().Picture()->colors();
  // Cells and picture colours are matched by index, so both must list the board in the same order.
  for (size_t i = 0; i < grid.Cells().size(); ++i) {
    EXPECT_FLOAT_EQ(grid.Cells()[i]->ColorizeProgress(), 1.f);
    engine::Color c = grid.Cells()[i]->image->color();
    EXPECT_NEAR(c.r, colors[i].r, 1e-5) << "cell " << i;
    EXPECT_NEAR(c.g, colors[i].g, 1e-5) << "cell " << i;
    EXPECT_NEAR(c.b, colors[i].b, 1e-5) << "cell " << i;
  }
}

// The names become Size5, Size10 and Size15, as the test framework accepts only letters, digits
// and underscores here.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardDemoScenario, ::testing::Values(5, 10, 15),
    [](const ::testing::TestParamInfo<int>& p) { return "Size" + std::to_string(p.param); });

TEST(BoardDemo, PressSetsDotSecondaryPressCrossesSamePressClears) {
  Harness h(DemoPicture(5));
  ASSERT_EQ(h.Run("cell 0 0\ncell2 1 0\n"), kExitOk) << h.last_error();
  EXPECT_EQ(h.Dump()["board"]["states"].get<std::string>().substr(0, 2), "Ox");
  // The same presses again, on the board left by the first script: each one takes back its own
  // mark.
  ASSERT_EQ(h.Run("cell 0 0\ncell2 1 0\n"), kExitOk);
  EXPECT_EQ(h.Dump()["board"]["states"].get<std::string>().substr(0, 2), "??");
}

TEST(BoardDemo, DragPaintsAlongTheLineOnlyOverEmptyCells) {
  Harness h(DemoPicture(5));
  ASSERT_EQ(h.Run("cell2 2 1\ndragcell 0 1 4 1\n"), kExitOk) << h.last_error();
  // States are stored row by row, so row 1 of a board 5 wide starts at index 5. The cross set at
  // column 2 survives the drag across it.
  EXPECT_EQ(h.Dump()["board"]["states"].get<std::string>().substr(5, 5), "OOxOO");
}

TEST(BoardDemo, ExpectFailureNamesTheLineAndStops) {
  Harness h(DemoPicture(5));
  EXPECT_EQ(h.Run("cell 0 0\nexpect board.states ?????\nquit\n"), kExitScriptFailed);
  EXPECT_NE(h.last_error().find("line 2: expect board.states ?????: expected"), std::string::npos)
      << h.last_error();
}

TEST(BoardDemo, ButtonByNameClearsTheBoard) {
  Harness h(DemoPicture(5));
  ASSERT_EQ(h.Run("cell 1 1\nbutton ClearButton\nexpect board.states " + std::string(25, '?') + "\n"), kExitOk)
      << h.last_error();
  // An unknown button fails the script instead of being skipped, so a renamed button can't go
  // unnoticed.
  EXPECT_EQ(h.Run("button NoSuchButton\n"), kExitScriptFailed);
}

}  // namespace
}  // namespace nonogram::app::testing

namespace nonogram::app::testing {
namespace {

TEST(BoardDemo, EscapeAsksTheHostsExitDialogAndConfirmQuits) {
  Harness h(DemoPicture(5));
  ASSERT_EQ(h.Run("key Escape\nwait 0.3\nexpect screens.top Host Exit Dialog\nbutton HostExitCancel\nwait 0.3\n"
                  "expect screens.top Board Demo\n"),
            kExitOk)
      << h.last_error();
  EXPECT_FALSE(h.runtime().quit_requested());
  // Confirming after an earlier cancel also shows that the dialog can be opened again.
  ASSERT_EQ(h.Run("key Escape\nwait 0.3\nbutton HostExitConfirm\nwait 0.05\n"), kExitOk) << h.last_error();
  EXPECT_FALSE(h.runtime().quit_requested()) << "the host's answer is acted on 0.1 s later";
  ASSERT_EQ(h.Run("wait 0.2\n"), kExitOk);
  EXPECT_TRUE(h.runtime().quit_requested());
}

}  // namespace
}  // namespace nonogram::app::testing
