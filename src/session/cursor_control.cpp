// The cursor control mode on the game screen: the board area works like a
// touchpad. A drag moves the cursor (scaled by the player's speed), a tap
// applies the current tool at the cursor, and a press held for the long-press
// delay starts a line: the drag then draws it along one row or column,
// previewed on the board, and the release applies it as a touch gesture
// (press on the start cell, one move to the end), so the gesture rules of
// the touch mode decide every cell.
//
// Sections: geometry · handlers · the mode's set-up · cursor look and preview.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/cross_cell.h"
#include "board/cross_grid.h"
#include "data/difficulties.h"
#include "data/game_data.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "session/game_controller.h"
#include "session/session_access.h"
#include "ui/menu_button_toggle.h"
#include "ui/menu_controller.h"
#include "ui/menu_cursor_tutu.h"

namespace nonogram {

using engine::Vec2;
using engine::Vec2i;

namespace {
constexpr const char* kLongPressCall = "ActivateLongPress";
constexpr const char* kTapLookCall = "CursorTapLook";
bool Locked(const PenControl& pen) { return pen.dragFrom.x < 0 || pen.dragFrom.y < 0; }
}  // namespace

// ---- Geometry ---------------------------------------------------------------------

Vec2 ClampCursor(Vec2 p, Vec2 area) {
  const float inset = PenControl::kEdgeInset;
  // A board smaller than the insets keeps the cursor in its middle.
  const float maxX = std::max(inset, area.x - inset), minY = std::min(-inset, -(area.y - inset));
  return {std::clamp(p.x, inset, maxX), std::clamp(p.y, minY, -inset)};
}

Vec2 LockAndProject(PenControl& pen, Vec2 pos, CellCoord posCell, Vec2 cellSize, int* lockedNow) {
  *lockedNow = -1;
  if (!Locked(pen) && !(posCell == pen.dragFrom)) {
    // A first step that leaves both the row and the column goes down the column.
    if (posCell.y == pen.dragFrom.y) {
      pen.dragFrom.x = -1;
      *lockedNow = 0;
    } else {
      pen.dragFrom.y = -1;
      *lockedNow = 1;
    }
  }
  if (pen.dragFrom.x < 0) pos.y = -cellSize.y * (static_cast<float>(pen.dragStart.y) + 0.5f);
  if (pen.dragFrom.y < 0) pos.x = cellSize.x * (static_cast<float>(pen.dragStart.x) + 0.5f);
  return pos;
}

std::vector<CellCoord> CellsBetween(CellCoord a, CellCoord b) {
  std::vector<CellCoord> cells;
  for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) cells.push_back({x, y});
  return cells;
}

// ---- The mode's set-up ----------------------------------------------------------------

bool GameController::IsPenControl() const {
  const GameData* data = Data();
  if (!data || data->ControlMode() <= 0 || IsTutorial()) return false;
  // The basics are learnt by touching the cells.
  return PuzzleDifficulty(*data) != kDifficultyBasic;
}

void GameController::InstallTouchHandlers() {
  engine::EventTrigger* trigger = parts_.boardTrigger;
  if (!trigger) return;
  trigger->Clear();
  trigger->AddListener(engine::EventTrigger::Type::PointerDown, [this](engine::PointerEventData& e) { OnTouchDown(e); });
  trigger->AddListener(engine::EventTrigger::Type::Drag, [this](engine::PointerEventData& e) { OnTouchMove(e); });
}

void GameController::SetupControlsMode() {
  // A press or line of the other mode ends here.
  OnTouchCancel_Pen();
  const bool pen = IsPenControl();
  if (parts_.cursor.indicator) parts_.cursor.indicator->SetActive(false);
  if (parts_.lineCounter) parts_.lineCounter->SetActive(false);
  if (parts_.cursor.touchArea) parts_.cursor.touchArea->SetActive(pen);
  if (!pen) {
    InstallTouchHandlers();
    if (parts_.grid) parts_.grid->SetHighlightedCell({0, -1});
    // The keyboard's cursor draws its own highlight again, if it is up.
    ShowKeyboardCursor();
    return;
  }
  if (GameData* data = Data()) {
    pen_.speedMul = data->ControlModeCursorSpeed();
    pen_.longPressDelay = data->ControlModeCursorLongTap();
  }
  pen_.area = {0, 0};
  RefreshPenControlTransforms();
  pen_.coord = {pen_.area.x / 2, -pen_.area.y / 2};
  // The indicator is the cursor: it shows for as long as the mode is on.
  if (parts_.cursor.indicator) parts_.cursor.indicator->SetActive(!IsFinished());
  keyCursor_.shown = false;
  keyCursor_.drawing = false;
  UpdateHighlightForCell();
  if (engine::EventTrigger* trigger = parts_.boardTrigger) {
    using Type = engine::EventTrigger::Type;
    trigger->Clear();
    trigger->AddListener(Type::PointerDown, [this](engine::PointerEventData& e) { OnTouchDown_Pen(e); });
    trigger->AddListener(Type::PointerUp, [this](engine::PointerEventData& e) { OnTouchUp_Pen(e); });
    trigger->AddListener(Type::BeginDrag, [this](engine::PointerEventData& e) { OnTouchDragStart_Pen(e); });
    trigger->AddListener(Type::Drag, [this](engine::PointerEventData& e) { OnTouchDrag_Pen(e); });
  }
}

