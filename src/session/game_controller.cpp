// Sections: activation and levels · board input · cell changes and finish ·
// mode switch · focus, pause and quit · queries · component hooks.
// Lives, the classic mode and undo are in game_controller_lives.cpp; hints
// and start crosses in game_controller_hints.cpp; the saved game in
// game_controller_saved.cpp.
#include "session/game_controller.h"

#include <algorithm>

#include "board/board_factory.h"
#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "data/game_data.h"
#include "engine/input/pointer_event.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "localization/localized_text.h"
#include "engine/ui/image.h"
#include "ui/device_layout.h"
#include "ui/layout_pieces.h"
#include "marketing/marketing.h"
#include "session/session_access.h"
#include "ui/menu_controller.h"
#include "ui/menu_game_finished.h"
#include "ui/menu_screen.h"

namespace nonogram {

using engine::Vec2;
using engine::Vec2i;
using Sound = SoundCode;

// ---- Activation and levels ---------------------------------------------------

void GameController::OnActivate() {
  MenuController* stack = session::StackOf(screen);
  const ScreenParam param = stack ? stack->ParamToOpenScreen : ScreenParam::None;
  Marketing* marketing = Marketing::Instance();
  const std::string from = marketing ? marketing->data().GetText("fromscreen") : std::string();
  GameData* data = GameData::Instance();
  if (stack && grid) {
    // Small screens get thicker board lines; tablets larger clue numbers.
    const engine::DeviceInfo& device = stack->runtime().device();
    grid->screenPixelSize = device.pixel_size;
    grid->tabletLayout = IsIPad(device);
  }
  std::string interstitial;
  if (param == ScreenParam::AddLives) {
    AddMoreLives(1);
    if (lives > 0 && !isResult) isDisabledDrawing = false;
    SaveCurrentGame();
    FireEvent("g_gamescreen");
  } else if (param == ScreenParam::AddHint) {
    SetHintMode(true);
    SetHintBalance(hintBalance_ + 1);
  } else if (param == ScreenParam::CancelHint) {
    SetHintMode(false);
  } else if (param == ScreenParam::Restart) {
    LoadNewPicture();
  } else if (param == ScreenParam::Closing) {
    // Coming back from a screen that only closed: the board stays as it was.
  } else if (!HasGame()) {
    if (data && (data->CanContinueGame() || (data->IsBasic() && data->HasStartedGame()))) {
      LoadSavedGame();
    } else {
      LoadNewPicture();
      if (from == MenuController::kWinScreen) interstitial = "game_win_start";
      else if (from == MenuController::kNoLives) interstitial = "game_fail_restart";
    }
    FireEvent("g_gamescreen");
  } else if (!heartless_ && data && data->IsHeartlessMode()) {
    // The classic mode was switched on in the settings while this puzzle was open.
    heartless_ = true;
    SetupForHeartlessState();
    RefreshClassicModeData(true);
  }
  UpdateFreeHintCounter();
  CheckEnvironmentStateForHint();
  if (stack) {
    stack->ParamToOpenScreen = ScreenParam::None;
    if (!interstitial.empty() && stack->hooks().tryShowInterstitial) stack->hooks().tryShowInterstitial(interstitial);
    if (stack->hooks().setBanner) stack->hooks().setBanner(true);
  }
}

void GameController::LoadNewPicture() {
  isDisabledDrawing = false;
  GameData* data = GameData::Instance();
  if (!data || !grid) return;
  picture = data->GetNextPicture();
  CurrentLevelNum = data->pictureLast();
  puzzleDifficulty_ = data->Difficulty();
  heartless_ = data->IsHeartlessMode();
  if (caption) caption->SetLocalizationKey(GameData::DifficultyName(data->Difficulty()));
  levelStartTime_ = Now();
  lives = 0;
  StartBoard();
  RestoreLives();
  AddStartCrosses();
  SaveCurrentGame();
  if (MenuController* stack = session::StackOf(screen); stack && stack->hooks().cacheRewarded)
    stack->hooks().cacheRewarded();
  FireEvent("g_startscreen_newgame");
}

void GameController::StartBoard() {
  HideErrorIndicator();
  if (engine::TweenManager* tweens = scene().tweens()) tweens->Kill(this);
  SetupForHeartlessState();
  solids_ = 0;
  if (picture.size().x > 0 && picture.size().y > 0) {
    // The clues take the room their longest line needs; the cells get the rest.
    if (playArea) SetClueBand(*playArea, ClueBandFor(picture, playArea->rect().size().x, grid->NumberSizeCap()));
    grid->SetupForData(picture);
    BindCells();
    solids_ = static_cast<int>(std::count(picture.cells().begin(), picture.cells().end(), true));
  }
  isDisabledDrawing = false;
  isResult = false;
  touchCanceled = false;
  noSoundNextTouch = false;
  SetMode(true);
  // The rings are drawn for a 10-wide board; they shrink and grow with the cells.
  if (errorIndicator && grid->size.x > 0) {
    const float s = 10.f / static_cast<float>(grid->size.x);
    errorIndicator->rect().set_scale({s, s});
  }
}

bool GameController::HasGame() const {
  return lives > 0 && !isResult && picture.size().x > 0 && picture.size().y > 0;
}

void GameController::BindCells() {
  // Cells are made when the board first takes a size, and reused: bind them afresh on every load.
  for (CrossCell* cell : grid->Cells()) {
    cell->onUpdated.RemoveAllListeners();
    cell->onMistake.RemoveAllListeners();
    cell->onUpdated.AddListener([this](CrossCell& c) { OnCellUpdated(c); });
    cell->onMistake.AddListener([this](CrossCell& c) { OnMistake(c); });
  }
}

double GameController::Now() const { return scene().clock().unscaled_time(); }

double GameController::LevelDurationTime() const {
  // While in the background the clock of the puzzle stands still.
  return (pausedAt_ >= 0 ? pausedAt_ : Now()) - levelStartTime_;
}

void GameController::SetLevelDurationTime(double seconds) { levelStartTime_ = Now() - seconds; }

// ---- Board input ----------------------------------------------------------------

void GameController::OnTouchDown(const engine::PointerEventData& e) {
  if (!grid) return;
  // The secondary mouse button plays with the tool the switch does not show.
  gestureDots_ = e.button == 1 ? !isMarkMode_ : isMarkMode_;
  OnTouchDown_Pos(grid->object().rect().ScreenToLocal(e.position));
}

void GameController::OnTouchMove(const engine::PointerEventData& e) {
  if (!grid) return;
  OnTouchMove_Pos(grid->object().rect().ScreenToLocal(e.position));
}

void GameController::OnTouchDown_Pos(Vec2 pos) {
  Vec2i c = grid->GetCoordByPos(pos);
  if (!grid->HasCell(c)) return;
  lastTouched_ = c;
  OnTouchDown(*grid->GetCell(c.x, c.y));
}

void GameController::OnTouchMove_Pos(Vec2 pos) {
  Vec2i c = grid->GetCoordByPos(pos);
  // A gesture locked to a line follows the pointer's projection onto it.
  if (dragFrom_.x == -1) c.y = dragFrom_.y;
  if (dragFrom_.y == -1) c.x = dragFrom_.x;
  if (c != lastTouched_ && grid->HasCell(c)) {
    // A fast swipe jumps cells: enter each one in between, from the last towards the new.
    if (c.x == dragFrom_.x && lastTouched_.x == dragFrom_.x) {
      int step = c.y > lastTouched_.y ? 1 : -1;
      for (int y = lastTouched_.y + step; y != c.y; y += step)
        if (grid->HasCell({c.x, y})) OnTouchEnter(*grid->GetCell(c.x, y));
    } else if (c.y == dragFrom_.y && lastTouched_.y == dragFrom_.y) {
      int step = c.x > lastTouched_.x ? 1 : -1;
      for (int x = lastTouched_.x + step; x != c.x; x += step)
        if (grid->HasCell({x, c.y})) OnTouchEnter(*grid->GetCell(x, c.y));
    }
    lastTouched_ = c;
    OnTouchEnter(*grid->GetCell(c.x, c.y));
    return;
  }
  // Outside the board the last position stays at most one step beyond an
  // edge, so coming back in fills the cells from that edge.
  lastTouched_ = {std::clamp(c.x, 0, grid->size.x), std::clamp(c.y, 0, grid->size.y)};
}

void GameController::OnTouchDown(CrossCell& cell) {
  if (isDisabledDrawing || isResult) return;
  startUndoSequence_ = true;
  touchCanceled = false;
  if (isHintMode_) {
    HintRequest(cell);
    return;
  }
  dragFrom_ = cell.coord;
  CellState target = gestureDots_ ? CellState::Marked : CellState::Crossed;
  // In the classic mode a gesture that starts on its own mark erases.
  dragMode_ = heartless_ && cell.State() == target ? CellState::Unchecked : target;
  dragModeImpact_ = cell.State();
  TryToChangeCell(cell);
}

void GameController::OnTouchEnter(CrossCell& cell) {
  if (isDisabledDrawing || touchCanceled || isResult) return;
  if (cell.coord.x != dragFrom_.x && cell.coord.y != dragFrom_.y) return;
  if (!TryToChangeCell(cell)) return;
  if (cell.coord.x != dragFrom_.x) dragFrom_.x = -1;
  if (cell.coord.y != dragFrom_.y) dragFrom_.y = -1;
}

bool GameController::TryToChangeCell(CrossCell& cell) {
  if (heartless_ && gestureDots_ && dragMode_ == CellState::Marked && cell.State() == CellState::Unchecked &&
      GetSolvedPercent(true) >= 1) {
    session::Play(screen, Sound::DotsFilled);
    touchCanceled = true;
    return false;
  }
  if (cell.State() == CellState::Unchecked) {
    if (Marketing* m = Marketing::Instance()) {
      if (cell.isSolid && gestureDots_ && !m->IsFirstDotUsed())
        FireEvent("g_gamescreen_firstdot");
      else if (!cell.isSolid && !gestureDots_ && !m->IsFirstCrossUsed())
        FireEvent("g_gamescreen_firstcross");
    }
  } else if (!heartless_ || cell.State() != dragModeImpact_) {
    // Lives mode: placed marks stay. Classic mode: only cells like the start cell change.
    return false;
  }
  AddCancellableAction(cell.coord, cell.State());
  // A wrong move in the lives mode is refused by the cell (onMistake); it still counts as taken.
  cell.SetState(dragMode_);
  return true;
}

// ---- Cell changes and finish -----------------------------------------------------------

void GameController::OnCellUpdated(CrossCell& cell) {
  if (engine::TweenManager* tweens = scene().tweens(); tweens && cell.image) tweens->Kill(cell.image);
  RefreshClassicModeData();
  const Vec2i c = cell.coord;
  CrossColumn* col = grid->GetCol(c.x);
  CrossColumn* row = grid->GetRow(c.y);
  const bool colDone = col->CompareRowMap();
  const bool rowDone = row->CompareRowMap();
  lastUpdated_ = c;
  if ((colDone || rowDone) && !IsTutorial()) {
    if (Marketing* m = Marketing::Instance(); m && !m->IsFirstColSolved()) FireEvent("g_gamescreen_firstroworcolumn");
  }
  if (noSoundNextTouch) {
    noSoundNextTouch = false;
  } else {
    session::Play(screen, isHintMode_ ? Sound::SetHint : gestureDots_ ? Sound::SetDot : Sound::SetCross);
  }
  const bool wasFinished = isResult;
  CheckFinish();
  if (!colDone && !rowDone) return;
  if (!isResult || wasFinished) {
    if (colDone) grid->AnimateColumnSolved(*col, c.y);
    if (rowDone) grid->AnimateColumnSolved(*row, c.x);
    session::Play(screen, Sound::RowSolved);
  } else {
    // The last change finished the puzzle: the reveal takes over, no wave and no line sound.
    if (colDone) grid->SetColumnSolvedWithoutAnim(*col);
    if (rowDone) grid->SetColumnSolvedWithoutAnim(*row);
  }
}

void GameController::CheckFinish() {
  if (isResult || !grid || grid->Columns().empty()) return;
  const auto& lines = grid->Columns();
  if (std::all_of(lines.begin(), lines.end(), [](const CrossColumn* l) { return l->isComplete; })) FinishPicture();
}

void GameController::FinishPicture() {
  isResult = true;
  // A finished puzzle leaves no game to continue.
  SaveCurrentGame();
  grid->AnimateShowResult(picture, lastUpdated_);
  FireEvent("g_completed");
  if (GameData* data = GameData::Instance()) data->SetProgress(data->Progress() + 1);
  grid->SetHlRegionActive(false);
  // The win screen grows the finished picture out of the board's place.
  if (MenuController* stack = session::StackOf(screen)) {
    if (auto* win = dynamic_cast<MenuGameFinished*>(stack->OpenMenu(kWinScreenName)))
      win->SetupWinScreen(picture, /*isTutor=*/false, BoardScreenRect());
  }
}

engine::Rect GameController::BoardScreenRect() const { return grid ? grid->object().rect().ScreenRect() : engine::Rect{}; }

// ---- Mode switch -----------------------------------------------------------------------------

void GameController::SetMode(bool dots) {
  isMarkMode_ = dots;
  gestureDots_ = dots;
  SetHintMode(false);
}

void GameController::ToggleMode() {
  if (!isResult) SetMode(!isMarkMode_);
}

void GameController::OnClickToggleMode(const engine::PointerEventData& e) {
  if (isResult || e.dragging || !modeSwitch) return;
  const engine::RectTransform& rt = modeSwitch->rect();
  Vec2 local = rt.ScreenToLocal(e.position);
  engine::Rect r = rt.rect();
  SetMode(local.x > r.x + r.w / 2);
  session::Play(screen, Sound::ButtonClick);
  CheckMisclick();
}

void GameController::OnDragStartToggleMode(const engine::PointerEventData&) {
  isSwitcherDragging_ = true;
  switchDelta_ = {0, 0};
}

void GameController::OnDragToggleMode(const engine::PointerEventData& e) {
  if (isResult || !isSwitcherDragging_ || !modeSwitch) return;
  Vec2 d = e.DeltaIn(modeSwitch->rect());
  switchDelta_ = {switchDelta_.x + d.x, switchDelta_.y + d.y};
  if (std::abs(switchDelta_.x) <= kSwitchDragThreshold) return;
  isSwitcherDragging_ = false;
  SetMode(switchDelta_.x > 0);
  session::Play(screen, Sound::ButtonClick);
  CheckMisclick();
}

void GameController::CheckMisclick() const {
  if (IsTutorial()) return;
  Marketing* m = Marketing::Instance();
  // A player who switches the tool right after a mistake probably tapped with the wrong one.
  if (m && m->IsRecentMistake()) FireEvent("g_gamescreen_misklick_2sec");
}

void GameController::ShowMode() {
  if (modeIndicators[0]) modeIndicators[0]->SetActive(isMarkMode_ && !isHintMode_);
  if (modeIndicators[1]) modeIndicators[1]->SetActive(!isMarkMode_ && !isHintMode_);
  if (hint.modeIndicator) hint.modeIndicator->SetActive(isHintMode_);
}

void GameController::ShowBetter(engine::SceneObject& graphic) {
  engine::TweenManager* tweens = scene().tweens();
  if (!tweens) return;
  engine::RectTransform& rt = graphic.rect();
  tweens->Complete(&rt);
  tweens->Kill(&rt);
  engine::PunchScale(*tweens, rt, {0.4f, 0.4f}, 0.5f, 10, 1);
}

// ---- Focus, pause and quit -------------------------------------------------------------------

void GameController::OnApplicationFocus(bool focused) {
  MenuController* stack = session::StackOf(screen);
  if (!stack || !stack->hooks().setBanner) return;
  stack->hooks().setBanner(focused && stack->TopScreen() == MenuController::kGame);
}

void GameController::OnApplicationPause(bool paused) {
  if (paused) {
    pausedAt_ = Now();
    if (!isResult && object().active_in_hierarchy()) SaveCurrentGame();
  } else if (pausedAt_ >= 0) {
    // Time in the background is not time spent on the puzzle.
    levelStartTime_ += Now() - pausedAt_;
    pausedAt_ = -1;
  }
}

void GameController::OnApplicationQuit() {
  if (!isResult && object().active_in_hierarchy()) SaveCurrentGame();
}

// ---- Queries --------------------------------------------------------------------------------------

std::string GameController::LevelID() const {
  return picture.size().x > 0 ? picture.Id() : std::string();
}

int GameController::GetAmountOf(CellState state) const {
  if (!grid || picture.size().x == 0) return 0;
  const auto& cells = grid->Cells();
  return static_cast<int>(std::count_if(cells.begin(), cells.end(), [state](const CrossCell* c) {
    return c->State() == state;
  }));
}

int GameController::GetAmountOfWrong() const {
  if (!grid || picture.size().x == 0) return 0;
  const auto& cells = grid->Cells();
  return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const CrossCell* c) {
    return !c->isSolid && c->State() == CellState::Marked;
  }));
}

