// What the play and tutorial events share: the level parameters (finished
// levels, difficulty, attempt, level id and cursor mode, in that order), the
// solved fractions, and the wrapper that hands an event its play session.
#pragma once

#include <functional>
#include <string>

#include "marketing/event_params.h"
#include "marketing/event_subject.h"
#include "marketing/event_table.h"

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

// Adds "progress_dots" and "progress_cross", the session's solved fractions in the device's number format.
void AddSolvedFractions(Marketing& marketing, EventParams& params, const SessionFacts& controller);

// A parameter function of an event about the play session (or the tutorial's controller).
using SessionEventFunction =
    std::function<void(Marketing& marketing, EventParams& params, const SessionFacts& controller)>;

// Makes `prepare` a table entry's function. Fired without a session, the event
// logs a warning and is prepared for a session without a picture (empty level
// id, lives mode, nothing solved), so it still carries what the game data knows.
EventFunction ForSession(std::string event_name, SessionEventFunction prepare);

}  // namespace nonogram
