// The two settings widgets on their own: the switch bound to a getter and a
// setter, the slider that stores and reports its value, and the number
// formats the slider's text uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "ui/menu_button_toggle.h"
#include "ui/slider_ext.h"

namespace nonogram {
namespace {

using engine::Color;
using engine::Vec2;

// A switch with a track, a knob and on/off labels on a bare scene, bound to `stored`.
class ToggleTest : public ::testing::Test {
 protected:
  ToggleTest() {
    // Index 0 of each pair is the on state and index 1 the off state. The first target takes the
    // colours and the second moves between the anchors. Both images start white, which is neither
    // state's colour, so a switch that was never refreshed matches neither ShowsOn nor ShowsOff.
    root = scene.CreateObject("Switch");
    track = engine::AddShapeImage(*root, engine::Shape::Box(), Color::White());
    knob_obj = root->AddChild("Knob");
    knob = engine::AddShapeImage(*knob_obj, engine::Shape::Box(), Color::White());
    on_label = root->AddChild("On");
    off_label = root->AddChild("Off");
    toggle = root->AddComponent<MenuButtonToggle>();
    toggle->colorsOnOff = {kOn, kOff};
    toggle->anchorsOnOff = {kKnobOn, kKnobOff};
    toggle->targets = {track, knob};
    toggle->targetsOnOff = {on_label, off_label};
  }
  // Called by each test rather than by the constructor, so that a test can first change the stored
  // value or the targets. The setter writes back to the same variable the getter reads, so a
  // refresh after a click sees the new value.
  void Bind() {
    toggle->Configure([this] { return stored; },
                      [this](bool v) {
                        stored = v;
                        writes.push_back(v);
                      });
  }
  // All four parts must agree, so a switch that is only partly updated fails both this check and
  // ShowsOff.
  bool ShowsOn() const {
    return track->color() == kOn && knob_obj->rect().anchored_position() == kKnobOn && on_label->active_self() &&
           !off_label->active_self();
  }
  bool ShowsOff() const {
    return track->color() == kOff && knob_obj->rect().anchored_position() == kKnobOff && !on_label->active_self() &&
           off_label->active_self();
  }

