// The play session's hints (session and stored balances, hint mode, the
// hint button's states, ten free hints a day) and the start crosses.
//
// Sections: balance and mode · the hint button · hint requests · free hints · start crosses.
#include <algorithm>
#include <ctime>
#include <functional>
#include <random>
#include <string>

#include "board/cross_cell.h"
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

// A calendar date as the stored free-hint date is written: "yyyy:MM:dd".
std::string DateText(double utc_seconds) {
  std::time_t t = static_cast<std::time_t>(utc_seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y:%m:%d", &local);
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

void GameController::SetHintBalance(int value) {
  hintBalance_ = value;
  CheckEnvironmentStateForHint();
}

void GameController::SetHintMode(bool on) {
  isHintMode_ = on;
  ShowMode();
}

int GameController::StoredHints() const {
  GameData* data = GameData::Instance();
  return data ? data->Hints() : 0;
}

bool GameController::HasHints() const { return hintBalance_ > 0 || StoredHints() > 0; }

void GameController::SpendHint() {
  if (hintBalance_ > 0) {
    SetHintBalance(hintBalance_ - 1);
  } else if (GameData* data = GameData::Instance(); data && data->Hints() > 0) {
    data->SetHints(data->Hints() - 1);
  }
  CheckEnvironmentStateForHint();
}

// ---- The hint button ------------------------------------------------------------------

void GameController::CheckEnvironmentStateForHint() {
  if (IsTutorial()) return;
  MenuController* stack = session::StackOf(screen);
  auto showCounter = [this](bool shown, const std::string& text) {
    if (hint.counter) {
      hint.counter->object().SetActive(shown);
      hint.counter->SetText(text);
    }
    if (hint.counterHolder) hint.counterHolder->SetActive(shown);
  };
  auto colour = [this](int index) {
    if (hint.background) hint.background->set_color(hint.colors[static_cast<size_t>(index)]);
  };
  auto video = [this](bool shown) {
    if (hint.videoIcon) hint.videoIcon->SetActive(shown);
  };
  scene().scheduler().Cancel(this, kHintRecheck);
  if (HasHints()) {
    video(false);
    showCounter(true, std::to_string(hintBalance_ + StoredHints()));
    colour(0);
    return;
  }
  const bool ready = stack && stack->hooks().isRewardedReady && stack->hooks().isRewardedReady(kHintPlacement);
  if (isHintMode_ || !ready) {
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
  if (isResult) return;
  if (IsTutorial() || HasHints()) {
    SetHintMode(!isHintMode_);
    if (!IsTutorial() && hintBalance_ > 0) FireEvent("g_gamescreen_hint_use");
    return;
  }
  CheckEnvironmentStateForHint();
  MenuController* stack = session::StackOf(screen);
  if (!stack || !stack->hooks().tryShowRewarded) return;
  stack->hooks().tryShowRewarded(kHintPlacement, [this] {
    SetHintBalance(hintBalance_ + 1);
    SetHintMode(true);
    FireEvent("g_gamescreen_hint_ad");
  });
}

// ---- Hint requests ----------------------------------------------------------------------

void GameController::HintRequest(CrossCell& cell) {
  touchCanceled = true;
  if (cell.State() == CellState::Unchecked && HasHints()) {
    SpendHint();
    AddCancellableAction(cell.coord, cell.State());
    // The cell's update plays the hint sound and runs the line and finish checks.
    cell.SetState(cell.isSolid ? CellState::Marked : CellState::Crossed);
    if (!IsTutorial()) {
      if (Marketing* m = Marketing::Instance()) {
        m->AddToCounter(m->EvForHintUsed());
        m->AddToCounter("hintusedtotal");
      }
    }
    return;
  }
  if (!HasHints()) {
    if (MenuController* stack = session::StackOf(screen)) stack->OpenMenu(MenuController::kNoHints);
  }
}

// ---- Free hints ----------------------------------------------------------------------------

int GameController::FreeHintsLeftToday() const {
  GameData* data = GameData::Instance();
  return data ? std::max(0, kFreeHintsPerDay - data->DailyFreeHint()) : kFreeHintsPerDay;
}

void GameController::UpdateFreeHintCounter() {
  GameData* data = GameData::Instance();
  if (!data) return;
  const std::array<int, 3> today = SplitDate(DateText(scene().clock().UtcNow()));
  if (data->PreGetFreeHintTime().empty()) data->SetPreGetFreeHintTime("1970:01:01");
  const std::array<int, 3> last = SplitDate(data->PreGetFreeHintTime());
  // Year, then month, then day: a stored date before today starts a new day's quota.
  if (last < today) data->SetDailyFreeHint(0);
  if (hint.freeCounter) hint.freeCounter->SetText(std::to_string(FreeHintsLeftToday()) + "/" +
                                                  std::to_string(kFreeHintsPerDay));
}

void GameController::OnWatchFreeHint() {
  GameData* data = GameData::Instance();
  MenuController* stack = session::StackOf(screen);
  if (!data || data->DailyFreeHint() >= kFreeHintsPerDay || !stack || !stack->hooks().tryShowRewarded) return;
  stack->hooks().tryShowRewarded(kHintPlacement, [this] {
    GameData* d = GameData::Instance();
    if (!d) return;
    d->SetHints(d->Hints() + 1);
    d->SetDailyFreeHint(d->DailyFreeHint() + 1);
    d->SetPreGetFreeHintTime(DateText(scene().clock().UtcNow()));
    UpdateFreeHintCounter();
    CheckEnvironmentStateForHint();
  });
}

// ---- Start crosses ------------------------------------------------------------------------------

void GameController::AddStartCrosses() {
  GameData* data = GameData::Instance();
  AddStartCrosses(data ? data->CrossesPerc() : 0.f);
}

void GameController::AddStartCrosses(float amount) {
  if (!grid || picture.size().x == 0) return;
  std::vector<int> empty;
  const auto& cells = picture.cells();
  for (int i = 0; i < static_cast<int>(cells.size()); ++i)
    if (!cells[static_cast<size_t>(i)]) empty.push_back(i);
  solids_ = static_cast<int>(cells.size() - empty.size());
  // In float, as the share is given: 0.2 of 50 leaves exactly 40 (in double, 0.2f leaves 39.99…).
  const float keep = (1.f - amount) * static_cast<float>(empty.size());
  // Seeded by the picture and how often it was started: a replayed script
  // sees the same crosses, a new attempt at the picture other ones.
  GameData* data = GameData::Instance();
  const std::string id = picture.Id();
  const int attempt = data && !id.empty() ? data->AttemptForLevel(id) : 0;
  std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>{}(id + ":" + std::to_string(attempt))));
  const int width = picture.size().x;
  while (!empty.empty() && static_cast<float>(empty.size()) > keep) {
    std::uniform_int_distribution<size_t> pick(0, empty.size() - 1);
    const size_t at = pick(random);
    const int index = empty[at];
    // Start crosses are always right: no mistake test, no event, no undo step.
    if (CrossCell* cell = grid->GetCell(index % width, index / width)) cell->SetStateSilent(CellState::Crossed);
    empty.erase(empty.begin() + static_cast<std::ptrdiff_t>(at));
  }
  RefreshClassicModeData(true);
}

}  // namespace nonogram
