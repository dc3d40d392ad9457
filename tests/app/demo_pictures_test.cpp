// The board demo's built-in pictures are fair puzzles: one solution, found
// by line logic alone.
#include <gtest/gtest.h>

#include "app/demo_pictures.h"
#include "board/picture_data.h"
#include "solver/line_solver.h"

namespace nonogram::app {
namespace {

TEST(DemoPictures, EachSizeIsUniquelyLineSolvable) {
  for (int size : {5, 10, 15}) {
    PictureSource src = DemoPicture(size);
    PictureData pic(&src);
    ASSERT_EQ(pic.size(), (engine::Vec2i{size, size}));
    auto clues = solver::CluesFromGrid(pic.cells(), size, size);
    auto result = solver::SolveByLines(clues, size, size);
    EXPECT_EQ(result.verdict, solver::LineSolveResult::Verdict::Solved) << size;
    EXPECT_EQ(solver::CountSolutions(clues, size, size), 1) << size;
  }
}

}  // namespace
}  // namespace nonogram::app
