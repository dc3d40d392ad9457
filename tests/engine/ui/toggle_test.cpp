// Toggles driven through the event system: flipping and notifying, the check
// mark, exclusive groups, and templates copied with their group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

class ToggleTest : public UiTest {
 protected:
  ToggleTest() { canvas = MakeCanvas("Screen"); }

  // A 100 × 100 toggle with a background and a check mark, centred `x` units right of the screen's centre.
  Toggle* MakeToggle(SceneObject* parent, const std::string& name, float x) {
    SceneObject* obj = MakeBox(parent, name, {x, 0}, {100, 100});
    obj->AddComponent<Image>();
    SceneObject* check = MakeBox(obj, "Check", {0, 0}, {60, 60});
    auto* toggle = obj->AddComponent<Toggle>();
    toggle->set_graphic(check->AddComponent<Image>());
    return toggle;
  }
  void Tap(float x) {
    events.PointerDown({360 + x, 640});
    events.PointerUp({360 + x, 640});
  }

  Canvas* canvas;
  EventSystem events{scene};
};

TEST_F(ToggleTest, ClickFlipsNotifiesAndShowsTheCheckMark) {
  Toggle* toggle = MakeToggle(&canvas->object(), "Sound", 0);
  std::vector<std::string> seen;
  toggle->onClick.AddListener([&] { seen.push_back("click"); });
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on ? "on" : "off"); });
  EXPECT_FALSE(toggle->graphic()->enabled());

  Tap(0);
  EXPECT_TRUE(toggle->is_on());
  EXPECT_TRUE(toggle->graphic()->enabled());
  Tap(0);
  EXPECT_FALSE(toggle->is_on());
  EXPECT_FALSE(toggle->graphic()->enabled());
  EXPECT_EQ(seen, (std::vector<std::string>{"click", "on", "click", "off"}));

  // Setting the same value is no change; without notify the look still follows.
  seen.clear();
  toggle->set_is_on(false);
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->graphic()->enabled());
  EXPECT_TRUE(seen.empty());

  toggle->set_interactable(false);
  Tap(0);
  EXPECT_TRUE(toggle->is_on());
  EXPECT_TRUE(seen.empty());
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOnUnlessSwitchOffIsAllowed) {
  SceneObject* row = canvas->object().AddChild("Row");
  row->rect().Stretch();
  auto* group = row->AddComponent<ToggleGroup>();
  std::vector<Toggle*> t = {MakeToggle(row, "A", -150), MakeToggle(row, "B", 0), MakeToggle(row, "C", 150)};
  for (Toggle* x : t) x->set_group(group);
  std::vector<std::string> changes;
  for (Toggle* x : t)
    x->onValueChanged.AddListener(
        [&, x](bool on) { changes.push_back(x->object().name() + (on ? "+" : "-")); });

  Frame();  // the group's start turns the first one on
  EXPECT_TRUE(t[0]->is_on());
  EXPECT_EQ(changes, (std::vector<std::string>{"A+"}));

  changes.clear();
  Tap(150);
  EXPECT_EQ(changes, (std::vector<std::string>{"A-", "C+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{t[2]}));

  changes.clear();
  Tap(150);  // the only one on stays on
  EXPECT_TRUE(t[2]->is_on());
  EXPECT_TRUE(changes.empty());

  group->set_allow_switch_off(true);
  Tap(150);
  EXPECT_FALSE(group->AnyTogglesOn());

  // An inactive member neither counts nor is switched off by the others.
  t[1]->set_is_on(true);
  t[1]->object().SetActive(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  t[0]->set_is_on(true);
  EXPECT_TRUE(t[1]->is_on());
}

TEST_F(ToggleTest, CopiedTemplateJoinsTheCopyOfItsGroupAndOutlivesIt) {
  SceneObject* tpl = canvas->object().AddChild("Page");
  tpl->rect().Stretch();
  auto* group = tpl->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle(tpl, "A", -100);
  Toggle* b = MakeToggle(tpl, "B", 100);
  a->set_group(group);
  b->set_group(group);
  a->set_is_on(true);
  tpl->SetActive(false);

  SceneObject* copy = scene.Instantiate(*tpl);
  copy->SetActive(true);
  auto* copy_group = copy->GetComponent<ToggleGroup>();
  auto* copy_a = copy->Find("A")->GetComponent<Toggle>();
  auto* copy_b = copy->Find("B")->GetComponent<Toggle>();
  EXPECT_EQ(copy_a->group(), copy_group);
  EXPECT_EQ(copy_group->members(), (std::vector<Toggle*>{copy_a, copy_b}));
  EXPECT_EQ(group->members().size(), 2u);
  EXPECT_EQ(copy_a->graphic()->object().parent(), &copy_a->object());  // its own check mark

  Tap(100);
  EXPECT_TRUE(copy_b->is_on());
  EXPECT_FALSE(copy_a->is_on());
  EXPECT_TRUE(a->is_on());  // the template is left alone

  // A toggle copied on its own joins the same group.
  SceneObject* single = scene.Instantiate(copy_b->object(), copy);
  single->rect().set_anchored_position({-250, 0});
  EXPECT_EQ(single->GetComponent<Toggle>()->group(), copy_group);

  // The group goes first; its toggles forget it and keep working.
  copy->RemoveComponent(copy_group);
  Frame();
  EXPECT_EQ(copy_a->group(), nullptr);
  Tap(100);
  EXPECT_FALSE(copy_b->is_on());  // no group: switching off is allowed again
}

}  // namespace
}  // namespace engine::testing_ui
