// The ad layer over the recording host: a runtime for the controller's
// routines, the host clients over the recording host, a preference store,
// and helpers that play the host's side (answer loaded, call a unit's listener).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_controller.h"
#include "ads/host_ad_clients.h"
#include "engine/base/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preference_store.h"
#include "host/host_classes.h"
#include "host/host_messages.h"
#include "host/recording_host.h"

namespace nonogram::testing {

namespace names = host::names;
using host::HostValue;

// Collects the log's lines while it lives.
class LogLines {
 public:
  LogLines() {
    previous_ = engine::SetLogSink([this](engine::LogLevel level, const std::string& line) {
      lines.push_back({level, line});
    });
  }
  ~LogLines() { engine::SetLogSink(std::move(previous_)); }
  int Count(engine::LogLevel level, const std::string& text) const {
    int n = 0;
    for (auto& [l, line] : lines) n += l == level && line.find(text) != std::string::npos;
    return n;
  }
  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  engine::LogSink previous_;
};

class AdsFixture : public ::testing::Test {
 protected:

  // Runs one frame of 1/30 s.
  void Frame(double dt = 1.0 / 30) { runtime.Frame(dt); }

  // Makes an ad controller (started by the next frame) over the host clients.
  AdsController* MakeController(AdsControllerServices services = {}) {
    if (!services.clients) services.clients = &clients;
    if (!services.show_toast) services.show_toast = [this](const std::string& t) { toasts.push_back(t); };
    return runtime.scene().CreateObject("AdsController")->AddComponent<AdsController>(std::move(services));
  }

  // The host answers whether each unit is loaded.
  void SetLoaded(const char* is_loaded_method, bool loaded) {
    host.Answer(names::kSdkProxy, is_loaded_method, HostValue::Boolean(loaded));
  }
  // The host calls `listener_method` on the listener of the latest `load_method`.
  void HostReports(const char* load_method, const char* listener_method, std::vector<HostValue> args = {}) {
    ASSERT_TRUE(host.CallListener(names::kSdkProxy, load_method, listener_method, args)) << load_method;
  }

  // Made before the scene, so the objects that registered with it leave it first.
  host::RecordingHost host;
  host::MessageRouter router{host.messages()};
  engine::DeviceEmulation phone{engine::DeviceClass::Phone, false};
  engine::Runtime runtime{phone.Describe(phone.DefaultPixelSize(), 96, "en"), nullptr};
  engine::PreferenceStore prefs{"/nonexistent-ads-test/prefs.json"};  // never saved
  HostAdClientFactory clients{host, &prefs};
  std::vector<std::string> toasts;
};

}  // namespace nonogram::testing
