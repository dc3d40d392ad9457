// The screens of the game: the template registry with every screen
// registered, the screen stack over it, and the interface sounds and
// vibrations the screens play. Made after the services; torn down before them.
#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioOutput;
class DesktopHaptics;
class Runtime;
struct KeyPress;
}  // namespace engine

namespace nonogram {
class AdPlacement;
class GameLoader;
class InterfaceSounds;
class MenuController;
class ScreenTemplates;
}  // namespace nonogram

namespace nonogram::app {

class GameAds;
class GameServices;

class GameScreens {
 public:
  struct Options {
    std::string assets_dir;        // popup descriptions live in assets/ui/
  };
  GameScreens(engine::Runtime& runtime, GameServices& services, Options options);
  engine::Runtime& runtime() { return runtime_; }
  ~GameScreens();
  GameScreens(const GameScreens&) = delete;
  GameScreens& operator=(const GameScreens&) = delete;

  MenuController& controller() { return *controller_; }
  InterfaceSounds& sounds() { return *sounds_; }
  ScreenTemplates& templates() { return *templates_; }
  AdPlacement& ads() { return *ads_; }
  // The ad controller and the ads manager's bootstrap.
  GameAds& game_ads() { return *game_ads_; }
  // Starts the game: the start-up object opens the splash, then the main menu.
  void Start();
  // The back key for the top screen (acted on in this frame); false when nothing took the key.
  bool HandleKey(const engine::KeyPress& key);

 private:
  engine::Runtime& runtime_;
  GameServices& services_;
  std::unique_ptr<engine::AudioOutput> audio_;
  std::unique_ptr<InterfaceSounds> sounds_;
  std::unique_ptr<ScreenTemplates> templates_;
  std::unique_ptr<MenuController> controller_;
  std::unique_ptr<AdPlacement> ads_;  // the placement rules
  std::unique_ptr<GameAds> game_ads_;
  GameLoader* loader_ = nullptr;      // a scene component
};

}  // namespace nonogram::app
