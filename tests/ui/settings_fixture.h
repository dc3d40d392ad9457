// The popup fixture with the settings screens registered, game data that
// answers the device's haptics and size and the cursor A/B group as the
// test sets them, and the publisher's SDK over a recording host whose app
// information the test fills. Helpers find objects of the top screen by
// name and press them through the event system.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "host/host_classes.h"
#include "host/recording_host.h"
#include "popup_fixture.h"
#include "services/sdk_proxy.h"
#include "services/sdk_proxy_client.h"
#include "services/sdk_proxy_controller.h"
#include "ui/menu_settings_templates.h"

namespace nonogram::testing {

class SettingsTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    Rewire();
  }
  void TearDown() override {
    if (sdk_object && !sdk_object->destroyed()) runtime->scene().DestroyImmediate(sdk_object);
    sdk_object = nullptr;
    PopUpTest::TearDown();
  }

  // After Make: the settings screens and the SDK again.
  void Rewire() {
    RegisterSettingsScreens(*templates);
    // The device's back key goes to the stack, as in the game.
    runtime->on_key = [this](const engine::KeyPress& key) { controller->HandleBackKey(key); };

    sdk_host.Answer(host::names::kSdkProxy, host::names::kGetAppInfo, [this](const std::vector<host::HostValue>& args) {
      auto it = app_info.find(args.at(1).AsText());
      return it == app_info.end() ? host::HostValue() : host::HostValue::Text(it->second);
    });
    proxy = std::make_unique<SdkProxy>(std::make_shared<SdkProxyClient>(sdk_host));
    SdkProxyControllerServices sdk_services;
    sdk_services.activity_host = &sdk_host;
    sdk_object = runtime->scene().CreateObject("SdkProxyController");
    sdk_object->AddComponent<SdkProxyController>(*proxy, sdk_services);
  }
  GameDataHooks DataHooks() override {
    GameDataHooks hooks;
    hooks.haptics_supported = [this] { return haptics.supported(); };
    hooks.device_diagonal_inches = [this] { return runtime->device().DiagonalInches(); };
    hooks.is_cursor_group_on = [this] { return cursor_group_on; };
    return hooks;
  }
  // Lets every screen finish appearing (so no clean-up stays pending), then closes them all.
  void ClearStack() {
    Run(1);
    PopUpTest::ClearStack();
  }
  // Every publisher page offered.
  void OfferAllPages() { app_info = {{"help", "true"}, {"more", "true"}, {"privacy", "true"}, {"protocol", "true"}}; }

  // Opens a screen by name and lets it appear.
  MenuScreen* Open(const std::string& name, double seconds = 0.6) {
    MenuScreen* s = controller->OpenMenu(name);
    Run(seconds);
    return s;
  }
  // The first object named `name` under `obj`, inactive ones included.
  static engine::SceneObject* FindIn(engine::SceneObject& obj, const std::string& name) {
    for (size_t i = 0; i < obj.child_count(); ++i) {
      engine::SceneObject* c = obj.child(i);
      if (c->name() == name) return c;
      if (engine::SceneObject* found = FindIn(*c, name)) return found;
    }
    return nullptr;
  }
  // The object of the top screen named `name` (fails the test when missing).
  engine::SceneObject* Find(const std::string& name) {
    MenuScreen* top = controller->CurrentScreen();
    engine::SceneObject* found = top ? FindIn(top->object(), name) : nullptr;
    EXPECT_NE(found, nullptr) << name << " on " << (top ? top->Name : "no screen");
    return found;
  }
  // The screen position of the middle of `obj`'s rectangle (whatever its pivot).
  static engine::Vec2 Middle(engine::SceneObject& obj) {
    engine::Rect r = obj.rect().rect();
    return obj.rect().LocalToScreen().Apply({r.x + r.w / 2, r.y + r.h / 2});
  }
  // Taps the middle of the top screen's object named `name` and lets a frame pass.
  void Press(const std::string& name) {
    if (engine::SceneObject* obj = Find(name)) {
      engine::Vec2 at = Middle(*obj);
      runtime->events().PointerDown(at);
      runtime->events().PointerUp(at);
    }
    Frame();
  }
  // The analytics events sent so far, oldest first.
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const host::RecordedCall& c : host.CallsTo(host::names::kAnalyticsPlugin, host::names::kAnalyticsSendEvent))
      out.push_back(c.args.at(1).AsText());
    return out;
  }
  // Whether `name` was sent since the start.
  bool Sent(const std::string& name) const {
    for (const std::string& e : Events())
      if (e == name) return true;
    return false;
  }

  host::RecordingHost sdk_host;
  std::map<std::string, std::string> app_info;
  std::unique_ptr<SdkProxy> proxy;
  engine::SceneObject* sdk_object = nullptr;
  bool cursor_group_on = false;
};

}  // namespace nonogram::testing
