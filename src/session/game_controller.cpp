// Sections: screen parts · activation and levels · board input · the
// session's events · cell changes and finish · mode switch · focus, pause
// and quit · queries · component hooks.
// Lives, the classic mode, undo and redo are in game_controller_lives.cpp;
// hints and start crosses in game_controller_hints.cpp; the saved game,
// its move log and replays in game_controller_saved.cpp.
#include "session/game_controller.h"

#include <algorithm>

#include "board/board_factory.h"
#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "data/game_data.h"
#include "engine/input/pointer_event.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "marketing/marketing.h"
#include "session/session_access.h"
#include "ui/device_layout.h"
#include "ui/layout_pieces.h"
#include "ui/menu_controller.h"
#include "ui/menu_game_finished.h"
#include "ui/menu_screen.h"
#include "ui/toast.h"

namespace nonogram {

using engine::Vec2;
using engine::Vec2i;
using Kind = SessionEvent::Kind;
using Sound = SoundCode;

// ---- Screen parts ------------------------------------------------------------------

MenuController* GameController::Stack() const { return parts_.screen ? parts_.screen->controller() : nullptr; }

GameData* GameController::Data() const { return parts_.screen ? parts_.screen->services().gameData : nullptr; }

Marketing* GameController::Analytics() const { return parts_.screen ? parts_.screen->services().marketing : nullptr; }

// ---- Activation and levels ---------------------------------------------------------

void GameController::OnActivate() {
  RefreshCursorToggle();
  // Other screens may have changed the stored hints (a reward on the win screen): read them once here.
  SyncStoredHints();
  MenuController* stack = Stack();
  const ScreenParam param = stack ? stack->ParamToOpenScreen : ScreenParam::None;
  // Where the player came from chooses the interstitial; the stack knows, not the analytics.
  const std::string from = stack ? stack->FromScreen() : std::string();
  GameData* data = Data();
  if (stack && parts_.grid) {
    // Small screens get thicker board lines; tablets larger clue numbers.
    const engine::DeviceInfo& device = stack->runtime().device();
    parts_.grid->screenPixelSize = device.pixel_size;
    parts_.grid->tabletLayout = IsIPad(device);
  }
  std::string interstitial;
  switch (param) {
    case ScreenParam::AddLives:
      AddMoreLives(1);
      SaveCurrentGame();
      FireEvent("g_gamescreen");
      break;
    case ScreenParam::AddHint:
      SetHintMode(true);
      session_.AddSessionHints(1);
      break;
    case ScreenParam::CancelHint: SetHintMode(false); break;
    case ScreenParam::Restart: LoadNewPicture(); break;
    case ScreenParam::Closing:
      // Coming back from a screen that only closed: the board stays as it was.
      break;
    case ScreenParam::None:
    case ScreenParam::NoDelay:
      if (!HasGame()) {
        if (data && (data->CanContinueGame() || (data->IsBasic() && data->HasStartedGame()))) {
          LoadSavedGame();
        } else {
          LoadNewPicture();
          if (from == MenuController::kWinScreen) interstitial = "game_win_start";
          else if (from == MenuController::kNoLives) interstitial = "game_fail_restart";
        }
        FireEvent("g_gamescreen");
      } else if (!session_.Classic() && data && data->IsHeartlessMode()) {
        // The classic mode was switched on in the settings while this puzzle was open.
        session_.SwitchToClassic();
        ShowClassicState();
      }
      break;
  }
  SetupControlsMode();
  UpdateFreeHintCounter();
  CheckEnvironmentStateForHint();
  if (stack) {
    stack->ParamToOpenScreen = ScreenParam::None;
    // The cursor's introduction comes first; the interstitial waits for another activation.
    if (IntroduceCursorMode()) interstitial.clear();
    if (!interstitial.empty() && stack->hooks().tryShowInterstitial) stack->hooks().tryShowInterstitial(interstitial);
    if (stack->hooks().setBanner) stack->hooks().setBanner(true);
  }
}

void GameController::LoadNewPicture() {
  GameData* data = Data();
  if (!data || !parts_.grid) return;
  PictureData next = data->GetNextPicture();
  const bool playable = next.size().x > 0 && next.size().y > 0;
  StartPicture(std::move(next), data->pictureLast(), data->Difficulty(), data->IsHeartlessMode());
  if (!playable) {
    LeaveUnplayable("toast_puzzle_unavailable");
    return;
  }
  AddStartCrosses(data->CrossesPerc());
  SaveCurrentGame();
  if (MenuController* stack = Stack(); stack && stack->hooks().cacheRewarded)
    stack->hooks().cacheRewarded();
  FireEvent("g_startscreen_newgame");
}

void GameController::StartPicture(PictureData picture, int levelNum, int difficulty, bool classic) {
  picture_ = std::move(picture);
  currentLevelNum_ = levelNum;
  puzzleDifficulty_ = difficulty;
  if (parts_.caption) parts_.caption->SetLocalizationKey(GameData::DifficultyName(difficulty));
  levelStartTime_ = Now();
  HideErrorIndicator();
  scene().tweens().Kill(this);
  const Vec2i size = picture_.size();
  if (size.x > 0 && size.y > 0) {
    // The clues take the room their longest line needs; the cells get the rest.
    if (parts_.playArea)
      SetClueBand(*parts_.playArea,
                  ClueBandFor(picture_, parts_.playArea->rect().size().x, parts_.grid->NumberSizeCap()));
    parts_.grid->SetHeartlessMode(classic);
    parts_.grid->SetupForData(picture_);
  }
  SyncStoredHints();
  LevelStart start;
  start.levelId = LevelId();
  start.levelNum = levelNum;
  start.difficulty = difficulty;
  start.classic = classic;
  session_.SetListener([this](const SessionEvent& e) { OnSessionEvent(e); });
  session_.Start(Board(size.x, size.y, picture_.cells()), classic, start);
  ShowClassicState();
  SetMode(true);
  ResetKeyboardCursor();
  // The rings are drawn for a 10-wide board; they shrink and grow with the cells.
  if (parts_.errorIndicator && size.x > 0) {
    const float s = 10.f / static_cast<float>(size.x);
    parts_.errorIndicator->rect().set_scale({s, s});
  }
}

void GameController::LeaveUnplayable(const char* messageKey) {
  Toast::ShowMessage(LocalizationManager::GetTranslation(messageKey));
  // After the screen has finished opening: back to where the player came from.
  scene().scheduler().Invoke(this, "LeaveUnplayable", 0, [this] {
    if (parts_.screen && Stack() && Stack()->TopScreen() == MenuController::kGame) parts_.screen->CloseMenu();
  });
}

void GameController::ShowClassicState() {
  const bool classic = session_.Classic();
  if (parts_.grid) parts_.grid->SetHeartlessMode(classic);
  // The hearts go with their row, so the hidden row keeps no tap target.
  if (parts_.heartsRow) parts_.heartsRow->SetActive(!classic);
  for (engine::SceneObject* heart : parts_.hearts)
    if (heart) heart->SetActive(!classic);
  if (parts_.classic.holder) parts_.classic.holder->SetActive(classic);
  if (parts_.classic.undoButton) parts_.classic.undoButton->SetActive(classic);
  if (parts_.classic.redoButton) parts_.classic.redoButton->SetActive(classic);
  if (parts_.classic.mistakesCounter) parts_.classic.mistakesCounter->SetActive(false);
  RefreshClassicModeData();
}

double GameController::Now() const { return scene().clock().unscaled_time(); }

double GameController::LevelDurationTime() const {
  // While in the background the clock of the puzzle stands still.
  return (pausedAt_ >= 0 ? pausedAt_ : Now()) - levelStartTime_;
}

void GameController::SetLevelDurationTime(double seconds) { levelStartTime_ = Now() - seconds; }

// ---- Board input --------------------------------------------------------------------

void GameController::OnTouchDown(const engine::PointerEventData& e) {
  if (!parts_.grid) return;
  HideKeyboardCursor();
  // The secondary mouse button plays with the tool the switch does not show.
  const bool dots = e.button == 1 ? !isMarkMode_ : isMarkMode_;
  gestureTool_ = dots ? Tool::Dot : Tool::Cross;
  OnTouchDown_Pos(parts_.grid->object().rect().ScreenToLocal(e.position));
}

void GameController::OnTouchMove(const engine::PointerEventData& e) {
  if (!parts_.grid) return;
  OnTouchMove_Pos(parts_.grid->object().rect().ScreenToLocal(e.position));
}

void GameController::OnTouchDown_Pos(Vec2 pos) {
  const Vec2i c = parts_.grid->GetCoordByPos(pos);
  OnTouchDown(CellCoord{c.x, c.y});
}

void GameController::OnTouchMove_Pos(Vec2 pos) {
  const Vec2i c = parts_.grid->GetCoordByPos(pos);
  OnTouchMove(CellCoord{c.x, c.y});
}

void GameController::OnTouchDown(CellCoord cell) {
  if (!session_.board().Contains(cell) || !CanTouchBoard()) return;
  session_.Press(cell, gestureTool_, [this](CellCoord c) { return TryToChangeCell(c); });
}

void GameController::OnTouchMove(CellCoord cell) {
  session_.Drag(cell, [this](CellCoord c) { return TryToChangeCell(c); });
}

bool GameController::TryToChangeCell(CellCoord cell) { return session_.ChangeCell(cell); }

// ---- The session's events ---------------------------------------------------------------

void GameController::OnSessionEvent(const SessionEvent& e) {
  switch (e.kind) {
    case Kind::RightMarkOnEmpty:
      // The tutorial's moves are its own: they count for no first-move event.
      if (Marketing* m = Analytics(); m && !IsTutorial()) {
        if (e.state == CellState::Marked && !m->IsFirstDotUsed())
          FireEvent("g_gamescreen_firstdot");
        else if (e.state == CellState::Crossed && !m->IsFirstCrossUsed())
          FireEvent("g_gamescreen_firstcross");
      }
      break;
    case Kind::CellChanged: OnCellUpdated(e); break;
    case Kind::Mistake: OnMistake(e); break;
    case Kind::WrongLeft: OnWrongCell(); break;
    case Kind::LivesOut: OnLivesFinished(); break;
    case Kind::DotsFilled: session::Play(parts_.screen, Sound::DotsFilled); break;
    case Kind::NoSolution: ShowNoSolutionScreen(e.count); break;
    case Kind::HintSpent: OnHintSpent(e); break;
    case Kind::HintUsed: OnHintUsed(); break;
    case Kind::NoHints:
      // The tutorial hands out its own hints: it never offers the player's videos.
      if (MenuController* stack = Stack(); stack && !IsTutorial()) stack->OpenMenu(MenuController::kNoHints);
      break;
    case Kind::BoardRedrawn: RedrawBoard(); break;
    case Kind::LivesChanged: ShowHearts(); break;
    case Kind::HintsChanged:
      // While the board is up the session holds the stored balance; the game data keeps it
      // (the tutorial's session holds none of the player's hints).
      if (GameData* data = Data(); data && !IsTutorial()) data->SetHints(session_.StoredHints());
      CheckEnvironmentStateForHint();
      break;
    case Kind::HintModeChanged: ShowMode(); break;
  }
}

CrossCell* GameController::CellAt(CellCoord c) const {
  if (!parts_.grid || !parts_.grid->HasCell({c.x, c.y})) return nullptr;
  return parts_.grid->GetCell(c.x, c.y);
}

void GameController::RedrawBoard() {
  CrossGrid* grid = parts_.grid;
  const Board& board = session_.board();
  if (!grid || board.Empty() || grid->size != Vec2i{board.Width(), board.Height()}) return;
  for (int i = 0; i < board.CellCount(); ++i) {
    const CellCoord c = board.CoordOf(i);
    if (CrossCell* cell = CellAt(c)) cell->ShowState(board.State(c));
  }
  const auto& lines = grid->Columns();
  for (int line = 0; line < board.LineCount() && line < static_cast<int>(lines.size()); ++line)
    lines[static_cast<size_t>(line)]->ShowMatch(board.Match(line));
  RefreshClassicModeData();
}

// ---- Cell changes and finish ------------------------------------------------------------

void GameController::OnCellUpdated(const SessionEvent& e) {
  CrossCell* cell = CellAt(e.cell);
  if (!cell) return;
  if (cell->image) scene().tweens().Kill(cell->image);
  cell->ShowState(e.state);
  RefreshClassicModeData();
  const Board& board = session_.board();
  CrossColumn* col = parts_.grid->GetCol(e.cell.x);
  CrossColumn* row = parts_.grid->GetRow(e.cell.y);
  col->ShowMatch(board.Match(board.ColumnLine(e.cell.x)));
  row->ShowMatch(board.Match(board.RowLine(e.cell.y)));
  const bool colDone = e.columnCompleted;
  const bool rowDone = e.rowCompleted;
  lastUpdated_ = e.cell;
  if ((colDone || rowDone) && !IsTutorial()) {
    if (Marketing* m = Analytics(); m && !m->IsFirstColSolved()) FireEvent("g_gamescreen_firstroworcolumn");
  }
  // The mistake's answer arrives silently.
  if (noSoundNextTouch_) {
    // A line applied by the cursor sounds once; outside the cursor mode the flag lasts one change.
    if (!IsPenControl()) noSoundNextTouch_ = false;
  } else if (e.cause != SessionEvent::Cause::Answer) {
    const bool hint = e.cause == SessionEvent::Cause::Hint || session_.IsHintMode();
    session::Play(parts_.screen, hint ? Sound::SetHint : gestureTool_ == Tool::Dot ? Sound::SetDot : Sound::SetCross);
  }
  const bool wasFinished = IsFinished();
  CheckFinish();
  if (!colDone && !rowDone) return;
  if (!IsFinished() || wasFinished) {
    if (colDone) parts_.grid->AnimateColumnSolved(*col, e.cell.y);
    if (rowDone) parts_.grid->AnimateColumnSolved(*row, e.cell.x);
    session::Play(parts_.screen, Sound::RowSolved);
  } else {
    // The last change finished the puzzle: the reveal takes over, no wave and no line sound.
    if (colDone) parts_.grid->SetColumnSolvedWithoutAnim(*col);
    if (rowDone) parts_.grid->SetColumnSolvedWithoutAnim(*row);
  }
}

void GameController::CheckFinish() {
  if (!IsFinished() && session_.IsSolved()) FinishPicture();
}

void GameController::FinishPicture() {
  session_.Finish();
  // A finished puzzle leaves no game to continue.
  SaveCurrentGame();
  parts_.grid->AnimateShowResult(picture_, {lastUpdated_.x, lastUpdated_.y});
  FireEvent("g_completed");
  if (GameData* data = Data()) data->SetProgress(data->Progress() + 1);
  parts_.grid->SetHlRegionActive(false);
  HideKeyboardCursor();
  OnTouchCancel_Pen();
  if (parts_.cursor.indicator) parts_.cursor.indicator->SetActive(false);
  if (parts_.lineCounter) parts_.lineCounter->SetActive(false);
  parts_.grid->SetHighlightedCell({0, -1});
  // The win screen grows the finished picture out of the board's place.
  if (MenuController* stack = Stack()) {
    if (auto* win = dynamic_cast<MenuGameFinished*>(stack->OpenMenu(kWinScreenName)))
      win->SetupWinScreen(picture_, /*isTutor=*/false, BoardScreenRect());
  }
}

engine::Rect GameController::BoardScreenRect() const {
  return parts_.grid ? parts_.grid->object().rect().ScreenRect() : engine::Rect{};
}

// ---- Mode switch ---------------------------------------------------------------------------

void GameController::SetMode(bool dots) {
  isMarkMode_ = dots;
  gestureTool_ = dots ? Tool::Dot : Tool::Cross;
  SetHintMode(false);
  RefreshPenModeIndicator();
}

void GameController::ToggleMode() {
  if (!IsFinished()) SetMode(!isMarkMode_);
}

void GameController::OnClickToggleMode(const engine::PointerEventData& e) {
  if (IsFinished() || e.dragging || !parts_.modeSwitch || !CanUseSwitch()) return;
  const engine::RectTransform& rt = parts_.modeSwitch->rect();
  const Vec2 local = rt.ScreenToLocal(e.position);
  const engine::Rect r = rt.rect();
  SetMode(local.x > r.x + r.w / 2);
  session::Play(parts_.screen, Sound::ButtonClick);
  CheckMisclick();
}

void GameController::OnClickSwitchHalf(bool dots) {
  if (IsFinished() || !CanUseSwitch()) return;
  // The screen plays the click of every button.
  SetMode(dots);
  CheckMisclick();
}

void GameController::OnDragStartToggleMode(const engine::PointerEventData&) {
  isSwitcherDragging_ = true;
  switchDelta_ = {0, 0};
}

void GameController::OnDragToggleMode(const engine::PointerEventData& e) {
  if (IsFinished() || !isSwitcherDragging_ || !parts_.modeSwitch || !CanUseSwitch()) return;
  const Vec2 d = e.DeltaIn(parts_.modeSwitch->rect());
  switchDelta_ = {switchDelta_.x + d.x, switchDelta_.y + d.y};
  if (std::abs(switchDelta_.x) <= kSwitchDragThreshold) return;
  isSwitcherDragging_ = false;
  SetMode(switchDelta_.x > 0);
  session::Play(parts_.screen, Sound::ButtonClick);
  CheckMisclick();
}

void GameController::CheckMisclick() const {
  if (IsTutorial()) return;
  Marketing* m = Analytics();
  // A player who switches the tool right after a mistake probably tapped with the wrong one.
  if (m && m->IsRecentMistake()) FireEvent("g_gamescreen_misklick_2sec");
}

void GameController::ShowMode() {
  const bool hintMode = session_.IsHintMode();
  if (parts_.modeIndicators[0]) parts_.modeIndicators[0]->SetActive(isMarkMode_ && !hintMode);
  if (parts_.modeIndicators[1]) parts_.modeIndicators[1]->SetActive(!isMarkMode_ && !hintMode);
  if (parts_.hint.modeIndicator) parts_.hint.modeIndicator->SetActive(hintMode);
  RefreshPenModeIndicator();
}

void GameController::ShowBetter(engine::SceneObject& graphic) {
  engine::TweenManager& tweens = scene().tweens();
  engine::RectTransform& rt = graphic.rect();
  tweens.Complete(&rt);
  tweens.Kill(&rt);
  engine::PunchScale(tweens, rt, {0.4f, 0.4f}, 0.5f, 10, 1);
}

// ---- Focus, pause and quit -------------------------------------------------------------------

void GameController::OnApplicationFocus(bool focused) {
  // A line being drawn with the cursor is dropped, never applied by a release the game may not see.
  if (!focused && IsPenControl()) OnTouchCancel_Pen();
  MenuController* stack = Stack();
  if (!stack || !stack->hooks().setBanner) return;
  stack->hooks().setBanner(focused && stack->TopScreen() == MenuController::kGame);
}

void GameController::OnApplicationPause(bool paused) {
  // Going to the background drops a cursor line as a lost focus does.
  if (paused && IsPenControl()) OnTouchCancel_Pen();
  if (paused) {
    pausedAt_ = Now();
    if (!IsFinished() && object().active_in_hierarchy()) SaveCurrentGame();
  } else if (pausedAt_ >= 0) {
    // Time in the background is not time spent on the puzzle.
    levelStartTime_ += Now() - pausedAt_;
    pausedAt_ = -1;
  }
}

void GameController::OnApplicationQuit() {
  if (!IsFinished() && object().active_in_hierarchy()) SaveCurrentGame();
}

// ---- Queries --------------------------------------------------------------------------------------

std::string GameController::LevelId() const { return picture_.size().x > 0 ? picture_.Id() : std::string(); }

void GameController::FireEvent(const std::string& name) const {
  if (Marketing* m = Analytics()) m->FireAutoEvent(name, EventSubject::Session(*this));
}

// ---- Component hooks ----------------------------------------------------------------------------

void GameController::Awake() {
  // Touching the cells works from the start; activation installs the chosen mode's handlers.
  InstallTouchHandlers();
  MenuScreen* screen = parts_.screen;
  if (!screen) return;
  screen->onOpen.AddListener([this] { OnActivate(); });
  screen->onUnblock.AddListener([this] { OnActivate(); });
  // The back key leaves the board, as the header's back button does.
  screen->onBackButton.AddListener([screen] { screen->CloseMenu(); });
  // Leaving the board keeps the puzzle for "Continue": the moves since the last save are not lost.
  screen->onHide.AddListener([this] {
    if (HasGame()) SaveCurrentGame();
    // The banner belongs to the board: it goes when the board does.
    MenuController* stack = Stack();
    if (stack && stack->hooks().setBanner) stack->hooks().setBanner(false);
  });
}

void GameController::OnDisable() {
  MenuController* stack = Stack();
  if (stack && stack->hooks().setBanner) stack->hooks().setBanner(false);
}

void GameController::OnDestroy() {
  // The board goes with the screen: a mistake still being shown ends in the
  // session alone (its answer is kept), never on the cells being destroyed.
  session_.SetListener(nullptr);
  // The mistake's tweens hold this controller and a cell of its board.
  scene().tweens().Kill(this);
  scene().scheduler().CancelAll(this);
}

}  // namespace nonogram
