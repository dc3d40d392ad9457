// The main menu and the new-game sheet on a headless screen stack: which
// entries show for the stored progress, what each entry and option does,
// the start-screen reports, the back key, and the sheet's choices of
// difficulty and saved game.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "localization/localized_text.h"
#include "menus_fixture.h"
#include "ui/game_loader.h"
#include "ui/menu_button.h"

namespace nonogram::testing {
namespace {

// Drives the menu, its new-game sheet and the drop-down button by tapping named objects, then
// reads back the screen stack, the stored game data and the events sent to the host. The fixture
// prepares a phone with a returning player before each test. A test that loops over cases calls
// Make again in each pass and has to repeat Returning and SaveGameOf after it, as these fill the
// set-up Make builds. Stored difficulty and saved games link the screens: the menu picks its
// entries from them, and the entries and sheet options write them before the game opens.
const std::vector<std::string> kEntries = {"ButtonBasics", "ButtonNewGame", "ButtonContinue", "ButtonPlay"};

class MainMenuTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    Make(Phone());
    Returning();
  }
  // The entries shown on the top screen, in entry order.
  std::vector<std::string> ShownEntries() const {
    std::vector<std::string> out;
    for (const std::string& name : kEntries)
      if (Shown(Button(name))) out.push_back(name);
    return out;
  }
  // Needs the main menu on top. The sheet is reached by ButtonPlay, or by ButtonNewGame when a
  // saved game has replaced it. The second that runs lets the sheet appear before it is tapped;
  // the result is null if another screen is on top.
  MenuActionSheet* OpenSheet() {
    Tap(Button(Shown(Button("ButtonPlay")) ? "ButtonPlay" : "ButtonNewGame"));
    Run(1);
    return dynamic_cast<MenuActionSheet*>(controller->CurrentScreen());
  }
};

TEST_F(MainMenuTest, EntriesFollowTheSavedGameAndTheBasicsProgress) {
  struct Case {
    const char* name;
    int saved;  // difficulty with a saved game, -1: none
    bool basics_done;
    std::vector<std::string> shown;
    std::string continue_line;
  };
  const Case cases[] = {
      {"new player", -1, false, {"ButtonBasics", "ButtonPlay"}, ""},
      {"basics done", -1, true, {"ButtonPlay"}, ""},
      {"saved 15x15", 3, true, {"ButtonNewGame", "ButtonContinue"}, "action_bar_difficulty_3"},
      {"saved 10x10, basics pending", 1, false, {"ButtonBasics", "ButtonNewGame", "ButtonContinue"},
       "action_bar_difficulty_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(Phone());
    Returning();
    if (c.saved >= 0) SaveGameOf(c.saved);
    // The stored flag is true while the basics are still to be played, hence the negation.
    game_data->SetHasBasics(!c.basics_done);
    MenuMain* menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ShownEntries(), c.shown);
    if (!c.continue_line.empty()) {
      // The continue entry has the same index in the menu's buttons as in kEntries, so a
      // reordering must change both.
      auto* line = dynamic_cast<LocalizedText*>(menu->buttons[2].Subtext);
      ASSERT_NE(line, nullptr);
      // The number in the key is not simply the stored difficulty plus one: difficulty 1 gives 2,
      // but difficulty 3 gives 3.
      EXPECT_EQ(line->LocalizationKey(), c.continue_line);
    }
  }
}

TEST_F(MainMenuTest, ComingBackToTheMenuShowsTheEntriesAnew) {
  OpenMainMenu();
  EXPECT_EQ(ShownEntries(), (std::vector<std::string>{"ButtonBasics", "ButtonPlay"}));
  controller->OpenMenu(MenuController::kGame);
  Run(0.5);
  // The game is saved while the menu is covered, so the new entries can appear only if the menu
  // looks at the stored data again on its return.
  SaveGameOf(0);
  controller->CloseCurrentScreen();
  Run(0.5);
  EXPECT_EQ(ShownEntries(), (std::vector<std::string>{"ButtonBasics", "ButtonNewGame", "ButtonContinue"}));
  // The visible entries are stacked without gaps where hidden ones were.
  engine::SceneObject* first = Button("ButtonContinue");
  engine::SceneObject* second = Button("ButtonNewGame");
  // The continue entry has the greater y, although kEntries lists it after the new-game entry.
  EXPECT_LT(second->rect().anchored_position().y, first->rect().anchored_position().y);
}

