// Shared set-up for the UI toolkit's tests: a scene on a virtual clock, a UI
// context with the machine's real fonts, and helpers that build canvases
// and boxes in pixel-sized layout units.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_context.h"

namespace engine::testing_ui {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    ctx.fonts = &Fonts();
    ctx.screen_size = {720, 1280};
  }

  // One font library for the whole program: opening faces is the slow part.
  static FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
  }

  // A root canvas with an input receiver; scale 1 unless given a scaler.
  Canvas* MakeCanvas(const std::string& name, int sort_order = 0) {
    SceneObject* obj = scene.CreateObject(name);
    auto* canvas = obj->AddComponent<Canvas>(&ctx);
    canvas->set_sort_order(sort_order);
    obj->AddComponent<InputReceiver>();
    canvas->ApplyScreen(ctx.screen_size);
    return canvas;
  }

  // A child with a fixed size centred at `center` (layout units from the parent's centre).
  SceneObject* MakeBox(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size) {
    SceneObject* obj = parent->AddChild(name);
    obj->rect().SetFixedSize(size);
    obj->rect().set_anchored_position(center);
    return obj;
  }

  // Runs one frame's scene passes.
  void Frame(double dt = 1.0 / 60) {
    clock.Advance(dt);
    scene.RunStarts();
    scene.RunUpdates();
    scene.scheduler().Update();
    scene.routines().Update();
    scene.RunEndOfFrame();
    scene.RunLayoutNotifications();
  }

  Clock clock;
  UiContext ctx;
  Scene scene{clock};
};

}  // namespace engine::testing_ui
