// Sections: pictures for the board · the step engine · input and finishing ·
// advice · queries · component hooks.
#include "tutorial/game_tutorial.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/cross_cell.h"
#include "board/cross_grid.h"
#include "board/picture_source.h"
#include "data/difficulties.h"
#include "data/game_data.h"
#include "engine/base/log.h"
#include "engine/input/event_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/component_liveness.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "marketing/marketing.h"
#include "tutorial/tutor_animator.h"
#include "ui/menu_controller.h"
#include "ui/menu_game_finished.h"
#include "ui/menu_screen.h"
#include "ui/popup_settings.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec2i;

// The two delayed calls are scheduled and cancelled under these names, so Invoke and Cancel must
// use the same constant or a stale call would survive a step change.
constexpr const char* kNextStepCall = "GoToNextStep";
constexpr const char* kWaitCall = "WaitForTap";
// The popup that asks before the tutorial is left.
constexpr const char* kSkipPopUp = "Skip Tutorial";

// A picture for the board: the mask (dark = filled) and the finished colours, bottom row first.
PictureData MakePicture(const std::string& id, Vec2i size, const std::vector<bool>& filled,
                        const std::vector<engine::Color>* colors) {
  auto mask = std::make_shared<engine::ImageData>(engine::ImageData::Blank(size.x, size.y, id));
  auto col = std::make_shared<engine::ImageData>(engine::ImageData::Blank(size.x, size.y, id));
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // Cells are stored row by row and the image is written with its rows flipped. On a 5x5 grid
      // cell (2, 1) has index 7 and lands in pixel row 3. Nothing checks the length here, so both
      // vectors need size.x * size.y entries.
      const size_t i = static_cast<size_t>(x + y * size.x);
      mask->SetPixel(x, size.y - 1 - y, filled[i] ? engine::Color::Black() : engine::Color::White());
      // Without colours the finished picture copies the mask, which is why the mask pixel has to
      // be written first.
      col->SetPixel(x, size.y - 1 - y, colors ? (*colors)[i] : mask->GetPixel(x, size.y - 1 - y));
    }
  }
  PictureSource source;
  source.Name = "0." + id;
  source.alpha = std::move(mask);
  source.col = std::move(col);
  return PictureData(&source);
}

// The states map ("?Ox") of a step's grid.
std::string StatesMap(const StepGrid& grid) {
  // One character per cell, in the order of grid.states; Restore takes the map in this form.
  std::string out;
  out.reserve(grid.states.size());
  for (CellState s : grid.states) out.push_back(ToChar(s));
  return out;
}

}  // namespace

// ---- The step engine -----------------------------------------------------------------

const TutorialStep* GameTutorial::CurrentStep() const {
  // Null both when no content is set and when StepAt finds no step, so callers have to check it.
  return content ? content->StepAt(currTutorialProgress_) : nullptr;
}

// Runs on opening and on unblocking alike (see Awake), so it has to tell a fresh start from a mere
// return to the screen.
void GameTutorial::OnActivateTutorial() {
  MenuController* stack = Stack();
  if (stack) stack->ParamToOpenScreen = ScreenParam::None;
  // Coming back over the same step (a popup closed) keeps the board as the player left it;
  // a step that moved on (the win screen), a first opening or a board without lives loads the stored one.
  GameData* data = Data();
  // OnFinishCurrentStep moves the held and the stored progress together, so this stays true after
  // a win. It is isResult_ that then forces the next step to load. A Wait2Sec step interrupted
  // during its lock is loaded again for the same reason.
  const bool sameStep = data && data->TutorialProgress() == currTutorialProgress_ && !loadedStepName_.empty();
  if (sameStep && Lives() > 0 && !isResult_) return;
  LoadCurrentTutorial();
}

void GameTutorial::LoadCurrentTutorial() {
  GameData* data = Data();
  if (!data) return;
  // The stored progress replaces the held one, so whoever wants another step loaded stores it
  // first, as ResetTutor and OnFinishCurrentStep do.
  currTutorialProgress_ = data->TutorialProgress();
  LoadTutorByNum();
}

