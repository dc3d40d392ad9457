/*
 * Writes the parameters that events about a play session share, and adapts functions that need a
 * session to the event table's signature. The wrapper picks the session when the event fires, and
 * the wrapped function then calls the parameter helpers as it needs.
 */
#include "marketing/level_params.h"

#include <string>

#include "engine/base/log.h"
#include "marketing/event_format.h"
#include "marketing/marketing.h"

namespace nonogram {

namespace {

// Stands in for the play session when an event about one is fired without it.
class NoPictureSession : public SessionFacts {
 public:
  std::string LevelId() const override { return {}; }
  bool IsHeartlessMode() const override { return false; }
};

}  // namespace

void SetupLevelData(Marketing& marketing, EventParams& params, const SessionFacts& controller,
                    LevelParamOptions options) {
  GameFacts& game = marketing.game();
  const std::string level_id = controller.LevelId();
  params.Set("level_count", std::to_string(marketing.LevelsFinished()));
  params.Set("difficulty", AnalyticsDifficultyName(game.Difficulty()));
  // Reads the count without raising it, so NewGame runs SetupDataOnLevelStart first; otherwise the
  // attempt now starting would be left out.
  if (options.attempt) params.Set("attempt", std::to_string(game.Attempts(level_id)));
  params.Set("level_id", level_id);
  if (options.cursor_mode) params.Set("cursor_mode", BoolText(game.IsCursorControl()));
}

void AddSolvedFractions(Marketing& marketing, EventParams& params, const SessionFacts& controller) {
  params.Set("progress_dots", marketing.FractionText(controller.SolvedFraction(true)));
  params.Set("progress_cross", marketing.FractionText(controller.SolvedFraction(false)));
}

EventFunction ForSession(std::string event_name, SessionEventFunction prepare) {
  return [name = std::move(event_name), prepare = std::move(prepare)](Marketing& marketing, EventParams& params,
                                                                      const EventSubject& subject) {
    if (const SessionFacts* session = subject.session()) {
      prepare(marketing, params, *session);
      return;
    }
    engine::LogWarning("Event \"" + name + "\" was fired without its play session; sent without a level");
    // Lives only for this call, so `prepare` must not keep the reference. Its side effects still
    // happen: Completed raises "levelfinished" even here, while NewGame counts no attempt because
    // the level id is empty.
    const NoPictureSession none;
    prepare(marketing, params, none);
  };
}

}  // namespace nonogram
