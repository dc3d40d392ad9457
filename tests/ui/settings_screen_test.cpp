// Scenarios of the settings screens on a headless stack: switches and
// sliders store their values in the game data and show them again when the
// screen is opened afresh; rows that do not apply are hidden and their gaps
// closed; the game-mode page with its alert; how to play; the publisher's
// pages through the SDK proxy; the back key; the click sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "localization/localized_text.h"
#include "settings_fixture.h"
#include "ui/menu_button_toggle.h"
#include "ui/menu_settings.h"
#include "ui/menu_settings_sub.h"
#include "ui/slider_ext.h"

namespace nonogram::testing {
namespace {

using Strings = std::vector<std::string>;

class SettingsScreenTest : public SettingsTest {
 protected:
  // The anchored y of the top screen's object `name`.
  float Y(const std::string& name) {
    engine::SceneObject* obj = Find(name);
    return obj ? obj->rect().anchored_position().y : 0;
  }
  float Height(const std::string& name) {
    engine::SceneObject* obj = Find(name);
    return obj ? obj->rect().size().y : 0;
  }
  bool Shown(const std::string& name) {
    engine::SceneObject* obj = Find(name);
    return obj && obj->active_in_hierarchy();
  }
  MenuSettings* Settings() { return dynamic_cast<MenuSettings*>(controller->GetActiveScreen("Settings")); }
  // Rebuilds the whole stack for another device.
  void Remake(const engine::DeviceInfo& device) {
    Make(device);
    RegisterPopUps();
    Rewire();
  }
  // The main menu with the settings over it.
  void OpenSettingsOverMenu() {
    controller->OpenMenu("Main Menu", true);
    Open("Settings");
  }
};

// ---- Switches and sliders ------------------------------------------------------------

TEST_F(SettingsScreenTest, SwitchesStoreTheirSettingAndShowItWhenOpenedAgain) {
  haptics.set_emulated(true);  // a phone with a motor offers vibration
  cursor_group_on = true;      // and this installation offers the cursor
  struct Case {
    const char* button;
    std::function<bool()> stored;
    bool starts_on;
  } cases[] = {
      {"ToggleSound", [this] { return game_data->IsSoundEnabled(); }, true},
      {"ToggleVibration", [this] { return game_data->IsVibrationEnabled(); }, true},
      {"ToggleCursor", [this] { return game_data->IsCursorOn(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Open("Settings");
    auto* toggle = Find(c.button)->GetComponent<MenuButtonToggle>();
    ASSERT_NE(toggle, nullptr);
    auto* track = dynamic_cast<engine::Image*>(toggle->targets[0]);
    EXPECT_EQ(c.stored(), c.starts_on);
    EXPECT_EQ(track->color(), c.starts_on ? theme::kGreen : theme::kSwitchOff);
    Press(c.button);
    EXPECT_EQ(c.stored(), !c.starts_on);
    EXPECT_EQ(track->color(), c.starts_on ? theme::kSwitchOff : theme::kGreen);
    ClearStack();

    Open("Settings");
    toggle = Find(c.button)->GetComponent<MenuButtonToggle>();
    EXPECT_EQ(toggle->targets[1]->object().rect().anchored_position(), toggle->anchorsOnOff[c.starts_on ? 1 : 0]);
    ClearStack();
  }
  EXPECT_TRUE(Sent("opt_setting_changed"));
  EXPECT_TRUE(Sent("opt_cursor_off"));
  EXPECT_TRUE(Sent("settings_screen"));
}

TEST_F(SettingsScreenTest, TurningTheCursorOnAsksForItsIntroductionAgain) {
  cursor_group_on = true;
  game_data->SetCursorOn(false);
  game_data->SetCursorTutorShown(5);
  Open("Settings");
  Press("ToggleCursor");
  EXPECT_TRUE(game_data->IsCursorOn());
  EXPECT_EQ(game_data->CursorTutorShown(), 2);
  EXPECT_TRUE(Sent("opt_cursor_on"));
}

TEST_F(SettingsScreenTest, SlidersStoreTheValueUnderTheFingerAndShowItAgain) {
  cursor_group_on = true;
  Open("Settings");
  struct Case {
    const char* slider;
    std::function<float()> stored;
    float at_start;
  } cases[] = {
      {"SliderCursorSpeed", [this] { return game_data->ControlModeCursorSpeed(); }, 1.f},
      {"SliderCursorLongTap", [this] { return game_data->ControlModeCursorLongTap(); }, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    engine::SceneObject* obj = Find(c.slider);
    auto* slider = obj->GetComponent<SliderExt>();
    auto* value = FindIn(*obj->parent(), "Value")->GetComponent<engine::Label>();
    EXPECT_FLOAT_EQ(slider->value(), c.at_start);
    EXPECT_EQ(value->text(), FormatSliderValue("{0:F2}", c.at_start));
    // A press at the right end of the track takes the maximum.
    engine::SceneObject* track = FindIn(*obj, "Track");
    engine::Rect r = track->rect().rect();
    engine::Vec2 end = track->rect().LocalToScreen().Apply({r.x + r.w, r.y + r.h / 2});
    runtime->events().PointerDown(end);
    runtime->events().PointerUp(end);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), slider->max_value());
    EXPECT_NEAR(c.stored(), slider->max_value(), 1e-3);
    EXPECT_EQ(value->text(), FormatSliderValue("{0:F2}", slider->max_value()));
  }
  ClearStack();
  Open("Settings");
  EXPECT_FLOAT_EQ(Find("SliderCursorSpeed")->GetComponent<SliderExt>()->value(), 2.f);
  EXPECT_FLOAT_EQ(Find("SliderCursorLongTap")->GetComponent<SliderExt>()->value(), 1.f);
}

// ---- Rows hidden with their gaps ----------------------------------------------------------

// Row and group positions with every row offered, to compare against.
struct Layout {
  float game_mode, how_to_play, controls, support, about, footer, more_games, terms;
  float game_height, support_height, about_height;
};

TEST_F(SettingsScreenTest, RowsThatDoNotApplyAreHiddenAndTheirGapsClosed) {
  auto measure = [this] {
    return Layout{Y("OptionGameMode"), Y("OptionHowToPlay"), Y("GroupControls"), Y("GroupSupport"),
                  Y("GroupAbout"),     Y("Footer"),          Y("OptionMoreGames"), Y("OptionTerms"),
                  Height("GroupGame"), Height("GroupSupport"), Height("GroupAbout")};
  };
  constexpr float kRow = MenuSettings::kRowHeight, kGap = MenuSettings::kGroupGap;

  // A phone with a motor, the cursor offered and every publisher page: nothing is hidden.
  haptics.set_emulated(true);
  cursor_group_on = true;
  OfferAllPages();
  Open("Settings");
  const Layout full = measure();
  const float full_long_tap = Y("OptionCursorLongTap");
  Layout now = full;
  for (const char* row : {"OptionVibration", "OptionHowToPlay", "OptionCursor", "OptionHelp", "OptionMoreGames",
                          "OptionPrivacy"})
    EXPECT_TRUE(Shown(row)) << row;
  ClearStack();

  // An installation that can never offer the cursor: its three rows go, and with them the controls group.
  cursor_group_on = false;
  Open("Settings");
  for (const char* row : {"OptionCursor", "OptionCursorSpeed", "OptionCursorLongTap", "GroupControls"})
    EXPECT_FALSE(Shown(row)) << row;
  now = measure();
  EXPECT_EQ(now.how_to_play, full.how_to_play);
  EXPECT_EQ(now.support, full.support + 3 * kRow + kGap);
  EXPECT_EQ(now.footer, full.footer + 3 * kRow + kGap);
  ClearStack();
  cursor_group_on = true;

  // Offered but switched off: the switch stays, so it can be turned on again; its speed and long press go.
  game_data->SetCursorOn(false);
  Open("Settings");
  EXPECT_TRUE(Shown("OptionCursor"));
  for (const char* row : {"OptionCursorSpeed", "OptionCursorLongTap"}) EXPECT_FALSE(Shown(row)) << row;
  now = measure();
  EXPECT_EQ(now.support, full.support + 2 * kRow);
  // Switched on there, the rows come back in their places; off again, they go again.
  Press("ToggleCursor");
  for (const char* row : {"OptionCursorSpeed", "OptionCursorLongTap"}) EXPECT_TRUE(Shown(row)) << row;
  EXPECT_EQ(measure().support, full.support);
  EXPECT_EQ(Y("OptionCursorLongTap"), full_long_tap);
  Press("ToggleCursor");
  EXPECT_FALSE(Shown("OptionCursorSpeed"));
  EXPECT_EQ(measure().support, full.support + 2 * kRow);
  ClearStack();
  game_data->SetCursorOn(true);

  // Without haptics (the desktop) the vibration row goes; the rows and groups below move up one row.
  haptics.set_emulated(false);
  Open("Settings");
  EXPECT_FALSE(Shown("OptionVibration"));
  now = measure();
  EXPECT_EQ(now.game_height, full.game_height - kRow);
  EXPECT_EQ(now.game_mode, full.game_mode + kRow);
  EXPECT_EQ(now.how_to_play, full.how_to_play + kRow);
  EXPECT_EQ(now.controls, full.controls + kRow);
  EXPECT_EQ(now.footer, full.footer + kRow);
  ClearStack();

  // No help, more-games or privacy flag: the support group goes entirely
  // (two rows and its gap), the privacy row leaves the about group.
  haptics.set_emulated(true);
  app_info.clear();
  Open("Settings");
  for (const char* row : {"OptionHelp", "OptionMoreGames", "OptionPrivacy"}) EXPECT_FALSE(Shown(row));
  EXPECT_FALSE(Shown("GroupSupport"));
  now = measure();
  EXPECT_EQ(now.controls, full.controls);
  EXPECT_EQ(now.about, full.about + 2 * kRow + kGap);
  EXPECT_EQ(now.about_height, full.about_height - kRow);
  EXPECT_EQ(now.terms, full.terms + kRow);
  EXPECT_EQ(now.footer, full.footer + 3 * kRow + kGap);
  ClearStack();

  // Privacy stays while either the privacy page or the user agreement exists.
  app_info = {{"protocol", "true"}};
  Open("Settings");
  EXPECT_TRUE(Shown("OptionPrivacy"));
  EXPECT_FALSE(Shown("OptionHelp"));
}

TEST_F(SettingsScreenTest, OnATenInchTabletTheVibrationRowIsHiddenEvenWithHaptics) {
  OfferAllPages();
  haptics.set_emulated(true);
  Open("Settings");
  const float how_to_play = Y("OptionHowToPlay"), controls = Y("GroupControls");
  ClearStack();
  Remake(Tablet(false));
  OfferAllPages();
  haptics.set_emulated(true);
  ASSERT_GE(runtime->device().DiagonalInches(), 9.5f);
  Open("Settings");
  EXPECT_FALSE(Shown("OptionVibration"));
  EXPECT_EQ(Y("OptionHowToPlay"), how_to_play + MenuSettings::kRowHeight);
  EXPECT_EQ(Y("GroupControls"), controls + MenuSettings::kRowHeight);
}

TEST(SettingsRowHiding, OnlyLaterRowsOfTheGroupAndLaterGroupsMove) {
  engine::Clock clock;
  engine::Scene scene(clock);
  engine::SceneObject* column = scene.CreateObject("Column");
  auto group_at = [&](const std::string& name, float top, int rows) {
    engine::SceneObject* g = column->AddChild(name);
    PlaceBandFromTop(*g, top, rows * MenuSettings::kRowHeight);
    for (int i = 0; i < rows; ++i) PlaceBandFromTop(*g->AddChild("Option" + std::to_string(i)), i * 144.f, 144);
    return g;
  };
  engine::SceneObject* a = group_at("A", 88, 2);
  engine::SceneObject* caption = a->AddChild("Caption");  // not a row: stays
  caption->rect().set_anchored_position({0, 40});
  engine::SceneObject* b = group_at("B", 88 + 288 + 88, 1);
  engine::SceneObject* footer = column->AddChild("Footer");
  footer->rect().set_anchored_position({0, -700});

  MenuSettings::HideRowAndCloseGap(*a->child(0));
  EXPECT_EQ(a->rect().size().y, 144);
  EXPECT_EQ(a->child(1)->rect().anchored_position().y, 0);
  EXPECT_EQ(caption->rect().anchored_position().y, 40);
  EXPECT_EQ(b->rect().anchored_position().y, -(88 + 288 + 88) + 144.f);
  EXPECT_EQ(footer->rect().anchored_position().y, -700 + 144.f);

  // The last row of B: B is gone, what follows moves up by a row and the gap.
  MenuSettings::HideRowAndCloseGap(*b->child(0));
  EXPECT_FALSE(b->active_self());
  EXPECT_EQ(footer->rect().anchored_position().y, -700 + 144.f + 144 + 88);
  EXPECT_EQ(a->rect().anchored_position().y, -88);
}

// ---- The game-mode label, page and alert ------------------------------------------------------

TEST_F(SettingsScreenTest, TheModeLabelNamesTheStoredModeEachTimeTheScreenIsUncovered) {
  Open("Settings");
  auto* mode = dynamic_cast<LocalizedText*>(Settings()->nonogramMode.get());
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->LocalizationKey(), "settings_mode_easy");
  Press("ButtonGameMode");
  Run(1);
  EXPECT_EQ(Stack(), (Strings{"Settings", "Settings Mode"}));
  Press("ToggleClassicMode");
  EXPECT_TRUE(game_data->IsHeartlessMode());
  controller->CloseCurrentScreen();
  Run(0.5);
  EXPECT_EQ(mode->LocalizationKey(), "settings_mode_classic");
}

TEST_F(SettingsScreenTest, TheAlertComesOnceAndOnlyWhenThePageOpenedInTheClassicMode) {
  struct Case {
    const char* name;
    bool classic_at_open;
    int presses;
    int alerts;
  } cases[] = {
      {"on, then off", true, 1, 1},
      {"on, off, on, off", true, 3, 1},
      {"off, then on and off", false, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearCalls();
    game_data->SetHeartlessMode(c.classic_at_open);
    Open("Settings Mode", 1.5);
    EXPECT_TRUE(Sent("opt_gamemode"));
    int alerts = 0;
    for (int i = 0; i < c.presses; ++i) {
      Press("ToggleClassicMode");
      Run(0.3);
      if (controller->CurrentScreen()->Name == "Alert GameMode") {
        ++alerts;
        controller->CloseCurrentScreen();
        Run(0.3);
      }
    }
    EXPECT_EQ(alerts, c.alerts);
    EXPECT_EQ(game_data->IsHeartlessMode(), c.classic_at_open == (c.presses % 2 == 0));
    EXPECT_TRUE(Sent("opt_gamemode_standard") || !c.classic_at_open);
    EXPECT_EQ(Sent("opt_gamemode_classic"), c.presses > 1 || !c.classic_at_open);
    ClearStack();
  }
}

TEST_F(SettingsScreenTest, TheShippedAlertDescriptionIsUsedWhenTheCatalogHasIt) {
  PopUpSettings& shipped = Describe("Alert GameMode");
  shipped.caption = "catalog_caption";
  game_data->SetHeartlessMode(true);
  Open("Settings Mode", 1.5);
  Press("ToggleClassicMode");
  Run(0.3);
  auto* popup = dynamic_cast<MenuPoPup*>(controller->CurrentScreen());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Name, "Alert GameMode");
  EXPECT_EQ(dynamic_cast<LocalizedText*>(popup->caption.get())->LocalizationKey(), "catalog_caption");
}

TEST_F(SettingsScreenTest, PagesSlideInFromTheRightUnlessAskedForNoDelay) {
  Open("Settings");
  Press("ButtonGameMode");
  auto* page = dynamic_cast<MenuSettingsSub*>(controller->CurrentScreen());
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->panel, nullptr);
  EXPECT_GT(page->panel->rect().anchored_position().x, 0);
  EXPECT_FALSE(page->raycaster->IsActiveAndEnabled());
  EXPECT_EQ(runtime->target_frame_rate(), 60);
  Run(page->appearTime + 0.1);
  EXPECT_EQ(page->panel->rect().anchored_position().x, 0);
  EXPECT_TRUE(page->raycaster->IsActiveAndEnabled());

  controller->CloseCurrentScreen();
  Run(page->appearTime / 2 + 0.1);
  EXPECT_EQ(RootsNamed("Settings Mode"), 0);

  controller->ParamToOpenScreen = ScreenParam::NoDelay;
  page = dynamic_cast<MenuSettingsSub*>(controller->OpenMenu("Settings Mode"));
  EXPECT_EQ(page->panel->rect().anchored_position().x, 0);
}

// ---- How to play, the publisher's pages, the back key ---------------------------------------------

TEST_F(SettingsScreenTest, HowToPlayEndsWithTheTutorialOverTheMainMenuAndATutorialToPlay) {
  game_data->SetTutorialProgress({2, 0});
  const int basics = 3;  // three basic pictures done
  game_data->customParams().SetInt(GameData::evCurrentLvlBasic, basics);
  OpenSettingsOverMenu();
  Press("ButtonHowToPlay");
  Run(1);
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Tutorial"}));
  EXPECT_EQ(game_data->TutorialProgress(), (engine::Vec2i{0, 0}));
  EXPECT_EQ(game_data->customParams().GetInt(GameData::evCurrentLvlBasic), basics) << "the basics stay as they were";
  EXPECT_EQ(marketing->data().GetInt("tutuvariant"), 1);
  EXPECT_TRUE(Sent("opt_howtoplay"));
}

TEST_F(SettingsScreenTest, WithoutATutorialHowToPlayIsHiddenAndResetsNothing) {
  // The name is known, but no screen can be built from it.
  templates->Register("Tutorial", [](engine::SceneObject&, const TemplateContext&) {});
  game_data->SetTutorialProgress({2, 0});
  game_data->SetHasBasics(false);
  OpenSettingsOverMenu();
  EXPECT_FALSE(Shown("OptionHowToPlay"));
  EXPECT_EQ(Y("OptionRules"), Y("OptionHowToPlay"));
  Settings()->OnClickHowToPlay();
  Run(1);
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Settings"}));
  EXPECT_EQ(game_data->TutorialProgress(), (engine::Vec2i{2, 0}));
  EXPECT_FALSE(game_data->HasBasics());
  EXPECT_FALSE(Sent("opt_howtoplay"));
  // Nothing is left pending for the next page to suffer.
  Press("ButtonGameMode");
  Run(1);
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Settings", "Settings Mode"}));
}

TEST_F(SettingsScreenTest, ThePublishersPagesOpenThroughTheSdkProxy) {
  OfferAllPages();
  struct Case {
    const char* button;
    const char* host_class;
    const char* method;
    const char* event;  // "" for none
  } cases[] = {
      {"ButtonTerms", host::names::kHostActivity, host::names::kActivityOpenTerms, "opt_terms"},
      {"ButtonPrivacy", host::names::kHostActivity, host::names::kActivityOpenPrivacy, "opt_privacy"},
      {"ButtonHelp", host::names::kHostActivity, host::names::kActivityOpenHelp, ""},
      {"ButtonMoreGames", host::names::kSdkProxy, host::names::kOnMoreGame, ""},
  };
  Open("Settings");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    sdk_host.ClearCalls();
    const size_t events = Events().size();
    // Rows low on a phone are scrolled into view first.
    auto* view = Find("Scroll")->GetComponent<engine::ScrollRect>();
    view->set_vertical_normalized_position(0);
    Frame();
    Press(c.button);
    EXPECT_EQ(sdk_host.CallCount(c.host_class, c.method), 1u) << sdk_host.Transcript();
    EXPECT_EQ(Events().size(), events + (*c.event ? 1 : 0));
    if (*c.event) {
      EXPECT_EQ(Events().back(), c.event);
    }
  }
  EXPECT_EQ(Stack(), Strings{"Settings"});
}

TEST_F(SettingsScreenTest, TheBackKeyAndTheBackButtonCloseThePages) {
  OpenSettingsOverMenu();
  Press("ButtonRules");
  Run(1);
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Settings", "Settings Help"}));
  runtime->Key({"Escape"});
  Run(1);
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Settings"}));
  Press("ButtonGameMode");
  Run(1);
  Press("ButtonBack");
  Run(1);
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Settings"}));
  runtime->Key({"Escape"});
  Run(0.5);
  EXPECT_EQ(Stack(), Strings{"Main Menu"});
}

// ---- Click sounds --------------------------------------------------------------------------------------

TEST_F(SettingsScreenTest, AButtonPlaysTheClickOnceUnlessTheTemplateAlsoAddsItOnPress) {
  sounds->set_sounds(InterfaceSounds::DefaultSounds({}));  // vibrations only: countable on the emulated motor
  for (bool also_on_press : {false, true}) {
    SCOPED_TRACE(also_on_press);
    templates->GetScreen("Settings")->dontAddSoundsForEveryButton = !also_on_press;
    Open("Settings");
    haptics.ClearPlayed();
    Press("ButtonRules");
    EXPECT_EQ(haptics.played().size(), also_on_press ? 2u : 1u);
    ClearStack();
  }
}

}  // namespace
}  // namespace nonogram::testing
