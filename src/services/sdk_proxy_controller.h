// The scene object through which the rest of the game reaches the publisher's
// host SDK: app information and the host's "initialised" answer. One
// controller lives for the whole run; a second copy removes itself.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "services/sdk_proxy.h"

namespace nonogram {

// The game's entry to the publisher SDK (a component on a scene object that lives for the run).
class SdkProxyController : public engine::Component {
 public:
  // A controller over `proxy`, which outlives it.
  explicit SdkProxyController(SdkProxy& proxy) : proxy_(proxy) {}
  ~SdkProxyController() override;

  // The live controller, or null before one has awoken.
  static SdkProxyController* Instance() { return instance_; }

  // Raised with this controller as sender when the host reports that its SDK is initialised.
  SdkProxyEvent OnInitSuccess;
  // Whether the controller has subscribed to the proxy's events.
  bool IsInitialized() const { return initialized_; }
  // Set at the end of Start.
  bool IsStart() const { return started_; }

  // Subscribes to the proxy's events once; later calls do nothing.
  void Initialize();

  // App information of `key`; `default_value` when the host has none or an empty one.
  std::string GetAppInfo(const std::string& key, const std::string& default_value = "") {
    return proxy_.GetAppInfo(key, default_value);
  }
  // The host configuration text (JSON).
  std::string GetConfig() { return proxy_.GetConfig(); }
  // The distribution channel.
  std::string GetChannel() { return proxy_.GetChannel(); }
  // The application's name: what "{app_name}" in localised texts becomes.
  std::string GetAppName() { return proxy_.GetAppName(); }
  // The package id.
  std::string GetPackageName() { return proxy_.GetPackageName(); }
  // The version name.
  std::string GetVersionName() { return proxy_.GetVersionName(); }
  // The version code (0 without a host).
  int GetVersionCode() { return proxy_.GetVersionCode(); }

  // The first controller becomes the Instance; a later one destroys its own object.
  void Awake() override;
  // Initialises the controller.
  void Start() override;
  // Frees the Instance slot when the registered controller goes.
  void OnDestroy() override;
  // The controller holds a live subscription and a registration: it is never copied.
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

 private:
  void Unsubscribe();
  static SdkProxyController* instance_;
  SdkProxy& proxy_;
  SdkProxyEvent::Id init_success_id_ = 0;
  bool initialized_ = false;
  bool started_ = false;
};

}  // namespace nonogram
