// Sections as in the header: buttons · configuration · appearance · component hooks.
#include "ui/menu_popup.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_liveness.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"
#include "localization/localized_text.h"
#include "ui/device_layout.h"
#include "ui/menu_controller.h"
#include "ui/theme.h"

namespace nonogram {

namespace {

void Show(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
void Show(engine::Component* c, bool on) {
  if (c) c->object().SetActive(on);
}

// A picture sprite shows at its own size; a vector shape keeps the authored box.
void SizeToSprite(engine::Image& image) {
  engine::Vec2 native = image.sprite().NativeSize();
  if (native.x <= 0 || native.y <= 0) return;
  image.object().rect().SetSizeWithCurrentAnchors(0, native.x);
  image.object().rect().SetSizeWithCurrentAnchors(1, native.y);
}

// Raises a copy of a description's event: the description may be a temporary.
std::function<void()> Forward(const engine::Event<>& event) {
  return [event] { event.Invoke(); };
}

}  // namespace

MenuPoPup::MenuPoPup(const MenuPoPup& other)
    : engine::Cloneable<MenuPoPup, MenuScreen>(other),
      IConfigurablePopUp(other),
      caption(other.caption),
      description(other.description),
      textxOnIcon(other.textxOnIcon),
      icon(other.icon),
      buttonAction(other.buttonAction),
      buttonCancel(other.buttonCancel),
      onAction(other.onAction),
      onCancel(other.onCancel),
      delayToAppear(other.delayToAppear),
      closeBeforeAction(other.closeBeforeAction),
      dontCloseOnAction(other.dontCloseOnAction),
      fit_description_(other.fit_description_),
      place_action_icon_(other.place_action_icon_) {}

MenuPoPup::~MenuPoPup() = default;

std::function<bool(const std::string& placement)>& MenuPoPup::RewardedReadyQuery() {
  static std::function<bool(const std::string&)> query;
  return query;
}

// ---- Buttons ----------------------------------------------------------------------

void MenuPoPup::CloseCurrent() {
  if (MenuController* c = controller()) c->CloseCurrentScreen();
}

void MenuPoPup::OnActionButtonPressed() {
  if (closeBeforeAction && !dontCloseOnAction) CloseCurrent();
  onAction.Invoke();
  if (!closeBeforeAction && !dontCloseOnAction) CloseCurrent();
}

void MenuPoPup::OnCancelButtonPressed() {
  if (buttonCancel.object && !buttonCancel.object->active_self()) return;
  if (closeBeforeAction) CloseCurrent();
  onCancel.Invoke();
  if (!closeBeforeAction) CloseCurrent();
}

// ---- Configuration ----------------------------------------------------------------

void MenuPoPup::Configure(const PopUpSettings& settings) {
  // Caption and description: an empty key hides the text.
  if (caption) {
    Show(caption, !settings.caption.empty());
    if (!settings.caption.empty()) SetLocalizationKey(*caption, settings.caption);
  }
  if (description) {
    Show(description, !settings.text.empty());
    if (!settings.text.empty()) {
      SetLocalizationKey(*description, settings.text);
      fit_description_ = true;
    }
  }

  // Icon, with a plain text over it.
  if (icon) {
    Show(icon, settings.icon.has_value());
    if (settings.icon) {
      icon->set_sprite(*settings.icon);
      SizeToSprite(*icon);
    }
  }
  if (textxOnIcon && settings.icon) {
    Show(textxOnIcon, !settings.icon_text.empty());
    if (!settings.icon_text.empty()) textxOnIcon->SetText(settings.icon_text);
  }

  // Action button, with an optional icon beside its caption.
  Show(buttonAction.object, !settings.action_text.empty());
  if (!settings.action_text.empty()) {
    if (buttonAction.caption) SetLocalizationKey(*buttonAction.caption, settings.action_text);
    onAction.AddListener(Forward(settings.onAction));
    if (buttonAction.icon) {
      Show(buttonAction.icon, settings.action_icon.has_value());
      if (settings.action_icon) {
        buttonAction.icon->set_sprite(*settings.action_icon);
        SizeToSprite(*buttonAction.icon);
        place_action_icon_ = buttonAction.caption != nullptr;
      }
    }
  }

  // Cancel button.
  Show(buttonCancel.object, !settings.close_text.empty());
  if (!settings.close_text.empty()) {
    if (buttonCancel.caption) SetLocalizationKey(*buttonCancel.caption, settings.close_text);
    onCancel.AddListener(Forward(settings.onClose));
  }

  dontTrackParamFrom = !settings.trackParamFrom;
  dontCloseOnAction = settings.dontCloseOnAction;
  closeBeforeAction = settings.closeBeforeAction;
  delayToAppear = settings.delay;

  // A life for a video cannot be offered while no video is ready.
  if (settings.Name == kNoLivesName) {
    auto& ready = RewardedReadyQuery();
    if (!ready || !ready(kLifePlacement)) Show(buttonAction.object, false);
  }
}

void MenuPoPup::FitConfiguredTexts() {
  if (fit_description_ && description) {
    fit_description_ = false;
    description->object().rect().SetSizeWithCurrentAnchors(1, description->preferred_height());
  }
  if (place_action_icon_) {
    place_action_icon_ = false;
    engine::RectTransform& text = buttonAction.caption->object().rect();
    engine::RectTransform& pic = buttonAction.icon->object().rect();
    float x = text.anchored_position().x + buttonAction.caption->preferred_width() * 0.5f + kActionIconGap;
    pic.set_anchored_position({x, pic.anchored_position().y});
    // Caption and icon move together so the pair is centred.
    float shift = (pic.size().x + kActionIconGap) / 2;
    text.set_anchored_position(text.anchored_position() - engine::Vec2{shift, 0});
    pic.set_anchored_position(pic.anchored_position() - engine::Vec2{shift, 0});
  }
}

// ---- Appearance ----------------------------------------------------------------------

void MenuPoPup::OnActivate() {
  // The texts are translated once the popup is active; their sizes follow.
  FitConfiguredTexts();
  // Tablets have room to spare: the card reads at the same size as the menus'.
  if (panel) {
    MenuController* c = controller();
    panel->rect().set_scale(c && IsIPad(c->runtime().device()) ? theme::kTabletContentScale : 1.f);
  }
  MenuScreen::OnActivate();
}

float MenuPoPup::AnimateAppear() {
  MenuController* c = controller();
  if (!panel || (c && c->ParamToOpenScreen == ScreenParam::NoDelay)) return 0;
  engine::TweenManager& tweens = scene().tweens();
  const float delay = delayToAppear;

  // The dimmer (an image on the panel's parent) is transparent until the popup shows.
  if (engine::SceneObject* parent = panel->parent())
    if (auto* dimmer = parent->GetComponent<engine::Image>()) {
      float alpha = dimmer->color().a;
      tweens.Kill(dimmer);
      dimmer->set_color(dimmer->color().WithAlpha(0));
      engine::FadeTo(dimmer, alpha, 0)->SetDelay(delay);
    }

  // The panel waits one screen height below and jumps into place.
  engine::RectTransform& rt = panel->rect();
  tweens.Kill(&rt);
  engine::Canvas* on = canvas ? canvas : engine::Canvas::Of(*panel);
  float height = 0;
  if (on && on->scale_factor() > 0) height = on->screen_size().y / on->scale_factor();
  rt.set_anchored_position({rt.anchored_position().x, -height});
  engine::MoveAnchoredY(tweens, rt, 0, 0)->SetDelay(delay).SetSnapping();
  return delay + kAppearMargin;
}

float MenuPoPup::AnimateDisappear() {
  panel = nullptr;
  return 0;
}

// ---- Component hooks -----------------------------------------------------------------

void MenuPoPup::Awake() {
  MenuScreen::Awake();
  if (buttonAction.button) {
    bound_action_ = buttonAction.button;
    action_listener_ = bound_action_->onClick.AddListener([this] { OnActionButtonPressed(); });
  }
  if (buttonCancel.button) {
    bound_cancel_ = buttonCancel.button;
    cancel_listener_ = bound_cancel_->onClick.AddListener([this] { OnCancelButtonPressed(); });
  }
}

void MenuPoPup::Unbind() {
  // A button may have gone before the popup (it then took its listener along).
  if (engine::IsLiveComponent(scene(), bound_action_)) bound_action_->onClick.RemoveListener(action_listener_);
  if (engine::IsLiveComponent(scene(), bound_cancel_)) bound_cancel_->onClick.RemoveListener(cancel_listener_);
  bound_action_ = bound_cancel_ = nullptr;
}

void MenuPoPup::OnDestroy() {
  Unbind();
  MenuScreen::OnDestroy();
}

}  // namespace nonogram
