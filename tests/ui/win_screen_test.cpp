// The win screen over a board stand-in: the picture grows out of the board's
// place and settles, the name plate follows the translated name, the buttons
// match the kind of level and do what they say, and the advert's moment
// holds the buttons back only while an advert is showing. One test draws the
// screen with real fonts and the shipped texts and writes it to /tmp.
//
// Sections: fixture · names and plate · growth and settling · buttons ·
// advert moment · video offer · picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "board/picture_data.h"
#include "board/picture_source.h"
#include "data/level_set.h"
#include "engine/gfx/image_data.h"
#include "engine/gfx/offscreen_target.h"
#include "engine/gfx/pixel_buffer.h"
#include "engine/ui/image.h"
#include "engine/ui/input_receiver.h"
#include "engine/ui/label.h"
#include "localization/localization_manager.h"
#include "localization/localization_setup.h"
#include "popup_fixture.h"
#include "test_pictures.h"
#include "ui/menu_game_finished.h"

namespace nonogram::testing {
namespace {

using engine::Rect;
using engine::Vec2;

// ---- Fixture ---------------------------------------------------------------------
class WinScreenTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    Remake({});
  }
  void TearDown() override {
    MenuGameFinished::Hooks() = {};
    localization.reset();
    target.reset();
    PopUpTest::TearDown();
  }
  // After Make: the win screen and the screens its buttons lead to.
  void AddScreens() {
    RegisterWinScreen(*templates);
    AddProbe({MenuGameFinished::kNewGameScreen, 0, false});
    AddProbe({MenuGameFinished::kTutorialEndScreen, 0, false});
  }
  // Rebuilds the stack with hooks (a rewarded video that may pay out).
  // The game data has two basic pictures, so basics can remain or be finished.
  void Remake(MenuHooks hooks) {
    GameContent content;
    PictureData apple = Apple();
    auto image = std::const_pointer_cast<engine::ImageData>(apple.texFrom());
    content.set5 = LevelSet::FromSources({PictureSource{"basic.apple", image, image},
                                          PictureSource{"basic.pear", image, image}}, 5);
    Make(Phone(), std::move(hooks), {}, std::move(content));
    RegisterPopUps();
    AddScreens();
  }

  // A 5 × 5 picture: a red disc-ish shape on white, named "basic.apple".
  static PictureData Apple() {
    auto col = std::make_shared<engine::ImageData>(engine::ImageData::Blank(5, 5, "apple"));
    auto mask = std::make_shared<engine::ImageData>(engine::ImageData::Blank(5, 5, "apple_mask"));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) {
        bool filled = (x - 2) * (x - 2) + (y - 2) * (y - 2) <= 4;
        col->SetPixel(x, y, filled ? kApple : engine::Color::White());
        mask->SetPixel(x, y, filled ? engine::Color::Black() : engine::Color::White());
      }
    col->SetPixel(2, 4, kLeaf);  // the top row: y = 0 is the bottom
    PictureSource source{"basic.apple", col, mask};
    return PictureData(&source);
  }
  static constexpr engine::Color kApple = engine::Color::Hex(0xD83A34);
  static constexpr engine::Color kLeaf = engine::Color::Hex(0x3C9A3F);

  // The board stand-in under the win screen, then the win screen set up like the board does.
  MenuGameFinished* OpenWin(bool tutor = false, std::optional<Rect> board = kBoard) {
    if (!controller->IsScreenOpened(MenuController::kGame)) {
      controller->OpenMenu(MenuController::kGame);
      Frame();
    }
    auto* win = dynamic_cast<MenuGameFinished*>(controller->OpenMenu(kWinScreenName));
    if (win) win->SetupWinScreen(Apple(), tutor, board);
    return win;
  }
  // Until the screen has appeared (the advert's moment is then over, or pending).
  void RunToAppear(const MenuGameFinished& win) { Run(win.delayToAppear + 1.2 + 3.0 + 0.1); }
  // Until the settling after the advert's moment is over.
  void RunToSettled(const MenuGameFinished& win) {
    RunToAppear(win);
    Run(0.6);
  }

  // The object's rectangle on screen (pixels, y down).
  static Rect ScreenRect(const engine::SceneObject& obj) { return obj.rect().ScreenRect(); }
  static bool Shown(const engine::SceneObject* obj) { return obj && obj->active_self(); }
  std::vector<bool> ButtonsShown(const MenuGameFinished& win) const {
    std::vector<bool> out;
    for (engine::SceneObject* b : win.buttons) out.push_back(Shown(b));
    return out;
  }
  // How often the analytics front sent an event to the host (events its table lists).
  int Sent(const std::string& event) const { return static_cast<int>(host.AnalyticsEventsSent(event)); }

  static constexpr Rect kBoard{60, 300, 600, 600};
  std::shared_ptr<LocalizationManager> localization;
  std::unique_ptr<engine::OffscreenTarget> target;
};