void GameTutorial::LoadTutorByNum() {
  if (const TutorialStep* step = CurrentStep()) LoadTutorialLevel(*step);
}

void GameTutorial::LoadTutorialLevel(const TutorialStep& step) {
  // Calls left from the step before must go first: a late WaitForTap would lift this step's lock
  // early, and a late GoToNextStep would load the board a second time.
  scene().scheduler().Cancel(this, kWaitCall);
  scene().scheduler().Cancel(this, kNextStepCall);
  // Both locks are cleared before the animators are placed, because an animator with
  // lockUntilFinished sets the drawing lock again in Configure.
  isDisabledDrawing_ = false;
  isResult_ = false;
  // Set before ShowTip, which hides the step counter while this name is empty.
  loadedStepName_ = step.Name;
  // Steps begin with dots selected; a TurnDot or HowToDraw animator changes to crosses itself when
  // it builds its sequence.
  SetMode(true);
  ClearOverlays();

  const TutorialStepParams& params = step.Params;
  const GameScreenParts& p = parts();
  // Remembered in a member because SetDisableDrawing redraws the switch later and needs the step's
  // own block as well.
  switchBlocked_ = params.blockModeSwitchers;
  ShowSwitchBlocked(switchBlocked_);
  if (p.hint.button) {
    p.hint.button->SetActive(params.showHints);
    // In a UseAllHints step the button is shown but cannot be pressed, in line with ToggleHint,
    // which refuses that mode too.
    if (auto* b = p.hint.button->GetComponent<engine::Button>()) b->set_interactable(step.mode != EBToFinishStep::UseAllHints);
  }
  if (p.hint.counterHolder) p.hint.counterHolder->SetActive(false);
  if (p.hint.counter) p.hint.counter->object().SetActive(false);
  if (p.hint.videoIcon) p.hint.videoIcon->SetActive(false);
  // The hint button always looks ready: the tutorial's hints never run out on the player.
  if (p.hint.background) p.hint.background->set_color(p.hint.colors[0]);

  ShowTip(step.Message);
  HideErrorIndicator();

  // The board: the step's picture, an empty board of its size, hidden, or left as it is.
  const TutorialPicture* authored = content && !step.pictureToLoad.empty() ? content->Picture(step.pictureToLoad) : nullptr;
  // Without a picture, {0, 0}, {5, 0} and {5, -1} keep the board of the step before, {5, 5} builds
  // an empty one, and {-1, -1} does neither and hides the board.
  const bool keepsBoard = !authored && (step.gridSize.x == 0 || step.gridSize.y == 0 ||
                                        (step.gridSize.x > 0) != (step.gridSize.y > 0));
  if (p.playArea) p.playArea->SetActive(authored || step.gridSize.x >= 0);
  if (authored || (step.gridSize.x > 0 && step.gridSize.y > 0)) {
    StepGrid base;
    // An authored picture brings its own size, and the step's gridSize is then ignored.
    base.size = authored ? authored->size : step.gridSize;
    if (authored) base.solid = authored->filled;
    const StepGrid grid = BuildStepGrid(step, base);
    // FinishPicture opens the win screen for an authored picture but not for a generated board,
    // and this flag tells them apart.
    stepHasPicture_ = authored != nullptr;
    PictureData picture = authored ? MakePicture(authored->id, grid.size, grid.solid, &authored->colors)
                                   : MakePicture("tutorial", grid.size, grid.solid, nullptr);
    // Lives carry over from step to step of a level; a new level, or none left, starts with three.
    if (livesLevel_ != currTutorialProgress_.x || lives_ <= 0) lives_ = GameController::kMaxLives;
    // lives_ was read from the session when the last step finished. Storing the level beside it
    // makes the next step of the same level carry the count on.
    livesLevel_ = currTutorialProgress_.x;
    StartPicture(std::move(picture), currTutorialProgress_.y, kDifficultyBasic, /*classic=*/false);
    // StartPicture sets up the session and Restore then puts the step's marks and the carried
    // lives into it, so the two cannot change places.
    mutable_session().Restore(StatesMap(grid), lives_, 0);
    if (p.caption) p.caption->SetLocalizationKey("tutorial_caption");
    // Needs the new board, since the frames are placed from its size in cells.
    SetupGridForStep(step, this->picture());
    // Red is a tint on the cell's picture alone; the session's marks know nothing of it.
    for (Vec2i c : grid.red) SetCellCustomAction({c.x, c.y}, EBActionToCell::SetRed);
  } else if (!keepsBoard) {
    // A hidden board has no picture to win with. A kept board skips this branch, so its flag and
    // its highlights carry over from the step before.
    stepHasPicture_ = false;
  }

  // The hearts after the board: a new board shows them by itself.
  if (p.heartsRow) p.heartsRow->SetActive(params.showHearts);
  for (SceneObject* heart : p.hearts)
    if (heart) heart->SetActive(params.showHearts);

  // What the step hands out once its board is up.
  SetHintBalance(step.giveHints);
  // The balance is set first, and hint mode is not turned on for a step that hands out no hints.
  if (step.hintModeOn && step.giveHints > 0) SetHintMode(true);
  // A step that keeps the board gets no animators.
  if (!keepsBoard) PlaceAnimators(step);

  finishMode_ = step.mode;
  if (finishMode_ == EBToFinishStep::Wait2Sec) {
    // The wait borrows the input block: for 3.5 seconds touches on the board and taps to go on are
    // both ignored. WaitForTap then clears it, and Update looks for the tap that ends the step.
    isResult_ = true;
    scene().scheduler().Invoke(this, kWaitCall, kWaitLock, [this] { WaitForTap(); });
  }
  // Sent at every load, so a step that is loaded again is reported again.
  FireEvent("g_tutorial");
}