TEST_F(MainMenuTest, ContinueOpensTheGameOnTheSavedDifficulty) {
  SaveGameOf(3);
  // The current difficulty is set apart from the saved one, so the 3 expected below can come only
  // from the continue entry.
  game_data->SetDifficulty(0);
  OpenMainMenu();
  Tap(Button("ButtonContinue"));
  EXPECT_EQ(game_data->Difficulty(), 3);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu", "Game"}));
}

TEST_F(MainMenuTest, BasicsOpenTheGameOnThe5x5Set) {
  OpenMainMenu();
  Tap(Button("ButtonBasics"));
  EXPECT_EQ(game_data->Difficulty(), kDifficultyBasic);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu", "Game"}));
}

TEST_F(MainMenuTest, WithoutAGameScreenTheEntriesLeaveTheMenuAsItWas) {
  // With no probe screens there is no Game to open. The second tap then also shows that the first
  // one left the menu usable.
  Make(Phone(), {.probes = {}});
  Returning();
  SaveGameOf(1);
  OpenMainMenu();
  Tap(Button("ButtonContinue"));
  Tap(Button("ButtonBasics"));
  Run(0.5);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu"}));
  EXPECT_TRUE(controller->CurrentScreen()->raycaster->IsActiveAndEnabled()) << "the menu still takes taps";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MainMenuTest, SettingsAndNewGameOpenTheirScreens) {
  OpenMainMenu();
  Tap(Button("ButtonSettings"));
  EXPECT_EQ(Stack().back(), "Settings");
  controller->CloseCurrentScreen();
  Run(0.5);
  Tap(Button("ButtonPlay"));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu", "New Game"}));
}

TEST_F(MainMenuTest, TheStartScreenIsReportedAfterEachActivationAndOnReturningToTheApp) {
  // The screen is opened directly so that the test counts the time itself: 0.15 s falls short of
  // the 0.2 s delay, and 0.25 s in total is past it.
  controller->OpenMenu(MenuController::kMainMenu);
  Run(0.15);
  EXPECT_EQ(Sent("g_startscreen"), 0) << "not before 0.2 s";
  Run(0.1);
  EXPECT_EQ(Sent("g_startscreen"), 1);
  runtime->Focus(false);
  Frame();
  EXPECT_EQ(Sent("g_startscreen"), 1) << "losing focus does nothing";
  marketing->data().SetText("fromscreen", "gamescreen");
  runtime->Focus(true);
  Frame();
  EXPECT_EQ(Sent("g_startscreen"), 2) << "at once on regaining focus";
  EXPECT_EQ(host.Transcript().find("wakeup") != std::string::npos, true) << host.Transcript();
}

TEST_F(MainMenuTest, TheBackKeyOnTheMenuOpensTheQuitPopup) {
  engine::SceneObject* root = runtime->scene().CreateObject("GameLoader");
  auto* loader = root->AddComponent<GameLoader>(GameLoaderServices{*runtime, *controller, *game_data});
  runtime->on_key = [loader](const engine::KeyPress& key) { loader->navigationBar()->HandleKey(key); };
  // Two seconds take the start-up past the splash, which gives way to the menu after one.
  Run(2);
  ASSERT_EQ(Stack(), (std::vector<std::string>{"Main Menu"}));
  runtime->Key({"Escape"});
  Frame();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu", kQuitPopupName}));
  Run(1);
  runtime->Key({"Escape"});
  Frame();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu"})) << "the back key closes the popup again";
}

// ---- The new-game sheet ------------------------------------------------------------

TEST_F(MainMenuTest, EachOptionOfTheSheetStartsItsDifficulty) {
  // Each pass builds a new set-up, which is why the event count is 1 every time and does not add
  // up over the loop.
  for (int difficulty : {0, 1, kDifficultyExtra}) {
    SCOPED_TRACE(difficulty);
    Make(Phone());
    Returning();
    OpenMainMenu();
    ASSERT_NE(OpenSheet(), nullptr);
    Tap(Button("ButtonDifficulty" + std::to_string(difficulty)));
    EXPECT_EQ(game_data->Difficulty(), difficulty);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu", "Game"})) << "the sheet made way for the game";
    EXPECT_EQ(Sent("g_gamenewmenu_tab"), 1);
  }
}