void GameController::RefreshCursorToggle() {
  engine::SceneObject* toggleObj = parts_.cursor.toggle;
  GameData* data = Data();
  if (!toggleObj || !data) return;
  auto* toggle = toggleObj->GetComponent<MenuButtonToggle>();
  if (toggle && !toggle->valueGetter()) {
    toggle->Configure([this] { return Data() && Data()->ControlMode() == 3; },
                      [this](bool on) {
                        if (GameData* d = Data()) d->SetControlMode(on ? 3 : 0);
                        SetupControlsMode();
                      });
  }
  toggleObj->SetActive(data->IsCursorOn() && !data->IsBasic() && !IsTutorial());
  if (toggle) toggle->UpdateState();
}

bool GameController::IntroduceCursorMode() {
  GameData* data = Data();
  MenuController* stack = Stack();
  if (!data || !stack || IsTutorial() || data->IsBasic() || !data->IsCursorOn()) return false;
  // Due while the count is even: the first time, and again after each switch-on in the settings.
  if (data->CursorTutorShown() % 2 != 0) return false;
  data->SetCursorTutorShown(data->CursorTutorShown() + 1);
  stack->OpenMenu(MenuCursorTutu::kName);
  FireEvent("g_cursor_popup");
  return true;
}

void GameController::RefreshPenControlTransforms() {
  if (!IsPenControl() || !parts_.grid) return;
  const engine::RectTransform& rt = parts_.grid->object().rect();
  // Layout units per screen pixel, measured on the board itself (the canvas's scale and the board's own).
  const engine::Affine toScreen = rt.LocalToScreen();
  const Vec2 unit = toScreen.Apply({1, 0}) - toScreen.Apply({0, 0});
  const float pixels = std::sqrt(unit.x * unit.x + unit.y * unit.y);
  pen_.speedCoef = pixels > 0 ? 1.f / pixels : 1.f;
  const Vec2 area = rt.rect().size();
  // The cursor keeps its place on the board when the board changes size.
  if (pen_.area.x > 0 && pen_.area.y > 0 && area.x > 0 && area.y > 0)
    pen_.coord = {pen_.coord.x * area.x / pen_.area.x, pen_.coord.y * area.y / pen_.area.y};
  pen_.area = area;
  if (area.x > 0 && area.y > 0) pen_.coord = ClampCursor(pen_.coord, area);
}

void GameController::SyncPenArea() {
  if (!parts_.grid) return;
  const Vec2 area = parts_.grid->object().rect().rect().size();
  if (area.x != pen_.area.x || area.y != pen_.area.y) RefreshPenControlTransforms();
}

void GameController::OnRectTransformDimensionsChange() {
  RefreshPenControlTransforms();
  if (IsPenControl()) UpdateHighlightForCell();
}

CellCoord GameController::PenCell() const {
  if (!parts_.grid) return {0, 0};
  const Vec2i c = parts_.grid->GetCoordByPos(pen_.coord);
  const Board& board = session_.board();
  if (board.Empty()) return {std::max(0, c.x), std::max(0, c.y)};
  return {std::clamp(c.x, 0, board.Width() - 1), std::clamp(c.y, 0, board.Height() - 1)};
}

std::vector<CellCoord> GameController::PenPreview() const {
  if (!pen_.isDrawMode) return {};
  return CellsBetween(pen_.dragStart, PenCell());
}

// ---- Handlers ---------------------------------------------------------------------------

void GameController::OnTouchDown_Pen(const engine::PointerEventData& e) {
  HideKeyboardCursor();
  if (IsFinished()) return;
  SyncPenArea();
  // The secondary mouse button plays with the tool the switch does not show, as in the touch mode.
  const bool dots = e.button == 1 ? !isMarkMode_ : isMarkMode_;
  gestureTool_ = dots ? Tool::Dot : Tool::Cross;
  pen_.isDrawMode = false;
  pen_.pressed = true;
  pen_.dragged = false;
  pen_.touchTimestamp = scene().clock().time();
  scene().scheduler().Cancel(this, kLongPressCall);
  scene().scheduler().Invoke(this, kLongPressCall, pen_.longPressDelay, [this] { ActivateLongPress(); });
}