void GameTutorial::SetupGridForStep(const TutorialStep& step, const PictureData& picture) {
  (void)picture;
  // Stored before the guard below, so the highlights count even when no frame can be drawn. The
  // frames themselves come from the raw rectangles, where hidden ones can still be told apart.
  currHighlights_ = EffectiveHighlights(step.highlights);
  CrossGrid* board = grid();
  if (!board || !tparts_.highlightArea || !tparts_.highlightTemplate) return;
  // At least 1, so a board without size cannot cause a division by zero.
  const float w = static_cast<float>(std::max(1, board->size.x));
  const float h = static_cast<float>(std::max(1, board->size.y));
  for (const CellRect& r : step.highlights) {
    if (r.x >= kHiddenHighlightColumn) continue;  // counts, but draws no frame
    SceneObject* frame = scene().Instantiate(*tparts_.highlightTemplate, tparts_.highlightArea);
    frame->set_name("Highlight");
    // Rows count from the top while anchors count from the bottom, hence the subtraction. On a 5x5
    // board a highlight at x 1, y 0, 3 wide and 1 high gets the anchors {0.2, 0.8} to {0.8, 1}. As
    // fractions they follow the board when it is resized.
    frame->rect().set_anchors({r.x / w, 1 - (r.y + r.h) / h}, {(r.x + r.w) / w, 1 - r.y / h});
    frame->rect().set_anchored_position({0, 0});
    frame->SetActive(true);
    // A slow glow, so the eye finds the frame without it shouting.
    if (auto* image = frame->GetComponent<engine::Image>()) {
      engine::FadeTo(image, 0.45f, 0.7f)
          ->SetLoops(engine::Tween::kInfiniteLoops, engine::LoopType::Yoyo)
          .SetEase(engine::Ease::InOutSine);
    }
  }
}

