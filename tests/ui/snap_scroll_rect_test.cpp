// The snapping pager on a real scroll view and its page dots, on a headless
// runtime: snap values, the item a drag ends on (nearest, at most maxSkip
// away, or on in the flick's direction), the notifications, and the dots.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/event_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_receiver.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui/pagination.h"
#include "ui/snap_scroll_rect.h"

namespace nonogram::testing {
namespace {

using Ints = std::vector<int>;

// A 400 × 400 viewport in the middle of a 720 × 1280 screen (scale 1) over
// five 400-unit pages side by side; page dots below it.
class SnapTest : public ::testing::Test {
 protected:
  SnapTest() {
    engine::SceneObject* root = scene().CreateObject("Screen");
    root->AddComponent<engine::Canvas>(&rt.ui());
    root->AddComponent<engine::InputReceiver>();
    view = root->AddChild("View");
    view->rect().SetFixedSize({400, 400});
    view->AddComponent<engine::Image>();
    view->AddComponent<engine::RectMask>();
    engine::SceneObject* content = view->AddChild("Pages");
    content->rect().set_anchors({0, 0.5f}, {0, 0.5f});
    content->rect().set_pivot({0, 0.5f});
    content->rect().set_size_delta({2000, 400});
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->set_content(content);
    scroll->set_vertical(false);

    engine::SceneObject* dots = root->AddChild("Dots");
    dots->rect().SetFixedSize({400, 40});
    dots->rect().set_anchored_position({0, -300});
    engine::SceneObject* dot = dots->AddChild("Dot");
    dot->rect().SetFixedSize({20, 20});
    dot->rect().set_anchored_position({0, 7});
    dot->AddComponent<engine::Image>();
    pages = dots->AddComponent<Pagination>();
    pages->pageTemplate = dot;
    pages->colors = {engine::Color::Hex(0x2A4690), engine::Color::Hex(0xC5CDDA)};

    snap = view->AddComponent<SnapScrollRect>();
    snap->itemsCount = 5;
    snap->time = 0.3f;
    snap->paginator = pages;
    snap->OnItemCentered.AddListener([this](int i) { centered.push_back(i); });
    snap->OnCenteringFinished.AddListener([this](int i) { finished.push_back(i); });
    snap->OnItemVisible.AddListener([this](int i) { visible.push_back(i); });
    Run(0.5);  // start: the dots appear and the first page is centred
  }
  engine::Scene& scene() { return rt.scene(); }
  void Frame() { rt.Frame(1.0 / 60); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
  }
  // Drags from the middle by `step` pixels a frame for `frames` frames, then lets go.
  void Drag(float step, int frames) {
    engine::EventSystem& events = rt.events();
    float x = 360;
    events.PointerDown({x, 640});
    x += step < 0 ? -15.f : 15.f;  // past the drag threshold: the drag begins here
    events.PointerMove({x, 640});
    for (int i = 0; i < frames; ++i) {
      x += step;
      events.PointerMove({x, 640});
      Frame();
    }
    events.PointerUp({x, 640});
  }
  // Drags by `pixels` within one frame (no flick speed to speak of).
  void DragBy(float pixels) { Drag(pixels, 1); }

