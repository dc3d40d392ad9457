// The runtime's frame: the order of its passes, queued input, waking up and
// drawing only when something changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/recording_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Writes the callbacks it gets into a vector the test owns. The pointer is kept, so the log has to
// be declared before the Runtime in order to outlive it.
class Probe : public Cloneable<Probe> {
 public:
  explicit Probe(std::vector<std::string>* log) : log_(log) {}
  void Update() override { log_->push_back("update"); }
  void OnApplicationFocus(bool f) override { log_->push_back(f ? "focus" : "blur"); }
  void OnApplicationQuit() override { log_->push_back("quit"); }

 private:
  std::vector<std::string>* log_;
};

TEST(KeyPress, ParsesModifiersAndNormalisesLetters) {
  KeyPress k;
  ASSERT_TRUE(KeyPress::Parse("Ctrl+z", &k));
  EXPECT_TRUE(k.ctrl);
  EXPECT_EQ(k.key, "Z");
  EXPECT_EQ(k.ToString(), "Ctrl+Z");
  ASSERT_TRUE(KeyPress::Parse("Escape", &k));
  // k still holds the result of "Ctrl+z" here, so false shows that Parse clears old modifiers.
  EXPECT_FALSE(k.ctrl);
  // An unknown modifier refuses the whole text; it is not dropped to leave a plain X.
  EXPECT_FALSE(KeyPress::Parse("Hyper+X", &k));
  EXPECT_FALSE(KeyPress::Parse("", &k));
}

TEST(Runtime, QueuedEventsArriveAtTheStartOfTheNextFrame) {
  std::vector<std::string> log;
  Runtime rt(DeviceInfo{}, nullptr);
  rt.scene().CreateObject("probe")->AddComponent<Probe>(&log);
  std::vector<std::string> keys;
  rt.on_key = [&](const KeyPress& k) { keys.push_back(k.ToString()); log.push_back("key"); };
  rt.Focus(false);
  rt.Key({"Escape"});
  EXPECT_TRUE(log.empty()) << "nothing happens before the frame";
  EXPECT_TRUE(rt.HasWorkNow());
  rt.Frame(1.0 / 30);
  // Queued events keep the order they were sent in and come before Update, so an update already
  // sees this frame's input.
  EXPECT_EQ(log, (std::vector<std::string>{"blur", "key", "update"}));
  rt.Quit();
  rt.Frame(1.0 / 30);
  EXPECT_TRUE(rt.quit_requested());
  // The frame that delivers the quit still runs its update pass, so the log ends in "quit",
  // "update".
  EXPECT_EQ(log.back(), "update");
  EXPECT_EQ(log[log.size() - 2], "quit");
}

TEST(Runtime, SleepsUntilTheNextDelayedCallAndWakesForTweens) {
  Runtime rt(DeviceInfo{}, nullptr);
  rt.Frame(0);  // settle the first frame
  // A negative time means there is no wake-up to wait for, which differs from 0, wake at once.
  EXPECT_LT(rt.SecondsUntilWake(), 0) << "nothing pending: sleep until input";
  rt.scene().scheduler().Invoke(nullptr, "later", 2.0, [] {});
  // No frame has run since Invoke, so the full 2 seconds are left.
  EXPECT_NEAR(rt.SecondsUntilWake(), 2.0, 1e-6);
  EXPECT_FALSE(rt.HasWorkNow());
  float value = 0;
  rt.tweens().To(&value, [&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f);
  EXPECT_TRUE(rt.Animating());
  // 20 frames of 1/30 s make about 0.67 s: past the tween's 0.5 s, short of the delayed call's 2
  // s.
  for (int i = 0; i < 20; ++i) rt.Frame(1.0 / 30);
  EXPECT_FLOAT_EQ(value, 1.f);
  EXPECT_FALSE(rt.Animating());
}

TEST(Runtime, DrawsOnlyWhenSomethingChanged) {
  Runtime rt(DeviceInfo{}, nullptr);
  RecordingRenderer renderer({720, 1280});
  rt.Frame(0);
  // Nothing has been drawn yet, so the first draw is due even for an empty scene; Draw then clears
  // the need.
  EXPECT_TRUE(rt.NeedsDraw());
  rt.Draw(renderer, Color::White());
  EXPECT_FALSE(rt.NeedsDraw());
  rt.Frame(1.0 / 30);
  EXPECT_FALSE(rt.NeedsDraw()) << "an idle frame changes nothing";
  rt.scene().CreateObject("new");
  // Creating an object marks the scene as changed at once, with no frame in between.
  EXPECT_TRUE(rt.NeedsDraw());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Runtime, TweenOfNoLengthAndNoDelayEndsOnTheNextFrame) {
  Runtime rt(DeviceInfo{}, nullptr);
  float value = 0;
  bool completed = false;
  rt.tweens().To(&value, [&] { return value; }, [&](float v) { value = v; }, 1.f, 0.f)->OnComplete([&] {
    completed = true;
  });
  // A negative value here would mean sleeping until input, leaving the tween unfinished; the upper
  // bound is one frame at 30 per second.
  EXPECT_GE(rt.SecondsUntilWake(), 0) << "the loop must not sleep past it";
  EXPECT_LE(rt.SecondsUntilWake(), 1.0 / 30);
  rt.Frame(1.0 / 30);
  EXPECT_FLOAT_EQ(value, 1.f);
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace engine