void GameTutorial::ClearOverlays() {
  for (SceneObject* container : {tparts_.toClear.get(), tparts_.highlightArea.get()}) {
    if (!container) continue;
    // Walking from the last child to the first keeps the remaining indexes valid if a destroyed
    // child leaves the list at once.
    for (size_t i = container->child_count(); i-- > 0;) {
      SceneObject* child = container->child(i);
      // The frame template may sit among the children and must survive, as later steps copy their
      // frames from it.
      if (child != tparts_.highlightTemplate.get()) scene().Destroy(child);
    }
  }
}

void GameTutorial::PlaceAnimators(const TutorialStep& step) {
  if (!tparts_.toClear) return;
  for (const AnimatorSpec& spec : step.animators) {
    SceneObject* holder = tparts_.toClear->AddChild(std::string("Tutor ") + Name(spec.mode));
    // These anchors and this size are provisional: Configure stretches the holder over its whole
    // parent.
    holder->rect().set_anchors({0, 0}, {0, 0});
    holder->rect().set_size_delta({140, 140});
    auto* animator = holder->AddComponent<TutorAnimator>();
    animator->Configure(spec, *this);
  }
}

// Both halves are pressable only when neither the step nor the drawing lock forbids it, the same
// conditions CanUseSwitch tests beside isResult_.
void GameTutorial::ShowSwitchBlocked(bool blocked) {
  if (!parts().modeSwitch) return;
  for (const char* name : {"SwitchDot", "SwitchCross"})
    if (SceneObject* half = parts().modeSwitch->Find(name))
      if (auto* b = half->GetComponent<engine::Button>()) b->set_interactable(!blocked && !isDisabledDrawing_);
}

void GameTutorial::OnFinishCurrentStep() {
  // Taken from the session now, before the next board replaces it.
  lives_ = Lives();
  GameData* data = Data();
  if (!content || content->Empty()) return;
  const int levels = static_cast<int>(content->levels.size());
  // Stored progress may lie outside the content, so the level is clamped before it is used as an
  // index.
  const int level = std::clamp(currTutorialProgress_.x, 0, levels - 1);
  const int steps = static_cast<int>(content->levels[static_cast<size_t>(level)].steps.size());
  Vec2i next{level, currTutorialProgress_.y + 1};
  // In a level of 3 steps {0, 1} moves to {0, 2}, and {0, 2} moves to {1, 0}.
  if (next.y >= steps) next = {level + 1, 0};
  // Past the last level the tutorial is over; a replay leaves the basics' mark as it found it.
  if (next.x >= levels && data) next = {data->HasBasics() ? 1 : 2, 0};
  // Held and stored progress change together and before any delay or win screen, so a game closed
  // at this moment opens at the next step.
  currTutorialProgress_ = next;
  if (data) data->SetTutorialProgress(next);
}

void GameTutorial::GoToNextStep() {
  isResult_ = true;
  // The block stays on through the 0.3 seconds and is lifted by LoadTutorialLevel. If another load
  // comes first, it cancels this call.
  scene().scheduler().Invoke(this, kNextStepCall, kNextStepDelay, [this] { LoadCurrentTutorial(); });
}

void GameTutorial::WaitForTap() { isResult_ = false; }

void GameTutorial::SkipTutorial() {
  FireEvent("g_tutorial_skip");
  // Otherwise a pending GoToNextStep could still set up a board after the player has left.
  scene().scheduler().CancelAll(this);
  if (GameData* data = Data()) {
    // Done, without touching the basics: a replay skipped from the settings keeps their saved game.
    data->SetTutorialProgress({data->HasBasics() ? 1 : 2, 0});
  }
  // Stops further input, and makes the next opening of the screen load the stored step instead of
  // keeping this board.
  isResult_ = true;
  MenuController* stack = Stack();
  if (!stack) return;
  // Goes back to the main menu if it is open below; when there is none to return to, the tutorial
  // closes its own screen.
  if (stack->IsScreenOpened(MenuController::kMainMenu))
    stack->BackToScreen(MenuController::kMainMenu);
  else if (parts().screen)
    parts().screen->CloseMenu();
}

