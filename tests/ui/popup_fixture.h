// The screen-stack fixture with the popup templates registered, and helpers
// that press the popups' buttons through the event system.
#pragma once

#include <memory>
#include <string>

#include "engine/input/event_system.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_library.h"
#include "screen_fixture.h"
#include "ui/menu_popup.h"
#include "ui/popup_templates.h"

namespace nonogram::testing {

class PopUpTest : public ScreenStackTest {
 protected:
  void SetUp() override {
    ScreenStackTest::SetUp();
    RegisterPopUps();
  }
  void TearDown() override {
    MenuPoPup::RewardedReadyQuery() = nullptr;
    ScreenStackTest::TearDown();
  }
  // After Make: the popup templates again.
  void RegisterPopUps() {
    RegisterPopUpTemplate(*templates);
    RegisterQuitPopup(*templates);
  }

  // Adds a description to the stack's catalog and returns it for further set-up.
  PopUpSettings& Describe(const std::string& name) {
    PopUpSettings s;
    s.Name = name;
    s.caption = name + "_caption";
    s.action_text = "button_ok";
    s.close_text = "button_cancel";
    controller->popUpsSetup.push_back(std::move(s));
    return controller->popUpsSetup.back();
  }
  // Opens a description and lets it appear.
  MenuPoPup* OpenAndShow(const std::string& name) {
    auto* popup = dynamic_cast<MenuPoPup*>(controller->OpenPopUp(name));
    Run(popup ? popup->delayToAppear + 0.1 : 0.1);
    return popup;
  }
  // A tap in the middle of `obj`.
  void Tap(engine::SceneObject* obj) {
    engine::Vec2 at = obj->rect().LocalToScreen().Apply({0, 0});
    runtime->events().PointerDown(at);
    runtime->events().PointerUp(at);
  }
  // Closes every screen and lets them go.
  void ClearStack() {
    while (controller->CurrentScreen()) controller->CloseCurrentScreen(true);
    Frame();
  }
  // Real fonts, for sizes that follow the texts.
  static engine::FontLibrary& Fonts() {
    static engine::FontLibrary fonts;
    return fonts;
  }
};

}  // namespace nonogram::testing
