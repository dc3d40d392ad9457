// Sections: Toast · ToastOverlay (building, showing, hooks).
#include "ui/toast.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/gfx/shape.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"
#include "localization/localization_manager.h"
#include "services/sdk_proxy_controller.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {
constexpr const char* kHideCall = "ToastHide";
constexpr engine::Color kPillColor = engine::Color::Hex(0x1F2633, 0.92f);
constexpr float kBottomGap = 220;    // from the screen's bottom edge to the pill
constexpr float kMaxTextWidth = 860;  // longer messages wrap
constexpr float kPadX = 56, kPadY = 30, kMinHeight = 104;
}  // namespace

// ---- Toast ----------------------------------------------------------------------------

void Toast::ShowMessage(const std::string& message) {
  if (SdkProxyController* sdk = SdkProxyController::Instance()) {
    sdk->ShowToast(message, kLengthShort);
    return;
  }
  if (overlay_) {
    overlay_->Show(message);
    return;
  }
  engine::LogInfo("[Toast] " + message);
}

std::string Toast::Localized(const std::string& key, const std::string& fallback) {
  std::string text = LocalizationManager::GetTranslation(key);
  return text.empty() || text == key ? fallback : text;
}

// ---- ToastOverlay: building --------------------------------------------------------------

ToastOverlay* ToastOverlay::Create(engine::Scene& scene, engine::UiContext* ui) {
  engine::SceneObject* root = scene.CreateObject("Toast");
  // Same scaling as the screens, so the pill keeps its share of the screen.
  MakeScreenCanvas(*root, ui, kSortOrder);
  // No input receiver: taps go through to the screens below.
  auto* group = root->AddComponent<engine::CanvasGroup>();
  group->set_alpha(0);
  group->set_blocks_raycasts(false);
  group->set_interactable(false);

  engine::SceneObject* pill = root->AddChild("Pill");
  pill->rect().set_anchors({0.5f, 0}, {0.5f, 0});
  pill->rect().set_pivot({0.5f, 0});
  pill->rect().set_anchored_position({0, kBottomGap});
  pill->rect().set_size_delta({kMaxTextWidth + 2 * kPadX, kMinHeight});
  engine::AddShapeImage(*pill, engine::Shape::Rounded(theme::kRadiusCapsule), kPillColor);

  engine::SceneObject* text = pill->AddChild("Text");
  text->rect().Stretch();
  text->rect().set_size_delta({-2 * kPadX, -2 * kPadY});
  auto* label = text->AddComponent<engine::Label>();
  label->set_font_size(theme::kCaptionSize);
  label->set_color(theme::kOnPrimary);
  label->set_alignment(engine::HAlign::Center, engine::VAlign::Middle);
  label->set_wrap(true);
  label->set_rich_text(false);
  label->set_raycast_target(false);

  auto* overlay = root->AddComponent<ToastOverlay>();
  overlay->group = group;
  overlay->pill = pill;
  overlay->label = label;
  return overlay;
}

// ---- ToastOverlay: showing ------------------------------------------------------------------

const std::string& ToastOverlay::text() const {
  static const std::string kNone;
  return label ? label->text() : kNone;
}

bool ToastOverlay::visible() const { return group && group->alpha() > 0; }

void ToastOverlay::FitCanvas() {
  auto* canvas = object().GetComponent<engine::Canvas>();
  if (!canvas) return;
  // Scaled by the screen's shorter side, so that turning the device keeps
  // the toast at its size instead of scaling it with the long side.
  const engine::Vec2i screen = canvas->screen_size();
  const bool landscape = screen.x > screen.y;
  const engine::Vec2 ref = landscape ? engine::Vec2{theme::kReferenceHeight, theme::kReferenceWidth}
                                     : engine::Vec2{theme::kReferenceWidth, theme::kReferenceHeight};
  if (canvas->reference_resolution() != ref) canvas->set_reference_resolution(ref);
  if (canvas->match() != (landscape ? 1.f : 0.f)) canvas->set_match(landscape ? 1.f : 0.f);
}

void ToastOverlay::FitPill() {
  // The pill hugs the text: one line as wide as the text, longer ones wrap.
  float width = std::min(label->preferred_width(), kMaxTextWidth);
  engine::RectTransform& rt = pill->rect();
  rt.set_size_delta({width + 2 * kPadX, rt.size_delta().y});
  float height = std::max(kMinHeight, label->preferred_height() + 2 * kPadY);
  rt.set_size_delta({rt.size_delta().x, height});
}

void ToastOverlay::Show(const std::string& message, double seconds) {
  if (!group || !label || !pill) return;
  label->SetText(message);
  FitCanvas();
  FitPill();
  // Stays on top of screens opened after it was made.
  object().SetAsLastSibling();
  engine::TweenManager& tweens = scene().tweens();
  tweens.Kill(group);
  CancelInvoke(kHideCall);
  engine::FadeTo(group, 1, kFadeInSeconds)->SetUpdate(engine::TweenClock::Real).SetEase(engine::Ease::OutSine);
  // Toasts last real time, as the phone's do, whatever the game's time scale.
  Invoke(
      kHideCall, kFadeInSeconds + seconds,
      [this] {
        engine::FadeTo(group, 0, kFadeOutSeconds)->SetUpdate(engine::TweenClock::Real).SetEase(engine::Ease::InSine);
      },
      engine::TimeBase::Real);
}

// ---- ToastOverlay: hooks ------------------------------------------------------------------------

void ToastOverlay::OnDestroy() {
  if (Toast::overlay() == this) Toast::SetOverlay(nullptr);
}

}  // namespace nonogram
