// The game screen on a headless runtime (virtual clock): the game's service
// graph (game data over stores in a temporary folder, the analytics front)
// on a recording host, the
// screen stack with a silent audio output that remembers the clips it played
// (each interface sound's clip is named after its code), and the "Game"
// template; on request also the screens the board opens (win screen, popups,
// out-of-lives screens). The level sets are the shipped ones or made-up
// pictures of any of the three sizes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/service_graph.h"
#include "board/cross_cell.h"
#include "board/cross_grid.h"
#include "data/game_data.h"
#include "engine/audio/audio.h"
#include "engine/gfx/image_data.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/storage_fixture.h"
#include "engine/text/font_library.h"
#include "host/recording_host.h"
#include "marketing/lumora_analytics.h"
#include "marketing/event_table.h"
#include "marketing/marketing.h"
#include "session/game_controller.h"
#include "session/game_screen.h"
#include "ui/interface_sounds.h"
#include "ui/menu_controller.h"
#include "ui/menu_game_finished.h"
#include "ui/menu_no_lives.h"
#include "ui/popup_catalog.h"
#include "ui/popup_templates.h"
#include "ui/screen_templates.h"

namespace nonogram::testing {

class SessionTest : public engine::testing_support::TempDirTest {
 protected:
  void TearDown() override {
    Reset();
    MasterSwitch::SetActivityDisabled(false);
    TempDirTest::TearDown();
  }
  void Reset() {
    // The services use the scene's scheduler: they go before the runtime.
    controller.reset();
    templates.reset();
    sounds.reset();
    services.reset();
    runtime.reset();
  }

  static std::string AssetsDir() {
    const char* env = std::getenv("NONOGRAM_ASSETS");
    return env && *env ? env : "";
  }
  // A 5x5 set of one picture drawn as five rows, top first ('#' filled).
  static GameContent OnePicture(const std::vector<std::string>& rows) {
    auto mask = std::make_shared<engine::ImageData>(engine::ImageData::Blank(5, 5, "mask"));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        // Images are stored bottom row first.
        mask->SetPixel(x, 4 - y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#'
                                     ? engine::Color::Black()
                                     : engine::Color::White());
    GameContent content;
    content.set5 = LevelSet::FromSources({{"1.probe", nullptr, mask}});
    return content;
  }

  // Pictures drawn as rows, top first ('#' filled); each goes into the set of its size (5, 10 or 15).
  static GameContent Pictures(const std::vector<std::vector<std::string>>& pictures) {
    std::vector<PictureSource> sets[3];
    int n = 0;
    for (const std::vector<std::string>& rows : pictures) {
      const int size = static_cast<int>(rows.size());
      auto mask = std::make_shared<engine::ImageData>(engine::ImageData::Blank(size, size, "mask"));
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          mask->SetPixel(x, size - 1 - y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#'
                                              ? engine::Color::Black()
                                              : engine::Color::White());
      ++n;
      sets[size == 5 ? 0 : size == 10 ? 1 : 2].push_back({std::to_string(n) + ".made" + std::to_string(n), nullptr, mask});
    }
    GameContent content;
    content.set5 = LevelSet::FromSources(std::move(sets[0]));
    content.set10 = LevelSet::FromSources(std::move(sets[1]));
    content.set15 = LevelSet::FromSources(std::move(sets[2]));
    return content;
  }

  // How the board is opened.
  struct Options {
    bool fonts = false;
    int difficulty = kDifficultyBasic;
    bool classic = false;            // the stored classic-mode setting
    bool boardScreens = false;       // also the win screen, the popups and the out-of-lives screens
    std::function<void()> beforeOpen;  // runs on the new game data and runtime just before "Game" opens
    bool expectBoard = true;         // the game screen stays open (false: it may leave at once)
  };

  // Builds the stack on a phone, the game data on 5x5, and opens the game screen.
  void Make(GameContent content, bool fonts = false) {
    Options options;
    options.fonts = fonts;
    Make(std::move(content), options);
  }

  // The same with the difficulty, the classic setting and the screens of `options`.
  void Make(GameContent content, const Options& options) {
    const bool fonts = options.fonts;
    Reset();
    engine::DeviceEmulation e{engine::DeviceClass::Phone, false};
    runtime = std::make_unique<engine::Runtime>(e.Describe(e.DefaultPixelSize(), 96, "en"),
                                                fonts ? &Fonts() : nullptr);
    app::ServiceGraphConfig config;
    config.data_dir = dir.string();
    config.content = std::move(content);
    config.sdk_controller = false;
    services = std::make_unique<app::ServiceGraph>(*runtime, host, std::move(config));
    prefs = &services->prefs();
    attempts = &services->attempts();
    game_data = &services->data();
    marketing = &services->marketing();
    game_data->SetTutorialProgress({1, 0});
    game_data->SetDifficulty(kDifficultyBasic);
    sounds = std::make_unique<InterfaceSounds>(game_data, &audio, nullptr);
    templates = std::make_unique<ScreenTemplates>(runtime->scene(), &runtime->ui(), ScreenServices{game_data, marketing, sounds.get(), {}});
    MenuServices menu{*runtime, *templates, game_data, marketing};
    controller = std::make_unique<MenuController>(menu);
    services->AttachScreenStack(*controller);
    InterfaceSounds::ClipTable clips;
    for (const char* name : {"ButtonClick", "Mistake", "SetDot", "SetCross", "SetHint", "NoLivesScreen", "RowSolved",
                             "DotsFilled", "LongTap"})
    {
      auto clip = std::make_shared<engine::AudioClip>();
      clip->name = name;
      clips.emplace_back(name, clip);
    }
    sounds->set_sounds(InterfaceSounds::DefaultSounds(clips));
    RegisterGameScreen(*templates);
    if (options.boardScreens) {
      RegisterWinScreen(*templates);
      RegisterNoLivesScreens(*templates);
      RegisterPopUpTemplate(*templates);
      InstallPopUps(*controller, AssetsDir());
    }
    game_data->SetDifficulty(options.difficulty);
    game_data->SetHeartlessMode(options.classic);
    if (options.beforeOpen) options.beforeOpen();
    controller->OpenMenu(MenuController::kGame);
    Run(1);
    audio.played.clear();
    if (!options.expectBoard) return;
    game = controller->GetActiveScreen(MenuController::kGame)->object().GetComponent<GameController>();
    ASSERT_NE(game, nullptr);
    grid = game->grid();
  }

