// Game data over real store files in a temporary folder, small made-up level
// sets, a virtual clock and a recorder of the events it fires.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/gfx/image_data.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/storage_fixture.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"

namespace nonogram::testing_support {

class GameDataTest : public engine::testing_support::TempDirTest {
 public:
  // One event the game data fired.
  struct Fired {
    std::string name;
    std::optional<int64_t> number;
    bool operator==(const Fired&) const = default;
  };

 protected:

  void SetUp() override {
    TempDirTest::SetUp();
    OpenStores();
  }
  void TearDown() override {
    data.reset();
    MasterSwitch::SetActivityDisabled(false);
    TempDirTest::TearDown();
  }

  // `n` playable pictures named "1.<tag>1", "2.<tag>2", ... (ids "<tag>1", ...).
  static LevelSet Pictures(int n, const std::string& tag) {
    auto mask = std::make_shared<engine::ImageData>(engine::ImageData::Blank(2, 2, "mask"));
    mask->SetPixel(0, 1, engine::Color::Black());  // the top-left cell is filled
    std::vector<PictureSource> sources;
    for (int i = 1; i <= n; ++i) sources.push_back({std::to_string(i) + "." + tag + std::to_string(i), nullptr, mask});
    return LevelSet::FromSources(std::move(sources));
  }
  // (Re)creates the game data with sets of the given lengths.
  void Make(int n10 = 20, int n15 = 5, int n5 = 4) {
    data.reset();
    GameContent content;
    content.set10 = Pictures(n10, "pic");
    content.set15 = Pictures(n15, "big");
    content.set5 = Pictures(n5, "small");
    MakeWith(std::move(content));
  }
  void MakeWith(GameContent content) {
    data.reset();
    GameDataHooks all = hooks;
    all.fire_event = [this](const std::string& name, std::optional<int64_t> number) {
      events.push_back({name, number});
    };
    data = std::make_unique<GameData>(*prefs, *attempts, scheduler, std::move(content), all);
  }
  // A new launch: everything is saved and read back from the files.
  void Restart(int n10 = 20, int n15 = 5, int n5 = 4) {
    data.reset();
    prefs->Save();
    attempts->Save();
    OpenStores();
    Make(n10, n15, n5);
  }
  void OpenStores() {
    prefs = std::make_unique<engine::PreferenceStore>(Path("prefs.json"));
    attempts = std::make_unique<engine::PreferenceStore>(Path("attempts.json"));
  }
  // Advances real time to `t` in frames of 1/30 s.
  void RunUntil(double t) {
    while (clock.real_time() + 1e-9 < t) {
      clock.Advance(std::min(1.0 / 30, t - clock.real_time()));
      scheduler.Update();
    }
  }
  // A stored value of the game data, read straight from the preference store.
  int Stored(const std::string& key) const { return prefs->GetInt(GameData::kDataPrefix + key, -999); }
  std::string StoredText(const std::string& key) const {
    return prefs->GetString(GameData::kDataPrefix + key, "<none>");
  }

  engine::Clock clock;
  engine::Scheduler scheduler{clock};
  std::unique_ptr<engine::PreferenceStore> prefs, attempts;
  GameDataHooks hooks;  // fire_event is always the recorder
  std::vector<Fired> events;
  std::unique_ptr<GameData> data;
};

}  // namespace nonogram::testing_support
