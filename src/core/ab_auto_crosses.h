// The A/B switch for automatic crosses on solved lines. Only the "out" group
// ships, so the board never fills solved lines with crosses by itself.
#pragma once

#include <cstdint>

namespace nonogram {

// The automatic-crosses experiment and the group this build is in.
struct ABAutoCrosses {
  // The experiment's groups.
  enum class Groups : int32_t { ab_auto_crosses_out = 0, ab_auto_crosses_on = 1, ab_auto_crosses_off = 2 };
  // The group of this build: always out of the experiment.
  static constexpr Groups Group() { return Groups::ab_auto_crosses_out; }
};

}  // namespace nonogram
