/*
 * Slides a settings page's panel in from the right and out again, sizes a label to its text, and
 * passes event names to marketing. Both slides first check whether the page moves at all, take the
 * distance from the canvas width, and run through one helper that tweens the panel. They return
 * the seconds the slide takes plus a small margin, or 0 when there is no slide.
 */
#include "ui/menu_settings_page.h"

#include "data/game_data.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "marketing/marketing.h"
#include "ui/menu_controller.h"
#include "ui/menu_popup.h"
#include "ui/menu_screen.h"

namespace nonogram {

namespace {

// How long after the slide the page counts as appeared or gone (seconds).
constexpr float kSlideMargin = 0.05f;

// The canvas's width in layout units (0 when unknown).
float CanvasWidth(const MenuScreen& page) {
  // Reads the panel when the page has no canvas set, so call this only after Slides has returned
  // true.
  engine::Canvas* on = page.canvas ? page.canvas : engine::Canvas::Of(*page.panel);
  if (!on || on->scale_factor() <= 0) return 0;
  return static_cast<float>(on->screen_size().x) / on->scale_factor();
}

// Whether the page moves at all: it needs a panel, and "No delay" skips the animation.
bool Slides(const MenuScreen& page) {
  MenuController* c = page.controller();
  return page.panel && !(c && c->ParamToOpenScreen == ScreenParam::NoDelay);
}

void Slide(MenuScreen& page, float from, float to, float duration) {
  if (MenuController* c = page.controller()) c->runtime().set_target_frame_rate(60);
  engine::RectTransform& rt = page.panel->rect();
  engine::TweenManager& tweens = page.scene().tweens();
  // A slide still running on the panel is stopped first, or two tweens would pull at the same
  // position.
  tweens.Kill(&rt);
  if (from != to) rt.set_anchored_position({from, rt.anchored_position().y});
  engine::MoveAnchoredX(tweens, rt, to, duration)->SetEase(engine::Ease::OutSine).SetSnapping();
}

}  // namespace

void FireSettingsEvent(const MenuScreen& screen, const std::string& name) {
  if (Marketing* m = screen.services().marketing) m->FireAutoEvent(name);
}

float SlidePageIn(MenuScreen& page, float appear_time) {
  if (!Slides(page)) return 0;
  Slide(page, CanvasWidth(page), 0, appear_time);
  return appear_time + kSlideMargin;
}

float SlidePageOut(MenuScreen& page, float appear_time) {
  if (!Slides(page)) return 0;
  // Starting from where the panel is now lets a page closed halfway through sliding in leave
  // without a jump. An appear_time of 1 returns 0.5 + 0.05 = 0.55.
  const float x = page.panel->rect().anchored_position().x;
  Slide(page, x, CanvasWidth(page), appear_time / 2);
  return appear_time / 2 + kSlideMargin;
}

float FitTextHeight(engine::Label& text) {
  engine::RectTransform& rt = text.object().rect();
  const float before = rt.size().y;
  const float after = text.preferred_height();
  rt.SetSizeWithCurrentAnchors(1, after);
  // Negative when the text is shorter than its box was: going from 200 to 150 returns -50.
  return after - before;
}

}  // namespace nonogram
