// Scene tree, component lifecycle, cloning and deferred destruction.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/scene/clone_map.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Records every lifecycle call into a shared log.
class Recorder : public Cloneable<Recorder> {
 public:
  // The log is borrowed and must outlive the component, which still writes to it while being
  // destroyed.
  explicit Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void OnRectTransformDimensionsChange() override { Add("Resize"); }
  void Add(const std::string& what) { log_->push_back(tag_ + ":" + what); }
  SceneObject* other = nullptr;
  Recorder* peer = nullptr;
  // `other` and `peer` are raw pointers, so a copy has to remap them by hand. The map swaps a
  // pointer into the copied tree for its counterpart and leaves one that points outside as it was.
  void RemapReferences(const CloneMap& map) override {
    map.Remap(other);
    map.Remap(peer);
  }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

// References kept the way components keep them: a Ref, a Ref inside a
// member struct, and a list; none remapped by hand.
class Holder : public Cloneable<Holder> {
 public:
  struct Pair {
    // Passes the owning component on to both members, so that references nested in a struct are
    // tied to it just like direct ones. Holder has no RemapReferences to fall back on.
    explicit Pair(Component* owner) : object(owner), holder(owner) {}
    Ref<SceneObject> object;
    Ref<Holder> holder;
  };
  Ref<SceneObject> child{this};
  Ref<Holder> peer{this};
  Pair pair{this};
  RefList<SceneObject> list{this};
};

class SceneTest : public ::testing::Test {
 protected:
  // Starts run before updates, so a new component gets both in the same frame. Destruction at the
  // end of the frame comes after the delayed calls and routines, and size changes are reported
  // last.
  void Frame(double dt = 1.0 / 30) {
    clock.Advance(dt);
    scene.RunStarts();
    scene.RunUpdates();
    scene.scheduler().Update();
    scene.routines().Update();
    scene.RunEndOfFrame();
    scene.RunLayoutNotifications();
  }
  std::vector<std::string> log;  // outlives the scene, which logs while tearing down
  Clock clock;
  // Declared after the clock it uses, so it is torn down first.
  Scene scene{clock};
};

TEST_F(SceneTest, LifecycleOrderOnActiveObject) {
  SceneObject* o = scene.CreateObject("A");
  o->AddComponent<Recorder>(&log, "a");
  // Awake and OnEnable run inside AddComponent; Start waits for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(SceneTest, InactiveParentDefersAwakeUntilActivated) {
  SceneObject* parent = scene.CreateObject("P");
  parent->SetActive(false);
  SceneObject* child = parent->AddChild("C");
  child->AddComponent<Recorder>(&log, "c");
  // A full frame passes to show that nothing at all runs under an inactive parent, not even Start
  // or Update.
  Frame();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->active_in_hierarchy());
  parent->SetActive(true);
  // Activating the parent reaches the child at once, without a frame. Start is still missing
  // because it waits for RunStarts.
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(log.back(), "c:OnDisable");
}

TEST_F(SceneTest, TogglingAComponentBeforeItStartsQueuesOneStart) {
  SceneObject* o = scene.CreateObject("A");
  auto* r = o->AddComponent<Recorder>(&log, "a");
  // Disabled before its first frame, so the start queued by AddComponent cannot run yet.
  r->set_enabled(false);
  for (int i = 0; i < 100; ++i) {
    r->set_enabled(true);
    r->set_enabled(false);
    // The component is disabled again whenever a frame runs, so its start keeps waiting. Queuing
    // on every enable would leave about a hundred entries instead of one.
    Frame();
  }
  EXPECT_EQ(scene.pending_start_count(), 1u) << "one waiting start, however often it was switched";
  r->set_enabled(true);
  Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:Start"), 1);
  EXPECT_EQ(scene.pending_start_count(), 0u);
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrame) {
  SceneObject* o = scene.CreateObject("A");
  o->AddComponent<Recorder>(&log, "a");
  scene.Destroy(o);
  // Destroy only marks the object: until the frame ends it stays in the tree and its pointer
  // remains valid.
  EXPECT_FALSE(o->destroyed());
  EXPECT_EQ(scene.root_count(), 1u);
  Frame();
  EXPECT_EQ(scene.root_count(), 0u);
  EXPECT_EQ(log.back(), "a:OnDestroy");
}

TEST_F(SceneTest, DelayedCallsOfDestroyedComponentAreCancelled) {
  SceneObject* o = scene.CreateObject("A");
  auto* r = o->AddComponent<Recorder>(&log, "a");
  int fired = 0;
  r->Invoke("Later", 0.1, [&] { ++fired; });
  // Frees the object at once, so `r` must not be used from here on. The call was due at 0.1 s and
  // the 0.5 s frame would have fired it.
  scene.DestroyImmediate(o);
  Frame(0.5);
  EXPECT_EQ(fired, 0);
}

