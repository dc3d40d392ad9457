// The out-of-lives screen over a board stand-in, on a virtual clock, with
// switches for "a video is ready" and "the device is online": which offer
// shows and when it changes, the free reward's countdown and a video that
// cuts it short, what the board is handed back, the video hiding the screen
// until the game has the focus again, and the lives variant's cancel
// restarting the real board's picture. The screenshot cases draw both
// variants in every state with real fonts and texts on a phone and a tablet
// and write them to /tmp/nolives_<device>_<variant>_<state>.png.
//
// Sections: fixture · environment · countdown · video · results · layout · screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "board/cross_cell.h"
#include "board/cross_grid.h"
#include "board/picture_source.h"
#include "data/level_set.h"
#include "engine/gfx/image_data.h"
#include "engine/gfx/offscreen_target.h"
#include "engine/gfx/pixel_buffer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "host/host_classes.h"
#include "localization/localization_manager.h"
#include "localization/localization_setup.h"
#include "localization/localized_text.h"
#include "layout_checks.h"
#include "popup_fixture.h"
#include "session/game_controller.h"
#include "session/game_screen.h"
#include "test_pictures.h"
#include "ui/menu_no_lives.h"

namespace nonogram::testing {
namespace {

using State = MenuNoLives::RewardedState;
using Strings = std::vector<std::string>;
using engine::SceneObject;

// ---- Fixture ------------------------------------------------------------------------
class NoLivesTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    Remake(Phone());
  }
  void TearDown() override {
    localization.reset();
    target.reset();
    PopUpTest::TearDown();
  }

  // The stack on `device`, with hooks that answer from the switches below.
  void Remake(const engine::DeviceInfo& device, GameContent content = {}) {
    MenuHooks hooks;
    hooks.isRewardedReady = [this](const std::string& placement) {
      readiness_asked.push_back(placement);
      return ready;
    };
    hooks.isInternetAvailable = [this] { return online; };
    hooks.tryShowRewarded = [this](const std::string& placement, std::function<void()> on_success) {
      // A request during the countdown notes the seconds it shows.
      auto* open = dynamic_cast<MenuNoLives*>(controller->CurrentScreen());
      const bool counting = open && open->state() == State::NoRewarded && open->timerText;
      requests.push_back(counting ? placement + " at " + open->timerText->text() : placement);
      if (!ready) return false;
      reward = std::move(on_success);
      return true;
    };
    Make(device, std::move(hooks), {}, std::move(content));
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "NoLivesScreen";
    sounds->set_sounds(InterfaceSounds::DefaultSounds({{"NoLivesScreen", clip}}));
    RegisterPopUps();
    RegisterNoLivesScreens(*templates);
  }

  // The board stand-in (once), then the screen; it has not appeared yet.
  MenuNoLives* Open(const char* name = kNoLivesScreenName) {
    if (!controller->IsScreenOpened(MenuController::kGame)) {
      controller->OpenMenu(MenuController::kGame);
      Frame();
    }
    TakeProbeLog();
    return dynamic_cast<MenuNoLives*>(controller->OpenMenu(name));
  }
  // The screen and its appearance.
  MenuNoLives* OpenAndAppear(const char* name = kNoLivesScreenName) {
    MenuNoLives* screen = Open(name);
    if (screen) Run(screen->delayToAppear + 0.1);
    return screen;
  }

  static std::vector<bool> VariantsShown(const MenuNoLives& screen) {
    std::vector<bool> out;
    for (SceneObject* v : screen.buttonVariantsForStates) out.push_back(v && v->active_self());
    return out;
  }
  static SceneObject* FindNamed(SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (size_t i = 0; i < root.child_count(); ++i)
      if (SceneObject* hit = FindNamed(*root.child(i), name)) return hit;
    return nullptr;
  }
  // The offer's button in the shown variant, and the cancel button.
  static SceneObject* RestoreButton(const MenuNoLives& screen) {
    size_t i = static_cast<size_t>(screen.state());
    return i < 3 ? FindNamed(*screen.buttonVariantsForStates[i], "ButtonRestore") : nullptr;
  }
  static SceneObject* CancelButton(MenuNoLives& screen) { return FindNamed(screen.object(), "ButtonCancel"); }

