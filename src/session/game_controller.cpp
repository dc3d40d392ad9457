// Sections: activation and levels · board input · cell changes and finish ·
// mode switch · lives · queries · component hooks.
#include "session/game_controller.h"

#include <algorithm>

#include "core/cross_cell.h"
#include "core/cross_column.h"
#include "core/cross_grid.h"
#include "data/game_data.h"
#include "engine/input/pointer_event.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "localization/localized_text.h"
#include "marketing/marketing.h"
#include "ui/menu_controller.h"
#include "ui/menu_game_finished.h"
#include "ui/menu_screen.h"

namespace nonogram {

namespace {

using engine::Vec2;
using engine::Vec2i;
using Sound = MenuController::SoundCode;

MenuController* StackOf(const MenuScreen* screen) {
  MenuController* c = screen ? screen->controller() : nullptr;
  return c ? c : MenuController::Instance();
}

void Play(const MenuScreen* screen, Sound code) {
  if (MenuController* c = StackOf(screen)) c->PlaySound(code);
}

}  // namespace

// ---- Activation and levels ---------------------------------------------------

void GameController::OnActivate() {
  MenuController* stack = StackOf(screen);
  const std::string param = stack ? stack->ParamToOpenScreen : std::string();
  if (stack && grid) {
    // Small screens get thicker board lines; tablets larger clue numbers.
    const engine::DeviceInfo& device = stack->runtime().device();
    grid->screenPixelSize = device.pixel_size;
    grid->tabletLayout = MenuController::IsIPad(device);
  }
  if (param == MenuController::kParamAddLives) {
    lives = std::min(lives + 1, kMaxLives);
    if (lives > 0 && !isResult) isDisabledDrawing = false;
    ShowHearts();
    FireEvent("g_gamescreen");
  } else if (param == "Restart") {
    LoadNewPicture();
  } else if (param == MenuController::kParamClosing) {
    // Coming back from a screen that only closed: the board stays as it was.
  } else if (!HasGame()) {
    LoadNewPicture();
    FireEvent("g_gamescreen");
  }
  if (stack) stack->ParamToOpenScreen.clear();
}

void GameController::LoadNewPicture() {
  isDisabledDrawing = false;
  GameData* data = GameData::Instance();
  if (!data || !grid) return;
  picture = data->GetNextPicture();
  CurrentLevelNum = data->pictureLast();
  grid->SetHeartlessMode(data->IsHeartlessMode());
  if (caption) caption->SetLocalizationKey(GameData::DifficultyName(data->Difficulty()));
  isResult = false;
  lives = kMaxLives;
  touchCanceled = false;
  noSoundNextTouch = false;
  solids_ = 0;
  if (picture.size().x > 0 && picture.size().y > 0) {
    grid->SetupForData(picture);
    BindCells();
    solids_ = static_cast<int>(std::count(picture.cells().begin(), picture.cells().end(), true));
  }
  ShowHearts();
  SetMode(true);
  FireEvent("g_startscreen_newgame");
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
  touchCanceled = false;
  dragFrom_ = cell.coord;
  CellState target = gestureDots_ ? CellState::Marked : CellState::Crossed;
  // In the classic mode a gesture that starts on its own mark erases.
  dragMode_ = grid->HeartlessMode() && cell.State() == target ? CellState::Unchecked : target;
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
  const bool classic = grid->HeartlessMode();
  if (classic && gestureDots_ && dragMode_ == CellState::Marked && cell.State() == CellState::Unchecked &&
      GetSolvedPercent(true) >= 1) {
    Play(screen, Sound::DotsFilled);
    touchCanceled = true;
    return false;
  }
  if (cell.State() == CellState::Unchecked) {
    if (Marketing* m = Marketing::Instance()) {
      if (cell.isSolid && gestureDots_ && !m->IsFirstDotUsed()) {
        m->SetFirstDotUsed(true);
        m->FireAutoEvent("g_gamescreen_firstdot");
      } else if (!cell.isSolid && !gestureDots_ && !m->IsFirstCrossUsed()) {
        m->SetFirstCrossUsed(true);
        m->FireAutoEvent("g_gamescreen_firstcross");
      }
    }
  } else if (!classic || cell.State() != dragModeImpact_) {
    // Lives mode: placed marks stay. Classic mode: only cells like the start cell change.
    return false;
  }
  // A wrong move in the lives mode is refused by the cell (onMistake); it still counts as taken.
  cell.SetState(dragMode_);
  return true;
}

// ---- Cell changes and finish -----------------------------------------------------------

void GameController::OnCellUpdated(CrossCell& cell) {
  const Vec2i c = cell.coord;
  CrossColumn* col = grid->GetCol(c.x);
  CrossColumn* row = grid->GetRow(c.y);
  const bool colDone = col->CompareRowMap();
  const bool rowDone = row->CompareRowMap();
  lastUpdated_ = c;
  if ((colDone || rowDone)) {
    if (Marketing* m = Marketing::Instance(); m && !m->IsFirstColSolved()) {
      m->SetFirstColSolved(true);
      m->FireAutoEvent("g_gamescreen_firstroworcolumn");
    }
  }
  if (noSoundNextTouch) {
    noSoundNextTouch = false;
  } else {
    Play(screen, gestureDots_ ? Sound::SetDot : Sound::SetCross);
  }
  const bool wasFinished = isResult;
  CheckFinish();
  if (!colDone && !rowDone) return;
  if (!isResult || wasFinished) {
    if (colDone) grid->AnimateColumnSolved(*col, c.y);
    if (rowDone) grid->AnimateColumnSolved(*row, c.x);
    Play(screen, Sound::RowSolved);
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
  GameData* data = GameData::Instance();
  // A finished puzzle leaves no game to continue.
  if (data) data->SetStartedGame("");
  grid->AnimateShowResult(picture, lastUpdated_);
  FireEvent("g_completed");
  if (data) data->SetProgress(data->Progress() + 1);
  // The win screen grows the finished picture out of the board's place.
  if (MenuController* stack = StackOf(screen)) {
    if (auto* win = dynamic_cast<MenuGameFinished*>(stack->OpenMenu(kWinScreenName)))
      win->SetupWinScreen(picture, /*isTutor=*/false, BoardScreenRect());
  }
}

engine::Rect GameController::BoardScreenRect() const {
  if (!grid) return {};
  const engine::RectTransform& rt = grid->object().rect();
  const engine::Rect r = rt.rect();
  const engine::Affine t = rt.LocalToScreen();
  const Vec2 a = t.Apply(r.min()), b = t.Apply(r.max());
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// ---- Mode switch -----------------------------------------------------------------------------

void GameController::SetMode(bool dots) {
  isMarkMode_ = dots;
  ShowMode();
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
  MenuController::PlayButtonSound();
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
  MenuController::PlayButtonSound();
}

void GameController::ShowMode() {
  if (modeIndicators[0]) modeIndicators[0]->SetActive(isMarkMode_);
  if (modeIndicators[1]) modeIndicators[1]->SetActive(!isMarkMode_);
}

// ---- Lives ------------------------------------------------------------------------------------------

void GameController::OnMistake(CrossCell& cell) {
  touchCanceled = true;
  lives = std::max(0, lives - 1);
  ShowHearts();
  Play(screen, Sound::Mistake);
  ExplodeFieldFromCell(cell);
}

void GameController::ExplodeFieldFromCell(CrossCell& cell) {
  isDisabledDrawing = true;
  engine::TweenManager* tweens = scene().tweens();
  engine::Image* square = cell.image;
  if (!tweens || !square) {
    EndMistake(cell);
    return;
  }
  // The square flashes the error colour, then fades back to the colour of
  // the right answer, which the cell then shows.
  tweens->Kill(this);
  auto get = [square] { return square->color(); };
  auto set = [square](engine::Color c) { square->set_color(c); };
  const engine::Color back = cell.isSolid ? grid->currColorDot() : engine::Color::White();
  tweens->To(this, get, set, grid->currColorError(), kMistakeFlash)->SetEase(engine::Ease::InOutSine);
  tweens->To(this, get, set, back, kMistakeFade)
      ->SetDelay(kMistakeHold)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([this, &cell] { EndMistake(cell); });
}

void GameController::EndMistake(CrossCell& cell) {
  isDisabledDrawing = lives == 0 && !isResult;
  // The mistake shows the right answer for the cell, silently.
  noSoundNextTouch = true;
  cell.SetState(cell.isSolid ? CellState::Marked : CellState::Crossed);
}

void GameController::ShowHearts() {
  for (size_t i = 0; i < hearts.size(); ++i)
    if (hearts[i]) hearts[i]->SetActive(static_cast<int>(i) < lives);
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

float GameController::GetSolvedPercent(bool dots) const {
  if (!grid || picture.size().x == 0 || grid->Cells().empty()) return 0;
  const int all = static_cast<int>(grid->Cells().size());
  const int denominator = dots ? solids_ : all - solids_;
  if (denominator <= 0) return 0;
  return static_cast<float>(GetAmountOf(dots ? CellState::Marked : CellState::Crossed)) /
         static_cast<float>(denominator);
}

void GameController::FireEvent(const std::string& name) const {
  if (Marketing* m = Marketing::Instance()) m->FireAutoEvent(name);
}

// ---- Component hooks ----------------------------------------------------------------------------

void GameController::Awake() {
  if (!screen) return;
  screen->onOpen.AddListener([this] { OnActivate(); });
  screen->onUnblock.AddListener([this] { OnActivate(); });
  // The back key leaves the board, as the header's back button does.
  screen->onBackButton.AddListener([this] { screen->CloseMenu(); });
}

void GameController::OnDestroy() {
  // The mistake's tweens hold this controller and a cell of its board.
  if (engine::TweenManager* tweens = scene().tweens()) tweens->Kill(this);
}

void GameController::RemapReferences(const engine::CloneMap& map) {
  map.Remap(grid);
  map.Remap(screen);
  map.Remap(modeSwitch);
  for (auto*& o : modeIndicators) map.Remap(o);
  for (auto*& o : hearts) map.Remap(o);
  map.Remap(caption);
}

}  // namespace nonogram
