/*
 * Turns the tutorial's current state into one compact JSON object, or a minimal closed marker when
 * there is no tutorial.
 */
#include "app/tutorial_dump.h"

#include <nlohmann/json.hpp>

#include "tutorial/game_tutorial.h"

namespace nonogram::app {

std::string DescribeTutorialJson(const GameTutorial* tutorial) {
  using nlohmann::json;
  if (!tutorial) return json{{"open", false}}.dump();
  json highlights = json::array();
  // Without a current step the list stays an empty array, so "highlights" is present whenever
  // "open" is true.
  if (const TutorialStep* step = tutorial->CurrentStep())
    for (const CellRect& r : step->highlights) highlights.push_back({r.x, r.y, r.w, r.h});
  // One vector carries both counters: x is the level, y the step.
  const engine::Vec2i progress = tutorial->Progress();
  return json{{"open", true},
              {"level", progress.x},
              {"step", progress.y},
              {"name", tutorial->LoadedStepName()},
              {"mode", Name(tutorial->FinishMode())},
              {"highlights", highlights},
              {"locked", tutorial->IsInputLocked()},
              {"lives", tutorial->Lives()},
              {"dots", tutorial->Mode()},
              {"hint_mode", tutorial->IsHintMode()},
              {"hints", tutorial->HintBalance()}}
      .dump();
}

}  // namespace nonogram::app