float GameController::GetSolvedPercent(bool dots) const {
  if (!grid || picture.size().x == 0 || grid->Cells().empty()) return 0;
  const int all = static_cast<int>(grid->Cells().size());
  const int denominator = dots ? solids_ : all - solids_;
  if (denominator <= 0) return 0;
  return static_cast<float>(GetAmountOf(dots ? CellState::Marked : CellState::Crossed)) /
         static_cast<float>(denominator);
}

std::string GameController::GetSomeSolvedColumnDescription() const {
  if (!grid || picture.size().x == 0) return {};
  for (const CrossColumn* line : grid->Columns())
    if (line->isComplete) return line->ToString();
  return {};
}

void GameController::FireEvent(const std::string& name) const {
  if (Marketing* m = Marketing::Instance()) m->FireAutoEvent(name, EventSubject::Session(*this));
}

// ---- Component hooks ----------------------------------------------------------------------------

void GameController::Awake() {
  if (!screen) return;
  screen->onOpen.AddListener([this] { OnActivate(); });
  screen->onUnblock.AddListener([this] { OnActivate(); });
  // The back key leaves the board, as the header's back button does.
  screen->onBackButton.AddListener([this] { screen->CloseMenu(); });
  // Leaving the board keeps the puzzle for "Continue": the moves since the last save are not lost.
  screen->onHide.AddListener([this] {
    if (HasGame()) SaveCurrentGame();
  });
}

