// The configurable popup on the headless stack: when its buttons close it
// relative to their events, what a description shows, how it appears, the
// sizes that follow its texts, and the quit popup.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/image_data.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/localized_text.h"
#include "popup_fixture.h"
#include "ui/quit_popup.h"

namespace nonogram::testing {
namespace {

using Strings = std::vector<std::string>;

// Whether `obj` would be drawn once its popup is open: it and every parent below the popup's root are switched on.
bool Shown(const engine::SceneObject& obj, const MenuPoPup& popup) {
  // The walk stops below the popup's root and reads each object's own switch, so the answer does
  // not depend on whether the popup itself is open.
  for (const engine::SceneObject* o = &obj; o && o != &popup.object(); o = o->parent())
    if (!o->active_self()) return false;
  return true;
}

TEST_F(PopUpTest, ActionClosesBeforeOrAfterItsEventOrNotAtAll) {
  struct Case {
    bool close_before, dont_close;
    Strings during;  // the stack while the action runs
    Strings after;   // the action opens "Settings"
  };
  // The last row shows which flag wins: with both set, dontCloseOnAction keeps the popup, so Ask
  // is there during the action and stays under Settings.
  const Case cases[] = {
      // Closing afterwards closes whatever is on top then: the screen the action opened.
      {false, false, {"Game", "Ask"}, {"Game", "Ask"}},
      // Closing first: the new screen opens on the board.
      {true, false, {"Game"}, {"Game", "Settings"}},
      {false, true, {"Game", "Ask"}, {"Game", "Ask", "Settings"}},
      {true, true, {"Game", "Ask"}, {"Game", "Ask", "Settings"}},
  };
  PopUpSettings& ask = Describe("Ask");
  Strings during;
  // The stack is copied before Settings opens, so `during` tells whether the popup had already
  // closed when its event fired.
  ask.onAction.AddListener([&] {
    during = Stack();
    controller->OpenMenu("Settings");
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "closeBeforeAction " << c.close_before << " dontCloseOnAction " << c.dont_close);
    // Each row leaves a different stack behind, so every round starts from an empty one.
    ClearStack();
    // The flags are changed in the catalog before the popup is opened from it; the listener added
    // above stays in place for all rows.
    controller->popUpsSetup.back().closeBeforeAction = c.close_before;
    controller->popUpsSetup.back().dontCloseOnAction = c.dont_close;
    controller->OpenMenu("Game", true);
    MenuPoPup* popup = OpenAndShow("Ask");
    ASSERT_NE(popup, nullptr);
    Tap(popup->buttonAction.object);
    EXPECT_EQ(during, c.during);
    EXPECT_EQ(Stack(), c.after);
  }
}

TEST_F(PopUpTest, CancelClosesAroundItsEventAndIsIgnoredWhileHidden) {
  PopUpSettings& ask = Describe("Ask");
  // This flag concerns the action button alone; cancel closes the popup regardless.
  ask.dontCloseOnAction = true;
  int actions = 0;
  Strings during_close;
  ask.onAction.AddListener([&] { ++actions; });
  ask.onClose.AddListener([&] { during_close = Stack(); });
  controller->OpenMenu("Game", true);

  // The action leaves the popup open; its cancel button still closes it.
  MenuPoPup* popup = OpenAndShow("Ask");
  Tap(popup->buttonAction.object);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(Stack(), (Strings{"Game", "Ask"}));
  Tap(popup->buttonCancel.object);
  EXPECT_EQ(during_close, (Strings{"Game", "Ask"}));
  EXPECT_EQ(Stack(), (Strings{"Game"}));

  // Closing first: the close event already sees the board on top.
  controller->popUpsSetup.back().closeBeforeAction = true;
  popup = OpenAndShow("Ask");
  Tap(popup->buttonCancel.object);
  EXPECT_EQ(during_close, (Strings{"Game"}));
  EXPECT_EQ(Stack(), (Strings{"Game"}));

  // A hidden cancel button does nothing, even when called directly.
  controller->popUpsSetup.back().close_text.clear();
  popup = OpenAndShow("Ask");
  EXPECT_FALSE(popup->buttonCancel.object->active_self());
  // Still holds {"Game"} from the step before; without clearing it the check below could not tell
  // that the event stayed silent.
  during_close.clear();
  // Called directly because a tap would not reach a switched-off button, and the guard inside the
  // method is what is tested.
  popup->OnCancelButtonPressed();
  EXPECT_TRUE(during_close.empty());
  EXPECT_EQ(Stack(), (Strings{"Game", "Ask"}));
}

TEST_F(PopUpTest, DescriptionDecidesWhatShows) {
  // An empty text or a missing icon switches its part off. The icon's text is judged separately
  // from the icon, as the third case shows: icon on, its text off.
  struct Case {
    const char* name;
    std::string caption, text;
    bool icon;
    std::string icon_text, action, close;
    // Shown: caption, description, icon, icon text, action, cancel.
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {"Full", "c", "t", true, "3 x 2", "a", "x", {true, true, true, true, true, true}},
      {"CloseOnly", "", "", false, "", "", "x", {false, false, false, false, false, true}},
      {"IconWithoutText", "c", "", true, "", "a", "", {true, false, true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopUpSettings s;
    s.Name = c.name;
    s.caption = c.caption;
    s.text = c.text;
    if (c.icon) {
      engine::Sprite star;
      star.shape = engine::Shape::Of(engine::Shape::Kind::Star);
      s.icon = star;
    }
    s.icon_text = c.icon_text;
    s.action_text = c.action;
    s.close_text = c.close;
    s.delay = 0.4f;
    s.trackParamFrom = true;
    // Built straight from a local description that is not in the catalog, and never put on the
    // stack. That is why Shown reads the switches itself instead of asking whether the objects are
    // active in the scene.
    auto* popup = dynamic_cast<MenuPoPup*>(controller->GeneratePopUp(s));
    ASSERT_NE(popup, nullptr);
    // The order must match the columns of Case::shown, since the two lists are compared position
    // by position.
    std::vector<bool> shown = {
        Shown(popup->caption->object(), *popup),     Shown(popup->description->object(), *popup),
        Shown(popup->icon->object(), *popup),        Shown(popup->textxOnIcon->object(), *popup),
        Shown(*popup->buttonAction.object, *popup),  Shown(*popup->buttonCancel.object, *popup)};
    EXPECT_EQ(shown, c.shown);
    // The key is compared rather than the text, so the test needs no localisation table.
    if (c.shown[0]) {
      EXPECT_EQ(dynamic_cast<LocalizedText*>(popup->caption.get())->LocalizationKey(), c.caption);
    }
    if (c.shown[3]) {
      EXPECT_EQ(popup->textxOnIcon->text(), c.icon_text);  // plain text, not a key
    }
    if (c.icon) {
      EXPECT_EQ(popup->icon->sprite().shape.kind, engine::Shape::Kind::Star);
    }
    if (c.shown[4]) {
      EXPECT_EQ(dynamic_cast<LocalizedText*>(popup->buttonAction.caption.get())->LocalizationKey(), c.action);
    }
    EXPECT_EQ(popup->Name, c.name);
    EXPECT_EQ(popup->object().name(), std::string("PopUp ") + c.name);
    // The description's flag arrives inverted: trackParamFrom set to true gives dontTrackParamFrom
    // false.
    EXPECT_FALSE(popup->dontTrackParamFrom);
    EXPECT_FLOAT_EQ(popup->delayToAppear, 0.4f);
  }
}

TEST_F(PopUpTest, NoLivesOffersTheVideoOnlyWhenOneIsReady) {
  // `lives` refers to an element of the catalog's vector. Describe("Other") below adds another
  // element, which may move the storage, so `lives` must not be used after that.
  PopUpSettings& lives = Describe("No Lives");
  lives.caption = "no_lives_caption";
  // No ads manager: not ready.
  auto* popup = dynamic_cast<MenuPoPup*>(controller->GeneratePopUp(lives));
  EXPECT_FALSE(popup->buttonAction.object->active_self());
  EXPECT_TRUE(popup->buttonCancel.object->active_self());

  std::vector<std::string> asked;
  bool ready = false;
  // The query is shared by all popups and this one captures locals by reference, so it must not
  // outlive the test; the fixture's TearDown clears it.
  MenuPoPup::RewardedReadyQuery() = [&](const std::string& placement) {
    asked.push_back(placement);
    return ready;
  };
  EXPECT_FALSE(dynamic_cast<MenuPoPup*>(controller->GeneratePopUp(lives))->buttonAction.object->active_self());
  ready = true;
  // Readiness is read while a popup is being generated, so a new one is needed to see the change.
  // Two generations with the query set make two entries in `asked`.
  EXPECT_TRUE(dynamic_cast<MenuPoPup*>(controller->GeneratePopUp(lives))->buttonAction.object->active_self());
  EXPECT_EQ(asked, (Strings{"game_life", "game_life"}));

  // Other popups never ask.
  ready = false;
  // With `ready` false again, a visible action button shows that this popup does not depend on the
  // answer.
  EXPECT_TRUE(dynamic_cast<MenuPoPup*>(controller->GeneratePopUp(Describe("Other")))->buttonAction.object->active_self());
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(PopUpTest, AppearsAfterItsDelayUnlessAskedForNoDelay) {
  Describe("Ask").delay = 0.5f;
  controller->OpenMenu("Game", true);
  // No frame has run yet when the first values are checked: the starting position and the clear
  // dimmer are set during opening.
  auto* popup = dynamic_cast<MenuPoPup*>(controller->OpenPopUp("Ask"));
  engine::SceneObject* panel = popup->panel;
  auto* dimmer = panel->parent()->GetComponent<engine::Image>();
  const float dim_alpha = theme::kDimmer.a;
  // One screen height below (1280 pixels at 0.64 pixels per unit) and a clear dimmer.
  EXPECT_FLOAT_EQ(panel->rect().anchored_position().y, -2000);
  EXPECT_FLOAT_EQ(dimmer->color().a, 0);
  // Still 0.1 short of the delay, so nothing has moved and the popup takes no input.
  Run(0.4);
  EXPECT_FLOAT_EQ(panel->rect().anchored_position().y, -2000);
  EXPECT_FALSE(popup->raycaster->enabled());
  // Makes 0.6 seconds in all, 0.1 past the delay, the same margin OpenAndShow allows.
  Run(0.2);
  EXPECT_FLOAT_EQ(panel->rect().anchored_position().y, 0);
  EXPECT_FLOAT_EQ(dimmer->color().a, dim_alpha);
  EXPECT_TRUE(popup->raycaster->enabled());

  controller->CloseCurrentScreen();
  // Checked before the next frame, in which closed screens are let go; the old pointer is not read
  // again after that.
  EXPECT_EQ(popup->panel, nullptr) << "the disappearance lets the panel go";
  Frame();
  // The parameter applies to the next screen opened. Panel and dimmer are then in place without a
  // frame, while input is checked one frame later.
  controller->ParamToOpenScreen = ScreenParam::NoDelay;
  popup = dynamic_cast<MenuPoPup*>(controller->OpenPopUp("Ask"));
  EXPECT_FLOAT_EQ(popup->panel->rect().anchored_position().y, 0);
  EXPECT_FLOAT_EQ(popup->panel->parent()->GetComponent<engine::Image>()->color().a, dim_alpha);
  Frame();
  EXPECT_TRUE(popup->raycaster->enabled()) << "shown at once";
}

TEST_F(PopUpTest, DescriptionHeightAndActionIconFollowTheTexts) {
  // Set before the popup is built, so its labels can be measured. The library is a static and
  // outlives the runtime that points to it.
  runtime->ui().fonts = &Fonts();
  PopUpSettings& s = Describe("Ask");
  s.text = "a description long enough to wrap onto a second line inside the popup card";
  auto picture = std::make_shared<engine::ImageData>(engine::ImageData::Blank(64, 48, "video"));
  engine::Sprite icon;
  icon.picture = picture;
  s.action_icon = icon;
  MenuPoPup* popup = OpenAndShow("Ask");

  engine::Label& text = *popup->description;
  EXPECT_GT(text.preferred_height(), 0);
  EXPECT_FLOAT_EQ(text.object().rect().size().y, text.preferred_height());

  engine::SceneObject& pic = popup->buttonAction.icon->object();
  engine::Label& caption = *popup->buttonAction.caption;
  EXPECT_TRUE(pic.active_self());
  EXPECT_EQ(pic.rect().size(), (engine::Vec2{64, 48}));  // the picture's own size
  // The icon adds 36 + 64 = 100 to the row, so the caption moves left by half of that. With a
  // caption 200 wide it spans -150 to 50, and the icon runs from 86 to 150, which is even on both
  // sides.
  float width = caption.preferred_width();
  ASSERT_GT(width, 0);
  // The icon sits 36 after the caption's end, and the pair is centred.
  EXPECT_NEAR(caption.object().rect().anchored_position().x, -50, 1e-3);
  EXPECT_NEAR(pic.rect().anchored_position().x, width * 0.5f + 36 - 50, 1e-3);
}

TEST_F(PopUpTest, QuitPopupQuitsOrStaysAndClosesOnBackKeyAndFocusChanges) {
  int quits = 0;
  MenuHooks hooks;
  hooks.quitGame = [&] { ++quits; };
  // The hooks are handed over when the stack is built, so the stack is made again, and the new one
  // needs its popup templates registered again.
  Make(Phone(), hooks);
  RegisterPopUps();
  controller->OpenMenu("Main Menu", true);

  auto open = [&] {
    auto* quit = dynamic_cast<QuitPopup*>(controller->OpenMenu(kQuitPopupName));
    Run(0.1);
    return quit;
  };
  QuitPopup* quit = open();
  ASSERT_NE(quit, nullptr);
  Tap(quit->object().Find("Dimmer/Panel/Card/ButtonQuit"));
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Quit"})) << "the host's exit dialog decides";
  Tap(quit->object().Find("Dimmer/Panel/Card/ButtonStay"));
  EXPECT_EQ(Stack(), (Strings{"Main Menu"}));

  quit = open();
  int backs = 0;
  quit->onBackButton.AddListener([&] { ++backs; });
  // The back key both fires the popup's own event and closes it.
  controller->HandleBackButton();
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(Stack(), (Strings{"Main Menu"}));

  open();
  // Losing the focus closes the popup as well, looked at after a frame. The count of quits stays
  // at the one from the button: neither way of closing asks to quit.
  runtime->Focus(false);
  Frame();
  EXPECT_EQ(Stack(), (Strings{"Main Menu"}));
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace nonogram::testing
