// The overlay's tree:
//
//   Host Services Overlay   canvas above the screens, input receiver, this component
//     HostRateDialog        each dialog inactive while closed; a canvas group for the fade
//       Dimmer / Card       title, message, the stars, HostRate and HostRateLater
//     HostCrossPromo        Dimmer / Card: the promoted game, HostCrossPromoOpen and HostCrossPromoClose
//     HostConsent           Dimmer / Card: the question, HostConsentAccept and HostConsentDecline
#include "app/desktop_services_overlay.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_receiver.h"
#include "engine/ui/ui_tweens.h"
#include "localization/localized_text.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram::app {

namespace {

using engine::SceneObject;
using engine::Vec2;

// The rate and consent cards take the full 720 height. The promotion card passes its own 600 and
// shares only the width.
constexpr Vec2 kCardSize{900, 720};
constexpr Vec2 kButtonSize{380, 136};
constexpr float kStarSize = 140;
constexpr float kFadeSeconds = 0.15f;
constexpr const char* kRateOpen = "HostRateOpen";

}  // namespace

// Build works through object(), so it runs after AddComponent has attached the component.
DesktopServicesOverlay* DesktopServicesOverlay::Create(engine::Scene& scene, engine::UiContext* ui) {
  SceneObject* root = scene.CreateObject("Host Services Overlay");
  auto* overlay = root->AddComponent<DesktopServicesOverlay>();
  overlay->Build(ui);
  return overlay;
}

// Builds the frame the three dialogs share and leaves it inactive. The new card goes back through
// card_out, which is written without a check and so must not be null; Build then puts the buttons
// on it.
DesktopServicesOverlay::Panel DesktopServicesOverlay::MakePanel(const std::string& name, const std::string& title,
                                                                const std::string& message, float height,
                                                                SceneObject** card_out) {
  Panel p;
  p.root = object().AddChild(name);
  p.root->rect().Stretch();
  p.group = p.root->AddComponent<engine::CanvasGroup>();
  SceneObject* dimmer = MakeDimmer(*p.root);
  SceneObject* card = MakeCard(*dimmer, "Card", {kCardSize.x, height});
  LocalizedText* t = MakeText(*card, "Title", "", theme::TextRole::Heading, {kCardSize.x - 2 * theme::kSpaceL, 130});
  // Offsets count from the card's middle, so the title sits 120 below the top edge whatever the
  // height: 240 up on a 720 card, 180 up on a 600 one.
  t->object().rect().set_anchored_position({0, height / 2 - 120});
  t->set_wrap(true);
  t->SetText(title);
  LocalizedText* m = MakeText(*card, "Message", "", theme::TextRole::Body, {kCardSize.x - 2 * theme::kSpaceL, 150});
  m->object().rect().set_anchored_position({0, height / 2 - 250});
  m->set_wrap(true);
  m->set_color(theme::kMuted);
  m->SetText(message);
  p.root->SetActive(false);
  *card_out = card;
  // Only the promotion's title changes after building, so it is kept for ShowCrossPromo. The test
  // relies on the exact name Build passes.
  if (name == "HostCrossPromo") promo_title_ = t;
  return p;
}

