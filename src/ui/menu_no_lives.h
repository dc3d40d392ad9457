// The out-of-lives screen ("No Lives") and its hint variant ("No Hints").
// It offers a rewarded video for one more life (or hint). When no video can
// be had the player is not left stuck: asking for the reward anyway starts a
// short countdown, after which the reward comes for free. Cancelling gives
// the picture up (it starts again from the beginning) or, for a hint, simply
// leaves hint mode. The outcome reaches the board through the screen stack's
// parameter ("Add Lives", "Add Hint", "Cancel Hint").
//
// The screen shows one of three variant objects, one per RewardedState:
// the video offer, an offline notice (with the same offer, which then runs
// the countdown), and the countdown itself. While the screen is open it
// looks every second whether a video has become ready or the connection has
// come back ("CheckEnviromentState"); the countdown ticks every second
// ("TimerUpdate"). Both run in game time and are cancelled by name.
//
// Readiness and connection come from the screen stack's hooks
// (isRewardedReady, isInternetAvailable; a missing hook answers "no"), the
// video from hooks().tryShowRewarded.
//
// Sections: names · the screen (fields, state, buttons, appearance, focus,
// component hooks) · registration.
#pragma once

#include <array>
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/menu_popup.h"

namespace nonogram {

class ScreenTemplates;

// ---- Names ------------------------------------------------------------------------
// The screen names of the two variants.
inline constexpr char kNoLivesScreenName[] = "No Lives";
inline constexpr char kNoHintsScreenName[] = "No Hints";

// ---- The screen -------------------------------------------------------------------
class MenuNoLives : public engine::Cloneable<MenuNoLives, MenuPoPup> {
 public:
  // What the screen can offer; the value is the index of the variant object shown.
  enum class RewardedState { Available = 0, NoInternet = 1, NoRewarded = 2, UNKNOWN = 100 };

  // The repeated calls on the screen.
  static constexpr const char* kCheckCall = "CheckEnviromentState";
  static constexpr const char* kTimerCall = "TimerUpdate";
  // The rewarded placements of the two variants.
  static constexpr const char* kHintPlacement = "game_hint";
  static constexpr const char* kLifePlacement = "game_life";
  // Sent when the countdown gave the reward because no video could be shown.
  static constexpr const char* kFreeRewardEvent = "ad_rewarded_needed_failed";
  // Seconds between two looks at the environment, and between two ticks of the countdown.
  static constexpr double kCheckInterval = 1;
  // The gap between a button's caption and the icon right of it, in layout units.
  static constexpr float kIconGap = 36;

  // The parts of a variant's button that the caption-and-icon centring moves.
  struct VariantButton {
    explicit VariantButton(engine::Component* owner) : caption(owner), icon(owner) {}
    engine::Ref<engine::Label> caption;      // its caption, centred on its own anchored x
    engine::Ref<engine::SceneObject> icon;   // the icon right of it (pivot at its left edge)
  };

  // A screen without parts (the template's builder fills them in).
  MenuNoLives() = default;
  // Copies the authored fields; the copy starts unopened, in no state.
  MenuNoLives(const MenuNoLives& other) = default;
  MenuNoLives& operator=(const MenuNoLives&) = delete;

  // ---- Fields (set by the template's builder) -----------------------------------
  // One object per state (index = state value); exactly the current state's is shown.
  engine::RefList<engine::SceneObject> buttonVariantsForStates{this, 3};
  // The button inside each variant object, if it has one.
  std::array<VariantButton, 3> variantButtons{VariantButton(this), VariantButton(this), VariantButton(this)};
  // The countdown's seconds (optional).
  engine::Ref<engine::Label> timerText{this};
  // A progress arc around the seconds that empties with the countdown (optional).
  engine::Ref<engine::Image> timerRing{this};
  // Length of the free reward's countdown, seconds.
  float timeForFreeLive = 7;
  // The hint variant: a hint instead of a life.
  bool isAboutHint = false;

  // ---- State ------------------------------------------------------------------------
  // What the screen offers now (UNKNOWN until its first look at the environment).
  RewardedState state() const { return live_.state; }
  // Seconds left in the countdown.
  float secondsLeft() const { return live_.timerTargetTimestamp; }
  // "game_hint" for the hint variant, else "game_life".
  const char* Placement() const { return isAboutHint ? kHintPlacement : kLifePlacement; }
  // Whether a video is ready for the placement (no hook: not ready).
  bool IsRewardedAvailable() const;
  // Whether the device has a connection (no hook: offline).
  bool IsInternetAvailable() const;

  // ---- Buttons ----------------------------------------------------------------------
  // The offer: the video when one is ready, otherwise the free reward's countdown.
  void OnRestoreLivesPressed();
  // Gives up: the hint variant tells the board "Cancel Hint", the lives variant
  // prepares a restart of the picture; then the screen closes.
  void OnCancelPressed();
  // Stops the countdown.
  void CancelTimer();

  // ---- Appearance ---------------------------------------------------------------------
  // The popup's activation, then a fresh look at the environment now and every second.
  void OnActivate() override;
  // The base appearance; the lives variant plays its sound.
  void OnAppear() override;

  // ---- Focus ----------------------------------------------------------------------------
  // Back from elsewhere (a video): the screen's object is shown again.
  void OnApplicationFocus(bool focused) override;

  // ---- Component hooks ----------------------------------------------------------------
  // The back key: as the cancel button in the hint variant; nothing in the lives variant (cancel restarts).
  void Awake() override;
  // Lets go of the focus watch and the back key.
  void OnDestroy() override;
  // Points the fields at the copy's own objects.

  // Puts `icon` right of `caption` and centres the pair on the caption's place:
  // the caption counts as wide as its box when it is best-fitted, otherwise as its text.
  static void PlaceIconRightOfCaption(engine::Label& caption, engine::SceneObject& icon, float gap = kIconGap);

 private:
  int back_listener_ = 0;
  void CheckEnvironmentState();
  void SetState(RewardedState state);
  void StartTimer();
  void TimerTick();
  void ShowTimer();
  bool ShowVideo();
  void GrantReward();
  void StopRepeatedCalls();
  // Hears the focus while the screen's object is switched off for a video.
  void WatchFocusWhileHidden();
  void StopWatchingFocus();

  // What an open screen knows about itself; a copy of the template starts afresh.
  struct LiveState {
    RewardedState state = RewardedState::UNKNOWN;
    float timerTargetTimestamp = 0;
    std::array<bool, 3> buttonPlaced{};     // each variant's button is centred once its caption is translated
    engine::Component* focus_watch = nullptr;
    LiveState() = default;
    LiveState(const LiveState&) {}
    LiveState& operator=(const LiveState&) { return *this; }
  };
  LiveState live_;
};

// ---- Registration ---------------------------------------------------------------------
// Registers the lives variant under "No Lives" and the hint variant under "No Hints".
void RegisterNoLivesScreens(ScreenTemplates& templates);

}  // namespace nonogram