  static constexpr Color kOn = Color::Hex(0x2FA36B), kOff = Color::Hex(0xC5CDDA);
  static constexpr Vec2 kKnobOn{28, 0}, kKnobOff{-28, 0};
  engine::Clock clock;
  // Built from the clock, so the clock must be declared before it; members are destroyed in
  // reverse order, which also keeps the clock alive longer than the scene.
  engine::Scene scene{clock};
  engine::SceneObject* root = nullptr;
  engine::SceneObject* knob_obj = nullptr;
  engine::SceneObject* on_label = nullptr;
  engine::SceneObject* off_label = nullptr;
  engine::Image* track = nullptr;
  engine::Image* knob = nullptr;
  MenuButtonToggle* toggle = nullptr;
  bool stored = false;
  std::vector<bool> writes;
};

TEST_F(ToggleTest, StartsEmptyWithTwoColoursTwoAnchorsAndTwoTargets) {
  MenuButtonToggle fresh;
  EXPECT_EQ(fresh.colorsOnOff.size(), 2u);
  EXPECT_EQ(fresh.anchorsOnOff.size(), 2u);
  EXPECT_EQ(fresh.targets.size(), 2u);
  EXPECT_TRUE(fresh.targetsOnOff.empty());
  // Nothing bound: toggling does nothing and does not fail.
  fresh.OnToggle();
  fresh.SetToggle(true);
  fresh.UpdateState();
}

TEST_F(ToggleTest, ConfigureShowsTheStoredValueAndAClickStoresTheOpposite) {
  stored = true;
  Bind();
  EXPECT_TRUE(ShowsOn());
  // Binding only reads: showing the stored value must not write it back.
  EXPECT_TRUE(writes.empty());
  toggle->OnToggle();
  EXPECT_EQ(writes, std::vector<bool>{false});
  EXPECT_TRUE(ShowsOff());
  toggle->OnToggle();
  EXPECT_TRUE(ShowsOn());
}

// The stored value starts as false, so setting false is no change, while setting true is written
// once.
TEST_F(ToggleTest, SetToggleWritesOnlyWhenTheValueDiffers) {
  Bind();
  toggle->SetToggle(false);
  EXPECT_TRUE(writes.empty());
  toggle->SetToggle(true);
  EXPECT_EQ(writes, std::vector<bool>{true});
  EXPECT_TRUE(ShowsOn());
}

TEST_F(ToggleTest, TheSwitchShowsWhatTheGetterReadsNotWhatWasStored) {
  // A setting the device cannot offer: the getter keeps reading off.
  toggle->Configure([] { return false; }, [this](bool v) { writes.push_back(v); });
  // The getter reads false, so the click writes true. That write does not reach the getter, and
  // the refresh reads false again.
  toggle->OnToggle();
  EXPECT_EQ(writes, std::vector<bool>{true});
  EXPECT_TRUE(ShowsOff());
}

TEST_F(ToggleTest, WithOneTargetAndNoOnOffObjectsNothingChangesVisibly) {
  // Both targets are needed for any visible change: with the track alone, even its colour stays
  // white. The click still stores the opposite value.
  toggle->targets = {track};
  toggle->targetsOnOff.clear();
  track->set_color(Color::White());
  knob_obj->rect().set_anchored_position({5, 5});
  stored = true;
  Bind();
  toggle->OnToggle();
  EXPECT_EQ(track->color(), Color::White());
  EXPECT_EQ(knob_obj->rect().anchored_position(), (Vec2{5, 5}));
  EXPECT_TRUE(on_label->active_self());
  EXPECT_TRUE(off_label->active_self());
  EXPECT_EQ(writes, std::vector<bool>{false});
}

TEST_F(ToggleTest, EnablingTheSwitchShowsTheSettingAgain) {
  Bind();
  EXPECT_TRUE(ShowsOff());
  root->SetActive(false);
  // Set directly, past the setter, so only the refresh on activation can pick it up.
  stored = true;  // changed elsewhere meanwhile
  root->SetActive(true);
  EXPECT_TRUE(ShowsOn());
}

// Covers rounding (2.6 with no decimals gives 3), a tiny negative value that loses its minus sign,
// and doubled braces that become single literal ones. A placeholder other than 0 and one without
// its closing brace stay in the text as they are.
TEST(SliderFormat, FormatsLikeTheCompositeNumberFormats) {
  struct Case {
    const char* format;
    float value;
    const char* text;
  } cases[] = {
      {"{0:F2}", 1.f, "1.00"},      {"{0:F2}", 0.305f, "0.31"},   {"{0:F1} s", 0.3f, "0.3 s"},
      {"x{0:F0}", 2.6f, "x3"},      {"{0:N3}", 1.5f, "1.500"},    {"{0}", 0.25f, "0.25"},
      {"{0}", 2.f, "2"},            {"{{0}} {0:f1}", 1.f, "{0} 1.0"}, {"{0:F2}", -0.001f, "0.00"},
      {"{1} {0:F1}", 1.f, "{1} 1.0"}, {"no value", 3.f, "no value"}, {"{0:F2", 1.f, "{0:F2"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSliderValue(c.format, c.value), c.text) << c.format;
}

// A slider bound to a stored float, with a record of every write and text.
class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    slider = scene.CreateObject("Slider")->AddComponent<SliderExt>();
    slider->set_min_value(0.5f);
    slider->set_max_value(2.f);
    // Added after the range is set, so a move caused by the new limits leaves no text in the
    // record.
    slider->onValueChangedTxt.AddListener([this](const std::string& t) { texts.push_back(t); });
  }
  void Bind(const std::string& mask = "") {
    slider->Configure([this] { return stored; },
                      [this](float v) {
                        stored = v;
                        writes.push_back(v);
                      },
                      mask);
  }
  engine::Clock clock;
  engine::Scene scene{clock};
  SliderExt* slider = nullptr;
  float stored = 1.25f;
  std::vector<float> writes;
  std::vector<std::string> texts;
};

TEST_F(SliderTest, ConfigureMovesToTheStoredValueAndReportsItOnce) {
  Bind();
  EXPECT_FLOAT_EQ(slider->value(), 1.25f);
  EXPECT_EQ(texts, std::vector<std::string>{"1.25"});
  // Moving from the minimum of 0.5 to 1.25 also passes through the setter, which writes the same
  // 1.25 back.
  EXPECT_EQ(writes.size(), 1u);
}

TEST_F(SliderTest, ASliderAlreadyAtTheStoredValueStillReportsIt) {
  stored = 0.5f;  // the slider already stands at its minimum
  // The value does not move here, so the text cannot come from a change; binding has to report it
  // by itself.
  Bind();
  EXPECT_EQ(texts, std::vector<std::string>{"0.50"});
}

TEST_F(SliderTest, EveryChangeIsStoredClampedThenReportedWithTheMask) {
  Bind("{0:F1}x");
  // Binding has already recorded one text and one write, so both records are emptied before
  // counting.
  texts.clear();
  writes.clear();
  // Above the maximum of 2, so 2 is what gets stored and reported.
  slider->set_value(3.f);
  EXPECT_EQ(writes, std::vector<float>{2.f});
  EXPECT_EQ(texts, std::vector<std::string>{"2.0x"});
  slider->set_value(2.f);  // no change: nothing stored, nothing reported
  EXPECT_EQ(writes.size(), 1u);
  slider->SetValueWithoutNotify(1.f);
  EXPECT_EQ(writes.size(), 1u);
  // The text is made from the current value, so it follows the silent move even though the last
  // reported text was for 2.
  EXPECT_EQ(slider->FormattedValue(), "1.0x");
}

TEST_F(SliderTest, AnEmptyMaskKeepsTwoDecimals) {
  Bind("");
  slider->set_value(0.7f);
  EXPECT_EQ(slider->txtFormat, SliderExt::kDefaultFormat);
  EXPECT_EQ(texts.back(), "0.70");
}

}  // namespace
}  // namespace nonogram
