// Nothing runs into what goes away: tweens, delayed calls and routines aimed
// at an object or component that is destroyed or marked for destruction are
// killed, and new ones for it are not started.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Counts every write the runners make into it, also in a counter that
// outlives it (the test reads that one once the probe may be freed); a write
// after it went away is the fault (under the sanitizers, a use after free).
class Probe : public Cloneable<Probe> {
 public:
  float value = 0;
  int writes = 0;
  int* counter = nullptr;
  void Write(float v) {
    value = v;
    ++writes;
    if (counter) ++*counter;
  }
};

Routine WriteEveryFrame(Probe* p) {
  for (;;) {
    p->Write(p->value + 1);
    co_await NextFrame();
  }
}

// A scene with a probe on a child object, run frame by frame.
struct World {
  World() {
    parent = scene.CreateObject("Parent");
    object = parent->AddChild("Child");
    probe = object->AddComponent<Probe>();
    probe->counter = &writes;
  }
  // One frame in the runtime's order.
  void Frame(double dt = 0.1) {
    clock.Advance(dt);
    scene.RunStarts();
    scene.RunUpdates();
    scene.scheduler().Update();
    scene.routines().Update();
    scene.tweens().Update(static_cast<float>(dt), static_cast<float>(dt), static_cast<float>(dt));
    scene.RunEndOfFrame();
  }
  std::shared_ptr<ValueTween<float>> TweenProbe(const void* target, float duration = 1) {
    Probe* p = probe;
    return scene.tweens().To(
        target, [p] { return p->value; }, [p](float v) { p->Write(v); }, 10.f, duration);
  }

  Clock clock;
  Scene scene{clock};
  SceneObject* parent;
  SceneObject* object;
  Probe* probe;
  int writes = 0;  // the probe's writes, readable after it is freed
};

class GoneTargetsTest : public ::testing::Test, public World {};

// The ways something goes away before this frame's runners reach it.
struct Going {
  const char* name;
  std::function<void(Scene&, SceneObject* parent, SceneObject* object, Probe*)> go;
  bool go_component_only = false;
};
const Going kGoings[] = {
    {"object marked", [](Scene& s, SceneObject*, SceneObject* o, Probe*) { s.Destroy(o); }},
    {"parent marked", [](Scene& s, SceneObject* p, SceneObject*, Probe*) { s.Destroy(p); }},
    {"component removed", [](Scene&, SceneObject*, SceneObject* o, Probe* c) { o->RemoveComponent(c); }, true},
    {"object destroyed at once", [](Scene& s, SceneObject*, SceneObject* o, Probe*) { s.DestroyImmediate(o); }},
};

// What may run into the probe, each by what it names: the component, its
// object or its rectangle.
struct Runner {
  const char* name;
  std::function<void(World&)> start;
  bool names_component = true;  // false: the object or its rectangle, which a removed component leaves
};

// A delayed call, a routine and tweens on each of the probe's addresses.
std::vector<Runner> Runners() {
  return {
        {"tween on the component", [](World& t) { t.TweenProbe(t.probe); }},
        {"tween on the object", [](World& t) { t.TweenProbe(t.object); }, false},
        {"tween on the rectangle", [](World& t) { t.TweenProbe(&t.object->rect()); }, false},
        {"sequence targeting the component",
         [](World& t) {
           Probe* p = t.probe;
           auto seq = t.scene.tweens().NewSequence();
           seq->SetTarget(p);
           seq->AppendInterval(0.05f).AppendCallback([p] { p->Write(1); });
         }},
        {"delayed call owned by the component",
         [](World& t) {
           Probe* p = t.probe;
           p->Invoke("write", 0, [p] { p->Write(1); });
         }},
        {"tween delayed call targeting the component",
         [](World& t) {
           Probe* p = t.probe;
           t.scene.tweens().DelayedCall(0.05, [p] { p->Write(1); })->SetTarget(p);
         }},
        {"routine of the component", [](World& t) { t.probe->StartRoutine(WriteEveryFrame(t.probe)); }},
  };
}

TEST(GoneTargetsTableTest, WhatRunsIntoAnObjectStopsWhenItGoes) {
  for (const Going& going : kGoings)
    for (const Runner& runner : Runners()) {
      if (!runner.names_component && going.go_component_only) continue;
      SCOPED_TRACE(std::string(runner.name) + ", " + going.name);
      World t;
      runner.start(t);
      t.Frame(0.01);  // it runs
      const int before = t.writes;
      going.go(t.scene, t.parent, t.object, t.probe);
      if (std::string(going.name) != "object destroyed at once") {
        EXPECT_TRUE(t.probe->gone());
      }
      t.Frame();  // the frame in which it goes: nothing may run into it
      EXPECT_EQ(t.writes, before);
      EXPECT_EQ(t.scene.tweens().PlayingCount(), 0);
      EXPECT_EQ(t.scene.scheduler().pending(), 0u);
      EXPECT_EQ(t.scene.routines().running(), 0u);
    }
}