void GameController::ActivateLongPress() {
  if (!pen_.pressed || IsFinished()) return;
  pen_.isDrawMode = true;
  pen_.dragStart = PenCell();
  pen_.dragFrom = pen_.dragStart;
  CursorIndicateActive(true);
  session::Play(parts_.screen, SoundCode::LongTap);
}

void GameController::OnTouchDragStart_Pen(const engine::PointerEventData&) {
  if (!pen_.pressed) return;
  pen_.dragged = true;
  pen_.isDrawMode = scene().clock().time() - pen_.touchTimestamp > pen_.longPressDelay || pen_.isDrawMode;
  if (pen_.isDrawMode) {
    pen_.dragStart = PenCell();
    pen_.dragFrom = pen_.dragStart;
  }
  CursorIndicateActive(pen_.isDrawMode);
}

void GameController::OnTouchDrag_Pen(const engine::PointerEventData& e) {
  if (!pen_.pressed || !parts_.grid) return;
  // Screen pixels are y-down, the board's units y-up.
  const float k = pen_.speedCoef * pen_.speedMul;
  Vec2 pos{pen_.coord.x + e.delta.x * k, pen_.coord.y - e.delta.y * k};
  if (pen_.isDrawMode) {
    const Vec2i c = parts_.grid->GetCoordByPos(ClampCursor(pos, pen_.area));
    int locked = -1;
    pos = LockAndProject(pen_, pos, CellCoord{c.x, c.y}, parts_.grid->ActualCellSize(), &locked);
    // Along a row the column band goes, along a column the row band.
    if (locked >= 0) parts_.grid->SetHlRegionActive(true, locked == 0 ? 0 : 1);
  }
  pen_.coord = ClampCursor(pos, pen_.area);
  UpdateHighlightForCell();
}

void GameController::OnTouchUp_Pen(const engine::PointerEventData& e) {
  if (!pen_.pressed) return;
  // The platform took the finger away (focus lost): nothing is applied.
  if (e.canceled) {
    OnTouchCancel_Pen();
    return;
  }
  pen_.pressed = false;
  const bool tap = !pen_.dragged && !pen_.isDrawMode;
  if (tap) {
    scene().scheduler().Invoke(this, kTapLookCall, PenControl::kTapLookSeconds, [this] { CursorIndicateActive(false); },
                               engine::TimeBase::Real);
    // The tool (or a hint) on the cursor's cell, as a touch there would.
    if (parts_.grid) OnTouchDown_Pos(parts_.grid->GetPosByCoord({PenCell().x, PenCell().y}));
  }
  if (pen_.isDrawMode) {
    if (!pen_.dragged) OnTouchDragStart_Pen({});
    ResetHighlights();
    const CellCoord end = PenCell();
    if (!(end == pen_.dragStart) && parts_.grid) {
      OnTouchDown_Pos(parts_.grid->GetPosByCoord({pen_.dragStart.x, pen_.dragStart.y}));
      // One sound for the line: its first cell's.
      noSoundNextTouch_ = true;
      OnTouchMove_Pos(parts_.grid->GetPosByCoord({end.x, end.y}));
      noSoundNextTouch_ = false;
    }
  }
  pen_.isDrawMode = false;
  pen_.dragged = false;
  UpdateHighlightForCell();
  CursorIndicateActive(tap);
}

void GameController::OnTouchCancel_Pen() {
  scene().scheduler().Cancel(this, kLongPressCall);
  const bool wasPressed = pen_.pressed;
  pen_.pressed = false;
  pen_.dragged = false;
  if (!pen_.isDrawMode) {
    if (wasPressed) CursorIndicateActive(false);
    return;
  }
  ResetHighlights();
  pen_.isDrawMode = false;
  UpdateHighlightForCell();
  CursorIndicateActive(false);
}

// ---- Cursor look and preview ----------------------------------------------------------------

void GameController::CursorIndicateActive(bool active) {
  scene().scheduler().Cancel(this, kLongPressCall);
  if (active) scene().scheduler().Cancel(this, kTapLookCall);
  if (engine::SceneObject* indicator = parts_.cursor.indicator) {
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(&indicator->rect());
    engine::PivotTo(tweens, indicator->rect(), active ? PenControl::kPivotActive : PenControl::kPivotIdle, 0.1f)
        ->SetEase(engine::Ease::InOutSine);
  }
  if (IsPenControl() && parts_.grid) {
    parts_.grid->SetHlRegionActive(active);
    if (!active) {
      const CellCoord c = PenCell();
      parts_.grid->SetHighlightedCell({c.x, c.y});
    }
  }
  if (parts_.lineCounter && !keyCursor_.drawing) parts_.lineCounter->SetActive(false);
  RefreshPenModeIndicator();
}