void GameController::OnDisable() {
  MenuController* stack = session::StackOf(screen);
  if (stack && stack->hooks().setBanner) stack->hooks().setBanner(false);
}

void GameController::OnDestroy() {
  // The mistake's tweens hold this controller and a cell of its board.
  if (engine::TweenManager* tweens = scene().tweens()) tweens->Kill(this);
  scene().scheduler().CancelAll(this);
}

void GameController::RemapReferences(const engine::CloneMap& map) {
  map.Remap(grid);
  map.Remap(screen);
  map.Remap(modeSwitch);
  for (auto*& o : modeIndicators) map.Remap(o);
  for (auto*& o : hearts) map.Remap(o);
  map.Remap(caption);
  map.Remap(errorIndicator);
  map.Remap(classic.holder);
  map.Remap(classic.undoButton);
  map.Remap(classic.undoIndicator);
  map.Remap(classic.dotsCounter);
  map.Remap(classic.dotsAligner);
  map.Remap(classic.mistakesCounter);
  map.Remap(hint.button);
  map.Remap(hint.counter);
  map.Remap(hint.counterHolder);
  map.Remap(hint.videoIcon);
  map.Remap(hint.background);
  map.Remap(hint.modeIndicator);
  map.Remap(hint.freeCounter);
  map.Remap(playArea);
}

}  // namespace nonogram