// All three dialogs are made once here and later only switched on and off, so listeners are
// attached a single time and do not pile up with each opening.
void DesktopServicesOverlay::Build(engine::UiContext* ui) {
  SceneObject& root = object();
  MakeScreenCanvas(root, ui, kSortOrder);
  root.AddComponent<engine::InputReceiver>();

  // Half a button plus half the gap: with the two centres at minus and plus this value, exactly
  // kSpaceM stays free between them.
  const float button_x = (kButtonSize.x + theme::kSpaceM) / 2;
  auto place_pair = [&](SceneObject& card, float height, const char* no_name, const char* no_text, const char* yes_name,
                        const char* yes_text, std::function<void()> no, std::function<void()> yes) {
    // The y of the buttons' centre, which leaves kSpaceL between their lower edge and the card's.
    // On a 720 card it is -360 + kSpaceL + 68.
    const float y = -height / 2 + theme::kSpaceL + kButtonSize.y / 2;
    ButtonParts left = MakeSecondaryButton(card, no_name, "", kButtonSize);
    left.object->rect().set_anchored_position({-button_x, y});
    left.caption->SetText(no_text);
    left.button->onClick.AddListener(std::move(no));
    // The positive answer on the right, as the phone's dialogs have it.
    ButtonParts right = MakePrimaryButton(card, yes_name, "", kButtonSize);
    right.object->rect().set_anchored_position({button_x, y});
    right.caption->SetText(yes_text);
    right.button->onClick.AddListener(std::move(yes));
  };

  // Reused for all three dialogs: each MakePanel call points it at the new card before place_pair
  // reads it.
  SceneObject* card = nullptr;
  rate_ = MakePanel("HostRateDialog", "Enjoying Gridbloom?", "Tap the stars to rate the game.", kCardSize.y, &card);
  for (int i = 0; i < 5; ++i) {
    ButtonParts star = MakeIconButton(*card, "HostRateStar" + std::to_string(i + 1), Icon::Star, ButtonStyle::Ghost,
                                      kStarSize, theme::kGold);
    // Index 2 is the middle star at x 0; the others step outwards by one star and one gap, so the
    // row stays centred.
    star.object->rect().set_anchored_position({(i - 2) * (kStarSize + theme::kSpaceS), 10});
    // The index is captured by value because the click comes long after the loop. A tap only
    // stores the count; it is sent when Rate is pressed.
    star.button->onClick.AddListener([this, i] { SetStars(i + 1); });
    star_icons_[i] = star.object;
  }
  // Later is a different answer from Dismissed, which Escape gives, though both report 0 stars.
  place_pair(*card, kCardSize.y, "HostRateLater", "Later", "HostRate", "Rate", [this] { AnswerRate(RateAnswer::Later); },
             [this] { AnswerRate(RateAnswer::Rated); });

  // The title stays empty here because ShowCrossPromo writes it before each opening.
  promo_ = MakePanel("HostCrossPromo", "", "Another puzzle game from the makers of this one.", 600, &card);
  place_pair(*card, 600, "HostCrossPromoClose", "Close", "HostCrossPromoOpen", "Have a look",
             [this] { AnswerCrossPromo(false); }, [this] { AnswerCrossPromo(true); });

  consent_ = MakePanel("HostConsent", "Your privacy",
                       "May we use your data to show you ads that fit your interests? You can change this later.",
                       kCardSize.y, &card);
  place_pair(*card, kCardSize.y, "HostConsentDecline", "No, thanks", "HostConsentAccept", "Accept",
             [this] { AnswerConsent(false); }, [this] { AnswerConsent(true); });
}

// Kind::None would fall through to the consent panel, so callers must rule it out first, as Close
// does.
DesktopServicesOverlay::Panel& DesktopServicesOverlay::PanelOf(Kind kind) {
  return kind == Kind::Rate ? rate_ : kind == Kind::CrossPromo ? promo_ : consent_;
}

// Does not close a dialog that is already up, so each caller first checks that open_ is None.
// Otherwise the earlier panel would stay active with nothing left to close it.
void DesktopServicesOverlay::Open(Kind kind) {
  open_ = kind;
  Panel& p = PanelOf(kind);
  object().SetAsLastSibling();
  p.root->SetActive(true);
  // Stops any fade still bound to this group before the alpha is reset, so that two tweens never
  // drive the same value.
  scene().tweens().Kill(p.group);
  p.group->set_alpha(0);
  // Real time: the dialog also comes up over a paused game.
  engine::FadeTo(p.group, 1, kFadeSeconds)->SetUpdate(engine::TweenClock::Real).SetEase(engine::Ease::OutSine);
}

// Only hides the dialog and calls nobody back; the Answer methods do that afterwards. Since open_
// is None again by then, a callback can open the next dialog.
void DesktopServicesOverlay::Close() {
  if (open_ == Kind::None) return;
  Panel& p = PanelOf(open_);
  scene().tweens().Kill(p.group);
  p.root->SetActive(false);
  open_ = Kind::None;
}

// These spaced names are the ones scripts see. They differ from the scene objects' names, such as
// HostRateDialog, so one cannot be used to look up the other.
std::string DesktopServicesOverlay::open_name() const {
  switch (open_) {
    case Kind::Rate: return "Host Rate Dialog";
    case Kind::CrossPromo: return "Host Cross Promo";
    case Kind::Consent: return "Host Consent";
    case Kind::None: break;
  }
  return std::string();
}

SceneObject* DesktopServicesOverlay::open_dialog() const {
  switch (open_) {
    case Kind::Rate: return rate_.root;
    case Kind::CrossPromo: return promo_.root;
    case Kind::Consent: return consent_.root;
    case Kind::None: break;
  }
  return nullptr;
}

