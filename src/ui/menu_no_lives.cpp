// Sections as in the header: state · buttons · appearance · focus ·
// component hooks. The template's tree is built in menu_no_lives_template.cpp.
#include "ui/menu_no_lives.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/game_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/component_liveness.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "marketing/marketing.h"
#include "ui/menu_controller.h"

namespace nonogram {

namespace {

using State = MenuNoLives::RewardedState;

void Show(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

// Listens for the focus on the screen's behalf while the screen's object is
// switched off (a switched-off object hears nothing), and hands it over.
class FocusWatch : public engine::Cloneable<FocusWatch> {
 public:
  MenuNoLives* screen = nullptr;

  void OnApplicationFocus(bool focused) override {
    if (!focused || !screen || !engine::IsLiveComponent(scene(), screen)) return;
    // The screen switches itself on and lets this watch go.
    screen->OnApplicationFocus(true);
  }
};

}  // namespace

// ---- State --------------------------------------------------------------------------

bool MenuNoLives::IsRewardedAvailable() const {
  MenuController* c = controller();
  return c && c->hooks().isRewardedReady && c->hooks().isRewardedReady(Placement());
}

bool MenuNoLives::IsInternetAvailable() const {
  MenuController* c = controller();
  return c && c->hooks().isInternetAvailable && c->hooks().isInternetAvailable();
}

void MenuNoLives::CheckEnvironmentState() {
  if (live_.state == State::NoRewarded) {
    // The countdown is running: a video that has become ready is shown at once.
    if (IsRewardedAvailable()) ShowVideo();
    return;
  }
  if (live_.state == State::Available || IsInternetAvailable() || IsRewardedAvailable())
    SetState(State::Available);
  else
    SetState(State::NoInternet);
}

void MenuNoLives::SetState(RewardedState state) {
  const RewardedState old = live_.state;
  live_.state = state;
  switch (state) {
    case State::Available:
      // The offer stays as it is: nothing more to wait for.
      CancelTimer();
      CancelInvoke(kCheckCall);
      break;
    case State::NoInternet:
      // The look keeps running, so the offer comes back with the connection.
      CancelTimer();
      break;
    case State::NoRewarded:
      if (old != State::NoRewarded) StartTimer();
      break;
    case State::UNKNOWN:
      break;
  }
  if (old == state) return;
  const auto shown = static_cast<size_t>(state);
  for (size_t i = 0; i < buttonVariantsForStates.size(); ++i) Show(buttonVariantsForStates[i], i == shown);
  // A variant's caption is translated once its object is on: only then does its width tell where the icon goes.
  if (shown < variantButtons.size() && !live_.buttonPlaced[shown]) {
    const VariantButton& b = variantButtons[shown];
    if (b.caption && b.icon) {
      PlaceIconRightOfCaption(*b.caption, *b.icon);
      live_.buttonPlaced[shown] = true;
    }
  }
}

void MenuNoLives::StartTimer() {
  CancelTimer();
  CancelInvoke(kCheckCall);
  // The first tick comes now and takes one second off.
  live_.timerTargetTimestamp = timeForFreeLive + 1;
  InvokeRepeating(kTimerCall, kCheckInterval, kCheckInterval, [this] { TimerTick(); });
  TimerTick();
}

void MenuNoLives::TimerTick() {
  live_.timerTargetTimestamp -= 1;
  ShowTimer();
  if (live_.timerTargetTimestamp > 0) {
    CheckEnvironmentState();
    return;
  }
  CancelTimer();
  // One last look for a video; asking when none is ready would only show the
  // "not ready" toast over the reward the player is about to get.
  if (IsRewardedAvailable() && ShowVideo()) return;
  // No video after all: the player gets the reward for the wait.
  GrantReward();
  if (Marketing* marketing = services().marketing) marketing->FireAutoEvent(kFreeRewardEvent);
}

void MenuNoLives::ShowTimer() {
  const float left = std::max(0.f, live_.timerTargetTimestamp);
  if (timerText) {
    timerText->SetText(std::to_string(std::lround(left)));
    engine::RectTransform& rt = timerText->object().rect();
    scene().tweens().Kill(&rt, /*complete=*/true);
    engine::PunchScale(scene().tweens(), rt, {0.18f, 0.18f}, 0.35f, 4, 0.5f);
  }
  if (timerRing && timeForFreeLive > 0) {
    // The arc shows the time left and drains smoothly through the coming second.
    engine::Image* ring = timerRing;
    auto set_sweep = [ring](float sweep) {
      engine::Sprite sprite = ring->sprite();
      sprite.shape.sweep = std::clamp(sweep, 0.f, 1.f);
      ring->set_sprite(std::move(sprite));
    };
    const float now = left / timeForFreeLive;
    const float next = std::max(0.f, left - 1) / timeForFreeLive;
    set_sweep(now);
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(ring);
    tweens.To(ring, [ring] { return ring->sprite().shape.sweep; }, set_sweep, next, static_cast<float>(kCheckInterval));
  }
}

void MenuNoLives::CancelTimer() { CancelInvoke(kTimerCall); }

void MenuNoLives::StopRepeatedCalls() {
  CancelTimer();
  CancelInvoke(kCheckCall);
}

bool MenuNoLives::ShowVideo() {
  StopRepeatedCalls();
  MenuController* c = controller();
  if (!c || !c->hooks().tryShowRewarded) return false;
  engine::Scene* on = &scene();
  const bool showing = c->hooks().tryShowRewarded(Placement(), [this, on] {
    // The reward may come after the screen went (the stack was torn down meanwhile).
    if (engine::IsLiveComponent(*on, this)) GrantReward();
  });
  if (showing) {
    // The video covers the game; the screen comes back when the game regains the focus.
    object().SetActive(false);
    WatchFocusWhileHidden();
  }
  return showing;
}

void MenuNoLives::GrantReward() {
  StopRepeatedCalls();
  MenuController* c = controller();
  if (!c) return;
  c->ParamToOpenScreen = isAboutHint ? ScreenParam::AddHint : ScreenParam::AddLives;
  c->CloseCurrentScreen();
}

// ---- Buttons ------------------------------------------------------------------------

void MenuNoLives::OnRestoreLivesPressed() {
  if (!IsRewardedAvailable())
    SetState(State::NoRewarded);
  else
    ShowVideo();
}

void MenuNoLives::OnCancelPressed() {
  StopRepeatedCalls();
  MenuController* c = controller();
  if (!c) return;
  if (isAboutHint) {
    c->ParamToOpenScreen = ScreenParam::CancelHint;
  } else {
    // The board, uncovered, finds no saved game and starts the same picture afresh. The
    // basics keep no restart mark, but their saved game must go too.
    if (GameData* data = services().gameData) {
      data->PrepareForRestart();
      if (data->IsBasic()) data->SetStartedGame("");
    }
  }
  c->CloseCurrentScreen();
}

void MenuNoLives::PlaceIconRightOfCaption(engine::Label& caption, engine::SceneObject& icon, float gap) {
  engine::RectTransform& text = caption.object().rect();
  engine::RectTransform& pic = icon.rect();
  // A best-fitted caption fills its box; otherwise the text is narrower than the box.
  const float width = caption.best_fit() ? text.size().x : caption.preferred_width();
  pic.set_anchored_position({text.anchored_position().x + width * 0.5f + gap, pic.anchored_position().y});
  const float shift = (pic.size().x + gap) / 2;
  text.set_anchored_position(text.anchored_position() - engine::Vec2{shift, 0});
  pic.set_anchored_position(pic.anchored_position() - engine::Vec2{shift, 0});
}

// ---- Appearance -----------------------------------------------------------------------

void MenuNoLives::OnActivate() {
  MenuPoPup::OnActivate();
  live_.state = State::UNKNOWN;
  CancelTimer();
  // The first look is now (the right variant shows at once), then every second.
  CancelInvoke(kCheckCall);
  InvokeRepeating(kCheckCall, kCheckInterval, kCheckInterval, [this] { CheckEnvironmentState(); });
  CheckEnvironmentState();
}

void MenuNoLives::OnAppear() {
  MenuPoPup::OnAppear();
  if (isAboutHint) return;
  PlaySound(SoundCode::NoLivesScreen);
}

// ---- Focus ------------------------------------------------------------------------------

void MenuNoLives::OnApplicationFocus(bool focused) {
  if (!focused) return;
  StopWatchingFocus();
  object().SetActive(true);
}

void MenuNoLives::WatchFocusWhileHidden() {
  if (live_.focus_watch && engine::IsLiveComponent(scene(), live_.focus_watch)) return;
  engine::SceneObject* holder = scene().CreateObject(object().name() + " Focus");
  auto* watch = holder->AddComponent<FocusWatch>();
  watch->screen = this;
  live_.focus_watch = watch;
}

void MenuNoLives::StopWatchingFocus() {
  if (live_.focus_watch && engine::IsLiveComponent(scene(), live_.focus_watch))
    scene().Destroy(&live_.focus_watch->object());
  live_.focus_watch = nullptr;
}

// ---- Component hooks ----------------------------------------------------------------------

void MenuNoLives::Awake() {
  MenuPoPup::Awake();
  // Out of hints, back just leaves hint mode. Out of lives, cancelling restarts
  // the picture: too much to lose to a back key meant to dismiss, so it waits for a button.
  back_listener_ = onBackButton.AddListener([this] {
    if (isAboutHint) OnCancelPressed();
  });
}

void MenuNoLives::OnDestroy() {
  onBackButton.RemoveListener(back_listener_);
  StopWatchingFocus();
  MenuPoPup::OnDestroy();
}

}  // namespace nonogram
