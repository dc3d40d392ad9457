#include "ui/menu_screen.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/input_receiver.h"
#include "ui/menu_controller.h"

namespace nonogram {

MenuScreen::~MenuScreen() {
  if (live_.controller) live_.controller->OnScreenDestroyed(this);
}

// ---- Operations for the controller -------------------------------------------

void MenuScreen::CancelPendingCalls() {
  CancelInvoke(kAppearCall);
  CancelInvoke(kRemoveCall);
}

void MenuScreen::Open(bool immediately) {
  CancelPendingCalls();
  live_.blocked = false;
  object().SetActive(true);
  AdaptLayout();
  // The receiver is on while the screen sets itself up, so set-up code sees
  // a live screen, and off during the appearance so no tap lands half-way.
  SetInputEnabled(true);
  OnActivate();
  onOpen.Invoke();
  SetInputEnabled(false);
  if (immediately) {
    OnAppear();
  } else {
    float delay = AnimateAppear();
    Invoke(kAppearCall, delay, [this] { OnAppear(); });
  }
  if (!dontAddSoundsForEveryButton) AttachButtonSounds();
}

void MenuScreen::Hide(bool immediately) {
  CancelPendingCalls();
  onHide.Invoke();
  SetInputEnabled(false);
  if (immediately) {
    scene().DestroyImmediate(&object());
    return;
  }
  float delay = AnimateDisappear();
  Invoke(kRemoveCall, delay, [this] { scene().DestroyImmediate(&object()); });
}

void MenuScreen::SetBlocked(bool blocked) {
  CancelPendingCalls();
  live_.blocked = blocked;
  if (blocked) {
    onBlock.Invoke();
  } else {
    // A Disable clean-up may have switched the covered screen off.
    object().SetActive(true);
    OnActivate();
    onUnblock.Invoke();
  }
  SetInputEnabled(!blocked);
}

void MenuScreen::SetInputEnabled(bool on) {
  if (raycaster) raycaster->set_enabled(on);
}

// ---- Operations for buttons -----------------------------------------------------

void MenuScreen::OpenMenu(const std::string& name) {
  engine::LogInfo("_______ OpenMenu name=" + name);
  if (MenuController* c = controller()) c->OpenMenu(name);
}

void MenuScreen::OpenPopUp(const std::string& name) {
  engine::LogInfo("_______ OpenPopUp name=" + name);
  if (MenuController* c = controller()) c->OpenPopUp(name);
}

void MenuScreen::CloseMenu() {
  if (MenuController* c = controller()) c->CloseCurrentScreen();
}

// ---- Overridable steps -----------------------------------------------------------

void MenuScreen::OnBeforeSerialize() {
  if (Name.empty()) Name = object().name();
  if (!canvas) canvas = object().GetComponentInChildren<engine::Canvas>(/*include_inactive=*/true);
  if (!raycaster && canvas) raycaster = engine::InputReceiver::For(*canvas);
}

void MenuScreen::HandleBackButton() { onBackButton.Invoke(); }

void MenuScreen::OnActivate() {
  if (MenuController* c = controller()) c->SetDarkTheme(true);
}

void MenuScreen::OnAppear() {
  MenuController* c = controller();
  if (c) {
    c->runtime().set_target_frame_rate(needHighFramerate ? 60 : 30);
    c->OnNewScreenAppeared(*this);
  }
  // Input follows the stack: a screen that was covered meanwhile stays without it.
  SetInputEnabled(!live_.blocked);
}

// ---- Button sounds ------------------------------------------------------------------

void MenuScreen::AttachButtonSounds() {
  if (live_.button_sounds_attached) return;
  live_.button_sounds_attached = true;
  // One entry, copied onto every button: the sound comes when the finger
  // goes down, before the click.
  engine::EventTrigger::Entry entry;
  entry.type = engine::EventTrigger::Type::PointerDown;
  // The triggers sit under this screen and die with it, so they may ask it
  // for its sounds when pressed.
  entry.callback.AddListener([this](engine::PointerEventData&) {
    PlaySound(SoundCode::ButtonClick);
  });
  std::vector<engine::Button*> buttons;
  object().GetComponentsInChildren(buttons, /*include_inactive=*/true);
  for (engine::Button* b : buttons) {
    engine::SceneObject& obj = b->object();
    auto* trigger = obj.GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = obj.AddComponent<engine::EventTrigger>();
    trigger->Add(entry);
  }
}

const ScreenServices& MenuScreen::services() const {
  static const ScreenServices kNone;
  return services_ ? *services_ : kNone;
}

void MenuScreen::PlaySound(SoundCode code) const {
  if (InterfaceSounds* sounds = services().sounds) sounds->PlaySound(code);
}

// ---- Layout ---------------------------------------------------------------------------

void MenuScreen::AdaptLayout() {
  auto* scaler = object().GetComponent<engine::Canvas>();
  if (!scaler || scaler->scale_mode() != engine::Canvas::ScaleMode::ScaleWithScreenSize) {
    engine::LogInfo("ON TR CH: " + object().name() + " no scaler");
    return;
  }
  MenuController* c = controller();
  if (!c) return;
  const engine::DeviceInfo& device = c->runtime().device();
  engine::Vec2 ref = ReferenceResolution(device.IsLandscape(), IsIPad(device));
  if (scaler->reference_resolution() != ref) scaler->set_reference_resolution(ref);
  RefreshSafeArea();
}

void MenuScreen::RefreshSafeArea() {
  if (!safeAreaZone) return;
  MenuController* c = controller();
  if (!c) return;
  const engine::DeviceInfo& device = c->runtime().device();
  engine::Vec2i screen = device.pixel_size;
  if (screen.x <= 0 || screen.y <= 0) return;
  engine::Rect area = SafeArea(device, services().safeArea);
  float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
  // The host counts y down from the top; anchors count up from the bottom.
  engine::Vec2 min{area.x / w, (h - (area.y + area.h)) / h};
  engine::Vec2 max{(area.x + area.w) / w, (h - area.y) / h};
  engine::RectTransform& rt = safeAreaZone->rect();
  if (rt.anchor_min() != min || rt.anchor_max() != max) rt.set_anchors(min, max);
}

// ---- Component hooks ---------------------------------------------------------------------

void MenuScreen::Awake() { RefreshSafeArea(); }

void MenuScreen::OnDestroy() {
  // Once gone, the screen has no business with its controller (which may
  // end before the scene frees this component).
  if (live_.controller) live_.controller->OnScreenDestroyed(this);
  live_.controller = nullptr;
}

}  // namespace nonogram
