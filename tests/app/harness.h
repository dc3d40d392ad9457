// A headless game for scenario tests: the same front end, runtime, content
// (the board demo, or the game with its splash, main menu and every screen)
// and script runner as `nonogram --headless`, driven in-process.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/board_demo.h"
#include "app/demo_pictures.h"
#include "app/desktop_ad_overlay.h"
#include "app/desktop_host_overlay.h"
#include "app/desktop_services_overlay.h"
#include "app/game_ads.h"
#include "app/game_app.h"
#include "app/game_dump.h"
#include "app/tutorial_dump.h"
#include "app/game_screens.h"
#include "app/game_services.h"
#include "app/headless_frontend.h"
#include "app/main_loop.h"
#include "app/overlay_content.h"
#include "app/screen_stack_content.h"
#include "app/script.h"
#include "app/services_dump.h"
#include "data/game_data.h"
#include "engine/runtime/runtime.h"
#include "engine/text/font_library.h"
#include "localization/localization_manager.h"
#include "services/sdk_proxy_controller.h"

namespace nonogram::app::testing {

class Harness {
 public:
  // A data folder whose player has been through the tutorial, so the game opens on the main menu.
  static void PlantReturningPlayer(const std::filesystem::path& data_dir) {
    std::filesystem::create_directories(data_dir);
    std::ofstream(data_dir / "prefs.json")
        << R"({"format": "nonogram-preferences", "version": 1, "float": {}, "int": {},)"
        << R"( "text": {"__gamedata_TutorialProgress": "1x0"}})" << "\n";
  }

  // `prepare` may plant files in the data folder before the game starts.
  using Prepare = std::function<void(const std::filesystem::path& data_dir)>;
  // What is shown: the board demo over `picture`, or the game (`picture` unused).
  enum class Shows { BoardDemo, Game };
  explicit Harness(const PictureSource& picture = DemoPicture(10),
                   engine::DeviceEmulation device = {engine::DeviceClass::Phone, false}, const Prepare& prepare = {},
                   Shows shows = Shows::BoardDemo, const std::string& ads = "") {
    std::string error;
    frontend_ = HeadlessFrontend::Create(device.Describe(device.DefaultPixelSize(), 160, "en"), &error);
    if (!frontend_) throw std::runtime_error(error);
    runtime_ = std::make_unique<engine::Runtime>(frontend_->Device(), &fonts_);
    data_dir_ = std::filesystem::temp_directory_path() / ("nonogram-harness-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(++Counter()));
    std::filesystem::create_directories(data_dir_);
    if (prepare) prepare(data_dir_);
    // The game's tests play a returning player unless they plant their own data (a first launch plays the tutorial).
    if (shows == Shows::Game && !std::filesystem::exists(data_dir_ / "prefs.json")) PlantReturningPlayer(data_dir_);
    // Links are recorded, never opened in a browser.
    services_ = GameServices::Create({AssetsDir(), data_dir_.string(), "en", false, /*record_links=*/true, true, ads},
                                     *runtime_,
                                     fonts_, &error);
    if (!services_) throw std::runtime_error(error);
    if (shows == Shows::Game) {
      // The start-up object loads the texts once the first frame runs.
      screens_ = std::make_unique<GameScreens>(*runtime_, *services_, GameScreens::Options{AssetsDir()});
      stack_ = std::make_unique<ScreenStackContent>(*screens_);
      screens_->Start();
      content_ = std::make_unique<OverlayContent>(*stack_, services_->host_overlay());
      content_->AddScreen(&services_->ad_overlay());
      content_->AddScreen(&services_->services_overlay());
    } else {
      services_->texts().Init();
      demo_ = BoardDemo::Create(*runtime_, picture);
      demo_->on_back = [this] { services_->sdk_controller().Exit(); };
      content_ = std::make_unique<OverlayContent>(*demo_, services_->host_overlay());
      content_->AddScreen(&services_->services_overlay());
    }
    runtime_->on_key = [this](const engine::KeyPress& k) { content_->OnKey(k); };
    loop_ = std::make_unique<MainLoop>(*frontend_, *runtime_);
    loop_->set_host_messages(&services_->graph().host_messages());
    app_ = std::make_unique<GameApp>(*runtime_, *frontend_, *loop_, *content_);
    app_->AddDumpSection("data", [this] { return services_->data().DescribeStateJson(); });
    app_->AddDumpSection("services", [this] { return DescribeServicesJson(*services_, *runtime_); });
    if (stack_) {
      app_->AddDumpSection("game", [this] { return DescribeGameJson(stack_->Game(), services_->data()); });
      app_->AddDumpSection("ads", [this] { return screens_->game_ads().DescribeJson(); });
    }
    if (stack_) app_->AddDumpSection("tutorial", [this] { return DescribeTutorialJson(stack_->Tutorial()); });
  }
  ~Harness() {
    app_.reset();
    loop_.reset();
    content_.reset();
    demo_.reset();
    stack_.reset();
    screens_.reset();
    services_.reset();  // before the scene, as in the game
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
  }
  // The content folder CTest names, else the source tree's.
  static std::string AssetsDir() {
    const char* env = std::getenv("NONOGRAM_ASSETS");
    return env && *env ? env : NONOGRAM_TEST_ASSETS;
  }
  static int& Counter() {
    static int n = 0;
    return n;
  }

  // Runs a script to its end; returns the loop's exit status (3 on a failed command).
  int Run(const std::string& source) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    if (!ScriptRunner::Parse(source, &cmds, &error)) throw std::runtime_error(error);
    ScriptRunner script(std::move(cmds));
    loop_->set_script(&script, app_.get());
    int status = loop_->Run({});
    last_error_ = script.error();
    loop_->set_script(nullptr, app_.get());
    return status;
  }

  // Tells the game it quits, as the binary does when its loop ends (the game saves).
  void Shutdown() { loop_->Shutdown(); }

  nlohmann::json Dump() { return nlohmann::json::parse(app_->Dump()); }
  engine::Runtime& runtime() { return *runtime_; }
  BoardDemo& demo() { return *demo_; }
  // The game's screens and what scripts see of them (Shows::Game only).
  GameScreens& screens() { return *screens_; }
  ScreenStackContent& stack() { return *stack_; }
  const AppContent& content() const { return *content_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }
  GameApp& app() { return *app_; }
  MainLoop& loop() { return *loop_; }
  HeadlessFrontend& frontend() { return *frontend_; }
  GameServices& services() { return *services_; }
  const std::string& last_error() const { return last_error_; }

 private:
  engine::FontLibrary fonts_;
  std::filesystem::path data_dir_;
  std::unique_ptr<HeadlessFrontend> frontend_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<GameServices> services_;
  std::unique_ptr<BoardDemo> demo_;
  std::unique_ptr<GameScreens> screens_;
  std::unique_ptr<ScreenStackContent> stack_;
  std::unique_ptr<OverlayContent> content_;
  std::unique_ptr<MainLoop> loop_;
  std::unique_ptr<GameApp> app_;
  std::string last_error_;
};

// A script that taps every filled cell of a dump's solution.
inline std::string TapSolution(const nlohmann::json& board) {
  std::string solution = board["solution"];
  int width = board["size"][0];
  std::string script;
  for (size_t i = 0; i < solution.size(); ++i)
    if (solution[i] == '#')
      script += "cell " + std::to_string(static_cast<int>(i) % width) + " " + std::to_string(static_cast<int>(i) / width) + "\n";
  return script;
}

}  // namespace nonogram::app::testing