void GameTutorial::AskToSkip() {
  MenuController* stack = Stack();
  // Once the popup is on top this test fails, so repeated back presses cannot pile up popups.
  if (!stack || stack->TopScreen() != MenuController::kTutorial) return;
  PopUpSettings settings;
  settings.Name = kSkipPopUp;
  settings.caption = "tutorial_skip_caption";
  settings.text = "tutorial_skip_text";
  settings.action_text = "tutorial_skip";
  settings.close_text = "tutorial_skip_cancel";
  settings.closeBeforeAction = true;
  // The popup's action may run after this component is destroyed, so the scene is captured as well
  // and asked whether the component is still live.
  engine::Scene* on = &scene();
  settings.onAction.AddListener([this, on] {
    if (engine::IsLiveComponent(*on, this)) SkipTutorial();
  });
  if (MenuScreen* popup = stack->GeneratePopUp(settings)) stack->PushScreen(*popup);
}

void GameTutorial::ResetTutor() {
  scene().scheduler().CancelAll(this);
  Vec2i progress = currTutorialProgress_;
  // Finishing a level has already moved the progress to the next level's step 0, so from there the
  // reset goes back one level: {2, 0} restarts at {1, 0}, {2, 3} at {2, 0}, and {0, 0} stays.
  if (progress.y == 0) progress.x = std::max(0, progress.x - 1);
  if (GameData* data = Data()) data->SetTutorialProgress({progress.x, 0});
  LoadCurrentTutorial();
}

// ---- Input and finishing -------------------------------------------------------------------

void GameTutorial::OnClickNext() {
  // Animators reach this too, through ClickToGoNextStep; in steps with another end condition the
  // call does nothing.
  if (!isResult_ && finishMode_ == EBToFinishStep::ClickNext) FinishPicture();
}

void GameTutorial::OnClickHints() {
  if (finishMode_ == EBToFinishStep::ClickHints) FinishPicture();
}

// Boards are set up by LoadTutorialLevel, so this override does nothing but log.
void GameTutorial::LoadNewPicture() { engine::LogInfo("Tutu:LoadNewPicture"); }

void GameTutorial::FinishPicture() {
  // A step ends once: the input block stands until the next one is loaded.
  if (isResult_) return;
  // A drag still under way must not go on writing cells once the step is over.
  mutable_session().CancelGesture();
  const bool picture = stepHasPicture_ && this->picture().size().x > 0;
  if ((finishMode_ == EBToFinishStep::FinishPicture || finishMode_ == EBToFinishStep::FillHighlights) && picture) {
    ClearOverlays();
    isResult_ = true;
    // Lives and progress are saved before the session is finished and the win screen opens. On the
    // way back OnActivateTutorial finds isResult_ set and loads the stored step.
    OnFinishCurrentStep();
    mutable_session().Finish();
    // The result animation gets the last changed cell as its starting point.
    const CellCoord from = LastUpdatedCell();
    if (grid()) grid()->AnimateShowResult(this->picture(), {from.x, from.y});
    if (MenuController* stack = Stack()) {
      if (auto* win = dynamic_cast<MenuGameFinished*>(stack->OpenMenu(kWinScreenName)))
        win->SetupWinScreen(this->picture(), /*isTutor=*/true, BoardScreenRect());
    }
    return;
  }
  // A FinishPicture step without an authored picture stays where it is. The other modes,
  // FillHighlights on a generated board among them, go on after the short delay with no win
  // screen.
  if (finishMode_ == EBToFinishStep::Nothing || finishMode_ == EBToFinishStep::FinishPicture) return;
  OnFinishCurrentStep();
  GoToNextStep();
}

