// The play session's hint button (its three states), hint mode, hint
// rewards, ten free hints a day, and the start crosses. The balances and the
// rules are the session's; the stored balance is kept in the game data.
//
// Sections: balance and mode · the hint button · hint uses · free hints · start crosses.
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "board/cross_grid.h"
#include "data/game_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "marketing/marketing.h"
#include "session/game_controller.h"
#include "session/session_access.h"

namespace nonogram {

namespace {

constexpr const char* kHintPlacement = "game_hint";
constexpr const char* kHintRecheck = "CheckEnvironmentStateForHint";

// The local date as the stored free-hint date is written: "yyyy:MM:dd".
std::string DateText(const engine::Clock& clock) {
  const engine::CivilTime today = clock.LocalNow();
  char text[24];
  std::snprintf(text, sizeof text, "%04d:%02d:%02d", today.year, today.month, today.day);
  return text;
}

// "yyyy:MM:dd" as year, month, day; missing or bad parts read 0.
std::array<int, 3> SplitDate(const std::string& text) {
  std::array<int, 3> parts{0, 0, 0};
  size_t start = 0;
  for (int& part : parts) {
    const size_t end = text.find(':', start);
    try {
      part = std::stoi(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    } catch (...) {
      part = 0;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

// ---- Balance and mode ---------------------------------------------------------------

void GameController::SyncStoredHints() {
  // The tutorial hands out hints of its own; the player's stored ones are not spent there.
  if (IsTutorial()) {
    session_.SetStoredHints(0);
    return;
  }
  if (GameData* data = Data()) session_.SetStoredHints(data->Hints());
}

void GameController::SetHintBalance(int value) {
  session_.SetSessionHints(value);
  CheckEnvironmentStateForHint();
}

void GameController::SetHintMode(bool on) { session_.SetHintMode(on); }

// ---- The hint button ------------------------------------------------------------------

void GameController::CheckEnvironmentStateForHint() {
  if (IsTutorial()) return;
  MenuController* stack = Stack();
  const HintControls& hint = parts_.hint;
  auto showCounter = [&hint](bool shown, const std::string& text) {
    if (hint.counter) {
      hint.counter->object().SetActive(shown);
      hint.counter->SetText(text);
    }
    if (hint.counterHolder) hint.counterHolder->SetActive(shown);
  };
  auto colour = [&hint](int index) {
    if (hint.background) hint.background->set_color(hint.colors[static_cast<size_t>(index)]);
  };
  auto video = [&hint](bool shown) {
    if (hint.videoIcon) hint.videoIcon->SetActive(shown);
  };
  scene().scheduler().Cancel(this, kHintRecheck);
  if (session_.HasHints()) {
    video(false);
    showCounter(true, std::to_string(session_.SessionHints() + session_.StoredHints()));
    colour(0);
    return;
  }
  const bool ready = stack && stack->hooks().isRewardedReady && stack->hooks().isRewardedReady(kHintPlacement);
  if (session_.IsHintMode() || !ready) {
    video(false);
    showCounter(true, "0");
    colour(1);
    // Nothing on offer: look again in a second, until a video is ready or hints exist.
    scene().scheduler().Invoke(this, kHintRecheck, 1.0, [this] { CheckEnvironmentStateForHint(); });
    return;
  }
  video(true);
  showCounter(false, "Ad");
  colour(0);
}

void GameController::ToggleHint() {
  if (IsFinished()) return;
  // A second tap leaves hint mode, also when no hint is left to use in it.
  if (IsTutorial() || session_.HasHints() || session_.IsHintMode()) {
    SetHintMode(!session_.IsHintMode());
    if (!IsTutorial() && session_.SessionHints() > 0) FireEvent("g_gamescreen_hint_use");
    return;
  }
  CheckEnvironmentStateForHint();
  MenuController* stack = Stack();
  if (!stack || !stack->hooks().tryShowRewarded) return;
  stack->hooks().tryShowRewarded(kHintPlacement, [this] {
    session_.AddSessionHints(1);
    SetHintMode(true);
    FireEvent("g_gamescreen_hint_ad");
  });
}

// ---- Hint uses ----------------------------------------------------------------------------

void GameController::OnHintSpent(const SessionEvent& e) {
  if (GameData* data = Data(); data && e.fromStored && !IsTutorial()) data->SetHints(session_.StoredHints());
  CheckEnvironmentStateForHint();
}

void GameController::OnHintUsed() {
  if (IsTutorial()) return;
  if (Marketing* m = Analytics()) {
    m->AddToCounter(m->EvForHintUsed());
    m->AddToCounter("hintusedtotal");
  }
}

// ---- Free hints ----------------------------------------------------------------------------

int GameController::FreeHintsLeftToday() const {
  GameData* data = Data();
  return data ? std::max(0, kFreeHintsPerDay - data->DailyFreeHint()) : kFreeHintsPerDay;
}

void GameController::UpdateFreeHintCounter() {
  GameData* data = Data();
  if (!data) return;
  const std::array<int, 3> today = SplitDate(DateText(scene().clock()));
  if (data->PreGetFreeHintTime().empty()) data->SetPreGetFreeHintTime("1970:01:01");
  const std::array<int, 3> last = SplitDate(data->PreGetFreeHintTime());
  // Year, then month, then day: a stored date before today starts a new day's quota.
  if (last < today) data->SetDailyFreeHint(0);
  if (parts_.hint.freeCounter)
    parts_.hint.freeCounter->SetText(std::to_string(FreeHintsLeftToday()) + "/" + std::to_string(kFreeHintsPerDay));
}

void GameController::OnWatchFreeHint() {
  GameData* data = Data();
  MenuController* stack = Stack();
  if (!data || data->DailyFreeHint() >= kFreeHintsPerDay || !stack || !stack->hooks().tryShowRewarded) return;
  stack->hooks().tryShowRewarded(kHintPlacement, [this, d = data] {
    session_.AddStoredHints(1);
    d->SetDailyFreeHint(d->DailyFreeHint() + 1);
    d->SetPreGetFreeHintTime(DateText(scene().clock()));
    UpdateFreeHintCounter();
    CheckEnvironmentStateForHint();
  });
}

// ---- Start crosses ------------------------------------------------------------------------------

unsigned GameController::StartCrossSeed() const {
  // Seeded by the picture and how often it was started: a replayed script
  // sees the same crosses, a new attempt at the picture other ones.
  GameData* data = Data();
  const std::string id = picture_.Id();
  const int attempt = data && !id.empty() ? data->AttemptForLevel(id) : 0;
  return static_cast<uint32_t>(std::hash<std::string>{}(id + ":" + std::to_string(attempt)));
}

void GameController::AddStartCrosses(float amount) {
  if (session_.board().Empty()) return;
  session_.AddStartCrosses(amount, StartCrossSeed());
}

}  // namespace nonogram
