// The controller of the "Tutorial" screen: the play presenter with a step
// engine in front of it. The tutorial is a list of levels of steps
// (tutorial_content.h); every step sets up the board from its cell map or
// picture, shows its advice, frames the cells it asks for and waits for what
// ends it (`EBToFinishStep`). The progress (level, step) is kept in the game
// data after every step, so a game closed mid-way opens at the same step.
//
// The base controller's rules still decide the moves of the steps that let
// the player play (a finished picture, hints); in the others this controller
// decides each reached cell itself (TryToChangeCell).
//
// Sections: screen parts · the step engine · input and finishing · advice ·
// queries · component hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/canvas_group.h"
#include "session/game_controller.h"
#include "tutorial/tutorial_content.h"

namespace nonogram {

class TutorAnimator;

// What the tutorial's screen adds to the play screen's parts.
struct TutorialParts {
  explicit TutorialParts(engine::Component* owner)
      : adviceBlock(owner), infoPanel(owner), panelGroup(owner), adviceIcon(owner), adviceButton(owner),
        adviceButtonLabel(owner), adviceCaption(owner), adviceText(owner), nameLabel(owner), toClear(owner),
        highlightArea(owner), highlightTemplate(owner), handTemplate(owner), arrowTemplate(owner) {}
  engine::Ref<engine::SceneObject> adviceBlock;        // the advice: its panel and what sits on it
  engine::Ref<engine::SceneObject> infoPanel;          // the card that fades and slides
  engine::Ref<engine::CanvasGroup> panelGroup;         // its opacity
  engine::Ref<engine::SceneObject> adviceIcon;         // optional icon on the panel
  engine::Ref<engine::SceneObject> adviceButton;       // "ButtonAdvice": ends a ClickNext step
  engine::Ref<LocalizedText> adviceButtonLabel;        // its caption
  engine::Ref<LocalizedText> adviceCaption;            // the step's title
  engine::Ref<LocalizedText> adviceText;               // the step's advice
  engine::Ref<engine::Label> nameLabel;                // the step's name (shown when it has one)
  engine::Ref<engine::SceneObject> toClear;            // the step's overlays, emptied at every step
  engine::Ref<engine::SceneObject> highlightArea;      // frames over the board
  engine::Ref<engine::SceneObject> highlightTemplate;  // one frame (inactive)
  engine::Ref<engine::SceneObject> handTemplate;       // the animators' hand (inactive)
  engine::Ref<engine::SceneObject> arrowTemplate;      // the animators' arrow (inactive)
};

class GameTutorial : public engine::Cloneable<GameTutorial, GameController> {
 public:
  using EBToFinishStep = nonogram::EBToFinishStep;
  // Seconds between the end of a step and the next one.
  static constexpr float kNextStepDelay = 0.3f;
  // Seconds a Wait2Sec step ignores touches.
  static constexpr float kWaitLock = 3.5f;

  // ---- Screen parts ---------------------------------------------------------------
  TutorialParts& EditTutorialParts() { return tparts_; }
  const TutorialParts& tutorialParts() const { return tparts_; }
  // The authored tutorial, shared by the template and its copies.
  std::shared_ptr<const TutorialContent> content;

  // ---- The step engine --------------------------------------------------------------
  // Reads the stored progress and sets up its step (nothing without game data).
  void LoadCurrentTutorial();
  // Sets up the step of the progress held now.
  void LoadTutorByNum();
  // Sets up one step: board, advice, highlights, controls, its end condition; reports it.
  void LoadTutorialLevel(const TutorialStep& step);
  // The step is done: the progress moves on and is stored.
  void OnFinishCurrentStep();
  // Blocks input and sets up the stored step 0.3 s later.
  void GoToNextStep();
  // A Wait2Sec step's lock is over: the next touch ends it.
  void WaitForTap();
  // Leaves the tutorial (after the player confirmed): reported, marked done, the screen closes.
  void SkipTutorial();
  // Asks the player whether to leave the tutorial (the back key and the skip button).
  void AskToSkip();
  // Starts the current level again (a developer's action).
  void ResetTutor();

  // ---- Input and finishing ------------------------------------------------------------
  // The advice button, or an animator that leads on: ends a ClickNext step.
  void OnClickNext();
  // The hint button was pressed: ends a ClickHints step.
  void OnClickHints();
  void LoadNewPicture() override;
  void FinishPicture() override;
  void CheckFinish() override;
  bool TryToChangeCell(CellCoord cell) override;
  void ToggleHint() override;
  // The drawing lock: cells and the switch ignore touches while it is set.
  bool DisableDrawing() const { return isDisabledDrawing_; }
  void SetDisableDrawing(bool on);
  // Applies one area action to a cell on the board.
  void SetCellCustomAction(CellCoord cell, EBActionToCell action);

  // ---- Advice -----------------------------------------------------------------------------
  // Shows a message on the advice panel.
  void ShowTip(const TutorialMessage& message);
  // Hides the panel, runs `onHidden` (the text is swapped then) and shows it again.
  void AnimateAdvice(std::function<void()> onHidden = nullptr, bool appear = false);

  // ---- Queries ------------------------------------------------------------------------------
  engine::Vec2i Progress() const { return currTutorialProgress_; }
  EBToFinishStep FinishMode() const { return finishMode_; }
  const std::string& LoadedStepName() const { return loadedStepName_; }
  const TutorialStep* CurrentStep() const;
  // The highlights as they count (hidden ones moved back), and whether a cell is in one.
  const std::vector<CellRect>& Highlights() const { return currHighlights_; }
  bool IsCellHighlighted(CellCoord c) const;
  // Every highlighted cell holds a mark.
  bool IsAllHighlightsFinished() const;
  // Input is blocked: between steps, during a lock, an animation or a mistake.
  bool IsInputLocked() const { return isResult_ || isDisabledDrawing_ || IsDrawingDisabled(); }
  // The highlight frames drawn over the board (the tool-switch animators show and hide them).
  void ShowHighlightFrames(bool shown);
  // Whether the step shows the hearts (else the screen caption in their place).
  bool IsTutorial() const override { return true; }
  std::string TutorialStepName() const override { return loadedStepName_; }

  // ---- Component hooks ------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  bool CanTouchBoard() const override { return !isResult_ && !isDisabledDrawing_; }
  bool CanUseSwitch() const override { return !isResult_ && !isDisabledDrawing_ && !switchBlocked_; }

 private:
  void OnActivateTutorial();
  void SetupGridForStep(const TutorialStep& step, const PictureData& picture);
  void ClearOverlays();
  void PlaceAnimators(const TutorialStep& step);
  void ShowSwitchBlocked(bool blocked);
  bool ScreenTouched() const;

  TutorialParts tparts_{this};
  engine::Vec2i currTutorialProgress_{0, 0};
  EBToFinishStep finishMode_ = EBToFinishStep::Nothing;
  std::vector<CellRect> currHighlights_;
  std::string loadedStepName_;
  bool stepHasPicture_ = false;
  bool isResult_ = false;           // the input block
  bool isDisabledDrawing_ = false;  // the drawing lock
  bool switchBlocked_ = false;
  int lives_ = GameController::kMaxLives;  // kept from step to step of a level
  int livesLevel_ = -1;                    // the level the lives belong to
};

}  // namespace nonogram
