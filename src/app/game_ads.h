// The game's ads, wired at start-up: the ad controller over the host's ad
// units, and the bootstrap that builds the ads manager over it and hands it
// to the placement rules once ready. Both are scene objects that live for
// the run; GameAds takes them away before the services go.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace nonogram {
class AdPlacement;
class AdsController;
class AdsManagerDemo;
class HostAdClientFactory;
}  // namespace nonogram

namespace nonogram::app {

class GameServices;

class GameAds {
 public:
  // The controller and the bootstrap in the scene of `runtime`; the manager goes to `placement` once ready.
  GameAds(engine::Runtime& runtime, GameServices& services, AdPlacement& placement);
  ~GameAds();
  GameAds(const GameAds&) = delete;
  GameAds& operator=(const GameAds&) = delete;

  AdsController* controller() const { return controller_; }
  // The state dump's "ads": each unit's loaded state, the banner, the test
  // ad showing and its countdown, the pending reward and its placement.
  std::string DescribeJson() const;
  AdsManagerDemo* bootstrap() const { return bootstrap_; }

 private:
  engine::Runtime& runtime_;
  GameServices& services_;
  AdPlacement& placement_;
  std::unique_ptr<HostAdClientFactory> clients_;
  AdsController* controller_ = nullptr;  // scene components
  AdsManagerDemo* bootstrap_ = nullptr;
};

}  // namespace nonogram::app
