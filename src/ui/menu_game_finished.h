// The win screen: the finished picture in full colour grows out of the
// board's place, its translated name appears on a plate under it, confetti
// flies, the caption drops in, and — after the rate dialog or an advert has
// had its moment — the picture settles and a row of buttons rises from below.
//
// The board opens "Win Screen" through the screen stack and, in the same
// frame, hands it the finished picture and the board's rectangle:
//
//   auto* win = dynamic_cast<MenuGameFinished*>(controller.OpenMenu("Win Screen"));
//   if (win) win->SetupWinScreen(picture, /*isTutor=*/false, board_rect_in_screen_pixels);
//
// Buttons: 0 new game (or the difficulty choice), 1 continue the tutorial,
// 2 a video for one more hint, 3 the next basic picture.
//
// Sections: hooks · fields · set-up · button actions · appearance · component hooks.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/menu_popup.h"

namespace engine {
struct ImageData;
}  // namespace engine

namespace nonogram {

class PictureData;
class ScreenTemplates;

// The win screen's screen name.
inline constexpr char kWinScreenName[] = "Win Screen";

// ---- Hooks ----------------------------------------------------------------------
// The advertising moments the win screen gives way to; empty hooks never show.
struct WinScreenHooks {
  // Asks for the rate dialog; true when it is shown.
  std::function<bool()> tryShowRateDialog;
  // Asks for an interstitial of a placement; true when it is going to show,
  // and then `on_finish` runs once it is over.
  std::function<bool(const std::string& placement, std::function<void()> on_finish)> tryShowInterstitial;
};

class MenuGameFinished : public engine::Cloneable<MenuGameFinished, MenuPoPup> {
 public:
  // Indices into buttons.
  enum ButtonIndex { kNewGame = 0, kContinueTutorial = 1, kWatchVideo = 2, kNextBasic = 3 };
  // The interstitial placement between the picture's reveal and the buttons.
  static constexpr const char* kWinPlacement = "game_win";
  // The rewarded placement of the extra hint.
  static constexpr const char* kHintPlacement = "game_hint";
  // The screens the buttons lead to.
  static constexpr const char* kNewGameScreen = "New Game";
  static constexpr const char* kTutorialEndScreen = "Tutorial End";
  // The difficulty of the basic pictures that follow the tutorial.
  static constexpr int kBasicsDifficulty = 4;
  // The plate grows this much around the name, up to the caps.
  static constexpr float kPlatePadX = 220, kPlatePadY = 125, kPlateMaxW = 750, kPlateMaxH = 250;

  // The run's advertising hooks (the app sets them once).
  static WinScreenHooks& Hooks();

  // ---- Fields (set by the template's builder) -------------------------------------
  bool IsTutorScreen = false;                          // the finished picture was a tutorial level
  engine::Ref<engine::Image> resultImage{this};                // shows the picture
  engine::Ref<engine::SceneObject> resultImageContainer{this}; // the picture's moving, resizing holder
  engine::Ref<engine::SceneObject> imagePlacementTarget{this}; // where the picture finally rests (a sibling of the holder)
  engine::Ref<engine::CanvasGroup> effectsBackground{this};    // the background behind the effects
  engine::Ref<engine::CanvasGroup> whiteBack{this};            // white behind the growing picture
  engine::Ref<engine::SceneObject> confetti{this};             // holder of the confetti pieces
  engine::Ref<engine::SceneObject> panelButtons{this};         // the buttons' panel (rests at anchored y = 0)
  engine::RefList<engine::SceneObject> buttons{this, 4};       // see ButtonIndex
  engine::Ref<engine::SceneObject> watchVideo{this};           // the rewarded-video offer (hidden after one reward)
  std::optional<engine::Rect> appearFrom;              // the board's rectangle, screen pixels (y down)

  // ---- Set-up ----------------------------------------------------------------------
  // Shows a finished picture (its texFrom and Id); `fieldTr` is the board's
  // rectangle in screen pixels, the place the picture grows out of.
  void SetupWinScreen(const PictureData& picture, bool isTutor = false,
                      std::optional<engine::Rect> fieldTr = std::nullopt);
  // The same with the image and the picture's id given apart.
  void SetupWinScreen(std::shared_ptr<const engine::ImageData> texture, const std::string& pictureId,
                      bool isTutor = false, std::optional<engine::Rect> fieldTr = std::nullopt);
  // The label key of a picture id: the text after the first ".", trimmed, prefixed "pic_".
  static std::string NameKey(const std::string& pictureId);
  // The plate's size around a name of this preferred size (capped).
  static engine::Vec2 PlateSize(engine::Vec2 label_preferred);

  // ---- Button actions ------------------------------------------------------------
  // The next basic picture directly while basics remain, else the difficulty choice.
  void StartNewGame();
  // Back to the tutorial's next level, or, after its last one, to the main menu and the tutorial's end.
  void ResumeTutorial();
  // A rewarded video for one more hint; the offer goes after one reward.
  void OnWatchVideo();
  // The picture settles and the buttons rise.
  void ResumeAppearAnimation();

  // ---- Appearance ------------------------------------------------------------------
  // Light system bars; the popup's own activation is not run.
  void OnActivate() override;
  // Gives the rate dialog or the interstitial their moment, then resumes.
  void OnAppear() override;
  // Reveal, caption and effects; returns delayToAppear + 4.2 (0 without a panel).
  float AnimateAppear() override;

  // ---- Component hooks -------------------------------------------------------------
  // The back key goes home: to the main menu (or on with the tutorial while it runs).
  void Awake() override;
  void OnDestroy() override;

 private:
  void FitPlate();
  void PlayConfetti();
  void OnBack();
  int back_listener_ = 0;
};

// Registers the win screen's template under "Win Screen".
void RegisterWinScreen(ScreenTemplates& templates);

}  // namespace nonogram
