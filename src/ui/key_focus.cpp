/*
 * Moves a keyboard focus among the buttons of the top screen and draws a ring around the focused
 * one. The focus is a remembered button plus the screen it belongs to, and Focused checks both
 * against the live buttons on every use. HandleKey reads the focus, resets it when the top screen
 * has changed, then either clicks or moves, and ShowRing brings the rings into line with the
 * result.
 */
#include "ui/key_focus.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/menu_controller.h"
#include "ui/menu_screen.h"
#include "ui/theme.h"

namespace nonogram {

namespace {

using engine::Button;
using engine::Vec2;

// The ring's thickness and its distance outside the button, in layout units.
constexpr float kRingWidth = 6, kRingGap = 10;

std::vector<Button*> LiveButtons(MenuScreen* screen) {
  std::vector<Button*> all, live;
  if (!screen) return live;
  screen->object().GetComponentsInChildren(all, false);
  for (Button* b : all)
    if (b->IsActiveAndEnabled() && b->IsInteractable()) live.push_back(b);
  return live;
}

Vec2 Centre(const Button& b) {
  const engine::Rect r = b.object().rect().ScreenRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// The nearest button from `from` in the direction (dx, dy) (screen pixels, y down); null when none lies that way.
Button* Nearest(const std::vector<Button*>& buttons, const Button& from, int dx, int dy) {
  const Vec2 a = Centre(from);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : buttons) {
    if (b == &from) continue;
    const Vec2 c = Centre(*b);
    // One of dx and dy is zero, so this is the distance in the key's direction and `across` the
    // distance sideways. For Right, a button 100 ahead and 10 aside scores 120 and beats one 60
    // ahead and 50 aside, which scores 160.
    const float along = (c.x - a.x) * static_cast<float>(dx) + (c.y - a.y) * static_cast<float>(dy);
    const float across = std::abs((c.x - a.x) * static_cast<float>(dy) + (c.y - a.y) * static_cast<float>(dx));
    // Skips buttons behind or level with the start, with a pixel of tolerance.
    if (along <= 1) continue;
    // Straight ahead wins over nearer buttons far to the side.
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  return best;
}

// The first button in reading order: top row first, then left to right.
Button* First(const std::vector<Button*>& buttons) {
  Button* best = nullptr;
  for (Button* b : buttons) {
    if (!best) {
      best = b;
      continue;
    }
    const Vec2 c = Centre(*b), d = Centre(*best);
    // Centres within one pixel vertically count as the same row, so tiny layout differences do not
    // upset the left-to-right order.
    if (c.y < d.y - 1 || (std::abs(c.y - d.y) <= 1 && c.x < d.x)) best = b;
  }
  return best;
}

}  // namespace

Button* KeyFocus::Focused() const {
  MenuScreen* top = stack_.CurrentScreen();
  if (!top || static_cast<const void*>(top) != screen_ || !focused_) return nullptr;
  // The remembered pointer is only compared with live buttons, never followed, so a button that
  // was removed, hidden or disabled simply gives null.
  for (Button* b : LiveButtons(top))
    if (b == focused_) return b;
  return nullptr;
}

std::string KeyFocus::FocusedName() const {
  Button* b = Focused();
  return b ? b->object().name() : std::string();
}

bool KeyFocus::HandleKey(const engine::KeyPress& key) {
  if (key.released || key.ctrl || key.alt) return false;
  MenuScreen* top = stack_.CurrentScreen();
  if (!top) return false;
  Button* focused = Focused();
  // `focused` is already null here when the screen differs, so the first arrow key on a new screen
  // picks the first button.
  if (static_cast<const void*>(top) != screen_) {
    screen_ = top;
    focused_ = nullptr;
  }
  const std::string& k = key.key;
  if (k == "Return" || k == "Space" || k == "Keypad Enter") {
    // With nothing focused the key is left for other handlers.
    if (!focused) return false;
    // The click may change the screens, so nothing after it uses the button.
    focused->onClick.Invoke();
    return true;
  }
  int dx = 0, dy = 0;
  if (k == "Up") dy = -1;
  else if (k == "Down") dy = 1;
  else if (k == "Left") dx = -1;
  else if (k == "Right") dx = 1;
  else return false;
  const std::vector<Button*> buttons = LiveButtons(top);
  if (buttons.empty()) return false;
  Button* next = focused ? Nearest(buttons, *focused, dx, dy) : First(buttons);
  // When no button lies that way the focus stays where it is, and the key still counts as taken.
  if (next) focused_ = next;
  ShowRing();
  return true;
}

void KeyFocus::Clear() {
  if (!focused_) return;
  focused_ = nullptr;
  // With the focus now null, this sweep switches off every ring it finds.
  ShowRing();
}

void KeyFocus::ShowRing() {
  // Every open screen's rings are swept, so a screen uncovered later shows no stale focus.
  Button* focused = Focused();
  for (MenuScreen* screen : stack_.screensStack()) {
    if (!screen) continue;
    std::vector<Button*> all;
    screen->object().GetComponentsInChildren(all, true);
    for (Button* b : all) {
      engine::SceneObject* ring = b->object().Find(kRingName);
      const bool on = b == focused;
      // A ring is created the first time its button is focused, then found by name and only
      // switched on or off.
      if (!ring && on) {
        ring = b->object().AddChild(kRingName);
        // The negative inset puts the ring 10 units outside the button's edges.
        ring->rect().Stretch(-kRingGap);
        engine::AddShapeImage(*ring, engine::Shape::Outline(kRingWidth, theme::kRadiusCapsule), theme::kGold);
      }
      if (ring) ring->SetActive(on);
    }
  }
}

}  // namespace nonogram