TEST(GoneTargetsTableTest, NothingStartsOnAnObjectThatIsGoing) {
  for (const Going& going : kGoings) {
    if (std::string(going.name) == "object destroyed at once") continue;  // freed: no pointer to start from
    for (const Runner& runner : Runners()) {
      if (!runner.names_component && going.go_component_only) continue;
      SCOPED_TRACE(std::string(runner.name) + ", " + going.name);
      World t;
      going.go(t.scene, t.parent, t.object, t.probe);
      runner.start(t);  // the answer to a move arriving while its board goes
      EXPECT_EQ(t.scene.scheduler().pending(), 0u);
      EXPECT_EQ(t.scene.routines().running(), 0u);
      t.Frame();
      EXPECT_EQ(t.writes, 0);
      EXPECT_EQ(t.scene.tweens().PlayingCount(), 0);
    }
  }
}

TEST_F(GoneTargetsTest, TweensOnDestroyedPartsInsideASequenceAreLeftOutAndTheRestPlays) {
  SceneObject* other = scene.CreateObject("Other");
  auto* kept = other->AddComponent<Probe>();
  scene.Destroy(object);
  auto seq = scene.tweens().NewSequence();
  seq->Append(TweenProbe(probe, 0.1f));  // made for what goes: left out
  seq->Append(scene.tweens().To(
      kept, [kept] { return kept->value; }, [kept](float v) { kept->Write(v); }, 5.f, 0.1f));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(kept->value, 5.f);
  EXPECT_EQ(writes, 0);
}

TEST_F(GoneTargetsTest, SomethingAddedToAnObjectThatIsGoingIsGoingToo) {
  scene.Destroy(parent);
  SceneObject* late_child = object->AddChild("Late");
  auto* late = late_child->AddComponent<Probe>();
  auto* added = object->AddComponent<Probe>();
  EXPECT_TRUE(late->gone());
  EXPECT_TRUE(added->gone());
  EXPECT_TRUE(scene.IsGone(late_child));
  EXPECT_TRUE(scene.IsGone(added));
}

TEST(GoneTargetsCallbackTest, ACallbackThatDestroysItsOwnObjectEndsItsTweenAtOnce) {
  for (bool at_once : {false, true}) {
    SCOPED_TRACE(at_once ? "destroyed at once" : "marked");
    World t;
    Probe* p = t.probe;
    SceneObject* own = t.object;
    Scene& sc = t.scene;
    int updates = 0;
    auto tween = t.TweenProbe(p);
    tween->OnUpdate([&, own] {
      if (++updates == 2) at_once ? sc.DestroyImmediate(own) : sc.Destroy(own);
    });
    for (int i = 0; i < 5; ++i) t.Frame();
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(t.writes, 2);
  }
}

TEST_F(GoneTargetsTest, ADelayedCallThatDestroysItsOwnerStopsItsOwnersOtherCalls) {
  int later = 0;
  probe->Invoke("first", 0.05, [this] { scene.Destroy(object); });
  probe->Invoke("second", 0.05, [this, &later] {
    ++later;
    probe->Write(1);
  });
  probe->InvokeRepeating("repeat", 0.05, 0.05, [this, &later] {
    ++later;
    probe->Write(1);
  });
  Frame();
  Frame();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(scene.scheduler().pending(), 0u);
}

TEST_F(GoneTargetsTest, OthersKeepRunningAndTheirAddressesAreNotGone) {
  SceneObject* other = scene.CreateObject("Other");
  auto* kept = other->AddComponent<Probe>();
  scene.tweens().To(
      kept, [kept] { return kept->value; }, [kept](float v) { kept->Write(v); }, 5.f, 0.2f);
  scene.Destroy(object);
  EXPECT_FALSE(scene.IsGone(other));
  EXPECT_FALSE(scene.IsGone(parent));
  EXPECT_FALSE(kept->gone());
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(kept->value, 5.f);
  // Once freed, an address is no longer remembered (the allocator may reuse it).
  EXPECT_FALSE(scene.IsGone(object));
}

}  // namespace
}  // namespace engine
