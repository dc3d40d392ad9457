// The template registry, the widget kit's bindings and structure, and the
// splash screen built with it.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/text/font_library.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "localization/localized_text.h"
#include "screen_fixture.h"
#include "ui/splash_screen.h"

namespace nonogram::testing {
namespace {

using Strings = std::vector<std::string>;

// Registering only stores the builder; the first request by name runs it and keeps the result as
// an inactive template. Openings copy that template, so the build count stays at 1 while the two
// opened screens are separate objects.
TEST_F(ScreenStackTest, ATemplateIsBuiltOnceInactiveAndEveryOpeningIsAFreshCopy) {
  int builds = 0;
  // Builders in these tests capture locals by reference, so they may run only while the test body
  // does.
  templates->Register("Counted", [&builds](engine::SceneObject& root, const TemplateContext& ctx) {
    ++builds;
    auto* screen = root.AddComponent<MenuScreen>();  // Name left empty: the object's name is taken
    BuildScreenPage(*screen, ctx);
  });
  EXPECT_EQ(builds, 0) << "built on first use";
  // This request triggers the one build, before any screen is opened.
  MenuScreen* tpl = templates->GetScreen("Counted");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(tpl->Name, "Counted");
  EXPECT_FALSE(tpl->object().active_in_hierarchy());
  // Compared with line-up in the copy further down: the template refers to its own canvas, and a
  // copy must refer to its own, not to the template's.
  EXPECT_EQ(tpl->canvas, tpl->object().GetComponent<engine::Canvas>());

  MenuScreen* first = controller->OpenMenu("Counted", true);
  MenuScreen* second = controller->OpenMenu("Counted", true);
  EXPECT_EQ(builds, 1);
  ASSERT_NE(first, second);
  EXPECT_EQ(first->object().parent(), nullptr) << "an open screen is a root of the scene";
  EXPECT_TRUE(second->object().active_in_hierarchy());
  EXPECT_EQ(second->canvas, second->object().GetComponent<engine::Canvas>()) << "references point into the copy";
  EXPECT_EQ(controller->GetActiveScreen("Counted"), first) << "the lowest of that name";
}

// The root gets a child but no screen component. The fault shows on opening, which returns null,
// reports exactly one error and leaves the stack empty.
TEST_F(ScreenStackTest, ATemplateWithoutAScreenIsDroppedWithAnError) {
  templates->Register("Broken", [](engine::SceneObject& root, const TemplateContext&) { root.AddChild("Nothing"); });
  EXPECT_EQ(controller->OpenMenu("Broken"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Screen template \"Broken\" has no MenuScreen; it is ignored");
  EXPECT_TRUE(Stack().empty());
}

// Two templates share one screen type, so the order of registration decides: "Pop A" is found by
// both the lookup and the typed opening.
TEST_F(ScreenStackTest, TypedLookupsFindTheFirstTemplateOfTheType) {
  templates->Register("Pop A", [](engine::SceneObject& root, const TemplateContext& ctx) {
    BuildPopupFrame(*root.AddComponent<ProbePopUp>(), ctx, {600, 400});
  });
  templates->Register("Pop B", [](engine::SceneObject& root, const TemplateContext& ctx) {
    BuildPopupFrame(*root.AddComponent<ProbePopUp>(), ctx, {600, 400});
  });
  EXPECT_EQ(controller->GetMenu<ProbePopUp>(), templates->GetScreen("Pop A"));
  ProbePopUp* open = controller->OpenMenu<ProbePopUp>();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->Name, "Pop A");
  // A type that no template has gives null, so callers must check the result.
  EXPECT_EQ(controller->GetMenu<SplashScreen>(), nullptr);
}

TEST_F(ScreenStackTest, AClickActionIsBoundOnTheCopyAndCalledWithIt) {
  std::vector<engine::SceneObject*> clicked;
  templates->Register("Clicks", [&clicked](engine::SceneObject& root, const TemplateContext& ctx) {
    auto* screen = root.AddComponent<MenuScreen>();
    PageParts page = BuildScreenPage(*screen, ctx);
    ButtonParts go = MakePrimaryButton(*page.content, "ButtonGo", "go");
    // The action is bound while the template is built, but it is handed the button that was
    // clicked. Capturing `go.object` instead would reach the template's button and not the one on
    // the open screen.
    OnClick(*go.object, [&clicked](engine::SceneObject& self) { clicked.push_back(&self); });
    ButtonParts settings = MakeSecondaryButton(*page.content, "ButtonSettings", "settings");
    BindOpenMenu(*settings.object, "Settings");
  });
  MenuScreen* screen = controller->OpenMenu("Clicks", true);
  engine::SceneObject* go = screen->object().Find("SafeArea/ButtonGo");
  ASSERT_NE(go, nullptr);
  // Invoking the event directly skips pointer input and hit testing; only the binding is under
  // test.
  go->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(clicked, (std::vector<engine::SceneObject*>{go}));

  screen->object().Find("SafeArea/ButtonSettings")->GetComponent<engine::Button>()->onClick.Invoke();
  // The new screen opens on top and the one holding the button stays beneath it.
  EXPECT_EQ(Stack(), (Strings{"Clicks", "Settings"}));
}

TEST(Widgets, ButtonsCarryTheirKeyAndTheirParts) {
  engine::Clock clock;
  engine::Scene scene(clock);
  engine::SceneObject* root = scene.CreateObject("Root");
  // Building needs just a scene and a clock. The root is inactive, so nothing made under it is
  // active in the hierarchy.
  root->SetActive(false);

  ButtonParts primary = MakePrimaryButton(*root, "ButtonPlay", "menu_play");
  EXPECT_EQ(primary.object->name(), "ButtonPlay");
  EXPECT_EQ(primary.caption->LocalizationKey(), "menu_play");
  EXPECT_EQ(primary.caption->object().name(), "Text");
  EXPECT_EQ(primary.button->target_graphic(), primary.background) << "the fill shows the pressed tint";
  EXPECT_EQ(primary.object->rect().size(), (engine::Vec2{theme::kButtonWidth, theme::kButtonHeight}));

  ButtonParts with_icon = MakeButton(*root, "ButtonVideo", "watch", ButtonStyle::Primary,
                                     {theme::kButtonWidth, theme::kButtonHeight}, Icon::Video);
  ASSERT_NE(with_icon.icon, nullptr);
  EXPECT_LT(with_icon.icon->rect().anchored_position().x, with_icon.caption->object().rect().anchored_position().x)
      << "the icon sits left of the caption";

  ButtonParts icon = MakeIconButton(*root, "ButtonSettings", Icon::Gear);
  // An icon button leaves its caption pointer null, so code that takes any ButtonParts must check
  // before using it.
  EXPECT_EQ(icon.caption, nullptr);
  ASSERT_NE(icon.icon, nullptr);
  EXPECT_EQ(icon.icon->child_count(), 9u) << "eight teeth and the ring";

  HeaderParts header = MakeHeaderBar(*root, "settings_title");
  EXPECT_EQ(header.back.object->name(), "ButtonBack");
  EXPECT_EQ(header.title->LocalizationKey(), "settings_title");
  // Without a back button the header still returns its parts, with a null `back.object`.
  EXPECT_EQ(MakeHeaderBar(*root, "t", /*with_back=*/false).back.object, nullptr);
}

TEST(Widgets, AnIconAndACaptionStayCentredAsAPair) {
  static engine::FontLibrary fonts;
  engine::Clock clock;
  engine::Scene scene(clock);
  engine::UiContext ui{&fonts, {1125, 1334}};
  engine::SceneObject* root = scene.CreateObject("Root");
  // No runtime sizes the canvas here, so the screen size is applied by hand.
  root->AddComponent<engine::Canvas>(&ui)->ApplyScreen(ui.screen_size);
  ButtonParts b = MakeButton(*root, "ButtonVideo", "", ButtonStyle::Primary, {760, 150}, Icon::Video);
  auto* row = b.object->GetComponent<IconCaptionRow>();
  ASSERT_NE(row, nullptr);
  // A short and a long text on the same button: the icon has to move between the two passes for
  // both checks to hold.
  for (const char* text : {"OK", "Watch a video"}) {
    SCOPED_TRACE(text);
    b.caption->SetText(text);
    // No frames run in this test, so the row is updated by hand; without this the positions would
    // still belong to the previous text.
    row->Update();  // a new text is measured again
    float width = b.caption->preferred_width();
    ASSERT_GT(width, 0);
    // Anchored positions are taken as centres here, so half the size is subtracted to get a left
    // edge. The same is done for the caption's box, whose left edge counts as the start of the
    // text.
    float icon_left = b.icon->rect().anchored_position().x - theme::kIconSize / 2;
    float caption_box = b.caption->object().rect().size().x;
    float text_left = b.caption->object().rect().anchored_position().x - caption_box / 2;
    EXPECT_NEAR(text_left - (icon_left + theme::kIconSize), row->gap, 0.01f) << "the gap between icon and text";
    // With an icon of 60, a gap of 20 and a text of 200, say, the pair is 280 wide and its left
    // edge must be at −140.
    EXPECT_NEAR(icon_left + (theme::kIconSize + row->gap + width) / 2, 0, 0.01f) << "the pair is centred";
  }
}

TEST(Widgets, EveryIconHasShapes) {
  engine::Clock clock;
  engine::Scene scene(clock);
  engine::SceneObject* root = scene.CreateObject("Root");
  // Walks the enum from 0 up to and including Chevron. An icon added after Chevron would not be
  // reached, so the bound has to move with it.
  for (int i = 0; i <= static_cast<int>(Icon::Chevron); ++i) {
    auto icon = static_cast<Icon>(i);
    engine::SceneObject* holder = MakeIcon(*root, icon, theme::kNavy, 100);
    EXPECT_GT(holder->child_count(), 0u) << IconName(icon);
    EXPECT_EQ(holder->rect().size(), (engine::Vec2{100, 100}));
  }
}

TEST(Widgets, ARowWithASwitchPaintsItsState) {
  engine::Clock clock;
  engine::Scene scene(clock);
  engine::SceneObject* root = scene.CreateObject("Root");
  // The row takes its width from its parent, hence 1125 in the check below; the height of 1000
  // does not affect it.
  root->rect().SetFixedSize({1125, 1000});
  RowParts row = MakeListRow(*root, "OptionSound", "settings_sound", Icon::Sound, RowAccessory::Switch, 144);
  EXPECT_EQ(row.row->rect().size(), (engine::Vec2{1125, theme::kRowHeight}));
  EXPECT_EQ(row.title->LocalizationKey(), "settings_sound");
  ASSERT_NE(row.toggle.knob, nullptr);
  ShowSwitch(row.toggle, true);
  // The knob's two resting places are stored in the parts, and ShowSwitch puts it there at once,
  // with no frame in between.
  EXPECT_EQ(row.toggle.knob->rect().anchored_position(), row.toggle.knob_on);
  EXPECT_EQ(row.toggle.track->color(), theme::kGreen);
  ShowSwitch(row.toggle, false);
  EXPECT_EQ(row.toggle.knob->rect().anchored_position(), row.toggle.knob_off);
  // The checks above compare the knob with stored places only, so they would also pass if both
  // were swapped or equal; this one fixes the direction.
  EXPECT_GT(row.toggle.knob_on.x, row.toggle.knob_off.x) << "on is to the right";
}

TEST_F(ScreenStackTest, TheSplashShowsTheNameUnderAnIconTheStartUpCanHalve) {
  RegisterSplashScreen(*templates);
  MenuScreen* splash = controller->OpenMenu(MenuController::kSplashScreen, true);
  // The controller returns the base type; the cast proves that the copy kept the derived screen
  // class.
  ASSERT_NE(dynamic_cast<SplashScreen*>(splash), nullptr);
  engine::SceneObject* icon = splash->object().Find("SafeArea/Logo/Icon");
  ASSERT_NE(icon, nullptr);
  auto* image = icon->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->IsActiveAndEnabled());
  EXPECT_EQ(icon->parent()->name(), "Logo");
  auto* title = splash->object().Find("SafeArea/Title")->GetComponent<LocalizedText>();
  EXPECT_EQ(title->LocalizationKey(), SplashScreen::kTitleKey);

  // The logo's dots pop in and settle at their full size.
  engine::SceneObject* dot = icon->Find("Cell 0/Dot");
  ASSERT_NE(dot, nullptr);
  // One frame is enough to catch the dot while it is still growing.
  Frame();
  EXPECT_LT(dot->rect().scale().x, 1.f);
  Run(1.0);
  EXPECT_FLOAT_EQ(dot->rect().scale().x, 1.f);
  // Nothing on the splash may loop: a second after opening, no tween in the whole runtime is left
  // playing.
  EXPECT_FALSE(runtime->tweens().AnyPlaying());
}

}  // namespace
}  // namespace nonogram::testing
