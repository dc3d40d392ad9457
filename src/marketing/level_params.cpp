#include "marketing/level_params.h"

#include <string>

#include "marketing/event_format.h"
#include "marketing/marketing.h"

namespace nonogram {

void SetupLevelData(Marketing& marketing, EventParams& params, const SessionFacts& controller,
                    LevelParamOptions options) {
  GameFacts& game = marketing.game();
  const std::string level_id = controller.LevelId();
  params.Set("level_count", std::to_string(marketing.LevelsFinished()));
  params.Set("difficulty", AnalyticsDifficultyName(game.Difficulty()));
  if (options.attempt) params.Set("attempt", std::to_string(game.Attempts(level_id)));
  params.Set("level_id", level_id);
  if (options.cursor_mode) params.Set("cursor_mode", BoolText(game.IsCursorControl()));
}

}  // namespace nonogram