void GameController::PreviewCell(CellCoord c, bool erase, Tool tool) {
  CrossCell* cell = CellAt(c);
  if (!cell) return;
  if (cell->image) cell->image->set_color(!erase && tool == Tool::Dot ? PenControl::kPreviewMark : PenControl::kPreviewSquare);
  if (cell->border) {
    cell->border->set_enabled(true);
    cell->border->set_color(PenControl::kPreviewFrame);
  }
  if (cell->icon) {
    cell->icon->set_enabled(tool == Tool::Cross);
    if (tool == Tool::Cross) cell->icon->set_color(erase ? cell->grid()->currColorCross() : PenControl::kPreviewMark);
  }
}

void GameController::UpdateHighlightForCell() {
  CrossGrid* grid = parts_.grid;
  const Board& board = session_.board();
  if (!IsPenControl() || !grid || board.Empty()) return;
  SyncPenArea();
  const CellCoord c = PenCell();
  grid->SetHighlightedCell({c.x, c.y});
  pen_.previewCount = 0;
  if (!pen_.isDrawMode) {
    grid->SetHighlightedRegion({c.x, c.y}, {c.x, c.y});
  } else {
    grid->SetHighlightedRegion({pen_.dragStart.x, pen_.dragStart.y}, {c.x, c.y});
    ResetHighlights();
    if (c == pen_.dragStart) {
      // Back on the start: the player may choose the direction again.
      if (Locked(pen_)) {
        pen_.dragFrom = pen_.dragStart;
        grid->SetHlRegionActive(true, -1);
        grid->SetHighlightedCell({pen_.dragStart.x, pen_.dragStart.y});
      }
    } else {
      const Tool tool = gestureTool_;
      const CellState startState = board.State(pen_.dragStart);
      const bool classic = session_.Classic();
      const bool erase = classic && startState == TargetOf(tool);
      for (const CellCoord cell : CellsBetween(pen_.dragStart, c)) {
        ++pen_.previewCount;
        const CellState s = board.State(cell);
        if (s == CellState::Unchecked || (classic && s == startState)) PreviewCell(cell, erase, tool);
      }
      pen_.previewing = true;
      pen_.previewMin = {std::min(pen_.dragStart.x, c.x), std::min(pen_.dragStart.y, c.y)};
      pen_.previewMax = {std::max(pen_.dragStart.x, c.x), std::max(pen_.dragStart.y, c.y)};
    }
  }
  const Vec2 cellSize = grid->ActualCellSize();
  if (engine::SceneObject* indicator = parts_.cursor.indicator) indicator->rect().set_anchored_position(pen_.coord);
  if (parts_.lineCounter && !keyCursor_.drawing) {
    const bool counter = pen_.previewCount > 0;
    parts_.lineCounter->SetActive(counter);
    if (counter) {
      if (parts_.lineCounterLabel) parts_.lineCounterLabel->SetText(std::to_string(pen_.previewCount));
      // At the top-right corner of the cursor's cell, kept off the board's right edge.
      const Vec2 centre = grid->GetPosByCoord({std::min(c.x, board.Width() - 3), c.y});
      parts_.lineCounter->rect().set_anchored_position({centre.x + cellSize.x / 2, centre.y + cellSize.y / 2});
    }
  }
  RefreshPenModeIndicator();
}

void GameController::ResetHighlights() {
  if (!pen_.previewing) return;
  pen_.previewing = false;
  const Board& board = session_.board();
  if (board.Empty()) return;
  for (const CellCoord c : CellsBetween(pen_.previewMin, pen_.previewMax)) {
    if (!board.Contains(c)) continue;
    if (CrossCell* cell = CellAt(c)) cell->ShowState(board.State(c));
  }
}

void GameController::RefreshPenModeIndicator() {
  if (!IsPenControl()) return;
  const CursorParts& p = parts_.cursor;
  if (p.modeDot) p.modeDot->SetActive(isMarkMode_);
  if (p.modeCross) p.modeCross->SetActive(!isMarkMode_);
  if (!p.modeIcon) return;
  const Board& board = session_.board();
  const bool overCross = !board.Empty() && board.State(PenCell()) == CellState::Crossed;
  const bool shown = !pen_.isDrawMode && !session_.IsHintMode() && !overCross;
  p.modeIcon->rect().set_scale(shown ? 1.f : 0.f);
}

}  // namespace nonogram