TEST_F(MainMenuTest, ChoosingTheSavedDifficultyStartsAFreshPictureAndOthersKeepTheRecord) {
  for (int chosen : {kDifficultyExtra, 0}) {
    SCOPED_TRACE(chosen);
    Make(Phone());
    Returning();
    SaveGameOf(kDifficultyExtra);
    OpenMainMenu();
    OpenSheet();
    Tap(Button("ButtonDifficulty" + std::to_string(chosen)));
    // Choosing the saved difficulty drops its record, so the expected value is false for
    // kDifficultyExtra and true for 0.
    EXPECT_EQ(game_data->HasStartedGame(kDifficultyExtra), chosen != kDifficultyExtra);
  }
}

TEST_F(MainMenuTest, TheSheetStartsBasicsOnlyWhileTheGameIsOpen) {
  game_data->SetDifficulty(kDifficultyBasic);
  OpenMainMenu();
  OpenSheet();
  EXPECT_EQ(game_data->Difficulty(), 0) << "opened from the menu";
  controller->CloseCurrentScreen();
  controller->OpenMenu(MenuController::kGame);
  Run(0.5);
  // The basics have to be stored again, because opening the sheet from the menu replaced them with
  // 0.
  game_data->SetDifficulty(kDifficultyBasic);
  controller->OpenMenu("New Game");
  Run(1);
  EXPECT_EQ(game_data->Difficulty(), kDifficultyBasic) << "opened over the game";
}

TEST_F(MainMenuTest, TheSheetOpensWithoutItsRestartVariantAndSharpOnSmallScreens) {
  for (engine::Vec2i pixels : {engine::Vec2i{720, 1280}, engine::Vec2i{480, 854}}) {
    SCOPED_TRACE(pixels.x);
    Make(engine::DeviceEmulation{engine::DeviceClass::Phone, false}.Describe(pixels, 96, "en"));
    Returning();
    OpenMainMenu();
    MenuActionSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(Shown(sheet->menuWithNoRestart));
    EXPECT_FALSE(Shown(sheet->menuWithRestart));
    EXPECT_FALSE(Shown(Button("ButtonRestart")));
    // The limit is strict: a width of 720 gives false and 480 gives true.
    EXPECT_EQ(sheet->canvas->pixel_perfect(), pixels.x < 720) << "pixel-perfect below 720 pixels";
  }
}

