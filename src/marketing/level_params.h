// The level parameters most play events share: finished levels, difficulty,
// attempt, level id and cursor mode, in that order.
#pragma once

#include "marketing/event_params.h"
#include "marketing/event_subject.h"

namespace nonogram {

class Marketing;

// Which of the optional level parameters an event carries.
struct LevelParamOptions {
  bool attempt = true;      // "attempt"
  bool cursor_mode = true;  // "cursor_mode"
};

// Adds the level parameters of `controller`'s level to `params`.
void SetupLevelData(Marketing& marketing, EventParams& params, const SessionFacts& controller,
                    LevelParamOptions options = {});

}  // namespace nonogram