  void Run(double seconds, double dt = 1.0 / 30) {
    for (double t = 0; t + 1e-9 < seconds; t += dt) runtime->Frame(dt);
  }
  void Frame() { runtime->Frame(1.0 / 30); }

  // The screen point (pixels) of a cell's centre; cells off the board lie on the same lattice.
  engine::Vec2 CellPoint(engine::Vec2i c) const {
    return grid->object().rect().LocalToScreen().Apply(grid->GetPosByCoord(c));
  }
  // A gesture through the platform's pointer: down on the first cell, moves over the rest, up; then a pause.
  void Gesture(const std::vector<engine::Vec2i>& path, int button = 0) {
    ASSERT_FALSE(path.empty());
    runtime->PointerDown(CellPoint(path.front()), button);
    for (size_t i = 1; i < path.size(); ++i) runtime->PointerMove(CellPoint(path[i]));
    runtime->PointerUp(CellPoint(path.back()), button);
    // Long enough for a mistake's animation to end.
    Run(GameController::kMistakeDuration + 0.2);
  }
  // Puts marks on the board as a continued game would, keeping the lives and hints.
  void Place(const std::vector<std::pair<engine::Vec2i, CellState>>& marks) {
    std::string map = game->session().board().StatesMap();
    for (const auto& [at, state] : marks) map[static_cast<size_t>(at.x + at.y * grid->size.x)] = ToChar(state);
    game->RestorePosition(map, game->Lives(), game->HintBalance());
  }
  // The board's marks, top row first: '.' empty, 'O' dot, 'x' cross.
  std::vector<std::string> Marks() const {
    std::vector<std::string> rows;
    for (int y = 0; y < grid->size.y; ++y) {
      std::string row;
      for (int x = 0; x < grid->size.x; ++x) {
        CellState s = grid->GetCell(x, y)->State();
        row += s == CellState::Marked ? 'O' : s == CellState::Crossed ? 'x' : '.';
      }
      rows.push_back(row);
    }
    return rows;
  }
  // The board's states as the saved game writes them: "?Ox", rows top first.
  std::string States() const {
    std::string map;
    for (const std::string& row : Marks())
      for (char c : row) map += c == 'O' ? 'O' : c == 'x' ? 'x' : '?';
    return map;
  }
  // Drags once along each run of filled cells in every row of the picture: down on its first cell, one jump to its last.
  void DragAlongRuns(const PictureData& picture) {
    for (int y = 0; y < picture.size().y; ++y) {
      for (int x = 0; x < picture.size().x; ++x) {
        if (!picture.GetCell(x, y)) continue;
        int end = x;
        while (end + 1 < picture.size().x && picture.GetCell(end + 1, y)) ++end;
        Gesture({{x, y}, {end, y}});
        x = end;
      }
    }
  }
  // The name of the top screen ("" with none).
  std::string Top() const { return controller->TopScreen(); }
  // The first active object called `name` under the top screen, or null.
  engine::SceneObject* OnTop(const std::string& name) const {
    MenuScreen* top = controller->CurrentScreen();
    return top ? FindActive(top->object(), name) : nullptr;
  }
  static engine::SceneObject* FindActive(engine::SceneObject& root, const std::string& name) {
    if (!root.active_in_hierarchy()) return nullptr;
    if (root.name() == name) return &root;
    for (size_t i = 0; i < root.child_count(); ++i)
      if (engine::SceneObject* hit = FindActive(*root.child(i), name)) return hit;
    return nullptr;
  }
  // A tap in the middle of `obj` through the platform's pointer, then a frame.
  void Tap(engine::SceneObject* obj) {
    ASSERT_NE(obj, nullptr);
    const engine::Rect r = obj->rect().rect();
    const engine::Vec2 at = obj->rect().LocalToScreen().Apply({r.x + r.w / 2, r.y + r.h / 2});
    runtime->PointerDown(at, 0);
    runtime->PointerUp(at, 0);
    Frame();
  }
  // How often the analytics sink was handed the event.
  int Sent(const std::string& event) const { return static_cast<int>(host.AnalyticsEventsSent(event)); }
  static engine::FontLibrary& Fonts() {
    static engine::FontLibrary fonts;
    return fonts;
  }

  std::unique_ptr<engine::Runtime> runtime;
  host::RecordingHost host;
  std::unique_ptr<app::ServiceGraph> services;
  // Parts of the services.
  engine::PreferenceStore* prefs = nullptr;
  engine::PreferenceStore* attempts = nullptr;
  GameData* game_data = nullptr;
  Marketing* marketing = nullptr;
  engine::NullAudio audio;
  std::unique_ptr<InterfaceSounds> sounds;
  std::unique_ptr<ScreenTemplates> templates;
  std::unique_ptr<MenuController> controller;
  GameController* game = nullptr;
  CrossGrid* grid = nullptr;
};

}  // namespace nonogram::testing