  // How often the analytics front sent an event to the host.
  int Sent(const std::string& event) const { return static_cast<int>(host.AnalyticsEventsSent(event)); }
  bool Checking(const MenuNoLives& screen) const { return screen.IsInvoking(MenuNoLives::kCheckCall); }
  bool Counting(const MenuNoLives& screen) const { return screen.IsInvoking(MenuNoLives::kTimerCall); }

  bool ready = false;   // a rewarded video is ready
  bool online = false;  // the device has a connection
  Strings readiness_asked;
  Strings requests;     // per video request: its placement, and " at <seconds shown>" during the countdown
  std::function<void()> reward;
  std::shared_ptr<LocalizationManager> localization;
  std::unique_ptr<engine::OffscreenTarget> target;
};

// ---- Environment -----------------------------------------------------------------------
TEST_F(NoLivesTest, FirstLookPicksTheOfferAtOnceAndStopsOnlyOnceItIsOffered) {
  struct Case {
    const char* what;
    bool ready, online;
    State state;
    bool keeps_checking;
  };
  const Case cases[] = {
      {"a video is ready, offline", true, false, State::Available, false},
      {"no video yet, online", false, true, State::Available, false},
      {"no video, offline", false, false, State::NoInternet, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ready = c.ready;
    online = c.online;
    MenuNoLives* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Before any frame: the variant is there as the screen opens.
    EXPECT_EQ(screen->state(), c.state);
    std::vector<bool> shown(3, false);
    shown[static_cast<size_t>(c.state)] = true;
    EXPECT_EQ(VariantsShown(*screen), shown);
    EXPECT_EQ(Checking(*screen), c.keeps_checking);
    ClearStack();
  }
  EXPECT_EQ(readiness_asked.front(), "game_life");
}

TEST_F(NoLivesTest, OfflineScreenTurnsIntoTheOfferWithinASecondOfTheConnection) {
  MenuNoLives* screen = OpenAndAppear();
  ASSERT_EQ(screen->state(), State::NoInternet);
  Run(3);
  EXPECT_EQ(screen->state(), State::NoInternet) << "still offline";
  EXPECT_TRUE(Checking(*screen)) << "it keeps looking";

  online = true;
  Run(1.05);
  EXPECT_EQ(screen->state(), State::Available);
  EXPECT_EQ(VariantsShown(*screen), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(Checking(*screen));

  // Offline again with the offer shown: the offer stays.
  online = false;
  Run(2);
  EXPECT_EQ(screen->state(), State::Available);

  // A video that becomes ready brings the offer back too; uncovering the screen looks afresh.
  ClearStack();
  screen = OpenAndAppear();
  ASSERT_EQ(screen->state(), State::NoInternet);
  ready = true;
  Run(1.05);
  EXPECT_EQ(screen->state(), State::Available);
  ready = false;
  controller->OpenMenu("Hint Popup");
  Frame();
  controller->CloseCurrentScreen();
  EXPECT_EQ(screen->state(), State::NoInternet) << "the offer of a video that went is withdrawn";
  EXPECT_TRUE(Checking(*screen));
}

// ---- Countdown --------------------------------------------------------------------------
TEST_F(NoLivesTest, AskingWithoutAVideoCountsDownSevenSecondsThenGivesTheLife) {
  online = true;
  MenuNoLives* screen = OpenAndAppear();
  ASSERT_EQ(screen->state(), State::Available);
  Tap(RestoreButton(*screen));
  ASSERT_EQ(screen->state(), State::NoRewarded);
  EXPECT_EQ(VariantsShown(*screen), (std::vector<bool>{false, false, true}));

  Strings shown{screen->timerText->text()};
  for (int second = 1; second < 7; ++second) {
    Run(1);
    shown.push_back(screen->timerText->text());
  }
  EXPECT_EQ(shown, (Strings{"7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_TRUE(requests.empty()) << "no video is asked for while none is ready";
  EXPECT_EQ(Sent(MenuNoLives::kFreeRewardEvent), 0);

  Run(0.9);
  EXPECT_EQ(Stack(), (Strings{"Game", kNoLivesScreenName})) << "not before the seventh second";
  Run(0.15);
  // At 0 there is still no video: the life comes for free, without asking for one (and its "not ready" toast).
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(Stack(), (Strings{"Game"}));
  EXPECT_EQ(TakeProbeLog(), (Strings{"Game activate Add Lives"}));
  EXPECT_EQ(Sent(MenuNoLives::kFreeRewardEvent), 1);
}

TEST_F(NoLivesTest, AVideoReadyDuringTheCountdownIsShownAtOnceAndStopsIt) {
  MenuNoLives* screen = OpenAndAppear();
  ASSERT_EQ(screen->state(), State::NoInternet);
  // The offline notice still offers the button, which starts the countdown.
  Tap(RestoreButton(*screen));
  ASSERT_EQ(screen->state(), State::NoRewarded);
  Run(2.5);
  ready = true;
  Run(0.55);
  EXPECT_EQ(requests, (Strings{"game_life at 4"})) << "shown at the third second";
  EXPECT_FALSE(Counting(*screen));
  EXPECT_FALSE(Checking(*screen));
  EXPECT_FALSE(screen->object().active_self()) << "the video covers the game";

  Run(10);
  EXPECT_EQ(Stack(), (Strings{"Game", kNoLivesScreenName})) << "no free life after a video started";
  ASSERT_TRUE(reward);
  reward();
  Frame();
  EXPECT_EQ(Stack(), (Strings{"Game"}));
  EXPECT_EQ(TakeProbeLog(), (Strings{"Game activate Add Lives"}));
  EXPECT_EQ(Sent(MenuNoLives::kFreeRewardEvent), 0);
}

// ---- Video ---------------------------------------------------------------------------------
TEST_F(NoLivesTest, AVideoClosedWithoutRewardLeavesTheScreenHiddenUntilTheFocusReturns) {
  ready = true;
  MenuNoLives* screen = OpenAndAppear();
  ASSERT_EQ(screen->state(), State::Available);
  Tap(RestoreButton(*screen));
  ASSERT_EQ(requests, (Strings{"game_life"}));
  EXPECT_FALSE(screen->object().active_self());

  // The video ends without a reward; the game gets the focus back.
  ready = false;
  reward = nullptr;
  runtime->Focus(false);
  Frame();
  EXPECT_FALSE(screen->object().active_self()) << "losing the focus changes nothing";
  runtime->Focus(true);
  Frame();
  EXPECT_TRUE(screen->object().active_self());
  EXPECT_EQ(screen->state(), State::Available) << "its last state";
  EXPECT_FALSE(Checking(*screen)) << "no new look until the screen is activated";
  EXPECT_EQ(RootsNamed(screen->object().name() + " Focus"), 0) << "nothing is left listening";
  EXPECT_EQ(Stack(), (Strings{"Game", kNoLivesScreenName}));

  // Asked again with no video: the countdown.
  Tap(RestoreButton(*screen));
  EXPECT_EQ(screen->state(), State::NoRewarded);
}

// ---- Results -------------------------------------------------------------------------------
TEST_F(NoLivesTest, TheHintVariantAsksForAHintAndHandsBackAddHintOrCancelHint) {
  game_data->SetStartedGame("saved record", 0);
  ready = true;
  MenuNoLives* screen = OpenAndAppear(kNoHintsScreenName);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isAboutHint);
  EXPECT_TRUE(audio.played.empty()) << "only the lives variant sounds";
  Tap(RestoreButton(*screen));
  EXPECT_EQ(requests, (Strings{"game_hint"}));
  ASSERT_TRUE(reward);
  reward();
  Frame();
  EXPECT_EQ(TakeProbeLog(), (Strings{"Game activate Add Hint"}));

  screen = OpenAndAppear(kNoHintsScreenName);
  Tap(CancelButton(*screen));
  Frame();
  EXPECT_EQ(Stack(), (Strings{"Game"}));
  EXPECT_EQ(TakeProbeLog(), (Strings{"Game activate Cancel Hint"}));
  EXPECT_TRUE(game_data->HasStartedGame(0)) << "the puzzle is kept";

  // The back key answers as the cancel button does.
  screen = OpenAndAppear(kNoHintsScreenName);
  screen->HandleBackButton();
  Frame();
  EXPECT_EQ(Stack(), (Strings{"Game"}));
  EXPECT_EQ(TakeProbeLog(), (Strings{"Game activate Cancel Hint"}));

  // The lives variant sounds as it comes up; the back key does not restart the picture behind the player's back.
  screen = OpenAndAppear(kNoLivesScreenName);
  EXPECT_EQ(audio.played, (Strings{"NoLivesScreen"}));
  screen->HandleBackButton();
  Frame();
  EXPECT_EQ(Stack(), (Strings{"Game", kNoLivesScreenName}));
}

// A 10 × 10 picture whose filled cells form a diagonal shifted by `shift`.
PictureSource Diagonal(const std::string& name, int shift, int size = 10) {
  auto mask = std::make_shared<engine::ImageData>(engine::ImageData::Blank(size, size, name));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      mask->SetPixel(x, y, (x + shift) % size == y ? engine::Color::Black() : engine::Color::White());
  return PictureSource{name, nullptr, mask};
}

TEST_F(NoLivesTest, CancellingTheLivesVariantStartsTheSamePictureAgainFromTheBeginning) {
  // The 10 x 10 sets and the 5 x 5 basics, which keep their saved game apart from the menu's.
  for (const int difficulty : {0, kDifficultyBasic}) {
    SCOPED_TRACE("difficulty " + std::to_string(difficulty));
    const int size = difficulty == kDifficultyBasic ? 5 : 10;
    GameContent content;
    (size == 5 ? content.set5 : content.set10) =
        LevelSet::FromSources({Diagonal("set.first", 0, size), Diagonal("set.second", 3, size)});
    Remake(Phone(), std::move(content));
    RegisterGameScreen(*templates);
    game_data->SetDifficulty(difficulty);
    game_data->SetProgress(1);
    controller->OpenMenu(MenuController::kGame);
    Run(0.5);
    auto* game = controller->GetActiveScreen(MenuController::kGame)->object().GetComponent<GameController>();
    ASSERT_NE(game, nullptr);
    const std::string playing = game->picture().Id();
    ASSERT_FALSE(playing.empty());
    // A saved game of this picture with a life lost and a dot placed: the board would go on with it.
    game_data->SetStartedGame("1,2,30,0,O" + std::string(size * size - 1, '?') + ",0", difficulty);
    // The last life is gone.
    game->AddMoreLives(-GameController::kMaxLives);

    MenuNoLives* screen = OpenAndAppear();
    ASSERT_NE(screen, nullptr);
    Tap(CancelButton(*screen));
    Frame();
    EXPECT_EQ(Stack(), (Strings{MenuController::kGame}));
    EXPECT_EQ(game->picture().Id(), playing) << "the same picture";
    EXPECT_EQ(game->Lives(), GameController::kMaxLives) << "from the beginning, not from the saved game";
    EXPECT_EQ(game->GetAmountOf(CellState::Marked), 0) << "the saved dot is gone";
    EXPECT_EQ(game_data->Progress(), 1);
    EXPECT_EQ(FromScreen(), kNoLivesScreenName) << "the board knows where the player came from";
  }
}

// ---- Layout ----------------------------------------------------------------------------------
TEST_F(NoLivesTest, ABestFittedCaptionCountsAsWideAsItsBox) {
  // A caption of 500 at x 0 and an icon of 64: the icon's left edge 36 past the box, the pair centred.
  SceneObject* holder = runtime->scene().CreateObject("Holder");
  SceneObject* text = holder->AddChild("Text");
  text->rect().SetFixedSize({500, 150});
  auto* caption = text->AddComponent<engine::Label>("Get a life");
  caption->set_best_fit(true);
  SceneObject* icon = holder->AddChild("Icon");
  icon->rect().SetFixedSize({64, 64});
  icon->rect().set_pivot({0, 0.5f});
  icon->rect().set_anchored_position({0, 7});
  MenuNoLives::PlaceIconRightOfCaption(*caption, *icon);
  EXPECT_FLOAT_EQ(text->rect().anchored_position().x, -50);
  EXPECT_FLOAT_EQ(icon->rect().anchored_position().x, 236);
  EXPECT_FLOAT_EQ(icon->rect().anchored_position().y, 7) << "its height is kept";
}

// ---- Screenshots ------------------------------------------------------------------------------
struct ShotCase {
  const char* name;
  engine::DeviceInfo device;
  const char* locale;
};

engine::Color PixelAt(const engine::PixelBuffer& pixels, int x, int y) {
  const uint8_t* p = &pixels.rgba[static_cast<size_t>((y * pixels.width + x) * 4)];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool Near(engine::Color a, engine::Color b, float tolerance = 0.08f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class NoLivesScreenshots : public NoLivesTest, public ::testing::WithParamInterface<ShotCase> {
 protected:
  // The real board under the popup, its hearts all gone.
  void OpenBoardWithoutLives() {
    controller->OpenMenu(MenuController::kGame);
    Run(0.5);
    auto* game = controller->GetActiveScreen(MenuController::kGame)->object().GetComponent<GameController>();
    ASSERT_NE(game, nullptr);
    game->AddMoreLives(-GameController::kMaxLives);
  }

  engine::PixelBuffer Shot(const std::string& name) {
    std::string error;
    if (!target) target = engine::OffscreenTarget::Create(runtime->device().pixel_size, &error);
    EXPECT_TRUE(target) << error;
    engine::PixelBuffer pixels;
    if (!target) return pixels;
    runtime->RefreshCanvases();
    runtime->Draw(target->renderer(), theme::kPage);
    EXPECT_TRUE(target->ReadPixels(&pixels));
    test_pictures::SavePicture(dir, name, pixels);
    return pixels;
  }

  // The medallion, the caption, every part of the shown variant and the
  // cancel button lie inside the screen and clear of each other.
  void ExpectLaidOut(MenuNoLives& screen) {
    std::vector<SceneObject*> parts = {FindNamed(screen.object(), "Badge"), screen.caption ? &screen.caption->object() : nullptr};
    SceneObject* variant = screen.buttonVariantsForStates[static_cast<size_t>(screen.state())];
    for (size_t i = 0; i < variant->child_count(); ++i) parts.push_back(variant->child(i));
    parts.push_back(CancelButton(screen));
    ExpectOnScreenAndApart(parts, runtime->device().pixel_size);
  }

  // The offer's caption and icon, as drawn, sit centred in the navy capsule.
  void ExpectOfferCentred(MenuNoLives& screen, const engine::PixelBuffer& pixels) {
    SceneObject* button = RestoreButton(screen);
    ASSERT_NE(button, nullptr);
    const engine::Rect r = button->rect().ScreenRect();
    const int y0 = static_cast<int>(r.y + r.h * 0.3f), y1 = static_cast<int>(r.y + r.h * 0.7f);
    // Inside the rounded ends, the capsule is navy wherever nothing is drawn on it.
    const int x0 = static_cast<int>(r.x + r.h * 0.2f), x1 = static_cast<int>(r.x + r.w - r.h * 0.2f);
    EXPECT_TRUE(Near(PixelAt(pixels, x0, static_cast<int>(r.y + r.h / 2)), theme::kNavy)) << "a primary capsule";
    int left = x1, right = x0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!Near(PixelAt(pixels, x, y), theme::kNavy, 0.2f)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    ASSERT_LT(left, right) << "a caption and an icon are drawn";
    const float centre = r.x + r.w / 2;
    EXPECT_NEAR((left + right) / 2.f, centre, r.w * 0.02f) << "caption and icon centred as a pair";
    EXPECT_GT(static_cast<float>(right), centre + r.w * 0.1f) << "the icon lies right of the caption";
  }
};

TEST_P(NoLivesScreenshots, EveryStateOfBothVariants) {
  const ShotCase& c = GetParam();
  host.Answer(host::names::kGameUtils, host::names::kGetLocale, host::HostValue::Text(c.locale));
  const char* assets = std::getenv("NONOGRAM_ASSETS");
  const std::string dir = assets ? assets : ".";
  GameContent content = GameContent::LoadLevelSets(dir);
  Remake(c.device, std::move(content));
  runtime->ui().fonts = &Fonts();
  std::ifstream in(dir + "/localization/localization.csv", std::ios::binary);
  std::stringstream csv;
  csv << in.rdbuf();
  localization = MakeLocalization(csv.str(), host, [] { return std::string("Nonogram"); });
  localization->Init();
  // The real board under the popup.
  RegisterGameScreen(*templates);
  game_data->SetTutorialProgress({1, 0});
  game_data->SetDifficulty(0);
  OpenBoardWithoutLives();

  for (const char* variant : {kNoLivesScreenName, kNoHintsScreenName}) {
    SCOPED_TRACE(variant);
    const std::string prefix =
        std::string("nolives_") + c.name + (std::string(variant) == kNoLivesScreenName ? "_lives" : "_hints");
    ready = false;
    online = true;
    MenuNoLives* screen = OpenAndAppear(variant);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->state(), State::Available);
    engine::PixelBuffer pixels = Shot(prefix + "_available");
    ExpectLaidOut(*screen);
    ExpectOfferCentred(*screen, pixels);
    auto* caption = dynamic_cast<LocalizedText*>(screen->caption.get());
    ASSERT_NE(caption, nullptr);
    EXPECT_NE(caption->text(), caption->LocalizationKey()) << "translated";
    ClearStack();
    OpenBoardWithoutLives();

    online = false;
    screen = OpenAndAppear(variant);
    ASSERT_EQ(screen->state(), State::NoInternet);
    pixels = Shot(prefix + "_offline");
    ExpectLaidOut(*screen);
    ExpectOfferCentred(*screen, pixels);

    Tap(RestoreButton(*screen));
    Run(2.5);
    ASSERT_EQ(screen->state(), State::NoRewarded);
    Shot(prefix + "_countdown");
    ExpectLaidOut(*screen);
    EXPECT_EQ(screen->timerText->text(), "5");
    ClearStack();
    OpenBoardWithoutLives();
  }
}

std::vector<ShotCase> ShotCases() {
  using engine::DeviceClass;
  using engine::DeviceEmulation;
  return {{"phone", DeviceEmulation{DeviceClass::Phone, false}.Describe({720, 1280}, 96, "en"), "en"},
          {"phone_de", DeviceEmulation{DeviceClass::Phone, false}.Describe({720, 1280}, 96, "de_DE"), "de_DE"},
          {"tablet", DeviceEmulation{DeviceClass::Tablet, false}.Describe({1536, 2048}, 96, "en"), "en"},
          {"tablet_landscape", DeviceEmulation{DeviceClass::Tablet, true}.Describe({2048, 1536}, 96, "ru_RU"),
           "ru_RU"}};
}

INSTANTIATE_TEST_SUITE_P(Devices, NoLivesScreenshots, ::testing::ValuesIn(ShotCases()),
                         [](const ::testing::TestParamInfo<ShotCase>& param) { return param.param.name; });

}  // namespace
}  // namespace nonogram::testing
