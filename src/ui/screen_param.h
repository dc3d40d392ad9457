// The one-shot message the screen stack hands to the screen that becomes
// active next (a reward granted, a restart asked for, the stack being torn
// down). Each value keeps the text the game has always used for it: the
// popup descriptions name them ("param:Restart") and logs print them.
#pragma once

#include <optional>
#include <string_view>

namespace nonogram {

enum class ScreenParam {
  None,        // no message
  AddLives,    // "Add Lives": the board adds a life and saves
  AddHint,     // "Add Hint": the board enters hint mode with one more hint
  CancelHint,  // "Cancel Hint": the board leaves hint mode
  Restart,     // "Restart": the board loads the picture of the current progress afresh
  Closing,     // "Closing": the stack is being torn down; the uncovered screen does nothing
  NoDelay,     // "No delay": popups and settings pages skip their appear animation
};

// The value's text ("Add Lives", ...; "" for None).
std::string_view ScreenParamName(ScreenParam param);
// The value with that text; nullopt for a text no value has ("" is None).
std::optional<ScreenParam> ParseScreenParam(std::string_view name);

}  // namespace nonogram