// ---- Names and plate -----------------------------------------------------------------
TEST_F(WinScreenTest, NameKeyAndPlateSize) {
  struct KeyCase {
    const char* id;
    const char* key;
  };
  for (const KeyCase& c : {KeyCase{"apple", "pic_apple"}, KeyCase{"basic.apple ", "pic_apple"},
                           KeyCase{"set. big.tree\t", "pic_big.tree"}, KeyCase{"", "pic_"}})
    EXPECT_EQ(MenuGameFinished::NameKey(c.id), c.key) << "id '" << c.id << "'";

  struct PlateCase {
    Vec2 label, plate;
  };
  for (const PlateCase& c : {PlateCase{{300, 60}, {520, 185}}, PlateCase{{600, 60}, {750, 185}},
                             PlateCase{{100, 200}, {320, 250}}})
    EXPECT_EQ(MenuGameFinished::PlateSize(c.label), c.plate) << c.label.x << " × " << c.label.y;
}

// ---- Growth and settling -----------------------------------------------------------------
TEST_F(WinScreenTest, PictureGrowsOutOfTheBoardAndSettles) {
  MenuGameFinished* win = OpenWin();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Game", kWinScreenName}));
  ASSERT_TRUE(win->resultImage->sprite().has_picture());
  EXPECT_EQ(win->resultImage->sprite().picture->name, "apple") << "the colour image is shown";
  EXPECT_FALSE(win->resultImage->sprite().smooth) << "pixel art stays crisp";
  EXPECT_EQ(win->description->text(), "pic_apple") << "no table loaded: the key shows";
  EXPECT_EQ(runtime->target_frame_rate(), 60);

  // The holder starts exactly over the board.
  Rect start = ScreenRect(*win->resultImageContainer);
  EXPECT_NEAR(start.x, kBoard.x, 1);
  EXPECT_NEAR(start.y, kBoard.y, 1);
  EXPECT_NEAR(start.w, kBoard.w, 1);
  EXPECT_NEAR(start.h, kBoard.h, 1);
  EXPECT_FLOAT_EQ(win->resultImage->color().a, 0) << "the picture fades in";
  EXPECT_LT(win->panelButtons->rect().anchored_position().y, 0) << "buttons wait below";

  Run(win->delayToAppear + 1.2 + 0.5);
  EXPECT_NEAR(win->resultImageContainer->rect().anchored_position().x, 0, 1) << "centred after the reveal";
  EXPECT_FLOAT_EQ(win->resultImage->color().a, 1);
  EXPECT_TRUE(win->confetti->active_self());

  RunToSettled(*win);
  Rect rest = ScreenRect(*win->resultImageContainer);
  Rect goal = ScreenRect(*win->imagePlacementTarget);
  EXPECT_NEAR(rest.x, goal.x, 1);
  EXPECT_NEAR(rest.w, goal.w, 1);
  EXPECT_NEAR(win->panelButtons->rect().anchored_position().y, 0, 1e-3);
  EXPECT_EQ(runtime->target_frame_rate(), 30) << "back to 30 once settled";
  EXPECT_TRUE(win->raycaster->enabled());
  EXPECT_FALSE(dark_theme_calls.empty());
  EXPECT_FALSE(dark_theme_calls.back()) << "light system bars";
}

TEST_F(WinScreenTest, WithoutBoardRectThePictureStaysInItsPlace) {
  MenuGameFinished* win = OpenWin(false, std::nullopt);
  ASSERT_NE(win, nullptr);
  Vec2 authored = win->imagePlacementTarget->rect().anchored_position();
  EXPECT_EQ(win->resultImageContainer->rect().anchored_position(), authored);
  EXPECT_FLOAT_EQ(win->resultImage->color().a, 1);
  RunToSettled(*win);
  EXPECT_EQ(win->resultImageContainer->rect().anchored_position(), authored);
}