// With 3 stars, icons 0 to 2 turn gold and 3 and 4 muted. A star without an "Icon" child is
// skipped.
void DesktopServicesOverlay::SetStars(int stars) {
  stars_ = stars;
  for (int i = 0; i < 5; ++i)
    if (SceneObject* icon = star_icons_[i] ? star_icons_[i]->Find("Icon") : nullptr)
      RecolorIcon(*icon, i < stars ? theme::kGold : theme::kMuted);
}

// False means the request was refused and neither callback will run. True means it was accepted,
// and the answer comes later.
bool DesktopServicesOverlay::ShowRateDialog(double delay_seconds, std::function<void()> shown,
                                            std::function<void(RateAnswer, int)> answer) {
  if (open_ != Kind::None || rate_waiting_) return false;
  // Blocks a second rate request during the delay, which would overwrite rate_answer_. The other
  // two dialogs do not look at this flag and can still open meanwhile.
  rate_waiting_ = true;
  rate_answer_ = std::move(answer);
  // Registered under this component so that OnDestroy can cancel it, and timed in real time so
  // that a paused game does not hold it back.
  scene().scheduler().Invoke(this, kRateOpen, delay_seconds, [this, shown = std::move(shown)] {
    // Cleared before any callback runs, so the one told to give way may ask again at once.
    rate_waiting_ = false;
    if (open_ != Kind::None) {
      // Another of the host's dialogs came first: the rate dialog gives way.
      auto give_way = std::move(rate_answer_);
      // A moved-from std::function has no specified content, so it is emptied explicitly.
      rate_answer_ = nullptr;
      if (give_way) give_way(RateAnswer::Dismissed, 0);
      return;
    }
    // Resets the choice before the dialog is seen; the count from an earlier showing would
    // otherwise remain.
    SetStars(5);
    Open(Kind::Rate);
    if (shown) shown();
  }, engine::TimeBase::Real);
  return true;
}

bool DesktopServicesOverlay::ShowCrossPromo(const std::string& title, std::function<void(bool)> answer) {
  // A rate dialog still waiting out its delay does not stop this one. It finds open_ taken when
  // its time comes and answers Dismissed.
  if (open_ != Kind::None) return false;
  promo_answer_ = std::move(answer);
  if (promo_title_) promo_title_->SetText(title.empty() ? "More games" : "More games like " + title);
  Open(Kind::CrossPromo);
  return true;
}

bool DesktopServicesOverlay::ShowConsent(std::function<void(bool)> answer) {
  if (open_ != Kind::None) return false;
  consent_answer_ = std::move(answer);
  Open(Kind::Consent);
  return true;
}

// Each answer is taken out before it is called: it may open a dialog again.
void DesktopServicesOverlay::AnswerRate(RateAnswer answer) {
  // A click that arrives after the dialog has closed is ignored, so one request is not answered
  // twice.
  if (open_ != Kind::Rate) return;
  Close();
  auto fn = std::move(rate_answer_);
  rate_answer_ = nullptr;
  if (fn) fn(answer, answer == RateAnswer::Rated ? stars_ : 0);
}

void DesktopServicesOverlay::AnswerCrossPromo(bool opened) {
  if (open_ != Kind::CrossPromo) return;
  Close();
  auto fn = std::move(promo_answer_);
  promo_answer_ = nullptr;
  if (fn) fn(opened);
}

void DesktopServicesOverlay::AnswerConsent(bool accepted) {
  if (open_ != Kind::Consent) return;
  Close();
  auto fn = std::move(consent_answer_);
  consent_answer_ = nullptr;
  if (fn) fn(accepted);
}

bool DesktopServicesOverlay::HandleKey(const engine::KeyPress& key) {
  if (open_ == Kind::None) return false;
  if (key.key == "Escape") {
    // Escape goes through the Answer methods rather than Close, so the requester still hears back:
    // Dismissed for the rate dialog, false for the others.
    if (open_ == Kind::Rate) AnswerRate(RateAnswer::Dismissed);
    else if (open_ == Kind::CrossPromo) AnswerCrossPromo(false);
    else AnswerConsent(false);
  }
  return true;
}

// The delayed rate opening captures this component and must not fire once it is gone.
void DesktopServicesOverlay::OnDestroy() { scene().scheduler().CancelAll(this); }

}  // namespace nonogram::app
