// Pointer dispatch: a table of press/move/release sequences and what each
// handler receives, plus hit-testing order, drag data and handlers that
// destroy objects in the middle of dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

using Log = std::vector<std::string>;

// Records every pointer event it gets as "tag:kind" (":b1" for the secondary button, ":p<id>" for other pointers).
class Recorder : public Cloneable<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // The log is borrowed and must stay alive for as long as events can reach this recorder.
  Recorder(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void OnPointerDown(PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(PointerEventData& e) override { Add("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
  void OnDrag(PointerEventData& e) override { Add("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Add("end", e); }
  // Lets a test act from inside a handler, such as by destroying the object or opening a canvas,
  // or copy fields of the event that the log leaves out.
  std::function<void(const std::string&, PointerEventData&)> on_event;

 private:
  void Add(const std::string& kind, PointerEventData& e) {
    std::string s = tag_ + ":" + kind;
    // Button 0 and pointer 0 add nothing, which keeps the common entries short. With both set the
    // button comes first, as in "box:down:b1:p1".
    if (e.button != 0) s += ":b" + std::to_string(e.button);
    if (e.pointer_id != 0) s += ":p" + std::to_string(e.pointer_id);
    log_->push_back(s);
    // The hook runs last and nothing of the recorder is used after it, because it may destroy the
    // object that owns this component. The entry is already in the log by then, so the event that
    // caused the destruction still shows.
    if (on_event) on_event(kind, e);
  }
  Log* log_;
  std::string tag_;
};

// Takes presses only (a button-like handler with no drag).
class PressOnly : public Cloneable<PressOnly>, public IPointerDownHandler, public IPointerClickHandler {
 public:
  explicit PressOnly(Log* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { log_->push_back("press:down"); }
  void OnPointerClick(PointerEventData&) override { log_->push_back("press:click"); }

 private:
  Log* log_;
};

// One canvas with one box that logs everything it receives. The Image makes the box something a
// pointer can hit, and the Recorder on the same object takes the events.
class EventSystemTest : public UiTest {
 protected:
  EventSystemTest() {
    canvas = MakeCanvas("Screen");
    // The box covers x 260..460, y 590..690 on screen.
    box = MakeBox(&canvas->object(), "Box", {0, 0}, {200, 100});
    box->AddComponent<Image>();
    recorder = box->AddComponent<Recorder>(&log, "box");
  }
  Canvas* canvas;
  SceneObject* box;
  Recorder* recorder;
  Log log;
  EventSystem events{scene};
};

// One step of raw input.
struct Step {
  // A Move step ignores button, as a move is sent with its pointer id alone. Steps that name
  // neither use button 0 and pointer 0.
  enum Kind { Down, Move, Up } kind;
  Vec2 pos;
  int button = 0;
  int id = 0;
};
struct DispatchCase {
  // Used unchanged as the test's name, so it may hold only letters, digits and underscores and
  // must differ from the others.
  const char* name;
  std::vector<Step> steps;
  Log expected;
};

class DispatchTableTest : public EventSystemTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTableTest, HandlersReceiveExactlyTheseEvents) {
  for (const Step& s : GetParam().steps) {
    if (s.kind == Step::Down) events.PointerDown(s.pos, s.button, s.id);
    if (s.kind == Step::Move) events.PointerMove(s.pos, s.id);
    if (s.kind == Step::Up) events.PointerUp(s.pos, s.button, s.id);
  }
  EXPECT_EQ(log, GetParam().expected);
  // Whatever the sequence, even a press that hit nothing, the last release must leave no pointer
  // held, or the next press would be ignored.
  EXPECT_FALSE(events.pointer_pressed());
}

// The centre of the box, and of the 720 × 1280 screen.
const Vec2 kIn{360, 640};
INSTANTIATE_TEST_SUITE_P(
    Sequences, DispatchTableTest,
    ::testing::Values(
        DispatchCase{"Tap", {{Step::Down, kIn}, {Step::Up, kIn}}, {"box:down", "box:up", "box:click"}},
        DispatchCase{"ReleasedElsewhere", {{Step::Down, kIn}, {Step::Up, {10, 10}}}, {"box:down", "box:up"}},
        DispatchCase{"PressOutside", {{Step::Down, {10, 10}}, {Step::Up, kIn}}, {}},
        DispatchCase{"SmallWobbleStillClicks",
                     {{Step::Down, kIn}, {Step::Move, {366, 640}}, {Step::Move, {360, 648}}, {Step::Up, kIn}},
                     {"box:down", "box:up", "box:click"}},
        DispatchCase{"ThresholdIsNotEnough",
                     {{Step::Down, kIn}, {Step::Move, {370, 640}}, {Step::Up, {370, 640}}},
                     {"box:down", "box:up", "box:click"}},
        DispatchCase{"DragCancelsClick",
                     {{Step::Down, kIn}, {Step::Move, {370.5f, 640}}, {Step::Move, {380, 640}}, {Step::Up, {380, 640}}},
                     {"box:down", "box:begin", "box:drag", "box:drag", "box:up", "box:end"}},
        DispatchCase{"DragBackOverStillNoClick",
                     {{Step::Down, kIn}, {Step::Move, {400, 640}}, {Step::Move, kIn}, {Step::Up, kIn}},
                     {"box:down", "box:begin", "box:drag", "box:drag", "box:up", "box:end"}},
        DispatchCase{"SecondaryButtonPassedThrough",
                     {{Step::Down, kIn, 1}, {Step::Up, kIn, 1}},
                     {"box:down:b1", "box:up:b1", "box:click:b1"}},
        DispatchCase{"OtherButtonReleaseIgnored",
                     {{Step::Down, kIn, 0}, {Step::Up, kIn, 1}, {Step::Up, kIn, 0}},
                     {"box:down", "box:up", "box:click"}},
        DispatchCase{"SecondPointerIgnoredWhileOneIsDown",
                     {{Step::Down, kIn, 0, 0},
                      {Step::Down, {300, 600}, 0, 1},
                      {Step::Move, {300, 700}, 0, 1},
                      {Step::Up, {300, 600}, 0, 1},
                      {Step::Up, kIn, 0, 0},
                      {Step::Down, kIn, 0, 1},
                      {Step::Up, kIn, 0, 1}},
                     {"box:down", "box:up", "box:click", "box:down:p1", "box:up:p1", "box:click:p1"}}),
    [](const ::testing::TestParamInfo<DispatchCase>& p) { return std::string(p.param.name); });

TEST_F(EventSystemTest, DragEventsCarryPositionsAndDeltas) {
  struct Seen {
    std::string kind;
    Vec2 pos, press, delta;
    bool dragging;
  };
  std::vector<Seen> seen;
  recorder->on_event = [&](const std::string& kind, PointerEventData& e) {
    // The fields are copied at the moment of the call, so later moves cannot change what was seen.
    seen.push_back({kind, e.position, e.press_position, e.delta, e.dragging});
  };
  events.PointerDown({300, 600});
  events.PointerMove({305, 600});  // under the threshold: no event
  events.PointerMove({315, 604});  // past it: begin, then the first drag
  events.PointerMove({320, 610});
  events.PointerUp({320, 610});
  // The six are down, begin, drag, drag, up and end. The assertion stops the test here if any is
  // absent, since the checks below index into the list.
  ASSERT_EQ(seen.size(), 6u);
  const Vec2 press{300, 600};
  EXPECT_EQ(seen[1].kind, "begin");
  EXPECT_EQ(seen[1].pos, (Vec2{315, 604}));
  EXPECT_EQ(seen[1].press, press);
  EXPECT_EQ(seen[2].kind, "drag");
  // Measured from the last move at (305, 600), not from the press, which would give (15, 4). The
  // move below the threshold raised no event but still moved the last position on.
  EXPECT_EQ(seen[2].delta, (Vec2{10, 4}));
  EXPECT_TRUE(seen[2].dragging);
  EXPECT_EQ(seen[3].kind, "drag");
  EXPECT_EQ(seen[3].delta, (Vec2{5, 6}));
  EXPECT_EQ(seen[3].press, press);
  EXPECT_EQ(seen[5].kind, "end");
  EXPECT_EQ(seen[5].pos, (Vec2{320, 610}));
}

TEST_F(EventSystemTest, DeltaInConvertsToTheObjectsLayoutUnits) {
  canvas->set_constant_scale_factor(2);
  canvas->ApplyScreen({720, 1280});
  PointerEventData e;
  // At scale 2, 10 pixels are 5 units. The 4 pixels down become -2, as layout y points up.
  e.delta = {10, 4};  // right and down on screen
  Vec2 d = e.DeltaIn(box->rect());
  EXPECT_NEAR(d.x, 5, 1e-5f);
  EXPECT_NEAR(d.y, -2, 1e-5f);
}

TEST_F(EventSystemTest, DragThresholdIsConfigurable) {
  events.set_drag_threshold(40);
  events.PointerDown(kIn);
  // 30 pixels would start a drag at the default threshold but stay under 40. The point is still
  // inside the box, so the release clicks.
  events.PointerMove({390, 640});
  events.PointerUp({390, 640});
  EXPECT_EQ(log, (Log{"box:down", "box:up", "box:click"}));
}

TEST_F(EventSystemTest, DisabledInputReceiverGetsNothing) {
  // The receiver on the canvas governs everything below it. With it off the box cannot even be
  // hit, unlike a group that is not interactable, which still blocks the pointer.
  canvas->object().GetComponent<InputReceiver>()->set_enabled(false);
  events.PointerDown(kIn);
  events.PointerMove({400, 640});
  events.PointerUp(kIn);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(events.HitTest(kIn), nullptr);
}

// The press goes to the first object up the tree that takes it; the drag
// to the first that takes drags, which also cancels the press below it.
TEST_F(EventSystemTest, HandlersAreFoundUpTheHierarchy) {
  // The child covers x 335..385 in the middle of the box, so kIn hits it first. It has no handler
  // for the release, and the box logs no "up" either: the release belongs to the object that took
  // the press and is not passed further up.
  SceneObject* child = MakeBox(box, "Child", {}, {50, 50});
  child->AddComponent<Image>();
  child->AddComponent<PressOnly>(&log);
  events.PointerDown(kIn);
  events.PointerUp(kIn);
  EXPECT_EQ(log, (Log{"press:down", "press:click"}));

  log.clear();
  events.PointerDown(kIn);
  events.PointerMove({400, 640});
  events.PointerUp({400, 640});
  // The box takes the drag without ever having taken the press, so it gets "end" but neither
  // "down" nor "up".
  EXPECT_EQ(log, (Log{"press:down", "box:begin", "box:drag", "box:end"}));
}

TEST_F(EventSystemTest, HitTestOrderGroupsAndMasks) {
  // Within a canvas the image drawn last is hit first. With raycasts off it is passed over, and
  // the box below it answers.
  SceneObject* over = MakeBox(&canvas->object(), "Over", {}, {20, 20});  // drawn after the box
  over->AddComponent<Image>();
  EXPECT_EQ(events.HitTest(kIn), over);
  over->GetComponent<Image>()->set_raycast_target(false);
  EXPECT_EQ(events.HitTest(kIn), box);

  // Sort order decides between canvases before tree order does. The shade covers the whole screen,
  // so it wins at order 1 and falls behind the box at -1.
  Canvas* popup = MakeCanvas("Popup", 1);
  SceneObject* shade = MakeBox(&popup->object(), "Shade", {}, {720, 1280});
  shade->AddComponent<Image>();
  EXPECT_EQ(events.HitTest(kIn), shade);
  auto* group = shade->AddComponent<CanvasGroup>();
  group->set_blocks_raycasts(false);
  EXPECT_EQ(events.HitTest(kIn), box);
  group->set_blocks_raycasts(true);
  popup->set_sort_order(-1);
  EXPECT_EQ(events.HitTest(kIn), box);
  // The box and the shade; the small image on top is left out because it is no raycast target.
  EXPECT_EQ(events.RaycastAll(kIn).size(), 2u);

  // A mask leaves out what lies outside it: the content spans x 10..110, the mask 35..85.
  SceneObject* view = MakeBox(&canvas->object(), "View", {-300, 0}, {50, 50});
  view->AddComponent<RectMask>();
  SceneObject* content = MakeBox(view, "Content", {0, 0}, {100, 100});
  content->AddComponent<Image>();
  EXPECT_EQ(events.HitTest({60, 640}), content);
  // x 20 is inside the content but outside the mask's 35..85, so the content cannot be hit there.
  // The view has no graphic of its own to stop the pointer, which goes on to the canvas behind.
  EXPECT_EQ(events.HitTest({20, 640}), shade);  // the popup below shows through
}

TEST_F(EventSystemTest, NonInteractableGroupBlocksButDispatchesNothing) {
  box->AddComponent<CanvasGroup>()->set_interactable(false);
  events.PointerDown(kIn);
  events.PointerMove({400, 640});
  events.PointerUp(kIn);
  EXPECT_TRUE(log.empty());
  // The box still takes the hit, so the pointer does not fall through to something behind it,
  // though no handler is called.
  EXPECT_EQ(events.HitTest(kIn), box);
}

TEST_F(EventSystemTest, HandlerDestroyingItsObjectMidDispatch) {
  Log other_log;
  box->AddComponent<Recorder>(&other_log, "second");
  recorder->on_event = [&](const std::string& kind, PointerEventData&) {
    // Takes effect inside the call, so the dispatch has to notice it before going on to the second
    // recorder on the same object.
    if (kind == "down") scene.DestroyImmediate(box);
  };
  events.PointerDown(kIn);
  EXPECT_EQ(log, (Log{"box:down"}));
  EXPECT_TRUE(other_log.empty());  // the object went away before its second handler
  Frame();                          // the object's memory is released now
  // The pointer is still held from the press, but its target is gone and its memory with it. Move
  // and release must do nothing except clear the pressed state.
  events.PointerMove({400, 640});
  events.PointerUp({400, 640});
  EXPECT_EQ(log, (Log{"box:down"}));
  EXPECT_FALSE(events.pointer_pressed());
}

TEST_F(EventSystemTest, DeferredDestructionDuringADrag) {
  recorder->on_event = [&](const std::string& kind, PointerEventData&) {
    // Destroy waits for the end of the frame, so the object is still there for the first drag,
    // which follows "begin" in the same move. After Frame it gets no further drag, and no "up" or
    // "end".
    if (kind == "begin") scene.Destroy(box);
  };
  events.PointerDown(kIn);
  events.PointerMove({400, 640});
  Frame();
  events.PointerMove({410, 640});
  events.PointerUp({410, 640});
  EXPECT_EQ(log, (Log{"box:down", "box:begin", "box:drag"}));
}

TEST_F(EventSystemTest, ClickThatOpensAScreenOverTheButton) {
  recorder->on_event = [&](const std::string& kind, PointerEventData&) {
    if (kind != "click") return;
    // The canvas is added while the click is still being dispatched. The second tap finds the
    // full-screen cover, so the log holds the events of the first tap alone.
    Canvas* next = MakeCanvas("Next", 10);
    MakeBox(&next->object(), "Cover", {}, {720, 1280})->AddComponent<Image>();
    canvas->object().GetComponent<InputReceiver>()->set_enabled(false);
  };
  events.PointerDown(kIn);
  events.PointerUp(kIn);
  events.PointerDown(kIn);
  events.PointerUp(kIn);
  EXPECT_EQ(log, (Log{"box:down", "box:up", "box:click"}));
  EXPECT_EQ(events.HitTest(kIn)->name(), "Cover");
}

TEST_F(EventSystemTest, QuickSecondClickCountsAsDouble) {
  std::vector<int> counts;
  recorder->on_event = [&](const std::string& kind, PointerEventData& e) {
    if (kind == "click") counts.push_back(e.click_count);
  };
  // Each wait comes before its tap. The second tap follows 0.1 after the first and counts as 2;
  // the third comes 1.0 later, too late to continue the run, so the count starts again at 1. The
  // test clock is moved by hand, so the result does not depend on the speed of the machine.
  for (double wait : {0.0, 0.1, 1.0}) {
    clock.Advance(wait);
    events.PointerDown(kIn);
    events.PointerUp(kIn);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

}  // namespace
}  // namespace engine::testing_ui