// ---- Buttons ---------------------------------------------------------------------------------
TEST_F(WinScreenTest, ButtonsFollowTheKindOfLevel) {
  struct Case {
    const char* what;
    bool tutor, tutorial_pending;
    int difficulty;
    bool basics_remain;
    std::vector<bool> shown;  // buttons 0..3
  };
  const Case cases[] = {
      {"ordinary level", false, false, 1, false, {true, false, true, false}},
      {"tutorial level, more to come", true, true, 4, true, {false, true, true, false}},
      {"last tutorial level", true, false, 4, true, {false, true, false, false}},
      {"basic picture, basics remain", false, false, 4, true, {false, false, true, true}},
      {"last basic picture", false, false, 4, false, {true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_data->SetHasTutorial(c.tutorial_pending);
    game_data->SetDifficulty(c.difficulty);
    game_data->SetHasBasics(c.basics_remain);
    MenuGameFinished* win = OpenWin(c.tutor);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(ButtonsShown(*win), c.shown);
    ClearStack();
  }
}

TEST_F(WinScreenTest, NewGameAndNextBasicButtons) {
  // Basics remain: straight back to the board for the next one.
  game_data->SetDifficulty(4);
  game_data->SetHasBasics(true);
  MenuGameFinished* win = OpenWin();
  RunToSettled(*win);
  Tap(win->buttons[MenuGameFinished::kNextBasic]);
  Frame();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Game"}));

  // The last basic picture: the difficulty choice opens over the win screen.
  game_data->SetHasBasics(false);
  win = OpenWin();
  RunToSettled(*win);
  Tap(win->buttons[MenuGameFinished::kNewGame]);
  Run(0.1);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Game", kWinScreenName, MenuGameFinished::kNewGameScreen}));
}

TEST_F(WinScreenTest, TheTutorialButtonGoesBackToTheTutorialOrToItsEnd) {
  using Strings = std::vector<std::string>;
  const Strings ended = {"Main Menu", MenuGameFinished::kTutorialEndScreen};
  struct Case {
    const char* what;
    bool more_to_come;  // tutorial levels remain
    int variant;        // "tutuvariant": 0 the first tutorial, 1 replayed from the settings
    Strings stack;
    int tutorial_done;  // "TutorialDone" events sent
  } cases[] = {
      {"a tutorial level with more to come: back to the tutorial", true, 0, {"Main Menu", "Tutorial"}, 0},
      {"after the last one: the main menu and the tutorial's end", false, 0, ended, 1},
      {"a tutorial replayed from the settings ends without counting again", false, 1, ended, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearStack();
    marketing->data().SetInt("tutuvariant", c.variant);
    controller->OpenMenu(MenuController::kMainMenu);
    controller->OpenMenu(MenuController::kTutorial);
    Run(0.5);
    game_data->SetHasTutorial(c.more_to_come);
    const int done_before = Sent("TutorialDone");
    auto* tutor = dynamic_cast<MenuGameFinished*>(controller->OpenMenu(kWinScreenName));
    ASSERT_NE(tutor, nullptr);
    tutor->SetupWinScreen(Apple(), true);
    RunToSettled(*tutor);
    Tap(tutor->buttons[MenuGameFinished::kContinueTutorial]);
    Run(0.5);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(Sent("TutorialDone") - done_before, c.tutorial_done);
  }
}

TEST_F(WinScreenTest, TheBackKeyGoesHomeToTheMainMenu) {
  controller->OpenMenu(MenuController::kMainMenu);
  Run(0.5);
  MenuGameFinished* win = OpenWin();
  RunToSettled(*win);
  win->HandleBackButton();
  Run(0.5);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu"}));
}

// ---- Advert moment ------------------------------------------------------------------------------
TEST_F(WinScreenTest, RateDialogOrInterstitialHoldTheButtonsOnlyWhileShowing) {
  struct Case {
    const char* what;
    bool tutor, rate_shown, interstitial_shows;
    int interstitials_asked;
    bool buttons_wait;
  };
  const Case cases[] = {
      {"nothing to show", false, false, false, 1, false},
      {"rate dialog shown", false, true, true, 0, false},
      {"interstitial showing", false, false, true, 1, true},
      {"tutorial level", true, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int asked = 0;
    std::function<void()> finish;
    MenuGameFinished::Hooks().tryShowRateDialog = [&] { return c.rate_shown; };
    MenuGameFinished::Hooks().tryShowInterstitial = [&](const std::string& placement, std::function<void()> done) {
      EXPECT_EQ(placement, "game_win");
      ++asked;
      if (c.interstitial_shows) finish = std::move(done);
      return c.interstitial_shows;
    };
    game_data->SetHasTutorial(true);
    MenuGameFinished* win = OpenWin(c.tutor);
    RunToSettled(*win);
    EXPECT_EQ(asked, c.interstitials_asked);
    float y = win->panelButtons->rect().anchored_position().y;
    if (c.buttons_wait) {
      EXPECT_LT(y, 0) << "held back during the advert";
      ASSERT_TRUE(finish);
      finish();
      Run(0.6);
      y = win->panelButtons->rect().anchored_position().y;
    }
    EXPECT_NEAR(y, 0, 1e-3) << "buttons in";
    ClearStack();
  }
}

// ---- Video offer ------------------------------------------------------------------------------
TEST_F(WinScreenTest, VideoGivesOneHintOnce) {
  std::function<void()> reward;
  bool ready = true;
  MenuHooks hooks;
  hooks.tryShowRewarded = [&](const std::string& placement, std::function<void()> on_success) {
    EXPECT_EQ(placement, "game_hint");
    if (!ready) return false;
    reward = std::move(on_success);
    return true;
  };
  Remake(std::move(hooks));
  const int hints = game_data->Hints();

  // No video: nothing happens, the offer stays.
  ready = false;
  MenuGameFinished* win = OpenWin();
  RunToSettled(*win);
  Tap(win->watchVideo);
  Frame();
  EXPECT_EQ(game_data->Hints(), hints);
  EXPECT_TRUE(Shown(win->watchVideo));

  ready = true;
  Tap(win->watchVideo);
  ASSERT_TRUE(reward);
  reward();
  Frame();
  EXPECT_EQ(game_data->Hints(), hints + 1);
  EXPECT_FALSE(Shown(win->watchVideo)) << "one video per win screen";
  reward = nullptr;
  Tap(win->watchVideo);
  EXPECT_FALSE(reward) << "the hidden offer cannot be pressed";

  // A reward that arrives after the screen has gone still pays the hint.
  ClearStack();
  win = OpenWin();
  RunToSettled(*win);
  Tap(win->watchVideo);
  ASSERT_TRUE(reward);
  ClearStack();
  Run(0.1);
  reward();
  EXPECT_EQ(game_data->Hints(), hints + 2);
}

// ---- Picture ---------------------------------------------------------------------------------------
TEST_F(WinScreenTest, ScreenshotShowsPictureAndTranslatedName) {
  runtime->ui().fonts = &Fonts();
  const char* assets = std::getenv("NONOGRAM_ASSETS");
  std::ifstream in(std::string(assets ? assets : ".") + "/localization/localization.csv", std::ios::binary);
  std::stringstream csv;
  csv << in.rdbuf();
  localization = MakeLocalization(csv.str(), host, [] { return std::string("Gridbloom"); });
  localization->Init();

  MenuGameFinished* win = OpenWin();
  ASSERT_NE(win, nullptr);
  std::string error;
  target = engine::OffscreenTarget::Create(runtime->device().pixel_size, &error);
  ASSERT_TRUE(target) << error;
  auto shot = [&](const std::string& name) {
    runtime->RefreshCanvases();
    engine::PixelBuffer pixels;
    runtime->Draw(target->renderer(), theme::kPage);
    EXPECT_TRUE(target->ReadPixels(&pixels));
    test_pictures::SavePicture(dir, name, pixels);
    return pixels;
  };
  Run(win->delayToAppear + 1.0);
  shot("win_screen_growing");
  Run(0.8);
  shot("win_screen_confetti");
  RunToSettled(*win);
  engine::PixelBuffer pixels = shot("win_screen");

  EXPECT_EQ(win->description->text(), "Apple");
  Vec2 plate = win->description->object().parent()->rect().size();
  EXPECT_FLOAT_EQ(plate.x, std::min(win->description->preferred_width() + 220, 750.f));
  EXPECT_GT(win->description->preferred_width(), 0);

  // The picture's middle cell is the apple's red, its top-middle the leaf.
  Rect pic = ScreenRect(win->resultImage->object());
  auto at = [&](float fx, float fy) {
    return pixels.GetColor(static_cast<int>(pic.x + pic.w * fx), static_cast<int>(pic.y + pic.h * fy));
  };
  auto near = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
  };
  EXPECT_TRUE(near(at(0.5f, 0.5f), kApple));
  EXPECT_TRUE(near(at(0.5f, 0.1f), kLeaf)) << "crisp cells, top row at the top";
}

}  // namespace
}  // namespace nonogram::testing
