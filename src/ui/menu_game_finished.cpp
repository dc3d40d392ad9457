// Sections as in the header: hooks · set-up · button actions · appearance ·
// component hooks. The template's tree is built in menu_game_finished_template.cpp.
#include "ui/menu_game_finished.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "board/picture_data.h"
#include "data/game_data.h"
#include "engine/gfx/image_data.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/component_liveness.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"
#include "localization/localized_text.h"
#include "marketing/marketing.h"
#include "ui/menu_controller.h"

namespace nonogram {

namespace {

using engine::Ease;
using engine::Vec2;

// Times of the reveal, in seconds after the popup delay.
constexpr float kRevealTime = 1.2f;     // the picture fades in, then everything else starts
constexpr float kSettleTime = 0.45f;    // the OutBack moves and fades
constexpr float kButtonsWait = 3.0f;    // after the reveal, until the advert's moment
constexpr float kGrowMargin = 80;       // the holder's images shrink from this much larger
constexpr float kCaptionDropFrom = 150; // the caption drops from this anchored y

// A null object is skipped, so callers can pass a button or offer the template left unset.
void Show(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

// The holder's place over a rectangle given in screen pixels, in its parent's units.
void PlaceOverScreenRect(engine::SceneObject& holder, const engine::Rect& screen) {
  engine::SceneObject* parent = holder.parent();
  if (!parent) return;
  // Two opposite corners are converted, so any scale between the screen and the parent's units is
  // already in the result.
  Vec2 a = parent->rect().ScreenToLocal({screen.x, screen.y});
  Vec2 b = parent->rect().ScreenToLocal({screen.x + screen.w, screen.y + screen.h});
  Vec2 centre = (a + b) * 0.5f;
  // Screen y grows downwards and local y upwards, so b.y can lie below a.y; fabs keeps the size
  // positive.
  Vec2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  // The holder is anchored at its parent's middle with a centred pivot.
  holder.rect().set_anchored_position(centre - parent->rect().rect().center());
  // With both anchors on one point, the size delta is the holder's whole size. Stretched anchors
  // would add the parent's size to it.
  holder.rect().set_size_delta(size);
}

// A small deterministic spread for the confetti (the same burst every time).
float Spread(int i, int salt) {
  // The unsigned products wrap, which is well defined. The salt gives one piece several unrelated
  // values, so its direction, speed and spin don't move in step.
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The remainder is 0 to 9999, so the result runs from 0 to 0.9999 and never reaches 1.
  return static_cast<float>(h % 10000) / 10000.f;
}

}  // namespace

// ---- Hooks ------------------------------------------------------------------------

WinScreenHooks& MenuGameFinished::Hooks() {
  // One instance is built on the first call and shared by every win screen. It is returned by
  // reference, so what the app assigns here stays set for the run.
  static WinScreenHooks hooks;
  return hooks;
}

// ---- Set-up -------------------------------------------------------------------------

std::string MenuGameFinished::NameKey(const std::string& pictureId) {
  std::string name = pictureId;
  // Only the first dot splits: "4.cat.small" gives "cat.small", and an id without a dot is used
  // whole.
  if (size_t dot = name.find('.'); dot != std::string::npos) name = name.substr(dot + 1);
  const char* blanks = " \t\r\n";
  size_t first = name.find_first_not_of(blanks);
  // An empty or blank name ends here with the bare prefix; further on, substr would throw on a
  // start of npos.
  if (first == std::string::npos) return "pic_";
  // For "12. Red Fox " the rest is " Red Fox ", first is 1 and the last non-blank is 7, so 7
  // characters remain and the key is "pic_Red Fox". Inner blanks stay.
  name = name.substr(first, name.find_last_not_of(blanks) - first + 1);
  return "pic_" + name;
}

Vec2 MenuGameFinished::PlateSize(Vec2 label_preferred) {
  // A name of 400 by 60 gets a plate of 620 by 185; one 600 wide would need 820 and is capped at
  // 750.
  return {std::min(label_preferred.x + kPlatePadX, kPlateMaxW), std::min(label_preferred.y + kPlatePadY, kPlateMaxH)};
}

void MenuGameFinished::SetupWinScreen(const PictureData& picture, bool isTutor, std::optional<engine::Rect> fieldTr) {
  SetupWinScreen(picture.texFrom(), picture.Id(), isTutor, fieldTr);
}

void MenuGameFinished::SetupWinScreen(std::shared_ptr<const engine::ImageData> texture, const std::string& pictureId,
                                      bool isTutor, std::optional<engine::Rect> fieldTr) {
  // OnAppear reads this flag to pass over the rate dialog and the interstitial, so it has to be
  // set before the screen has appeared.
  IsTutorScreen = isTutor;
  if (resultImage) {
    // Pixel art: every cell stays a crisp square however large the picture grows.
    engine::Sprite sprite;
    sprite.picture = std::move(texture);
    sprite.smooth = false;
    resultImage->set_sprite(std::move(sprite));
  }

  // The key goes in before FitPlate, which measures the label's text. A label that is not a
  // LocalizedText keeps the text it has.
  if (auto* label = dynamic_cast<LocalizedText*>(description.get())) label->SetLocalizationKey(NameKey(pictureId));
  FitPlate();

  // These four calls reset the whole row, so the cases below change just the buttons that differ.
  Show(buttons[kNewGame], !isTutor);
  Show(buttons[kContinueTutorial], isTutor);
  Show(buttons[kWatchVideo], true);
  Show(buttons[kNextBasic], false);

  GameData* data = services().gameData;
  Marketing* marketing = services().marketing;
  if (isTutor) {
    // This is the same test by which ResumeTutorial leaves for the main menu, so the offer is
    // hidden when no further level follows.
    if (data && !data->HasTutorial()) Show(buttons[kWatchVideo], false);
    if (marketing) {
      marketing->FireAutoEvent("g_tutorial_completed");
      marketing->FireAutoEvent("g_tutorial_1_10");
    }
  } else if (data && data->Difficulty() == kBasicsDifficulty) {
    // Exactly one of these two shows, by the condition StartNewGame tests again when pressed.
    Show(buttons[kNewGame], !data->HasBasics());
    Show(buttons[kNextBasic], data->HasBasics());
  }

  // Without a rectangle the picture does not grow from the board: the holder stays where it is
  // until ResumeAppearAnimation moves it to its target.
  if (!fieldTr || !resultImageContainer) return;
  appearFrom = fieldTr;
  engine::TweenManager& tweens = scene().tweens();
  const float delay = delayToAppear;
  if (resultImage) {
    tweens.Kill(resultImage);
    resultImage->set_color(engine::Color::White().WithAlpha(0));
    // InExpo keeps the picture almost invisible at first, about 3% opaque at half time, and brings
    // it up in the last moments.
    engine::FadeTo(resultImage, 1, kRevealTime)->SetDelay(delay).SetEase(Ease::InExpo);
  }
  if (whiteBack) {
    tweens.Kill(whiteBack);
    whiteBack->set_alpha(0);
    std::vector<engine::Image*> images;
    whiteBack->object().GetComponentsInChildren(images, true);
    for (engine::Image* image : images)
      image->set_color(engine::Color::White().WithAlpha(image->color().a));
    // The white runs from 0.5 to 1.1 seconds after the delay, so it is solid just before the
    // picture is, at 1.2.
    engine::FadeTo(whiteBack, 1, 0.6f)->SetDelay(delay + 0.5f).SetEase(Ease::InOutQuad);
  }
  engine::RectTransform& holder = resultImageContainer->rect();
  tweens.Kill(&holder);
  PlaceOverScreenRect(*resultImageContainer, *fieldTr);
  // First over to the column of its place (the middle in portrait, the left half in landscape).
  const float column = imagePlacementTarget ? imagePlacementTarget->rect().anchored_position().x : 0;
  // Only x moves here. The height and size stay the board's until ResumeAppearAnimation, which
  // kills this tween and takes over the same rectangle.
  engine::MoveAnchoredX(tweens, holder, column, kSettleTime)->SetDelay(delay + kRevealTime).SetEase(Ease::OutBack);
}

void MenuGameFinished::FitPlate() {
  // The label's parent is taken as the plate, so the label must stay its direct child.
  if (!description || !description->object().parent()) return;
  Vec2 size = PlateSize({description->preferred_width(), description->preferred_height()});
  engine::RectTransform& plate = description->object().parent()->rect();
  // Axis 0 is the width and axis 1 the height.
  plate.SetSizeWithCurrentAnchors(0, size.x);
  plate.SetSizeWithCurrentAnchors(1, size.y);
}

// ---- Button actions -------------------------------------------------------------------

void MenuGameFinished::StartNewGame() {
  MenuController* c = controller();
  if (!c) return;
  GameData* data = services().gameData;
  // Without game data this falls through to the difficulty choice.
  if (data && data->Difficulty() == kBasicsDifficulty && data->HasBasics())
    c->StartNewGame();
  else
    c->OpenMenu(kNewGameScreen);
}

void MenuGameFinished::ResumeTutorial() {
  MenuController* c = controller();
  if (!c) return;
  GameData* data = services().gameData;
  if (data && data->HasTutorial()) {
    c->CloseCurrentScreen();
    return;
  }
  // The main menu comes first, so that the end screen opens over it and not over the win screen.
  c->BackToScreen(MenuController::kMainMenu);
  c->OpenMenu(kTutorialEndScreen);
  if (Marketing* marketing = services().marketing) {
    marketing->FireAutoEvent("g_tutorial_1_11");
    // A tutorial replayed from the settings does not count as the first one done.
    if (marketing->data().GetInt("tutuvariant") == 0) marketing->FireAutoEvent("TutorialDone");
  }
}

void MenuGameFinished::OnWatchVideo() {
  MenuController* c = controller();
  if (!c || !c->hooks().tryShowRewarded) return;
  engine::Scene* on = &scene();
  // The services are captured as plain pointers because `this` may be gone when the reward comes;
  // no member may be read before the liveness check.
  c->hooks().tryShowRewarded(kHintPlacement, [this, data = services().gameData, marketing = services().marketing, on] {
    // The reward may come after the screen went; then only the hint counts.
    if (data) data->SetHints(data->Hints() + 1);
    if (!engine::IsLiveComponent(*on, this)) return;
    if (marketing) marketing->FireAutoEvent("g_gamefinished_hint_ad");
    Show(watchVideo, false);
  });
}

void MenuGameFinished::ResumeAppearAnimation() {
  engine::TweenManager& tweens = scene().tweens();
  MenuController* c = controller();
  if (panelButtons) {
    engine::RectTransform& rt = panelButtons->rect();
    tweens.Kill(&rt);
    // Rises from the place below the edge where AnimateAppear parked the panel.
    engine::MoveAnchoredY(tweens, rt, 0, kSettleTime)->SetEase(Ease::OutBack);
  }
  if (!resultImageContainer || !imagePlacementTarget) {
    // With no settling move to wait for, the frame rate drops back at once.
    if (c) c->runtime().set_target_frame_rate(30);
    return;
  }
  // The target is the holder's sibling with the same anchors, so its anchored box is the goal.
  engine::RectTransform& rt = resultImageContainer->rect();
  const engine::RectTransform& goal = imagePlacementTarget->rect();
  // One kill before both tweens: a second one between them would stop the move just started.
  tweens.Kill(&rt);
  engine::MoveAnchored(tweens, rt, goal.anchored_position(), kSettleTime)->SetEase(Ease::OutBack);
  // The callback holds the controller and not `this`, and the size tween lasts as long as the
  // move, so its end marks the end of both.
  engine::Size(tweens, rt, goal.size_delta(), kSettleTime)->SetEase(Ease::OutBack).OnComplete([c] {
    if (c) c->runtime().set_target_frame_rate(30);
  });
}

// ---- Appearance -------------------------------------------------------------------------

void MenuGameFinished::OnActivate() {
  if (MenuController* c = controller()) c->SetDarkTheme(false);
}

void MenuGameFinished::OnAppear() {
  MenuScreen::OnAppear();
  MenuController* c = controller();
  if (c) c->runtime().set_target_frame_rate(60);
  if (!IsTutorScreen) {
    WinScreenHooks& hooks = Hooks();
    // The rate dialog goes first; when it shows, no interstitial is asked for and the animation
    // resumes straight away.
    bool rate_shown = hooks.tryShowRateDialog && hooks.tryShowRateDialog();
    if (!rate_shown && hooks.tryShowInterstitial) {
      engine::Scene* on = &scene();
      bool showing = hooks.tryShowInterstitial(kWinPlacement, [this, on] {
        // The advert may end after the screen went.
        if (engine::IsLiveComponent(*on, this)) ResumeAppearAnimation();
      });
      // The finish callback resumes the animation in this case, so going on would start it twice.
      if (showing) return;
    }
  }
  ResumeAppearAnimation();
}

float MenuGameFinished::AnimateAppear() {
  if (!panel) return 0;
  MenuController* c = controller();
  if (c) {
    c->runtime().set_target_frame_rate(60);
    PlaySound(SoundCode::WinScreen);
  }
  engine::TweenManager& tweens = scene().tweens();
  const float delay = delayToAppear;
  // The end of the reveal, from which the delays below are counted.
  const float d = delay + kRevealTime;

  // The caption keeps its own colour; only its opacity animates.
  const float caption_alpha = caption ? caption->color().a : 1;
  if (caption) {
    tweens.Kill(caption);
    caption->set_color(caption->color().WithAlpha(0));
  }

  // The holder's own images (frame, glow, plate) wait for the reveal.
  engine::SceneObject* plate = description ? description->object().parent() : nullptr;
  if (resultImageContainer) {
    for (size_t i = 0; i < resultImageContainer->child_count(); ++i) {
      engine::SceneObject* child = resultImageContainer->child(i);
      auto* image = child->GetComponent<engine::Image>();
      if (!image) continue;
      // The template's opacity is read before it is zeroed, as it is the fade's goal.
      float alpha = image->color().a;
      tweens.Kill(image);
      image->set_color(image->color().WithAlpha(0));
      if (child->name() == "Glow") {
        // A zero-length fade switches the glow on in one step at d, and the `continue` spares it
        // the shrinking.
        engine::FadeTo(image, alpha, 0)->SetDelay(d);
        continue;
      }
      engine::FadeTo(image, alpha, 0.44f)->SetDelay(d).SetEase(Ease::OutSine);
      // The plate's size belongs to FitPlate; a size tween would write over it.
      if (child == plate) continue;
      engine::RectTransform& rt = child->rect();
      Vec2 own = rt.size_delta();
      tweens.Kill(&rt);
      // An image of 400 by 400 starts at 480 by 480, unseen until d, and OutBack takes it slightly
      // under 400 before it settles.
      rt.set_size_delta(own + Vec2{kGrowMargin, kGrowMargin});
      engine::Size(tweens, rt, own, kSettleTime)->SetDelay(d).SetEase(Ease::OutBack);
    }
  }

  if (description) {
    float alpha = description->color().a;
    description->set_color(description->color().WithAlpha(0));
    engine::FadeTo(description, alpha, kSettleTime)->SetDelay(d);
  }

  // The effects come in with the confetti; the white under the picture goes.
  auto* panel_image = panel->GetComponent<engine::Image>();
  auto effects_start = [this, panel_image] {
    PlayConfetti();
    if (panel_image) panel_image->set_enabled(true);
    if (whiteBack) whiteBack->set_alpha(0);
  };
  if (effectsBackground) {
    effectsBackground->set_alpha(0);
    engine::FadeTo(effectsBackground, 1, kSettleTime)->SetDelay(d).SetEase(Ease::OutSine).OnStart(effects_start);
  }
  // With no background there is no fade to carry the start, so the effects begin at once.
  if (!effectsBackground) effects_start();

  if (panelButtons) {
    engine::RectTransform& rt = panelButtons->rect();
    tweens.Kill(&rt);
    // Parks the buttons one panel height below their rest: a panel 200 high waits at y = -200
    // until ResumeAppearAnimation.
    rt.set_anchored_position({rt.anchored_position().x, -rt.size().y});
  }

  if (caption) {
    engine::RectTransform& rt = caption->object().rect();
    tweens.Kill(&rt);
    // Scale and position are read before the start values replace them, since the tweens return to
    // them.
    Vec2 scale = rt.scale();
    Vec2 pos = rt.anchored_position();
    rt.set_scale({2, 3.5f});
    engine::Scale(tweens, rt, scale, kSettleTime)->SetDelay(d + 0.5f).SetEase(Ease::OutBack);
    engine::FadeTo(caption, caption_alpha, kSettleTime)->SetDelay(d + 0.5f).SetEase(Ease::OutBack);
    rt.set_anchored_position({pos.x, kCaptionDropFrom});
    engine::MoveAnchoredY(tweens, rt, pos.y, kSettleTime)->SetDelay(d + 0.49f).SetEase(Ease::OutBack);
  } else if (caption) {
    caption->set_color(caption->color().WithAlpha(caption_alpha));
  }

  engine::RectTransform& prt = panel->rect();
  tweens.Kill(&prt);
  // A zero-length move: the panel jumps into place once the delay is over.
  engine::MoveAnchoredY(tweens, prt, 0, 0)->SetDelay(delay);
  // The slowest confetti piece ends at most 3.7 seconds after the delay (1.2 + 1.1 + 1.4), inside
  // the 4.2 returned here.
  return delay + kRevealTime + kButtonsWait;
}

void MenuGameFinished::PlayConfetti() {
  if (!confetti) return;
  confetti->SetActive(true);
  engine::TweenManager& tweens = scene().tweens();
  for (size_t i = 0; i < confetti->child_count(); ++i) {
    engine::SceneObject* piece = confetti->child(i);
    auto* image = piece->GetComponent<engine::Image>();
    engine::RectTransform& rt = piece->rect();
    int n = static_cast<int>(i);
    // A burst upwards and outwards that falls back under its own weight.
    Vec2 to{(Spread(n, 1) - 0.5f) * 1100, 150 + Spread(n, 2) * 550};
    // The peak lies within 550 to either side and 150 to 700 up; the fall ends 500 to 800 lower
    // and 15% further out. With every spread at 0.5 a piece goes to (0, 425), then (0, -225).
    Vec2 fall{to.x * 1.15f, to.y - 500 - Spread(n, 3) * 300};
    rt.set_anchored_position({0, 0});
    rt.set_rotation(Spread(n, 4) * 360);
    if (image) image->set_color(image->color().WithAlpha(1));
    tweens.Kill(&rt);
    float time = 0.7f + Spread(n, 5) * 0.4f;
    engine::MoveAnchored(tweens, rt, to, time)->SetEase(Ease::OutQuad);
    // Delayed by exactly the rise's time, so the two moves of one rectangle never overlap.
    engine::MoveAnchored(tweens, rt, fall, 1.4f)->SetDelay(time).SetEase(Ease::InQuad);
    // Turns by up to 270 degrees either way over the whole flight.
    engine::Rotate(tweens, rt, rt.rotation() + 540 * (Spread(n, 6) - 0.5f), time + 1.4f);
    // 0.8 + 0.6 equals the fall's 1.4 seconds, so a piece vanishes just as it stops.
    if (image) engine::FadeTo(image, 0, 0.6f)->SetDelay(time + 0.8f);
  }
}

// ---- Component hooks ----------------------------------------------------------------------

void MenuGameFinished::Awake() {
  MenuPoPup::Awake();
  // The listener captures `this`, so its id is kept for OnDestroy to remove it before the
  // component goes.
  back_listener_ = onBackButton.AddListener([this] { OnBack(); });
}

void MenuGameFinished::OnDestroy() {
  onBackButton.RemoveListener(back_listener_);
  MenuPoPup::OnDestroy();
}

void MenuGameFinished::OnBack() {
  // SetupWinScreen shows this button for tutorial pictures alone, so its active state tells which
  // way back leads.
  const engine::SceneObject* tutorial = buttons[kContinueTutorial];
  if (tutorial && tutorial->active_self()) {
    ResumeTutorial();
    return;
  }
  MenuController* c = controller();
  // If the main menu is not among the opened screens, the back key does nothing.
  if (c && c->IsScreenOpened(MenuController::kMainMenu)) c->BackToScreen(MenuController::kMainMenu);
}

}  // namespace nonogram
