// The lifecycle follows the runtime's pause and focus events: one change per
// real change, the state known before components hear of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/app_lifecycle.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Records what the lifecycle says when the scene is told of a pause.
class PauseProbe : public Component {
 public:
  PauseProbe(Runtime* rt, std::vector<std::string>* log) : rt_(rt), log_(log) {}
  std::unique_ptr<Component> Clone() const override { return nullptr; }
  void OnApplicationPause(bool) override { log_->push_back(std::string("scene sees ") + AppStateName(rt_->lifecycle().state())); }

 private:
  Runtime* rt_;
  std::vector<std::string>* log_;
};

TEST(AppLifecycle, MinimisingIsTheBackgroundAndFocusAloneIsNot) {
  std::vector<std::string> log;
  Runtime rt(DeviceInfo{}, nullptr);
  rt.scene().CreateObject("probe")->AddComponent<PauseProbe>(&rt, &log);
  rt.lifecycle().changed.AddListener([&](AppState s) { log.push_back(AppStateName(s)); });
  rt.lifecycle().focus_changed.AddListener([&](bool f) { log.push_back(f ? "focus" : "blur"); });

  rt.Focus(false);  // another window on top: still seen
  rt.Frame(1.0 / 30);
  EXPECT_EQ(rt.lifecycle().state(), AppState::Foreground);
  rt.Pause(true);   // minimised, then hidden: one change
  rt.Pause(true);
  rt.Frame(1.0 / 30);
  EXPECT_EQ(rt.lifecycle().state(), AppState::Background);
  rt.Pause(false);
  rt.Pause(false);  // restored from maximised: no second return
  rt.Focus(true);
  rt.Frame(1.0 / 30);
  EXPECT_EQ(log, (std::vector<std::string>{"blur", "background", "scene sees background", "scene sees background",
                                           "foreground", "scene sees foreground", "scene sees foreground", "focus"}));
  EXPECT_EQ(rt.lifecycle().backgrounded_count(), 1);
  EXPECT_TRUE(rt.lifecycle().focused());
}

}  // namespace
}  // namespace engine
