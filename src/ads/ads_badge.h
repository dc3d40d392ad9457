// The ads badge: a small badge the host draws over the game, told when a
// game starts and ends and when the player interacts; a tap on it reports a
// reward through the host message "EABadgeClick" to the badge's object.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace host {
class HostBridge;
class MessageRouter;
}  // namespace host

namespace nonogram {

// A point on the screen in whole pixels; its text form is its JSON.
struct Point {
  int x = 0, y = 0;
  std::string ToString() const;
};

// The badge plugin's calls.
class ITaviAdsBadge {
 public:
  virtual ~ITaviAdsBadge() = default;
  virtual void AdsBadgeInit(const std::string& object_name, bool is_log) = 0;
  virtual void AdsBadgeOnGameStart(Point position) = 0;
  virtual void AdsBadgeOnGameEnd() = 0;
  virtual void AdsBadgeOnUserInteraction() = 0;
};

// The plugin's calls over the host bridge (static methods of the badge plugin class).
class TaviAdsBadgeAndroid : public ITaviAdsBadge {
 public:
  explicit TaviAdsBadgeAndroid(host::HostBridge& bridge) : bridge_(bridge) {}
  void AdsBadgeInit(const std::string& object_name, bool is_log) override;
  void AdsBadgeOnGameStart(Point position) override;
  void AdsBadgeOnGameEnd() override;
  void AdsBadgeOnUserInteraction() override;

 private:
  host::HostBridge& bridge_;
  bool is_log_ = false;
};

enum class TaviAdsBadgeState : int { None = 0, Inited = 1, Game = 2 };

// The badge component; the host addresses its reward to the object's name.
class TaviAdsBadge : public engine::Component {
 public:
  // Calls go to `bridge`; `router` (optional) delivers the badge's reward message.
  TaviAdsBadge(host::HostBridge& bridge, host::MessageRouter* router) : bridge_(bridge), router_(router) {}
  ~TaviAdsBadge() override;

  void Init(std::function<void(int reward)> reward_callback, bool is_log);
  void OnGameStart(Point position);
  // OnGameStart at the centre of the badge object's screen rectangle, in whole pixels.
  void OnGameStartGlobalPosition();
  void OnGameEnd();
  void OnUserInteraction();
  // The host's reward message ({"reward": n}).
  void EABadgeClick(const std::string& json);

  TaviAdsBadgeState state() const { return state_; }
  void OnDestroy() override;
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

 private:
  bool Guard() const;

  host::HostBridge& bridge_;
  host::MessageRouter* router_;
  std::unique_ptr<ITaviAdsBadge> badge_;
  std::function<void(int)> reward_callback_;
  TaviAdsBadgeState state_ = TaviAdsBadgeState::None;
  std::string registered_name_;
};

}  // namespace nonogram
