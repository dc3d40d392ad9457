// Start-up scenarios on a virtual clock: the splash, the main menu exactly
// one second later (with the tutorial on top at the first launch), the
// cursor A/B set-up now or three seconds later, the device rules, the back
// key and focus changes.
#include <gtest/gtest.h>

#include "menus_fixture.h"
#include "ui/game_loader.h"

namespace nonogram::testing {
namespace {

// Powers of two keep the virtual clock exact, so "1 s later" can be checked to the frame.
constexpr double kStep = 1.0 / 32;

// Each test calls Make for a device, writes any stored state, and only then calls Start, because
// the start-up runs as soon as the component is added. Hooks often capture the test's locals by
// reference, so those locals must stay alive while frames run.
class GameLoaderTest : public MenusTest {
 protected:
  // Creates the start-up object, which runs the start-up at once.
  GameLoader* Start(GameLoaderHooks hooks = {}) {
    engine::SceneObject* root = runtime->scene().CreateObject("GameLoader");
    // The hooks go in with the constructor arguments, since the start-up runs during this call and
    // a hook set later would miss it.
    auto* loader = root->AddComponent<GameLoader>(GameLoaderServices{*runtime, *controller, *game_data, nullptr, texts}, std::move(hooks));
    // The handler keeps a plain pointer to the loader, so keys may be sent only while its scene
    // object lives.
    runtime->on_key = [loader](const engine::KeyPress& key) { loader->navigationBar()->HandleKey(key); };
    return loader;
  }
  // At this step one second is 32 frames, so 1 - kStep covers 31 of them, or 0.96875 s, and stops
  // one frame short of the menu.
  void RunExact(double seconds) { Run(seconds, kStep); }
};

TEST_F(GameLoaderTest, FirstLaunchShowsTheSplashThenTheMenuWithTheTutorialOnTopAtOneSecond) {
  Make(Phone());
  Start();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Splash Screen"}));
  RunExact(1 - kStep);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Splash Screen"})) << "not a frame early";
  RunExact(kStep);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu", "Tutorial"})) << "the splash went as the menu appeared";
  EXPECT_EQ(game_data->TutorialProgress(), (engine::Vec2i{0, 0}));
  EXPECT_EQ(marketing->data().GetInt("tutuvariant"), 0);
}

TEST_F(GameLoaderTest, WithoutATutorialScreenTheFirstLaunchEndsOnTheMenu) {
  Make(Phone(), {.texts = true, .probes = {"Game"}, .tutorial = false});
  Start();
  RunExact(1);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu"}));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameLoaderTest, AReturningPlayerGetsTheMenuAndTheSplashGoesOnceItHasAppeared) {
  Make(Phone());
  Returning();
  GameLoader* loader = Start();
  EXPECT_EQ(GameLoader::Instance(), loader);
  EXPECT_EQ(runtime->target_frame_rate(), 30);
  RunExact(1);
  // Just the top is checked here, as the splash may still lie beneath the menu in this frame; a
  // second later the menu must be alone.
  ASSERT_EQ(Stack().back(), "Main Menu");
  RunExact(1);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu"}));
  EXPECT_NE(dynamic_cast<MenuMain*>(controller->CurrentScreen()), nullptr);
}

TEST_F(GameLoaderTest, StartUpLoadsTheTextsAndRunsTheAttemptTransferOnce) {
  Make(Phone(), {.texts = true});
  // Without this check, a manager left over from an earlier test could make the later expectation
  // pass.
  ASSERT_FALSE(LocalizationManager::IsInited());
  Start();
  EXPECT_TRUE(LocalizationManager::IsInited()) << "texts resolve from the splash on";
  // The fallback of 0 differs from the expected 1, so the check fails if the start-up never writes
  // the key.
  EXPECT_EQ(prefs->GetInt(std::string(GameData::kDataPrefix) + GameData::evLevelsAttempts, 0), 1);
}

TEST_F(GameLoaderTest, TheCursorGroupIsSetAtOnceOrThreeSecondsLater) {
  struct Case {
    bool config_loaded;
    double expected_at;  // seconds after start
  };
  for (Case c : {Case{true, 0}, Case{false, 3}}) {
    SCOPED_TRACE(c.config_loaded ? "config loaded" : "config missing");
    Make(Phone());
    Returning();
    std::vector<std::pair<double, size_t>> calls;  // (time, screens open)
    GameLoaderHooks hooks;
    hooks.isConfigLoaded = [&] { return c.config_loaded; };
    hooks.initCursorAbGroup = [&] { calls.emplace_back(runtime->clock().real_time(), controller->screensStack().size()); };
    // The wait is real time: a slowed game clock does not stretch it.
    runtime->clock().set_time_scale(0.5f);
    const double t0 = runtime->clock().real_time();
    Start(std::move(hooks));
    RunExact(5);
    ASSERT_EQ(calls.size(), 1u) << "there is no second wait";
    // At half speed, three seconds of game time take six real ones, so a wait on the game clock
    // would miss the expected 3 by far more than the one-frame tolerance.
    EXPECT_NEAR(calls[0].first - t0, c.expected_at, kStep);
    if (c.config_loaded) {
      EXPECT_EQ(calls[0].second, 0u) << "before the splash";
    } else {
      EXPECT_EQ(Stack(), (std::vector<std::string>{"Main Menu"})) << "after the main menu";
    }
  }
}

TEST_F(GameLoaderTest, TheShippedCursorGroupIsStoredWhenNoneIsAndAStoredOneStays) {
  for (std::string stored : {"", "ab_cursor_on"}) {
    SCOPED_TRACE(stored);
    ABCursor::ResetForTests();
    Make(Phone());
    // A stored group has to be in place before Start, which settles the group at once when the
    // config is loaded.
    if (!stored.empty()) game_data->customParams().SetText(ABCursor::kGroupKey, stored);
    GameLoaderHooks hooks;
    hooks.isConfigLoaded = [] { return true; };
    Start(std::move(hooks));
    EXPECT_EQ(game_data->customParams().GetText(ABCursor::kGroupKey), stored.empty() ? "ab_cursor_out" : stored);
  }
}

TEST_F(GameLoaderTest, OnlyTabletsTurnToLandscapeAndHalveTheSplashIcon) {
  struct Case {
    const char* name;
    engine::DeviceInfo device;
    bool rotates;
    float icon_scale;
  };
  engine::DeviceInfo phone = engine::DeviceEmulation{engine::DeviceClass::Phone, false}.Describe({1080, 1920}, 1, "en");
  // 1080 pixels over 2.7 inches give 400 dpi; the 1920 side is then 4.8 inches and the diagonal
  // about 5.5.
  phone.dpi = 1080 / 2.7f;  // a 5.5-inch phone
  for (const Case& c : {Case{"phone", phone, false, 1.f}, Case{"tablet", Tablet(false), true, 0.5f}}) {
    SCOPED_TRACE(c.name);
    Make(c.device);
    std::vector<bool> rotation, multi_touch;
    GameLoaderHooks hooks;
    hooks.setLandscapeRotation = [&](bool allowed) { rotation.push_back(allowed); };
    hooks.setMultiTouch = [&](bool on) { multi_touch.push_back(on); };
    Start(std::move(hooks));
    // Comparing the whole list checks the count too: one call with the right value and no second
    // one.
    EXPECT_EQ(rotation, std::vector<bool>{c.rotates});
    EXPECT_EQ(multi_touch, std::vector<bool>{false});
    engine::SceneObject* logo = controller->CurrentScreen()->object().Find("SafeArea/Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->rect().scale(), (engine::Vec2{c.icon_scale, c.icon_scale}));
  }
}

TEST_F(GameLoaderTest, TheBackKeyReachesTheCurrentScreenInTheFrameItWentDown) {
  Make(Phone());
  Returning();
  Start();
  int splash_backs = 0;
  controller->CurrentScreen()->onBackButton.AddListener([&] { ++splash_backs; });
  runtime->Key({"Escape"});
  Frame();
  EXPECT_EQ(splash_backs, 1) << "during the splash, the splash's back action";
  runtime->Key({"Z"});
  Frame();
  EXPECT_EQ(splash_backs, 1) << "other keys are not the back key";
}

TEST_F(GameLoaderTest, TheStartAndEveryReturnFromTheBackgroundAreActivations) {
  Make(Phone());
  std::vector<bool> seen;
  GameLoaderHooks hooks;
  hooks.onAppActive = [&](bool active) { seen.push_back(active); };
  Start(std::move(hooks));
  Frame();
  EXPECT_EQ(seen, (std::vector<bool>{true}));
  runtime->Focus(false);  // another window in front: still played
  runtime->Focus(true);
  Frame();
  EXPECT_EQ(seen, (std::vector<bool>{true}));
  runtime->Pause(true);  // minimised
  // The frame between the two changes keeps the pause and the return apart; each must then show up
  // as one call.
  Frame();
  runtime->Pause(false);
  Frame();
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace nonogram::testing