  engine::Runtime rt{engine::DeviceInfo{}, nullptr};
  engine::SceneObject* view;
  engine::ScrollRect* scroll;
  Pagination* pages;
  SnapScrollRect* snap;
  Ints centered, finished, visible;
};

TEST_F(SnapTest, FiveItemsSnapToEvenlySpacedValuesAndStopAtTheEnds) {
  EXPECT_EQ(centered, (Ints{0}));
  EXPECT_EQ(finished, (Ints{0}));
  for (int i = 0; i < 5; ++i) {
    snap->Snap(i);
    EXPECT_TRUE(snap->IsSnapping());
    Run(0.4);
    EXPECT_NEAR(snap->ScrollValue(), 0.25 * i, 1e-5) << "item " << i;
  }
  EXPECT_EQ(centered, (Ints{0, 0, 1, 2, 3, 4}));
  EXPECT_EQ(finished, (Ints{0, 0, 1, 2, 3, 4}));

  snap->MoveNext();  // already on the last item
  Run(0.4);
  EXPECT_EQ(snap->currentIndex, 4);
  EXPECT_NEAR(snap->ScrollValue(), 1, 1e-5);
  snap->Snap(0);
  Run(0.4);
  snap->MovePrev();
  EXPECT_EQ(snap->currentIndex, 0);

  // An index past the end goes as far as the view does; the index is kept as asked.
  snap->Snap(7);
  Run(0.4);
  EXPECT_NEAR(snap->ScrollValue(), 1, 1e-5);
  EXPECT_EQ(snap->currentIndex, 7);
}

TEST_F(SnapTest, DragEndsOnTheNearestItemAndReportsItemsComingIntoView) {
  DragBy(-230);  // 0.575 of an item: the second one is nearer
  EXPECT_EQ(visible, (Ints{1}));
  EXPECT_EQ(snap->currentIndex, 1);
  EXPECT_EQ(centered.back(), 1);
  Run(0.4);
  EXPECT_NEAR(snap->ScrollValue(), 0.25, 1e-5);
  EXPECT_EQ(finished.back(), 1);

  // Half way between two items goes to the even one.
  DragBy(-200);  // from 1 to 1.5
  EXPECT_EQ(snap->currentIndex, 2);
  Run(0.4);
  DragBy(-200);  // from 2 to 2.5
  EXPECT_EQ(snap->currentIndex, 2);
}

TEST_F(SnapTest, MaxSkipLimitsHowFarOneDragMoves) {
  struct Case {
    int max_skip, expected;
  };
  for (const Case& c : {Case{0, 3}, Case{1, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.max_skip);
    snap->Snap(0);
    Run(0.4);
    snap->maxSkip = c.max_skip;
    DragBy(-1300);  // 3.25 items
    EXPECT_EQ(snap->currentIndex, c.expected);
    Run(0.4);
    EXPECT_NEAR(snap->ScrollValue(), 0.25 * c.expected, 1e-5);
  }
}

TEST_F(SnapTest, SameDirectionFollowsTheFlickInsteadOfTheNearestItem) {
  struct Case {
    bool same_direction;
    float step;  // pixels per frame; six frames move 0.3 of an item
    int expected;
  };
  const Case cases[] = {{false, -20, 2}, {true, -20, 3}, {false, 20, 2}, {true, 20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sameDirection " << c.same_direction << " step " << c.step);
    snap->Snap(2);
    Run(0.4);
    snap->sameDirection = c.same_direction;
    Drag(c.step, 6);
    EXPECT_EQ(snap->currentIndex, c.expected);
    Run(0.4);
    EXPECT_NEAR(snap->ScrollValue(), 0.25 * c.expected, 1e-5);
  }
}

TEST_F(SnapTest, RestartForgetsTheIndexWithoutMovingTheView) {
  snap->Snap(3);
  Run(0.1);
  float mid = snap->ScrollValue();
  snap->Restart();
  EXPECT_FALSE(snap->IsSnapping());
  Run(0.4);
  EXPECT_EQ(snap->currentIndex, 0);
  EXPECT_FLOAT_EQ(snap->ScrollValue(), mid);
}

TEST_F(SnapTest, DotsSitInARowAndShowTheCentredItem) {
  ASSERT_EQ(pages->indicators.size(), 5u);
  EXPECT_FALSE(pages->pageTemplate->active_self());
  auto colours = [&] {
    std::vector<bool> current;
    for (engine::SceneObject* d : pages->indicators)
      current.push_back(d->GetComponent<engine::Image>()->color() == pages->colors[0]);
    return current;
  };
  EXPECT_EQ(colours(), (std::vector<bool>{true, false, false, false, false}));
  snap->Snap(3);
  EXPECT_EQ(colours(), (std::vector<bool>{false, false, false, true, false}));

  // Three dots 40 apart sit at −60, −20 and 20, at the template's height.
  pages->distance = 40;
  pages->SetupPagination(3);
  engine::SceneObject* row = pages->pageTemplate->parent();
  EXPECT_EQ(row->child_count(), 4u) << "the old dots went at once";
  std::vector<float> xs;
  for (engine::SceneObject* d : pages->indicators) {
    xs.push_back(d->rect().anchored_position().x);
    EXPECT_FLOAT_EQ(d->rect().anchored_position().y, 7);
    EXPECT_TRUE(d->active_self());
    EXPECT_EQ(d->GetComponent<engine::Image>()->color(), pages->colors[1]);
  }
  EXPECT_EQ(xs, (std::vector<float>{-60, -20, 20}));
  pages->SetupPagination(-2);
  EXPECT_TRUE(pages->indicators.empty());
  EXPECT_EQ(row->child_count(), 1u);
}

TEST(RoundHalfToEvenTest, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0},
                                          {-1.5, -2}, {2.4, 2}, {2.6, 3}, {3.0, 3}};
  for (auto [value, expected] : cases) EXPECT_EQ(RoundHalfToEven(value), expected) << value;
}

}  // namespace
}  // namespace nonogram::testing
