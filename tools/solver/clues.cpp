// Clues from a picture: the run lengths of each row and column.
#include <stdexcept>

#include "solver/line_solver.h"

namespace nonogram::solver {

Clues CluesFromGrid(const std::vector<bool>& filled, int width, int height) {
  if (width < 0 || height < 0 ||
      filled.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw std::invalid_argument("solver: picture size does not match width * height");
  }
  // Walks one line and appends each finished run.
  auto runs = [&](int first, int step, int length) {
    Clue clue;
    int run = 0;
    for (int i = 0; i < length; ++i) {
      if (filled[static_cast<size_t>(first + i * step)]) {
        ++run;
      } else if (run > 0) {
        clue.push_back(run);
        run = 0;
      }
    }
    if (run > 0) clue.push_back(run);
    return clue;
  };
  Clues clues;
  clues.rows.reserve(static_cast<size_t>(height));
  clues.cols.reserve(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) clues.rows.push_back(runs(y * width, 1, width));
  for (int x = 0; x < width; ++x) clues.cols.push_back(runs(x, width, height));
  return clues;
}

}  // namespace nonogram::solver