TEST_F(MainMenuTest, CancelTheBackKeyAndATapBesideTheSheetCloseIt) {
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  // The closures look their button up when called, not when the table is built, because each pass
  // of the loop makes a new screen stack.
  const Case cases[] = {
      {"cancel", [this] { Tap(Button("ButtonCancel")); }},
      {"outside", [this] { TapAt({360, 100}); }},
      {"back key", [this] { controller->HandleBackButton(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(Phone());
    Returning();
    OpenMainMenu();
    OpenSheet();
    c.close();
    Run(0.5);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu"}));
    EXPECT_EQ(Sent("g_gamenewmenu_tab"), 1);
    EXPECT_NE(host.Transcript().find("cancel"), std::string::npos);
  }
}

TEST_F(MainMenuTest, RestartClearsTheCurrentRecordAndMarksTheNextPicture) {
  SaveGameOf(1);
  game_data->SetDifficulty(1);
  OpenMainMenu();
  MenuActionSheet* sheet = OpenSheet();
  ASSERT_NE(sheet, nullptr);
  // Called directly, since the sheet opens in the variant that does not show ButtonRestart.
  sheet->RestartGame();
  EXPECT_FALSE(game_data->HasStartedGame(1));
  EXPECT_TRUE(game_data->DescribeState().is_restart);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu", "Game"}));
  EXPECT_NE(host.Transcript().find("restart"), std::string::npos);
}

TEST_F(MainMenuTest, MultiplyScalesAnOptionAboutItsCentreAndKeepsItsChildrensSize) {
  OpenMainMenu();
  MenuActionSheet* sheet = OpenSheet();
  ASSERT_NE(sheet, nullptr);
  engine::SceneObject* option = sheet->_options[0].button.Root;
  engine::RectTransform& rt = option->rect();
  // The x anchors have their centre at 0.4 and a half-width of 0.2. Multiplying by 2 halves that
  // to 0.1, so the minimum becomes 0.3; in y the centre is 0.6 and the maximum goes from 0.8 to
  // 0.7.
  rt.set_anchors({0.2f, 0.4f}, {0.6f, 0.8f});
  const engine::Vec2 child_scale = option->child(0)->rect().scale();
  sheet->Multiply(2);
  EXPECT_EQ(rt.scale(), (engine::Vec2{2, 2}));
  // The child's scale is divided by the same factor, so 2 times one half leaves its size as it
  // was.
  EXPECT_EQ(option->child(0)->rect().scale(), child_scale / 2);
  EXPECT_NEAR(rt.anchor_min().x, 0.3f, 1e-6f);
  EXPECT_NEAR(rt.anchor_max().y, 0.7f, 1e-6f);
}

// ---- The drop-down new-game button ---------------------------------------------------

TEST_F(MainMenuTest, TheDropDownButtonStoresTheDifficultyEvenWithoutItsSelector) {
  engine::SceneObject* obj = runtime->scene().CreateObject("NewGameButton");
  auto* button = obj->AddComponent<MenuButtonNewGame>();
  button->gameData = game_data;
  button->SetDifficultyLavel(1);
  EXPECT_EQ(game_data->Difficulty(), 1);
  button->OpenSelector();  // does nothing without a backdrop
}

TEST_F(MainMenuTest, TheDropDownOpensWithAFadeAndClosesOnAChoice) {
  engine::SceneObject* obj = runtime->scene().CreateObject("NewGameButton");
  // The object stays inactive while its fields are filled, so the work done on enabling finds the
  // data, the list and the options in place.
  obj->SetActive(false);
  auto* button = obj->AddComponent<MenuButtonNewGame>();
  button->gameData = game_data;
  // The alpha of 0.9 given here is where the fade must end, not at full opacity.
  button->back = MakeBox(*obj, "Back", {100, 100}, theme::kCard.WithAlpha(0.9f));
  button->Icon = MakeBox(*obj, "Arrow", {20, 20}, theme::kNavy);
  button->iconStates[1].shape = engine::Shape::Of(engine::Shape::Kind::Triangle);
  button->dropdownList = obj->AddChild("List");
  // Options are added in difficulty order, so an option's index is its difficulty.
  for (int i = 0; i < kDifficultyCount; ++i) {
    MenuButton option;
    option.Root = button->dropdownList->AddChild("Option " + std::to_string(i));
    option.Caption = MakeText(*option.Root, "Caption", "", theme::TextRole::Body, {100, 40});
    option.Icon = MakeBox(*option.Root, "Check", {20, 20}, theme::kGreen);
    button->options.push_back(option);
  }
  game_data->SetDifficulty(3);
  obj->SetActive(true);
  Frame();
  // The captions were created with empty text; enabling the button gave them their keys.
  EXPECT_EQ(dynamic_cast<LocalizedText*>(button->options[1].Caption)->LocalizationKey(), "game_difficulty_2");
  EXPECT_FALSE(Shown(button->dropdownList)) << "enabling applies the stored difficulty and closes the list";

  button->OpenSelector();
  EXPECT_TRUE(Shown(button->dropdownList));
  EXPECT_EQ(button->Icon->sprite().shape.kind, engine::Shape::Kind::Triangle);
  EXPECT_EQ(button->back->color().a, 0) << "the backdrop fades in from transparent";
  EXPECT_EQ(button->dropdownList->rect().scale().y, 0) << "the list grows from nothing";
  Run(1);
  EXPECT_NEAR(button->back->color().a, 0.9f, 1e-4f);
  EXPECT_NEAR(button->dropdownList->rect().scale().y, 1, 1e-4f);

  // No time runs after the choice, so the list must be hidden at once, without waiting for a
  // closing animation.
  button->SetDifficultyLavel(0);
  EXPECT_EQ(game_data->Difficulty(), 0);
  EXPECT_FALSE(Shown(button->dropdownList));
  // Option 2 is not the chosen one, so its caption has the plain dark colour and its check mark is
  // hidden.
  EXPECT_EQ(button->options[2].Caption->color(), (engine::Color{0, 0, 0, 0.8f}));
  EXPECT_FALSE(Shown(&button->options[2].Icon->object()));
}

}  // namespace
}  // namespace nonogram::testing
