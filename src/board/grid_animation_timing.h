// The timing and palette of the board's animations: the wave along a solved
// line and the colour reveal of the finished picture. The animations and
// their tests read the same numbers.
#pragma once

#include <algorithm>

#include "engine/base/math.h"

namespace nonogram::wave {

// From one cell to the next, outward from the cell that solved the line.
constexpr double kStep = 0.0231;
// How long after the flash of the farthest cell the way back begins.
constexpr double kFadeLead = 0.02625;
constexpr float kFlash = 0.0525f;
constexpr float kFade = 0.21f;

// A square at distance d from the solving cell flashes at FlashStart(d) and
// fades back, inward, from FadeStart(far, d), where `far` is the distance of
// the line's farthest cell.
constexpr double FlashStart(int d) { return d * kStep; }
constexpr double FadeStart(int far, int d) { return (far - d) * kStep + kFadeLead; }
// The clue header brightens until the way back begins at the far end, then settles over kFade.
constexpr double HeaderPeak(int far) { return far * kStep + kFadeLead; }
// The distance of the farthest cell of a line of n cells solved at `from`.
constexpr int Far(int n, int from) { return std::max(n - from, from); }

inline constexpr engine::Color kFlashDot{0.2f, 0.35f, 0.69f};
inline constexpr engine::Color kFlashOther{0.94f, 0.96f, 1.f};
inline constexpr engine::Color kHeaderStart{0.92f, 0.93f, 0.97f};
inline constexpr engine::Color kHeaderPeak{0.75f, 0.81f, 1.f};

}  // namespace nonogram::wave

namespace nonogram::reveal {

// Each cell blends into its colour over kBlend, in rings around the last
// move that start RingStep(width) apart (kRing on a 10-wide board).
constexpr float kBlend = 0.3f;
constexpr float kRing = 0.1f;
constexpr float RingStep(int width) { return width > 0 ? (10.f / static_cast<float>(width)) * kRing : 0.f; }

}  // namespace nonogram::reveal