void GameTutorial::CheckFinish() {
  if (isResult_) return;
  switch (finishMode_) {
    case EBToFinishStep::FinishPicture: GameController::CheckFinish(); break;
    case EBToFinishStep::FillHighlights:
      // With an empty highlight list this holds at once, so such a step ends at the first check.
      if (IsAllHighlightsFinished()) FinishPicture();
      break;
    case EBToFinishStep::UseAllHints:
      if (HintBalance() == 0) FinishPicture();
      break;
    case EBToFinishStep::SelectDotMode:
      // Mode() is true for dots and false for crosses.
      if (Mode()) FinishPicture();
      break;
    case EBToFinishStep::SelectCrossMode:
      if (!Mode()) FinishPicture();
      break;
    // ClickNext, ClickHints, ClickCross and Wait2Sec end through their own input, not through this
    // check.
    default: break;
  }
}

bool GameTutorial::TryToChangeCell(CellCoord cell) {
  PlaySession& session = mutable_session();
  const Board& board = session.board();
  if (!CanTouchBoard() || !board.Contains(cell)) {
    // Ends the whole drag, so a finger that comes back to the board has to start a new one.
    session.CancelGesture();
    return false;
  }
  const bool dots = IsDotMode();
  switch (finishMode_) {
    case EBToFinishStep::FillHighlights:
    case EBToFinishStep::ClickCross: {
      // Leaving the highlighted cells ends the drag, while a cell already checked is merely
      // skipped and the drag goes on.
      if (!IsCellHighlighted(cell)) {
        session.CancelGesture();
        return false;
      }
      if (board.State(cell) != CellState::Unchecked) return false;
      const bool solid = board.IsFilled(cell);
      // Only the right tool changes a cell here; a wrong one is ignored, never charged.
      if (dots != solid) return false;
      // Written straight into the session instead of through ChangeCell, because the tool has
      // already been matched with the solution above.
      session.WriteGestureState(cell, solid ? CellState::Marked : CellState::Crossed);
      // One right cross is enough to end a ClickCross step; a dot on a filled cell is written but
      // does not end it.
      if (finishMode_ == EBToFinishStep::ClickCross && !solid) {
        session.CancelGesture();
        FinishPicture();
      }
      return true;
    }
    case EBToFinishStep::FinishPicture:
    case EBToFinishStep::UseAllHints: {
      const CellState shown = board.State(cell);
      const CellState tool = dots ? CellState::Marked : CellState::Crossed;
      // A cell holding the other tool's sign is left alone: a dot on a crossed cell changes
      // nothing. An unchecked cell, or one with the same sign, goes to the session, which decides.
      if (shown != CellState::Unchecked && shown != tool) return false;
      return session.ChangeCell(cell);
    }
    default:
      session.CancelGesture();
      return false;
  }
}

void GameTutorial::ToggleHint() {
  if (!CanTouchBoard() || finishMode_ == EBToFinishStep::UseAllHints) return;
  // The base does the switching first, and then a ClickHints step may end.
  GameController::ToggleHint();
  OnClickHints();
}

void GameTutorial::SetDisableDrawing(bool on) {
  isDisabledDrawing_ = on;
  // The buttons must be redrawn at each change of the lock, since their state depends on it as
  // well as on the step.
  ShowSwitchBlocked(switchBlocked_);
}

void GameTutorial::SetCellCustomAction(CellCoord c, EBActionToCell action) {
  CrossCell* cell = CellAt(c);
  if (!cell) return;
  switch (action) {
    case EBActionToCell::SetRed: {
      // A solid cell is tinted on its image, an empty one on its icon, whichever carries its sign.
      engine::Image* target = cell->isSolid ? cell->image.get() : cell->icon.get();
      if (target && grid()) target->set_color(grid()->currColorError());
      break;
    }
    case EBActionToCell::SetMarked: cell->ShowState(CellState::Marked); break;
    case EBActionToCell::SetCrossed: cell->ShowState(CellState::Crossed); break;
    case EBActionToCell::SetCrossButUnmark:
    case EBActionToCell::No: break;
  }
}

// ---- Advice ----------------------------------------------------------------------------------------

