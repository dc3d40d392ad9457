// The word form of the line step, shared by LineSolver and the grid fixpoint (which keeps its
// grid as masks so lines need no conversion to cells and back).
#pragma once

#include <cstdint>
#include <span>

namespace nonogram::solver {

// Longest line the word form takes.
inline constexpr int kMaxWordLine = 63;

// One complete line step on a line of n <= kMaxWordLine cells given as masks (bit c of `may_empty`:
// cell c can be empty; of `may_fill`: it can be filled; both set means open). Clears the bits that
// no feasible placement allows; returns false, masks unspecified, when no placement fits.
bool SolveLineBits(std::span<const int> clue, int n, uint64_t& may_empty, uint64_t& may_fill);

}  // namespace nonogram::solver