TEST_F(SceneTest, CloneCopiesTreeAndRemapsInnerReferences) {
  SceneObject* tmpl = scene.CreateObject("Template");
  SceneObject* inner = tmpl->AddChild("Inner");
  SceneObject* outside = scene.CreateObject("Outside");
  auto* rec = tmpl->AddComponent<Recorder>(&log, "t");
  auto* inner_rec = inner->AddComponent<Recorder>(&log, "i");
  rec->other = inner;
  rec->peer = inner_rec;
  inner_rec->other = outside;
  // The copy takes over the inactive state, which keeps it from waking inside Instantiate. The log
  // is then cleared of the template's own calls, so anything in it later comes from the copy.
  tmpl->SetActive(false);
  log.clear();

  SceneObject* copy = scene.Instantiate(*tmpl);
  EXPECT_TRUE(log.empty()) << "an inactive copy does not awake";
  copy->SetActive(true);
  auto* crec = copy->GetComponent<Recorder>();
  ASSERT_NE(crec, nullptr);
  // Inner references must lead to the copy's own child and component; if they still led to the
  // template, changes made through the copy would reach the original.
  EXPECT_EQ(crec->other, copy->Find("Inner"));
  EXPECT_EQ(crec->peer, copy->Find("Inner")->GetComponent<Recorder>());
  EXPECT_EQ(copy->Find("Inner")->GetComponent<Recorder>()->other, outside) << "outside references are kept";
}

TEST_F(SceneTest, AnchorsResolveInResizedParent) {
  SceneObject* parent = scene.CreateObject("P");
  parent->rect().set_size_delta({200, 100});
  SceneObject* child = parent->AddChild("C");
  child->rect().set_anchors({0.25f, 0}, {0.75f, 1});
  child->rect().set_size_delta({-10, 0});
  child->AddComponent<Recorder>(&log, "c");
  Frame();
  // Size is the anchored share of the parent plus the size delta: 200 * (0.75 - 0.25) - 10 = 90
  // wide and 100 * 1 + 0 = 100 high.
  EXPECT_EQ(child->rect().size(), (Vec2{90, 100}));
  // Removes any resize reported by the first layout, so the one found below must come from the
  // parent's change.
  log.clear();
  parent->rect().set_size_delta({400, 50});
  Frame();
  // The same sum with the new parent: 400 * 0.5 - 10 = 190 wide, 50 high. Nothing was set on the
  // child, yet it is still told of its new size.
  EXPECT_EQ(child->rect().size(), (Vec2{190, 50}));
  EXPECT_NE(std::find(log.begin(), log.end(), "c:Resize"), log.end());
  // Pivot position: parent's pivot is the origin; anchors centred at x = 0.5 of 400 wide.
  Affine t = child->rect().LocalToParent();
  EXPECT_FLOAT_EQ(t.tx, 0);
  EXPECT_FLOAT_EQ(t.ty, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SceneTest, ClonedReferencesPointIntoTheCopyAndOutsideOnesStay) {
  SceneObject* outside = scene.CreateObject("Outside");
  auto* outside_holder = outside->AddComponent<Holder>();
  SceneObject* tpl = scene.CreateObject("Template");
  SceneObject* a = tpl->AddChild("A");
  SceneObject* b = a->AddChild("B");
  auto* h = tpl->AddComponent<Holder>();
  auto* inner = b->AddComponent<Holder>();
  h->child = a;
  // The two holders refer to each other across two levels, so remapping has to work whichever of
  // them is copied first.
  h->peer = inner;
  h->pair.object = b;
  h->pair.holder = outside_holder;
  h->list.push_back(b);
  h->list.push_back(outside);
  // A null entry has to survive copying in its place; dropping it would shift the positions of
  // whatever follows.
  h->list.push_back(nullptr);
  inner->child = tpl;  // the copied root itself
  inner->peer = h;

  SceneObject* copy = scene.Instantiate(*tpl);
  auto* ch = copy->GetComponent<Holder>();
  SceneObject* ca = copy->Find("A");
  SceneObject* cb = copy->Find("A/B");
  auto* cinner = cb->GetComponent<Holder>();
  EXPECT_EQ(ch->child.get(), ca);
  EXPECT_EQ(ch->peer.get(), cinner);
  EXPECT_EQ(ch->pair.object.get(), cb);
  EXPECT_EQ(ch->pair.holder.get(), outside_holder);
  // The list keeps its order: the inner entry is swapped, the outside one kept and the null left
  // alone.
  EXPECT_EQ(ch->list.items(), (std::vector<SceneObject*>{cb, outside, nullptr}));
  EXPECT_EQ(cinner->child.get(), copy);
  EXPECT_EQ(cinner->peer.get(), ch);
  // The template keeps its own.
  EXPECT_EQ(h->child.get(), a);
  // Checked after copying, since remapping must write to the copy's references and never to those
  // of the source.
  EXPECT_EQ(h->peer.get(), inner);
  // A copy of a copy follows the copy.
  SceneObject* second = scene.Instantiate(*copy);
  // Copies have to be full sources themselves: the references in `copy` must belong to `copy`, or
  // this one would still lead to the first copy's A.
  EXPECT_EQ(second->GetComponent<Holder>()->child.get(), second->Find("A"));
}

}  // namespace
}  // namespace engine