void GameTutorial::ShowTip(const TutorialMessage& message) {
  if (tparts_.adviceBlock) tparts_.adviceBlock->SetActive(true);
  if (tparts_.adviceIcon) tparts_.adviceIcon->SetActive(!message.icon.empty());
  if (tparts_.adviceCaption) {
    tparts_.adviceCaption->object().SetActive(!message.title.empty());
    if (!message.title.empty()) tparts_.adviceCaption->SetLocalizationKey(message.title);
  }
  if (tparts_.adviceText) {
    // The text takes the room the caption and the button leave.
    if (SceneObject* holder = tparts_.adviceText->object().parent()) {
      // With a title and no button, top is 104 and bottom 36: the text is 140 lower than its
      // parent and its centre moves by -34, out of the caption's way.
      const float top = message.title.empty() ? 64.f : 104.f;
      const float bottom = message.hideButton.empty() ? 36.f : 156.f;
      holder->rect().set_anchors({0, 0}, {1, 1});
      holder->rect().set_pivot({0.5f, 0.5f});
      holder->rect().set_size_delta({-140, -(top + bottom)});
      holder->rect().set_anchored_position({0, (bottom - top) / 2});
    }
    tparts_.adviceText->object().SetActive(!message.text.empty());
    if (!message.text.empty()) {
      // The text changes while the panel is out of sight.
      engine::Scene* on = &scene();
      // The callback runs later, when the label may already be gone, so it checks the captured
      // pointer before using it.
      LocalizedText* label = tparts_.adviceText;
      AnimateAdvice([on, label, key = message.text] {
        if (engine::IsLiveComponent(*on, label)) label->SetLocalizationKey(key);
      });
    }
  }
  if (tparts_.adviceButton) {
    tparts_.adviceButton->SetActive(!message.hideButton.empty());
    if (!message.hideButton.empty() && tparts_.adviceButtonLabel)
      tparts_.adviceButtonLabel->SetLocalizationKey(message.hideButton);
  }
  // The step's place in the tutorial, as "3 / 16" (step names are analytics ids, not texts).
  if (tparts_.nameLabel) {
    // The level is clamped like in OnFinishCurrentStep, and steps count from 0, so y = 2 in a
    // level of 16 reads "3 / 16".
    const TutorialLevel* level = content && !content->Empty()
                                     ? &content->levels[static_cast<size_t>(std::clamp(
                                           currTutorialProgress_.x, 0, static_cast<int>(content->levels.size()) - 1))]
                                     : nullptr;
    const bool shown = level && !loadedStepName_.empty();
    tparts_.nameLabel->object().SetActive(shown);
    if (shown)
      tparts_.nameLabel->SetText(std::to_string(std::min(currTutorialProgress_.y + 1, static_cast<int>(level->steps.size()))) +
                                 " / " + std::to_string(level->steps.size()));
  }
}

void GameTutorial::AnimateAdvice(std::function<void()> onHidden, bool appear) {
  engine::TweenManager& tweens = scene().tweens();
  LocalizedText* text = tparts_.adviceText;
  SceneObject* panel = tparts_.infoPanel;
  engine::CanvasGroup* group = tparts_.panelGroup;
  if (!text || !panel || !group) {
    // With no panel to animate, the callback still has to run or the new text would not appear.
    if (onHidden) onHidden();
    return;
  }
  // The panel moves are relative, so an animation cut off half-way would leave the panel shifted.
  // Completing it first brings everything to its end position, and killing it then clears the way
  // for the new one.
  tweens.Complete(&text->object().rect());
  tweens.Kill(&text->object().rect());
  tweens.Complete(text);
  tweens.Kill(text);
  tweens.Complete(&panel->rect());
  tweens.Kill(&panel->rect());
  tweens.Complete(group);
  tweens.Kill(group);
  // Starting from transparent makes the first fade invisible, so the panel seems to appear instead
  // of blinking.
  if (appear) group->set_alpha(0);
  engine::RectTransform& textRect = text->object().rect();
  engine::RectTransform& panelRect = panel->rect();
  auto relative = [](auto tween) {
    tween->SetRelative();
    return tween;
  };
  auto hide = engine::FadeTo(group, 0, 0.4f);
  // Runs when the panel is fully transparent, between the two fades.
  hide->OnComplete([onHidden = std::move(onHidden)] {
    if (onHidden) onHidden();
  });
  auto show = engine::FadeTo(group, 1, 0.4f);
  show->SetDelay(0.05f);
  // The text vanishes at once, the panel fades out while moving by 80, then fades in while moving
  // back by 80, and the text returns last. The two panel moves must cancel out, or each tip would
  // push the panel further.
  auto seq = tweens.NewSequence();
  seq->Append(engine::FadeTo(text, 0, 0));
  seq->Join(relative(engine::MoveAnchoredY(tweens, textRect, -20, 0.1f)));
  seq->Append(hide);
  seq->Join(relative(engine::MoveAnchoredY(tweens, panelRect, 80, 0.4f)));
  seq->Append(show);
  seq->Join(relative(engine::MoveAnchoredY(tweens, panelRect, -80, 0.4f)));
  seq->Append(engine::FadeTo(text, 1, 0.2f));
  seq->Join(engine::MoveAnchoredY(tweens, textRect, 0, 0.1f));
  seq->SetEase(engine::Ease::OutSine);
  // Tagging the sequence with the panel's rect lets the Complete and Kill calls above find it when
  // the next tip comes.
  seq->SetTarget(&panelRect);
}

// ---- Queries ---------------------------------------------------------------------------------------

bool GameTutorial::IsCellHighlighted(CellCoord c) const {
  for (const CellRect& r : currHighlights_)
    if (r.Contains({c.x, c.y})) return true;
  return false;
}

// Dots and crosses both count as done, right or wrong, and cells outside the board are ignored. An
// empty list gives true.
bool GameTutorial::IsAllHighlightsFinished() const {
  const Board& board = session().board();
  for (const CellRect& r : currHighlights_)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (board.Contains({x, y}) && board.State({x, y}) == CellState::Unchecked) return false;
  return true;
}

void GameTutorial::ShowHighlightFrames(bool shown) {
  if (tparts_.highlightArea) tparts_.highlightArea->SetActive(shown);
}

bool GameTutorial::ScreenTouched() const {
  MenuController* stack = Stack();
  // Asking for the top screen keeps a tap on a popup from ending the step underneath.
  return stack && stack->runtime().events().pointer_pressed() && stack->TopScreen() == MenuController::kTutorial;
}

// ---- Component hooks -------------------------------------------------------------------------------

void GameTutorial::Awake() {
  // The tutorial is played by touching the cells, whatever control the player chose for the game.
  SetupControlsMode();
  if (parts().cursor.toggle) parts().cursor.toggle->SetActive(false);
  MenuScreen* screen = parts().screen;
  if (!screen) return;
  if (Marketing* m = Analytics()) {
    m->PasteTimestampForEvent("tutustart_tstmp");
    // The start stamp is renewed at every Awake, while a step stamp that already exists is kept.
    if (m->data().GetText("tutustep_tstmp").empty()) m->PasteTimestampForEvent("tutustep_tstmp");
  }
  screen->onOpen.AddListener([this] { OnActivateTutorial(); });
  screen->onUnblock.AddListener([this] { OnActivateTutorial(); });
  // Leaving the tutorial is asked first: the player's place is never lost by a stray back press.
  screen->onBackButton.AddListener([this] { AskToSkip(); });
}

// The base's Start is deliberately not reached from here; the first board comes from the screen's
// onOpen.
void GameTutorial::Start() {}

void GameTutorial::Update() {
  // FinishPicture sets isResult_ again, so one tap cannot end the step twice.
  if (finishMode_ == EBToFinishStep::Wait2Sec && !isResult_ && ScreenTouched()) FinishPicture();
}

void GameTutorial::OnDestroy() {
  // The scheduled lambdas hold a bare pointer to this component, so they must be gone before it
  // is.
  scene().scheduler().CancelAll(this);
  GameController::OnDestroy();
}

}  // namespace nonogram
