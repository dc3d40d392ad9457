// nonogram: starts the game in a window, or headless for scripts and screenshots.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/services_dump.h"
#include "app/board_demo.h"
#include "app/image_converter_screen.h"
#include "app/demo_pictures.h"
#include "app/desktop_host_overlay.h"
#include "app/desktop_ad_overlay.h"
#include "app/desktop_services_overlay.h"
#include "app/game_ads.h"
#include "app/game_app.h"
#include "app/game_dump.h"
#include "app/tutorial_dump.h"
#include "app/game_services.h"
#include "app/headless_frontend.h"
#include "app/main_loop.h"
#include "app/game_screens.h"
#include "app/overlay_content.h"
#include "app/screen_stack_content.h"
#include "app/options.h"
#include "app/paths.h"
#include "app/reminder_list.h"
#include "app/script.h"
#include "app/window_frontend.h"
#include "engine/base/log.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/folder_lock.h"
#include "engine/text/font_library.h"
#include "data/ab_cursor.h"
#include "data/game_data.h"
#include "localization/localization_manager.h"
#include "services/sdk_proxy_controller.h"
#include "ui/menu_controller.h"
#include "host/desktop/game_utils_host.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: system libraries keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libX11.so\nleak:libdbus-1.so\nleak:libSDL2-2.0.so\n";
}
#endif

namespace {

using namespace nonogram::app;

double Monotonic() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// A hang-up is a quit like a terminate request: SDL turns SIGTERM into its quit event.
void OnHangUp(int) { std::raise(SIGTERM); }

int Run(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "nonogram: %s\n", error.c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return kExitOk;
  }
  engine::SetVerboseLog(options.verbose);
  std::signal(SIGHUP, OnHangUp);

  std::vector<ScriptCommand> commands;
  if (!options.script.empty() && !ScriptRunner::Load(options.script, &commands, &error)) {
    std::fprintf(stderr, "nonogram: %s\n", error.c_str());
    return kExitUsage;
  }
  if (!options.replay.empty()) {
    // The log plays once the main menu is up, before the script's own commands.
    std::vector<ScriptCommand> replay;
    if (!ScriptRunner::Parse("wait 1.2\nreplay " + options.replay + "\n", &replay, &error)) {
      std::fprintf(stderr, "nonogram: %s\n", error.c_str());
      return kExitUsage;
    }
    commands.insert(commands.begin(), replay.begin(), replay.end());
  }
  std::string data_dir;
  if (!ResolveDataDir(options.data_dir, &data_dir, &error)) {
    std::fprintf(stderr, "nonogram: %s\n", error.c_str());
    return kExitError;
  }
  if (options.list_notifications) return PrintReminders(data_dir);
  // One writer per data folder: a second game would write back old progress over the first's.
  engine::FolderLock data_lock;
  const engine::FolderLock::Result locked = data_lock.Acquire(data_dir, &error);
  if (locked == engine::FolderLock::Result::Busy) {
    engine::LogError(error + "; close it first (or start this one with another --data-dir)");
    return kExitDataFolderInUse;
  }
  if (locked == engine::FolderLock::Result::Unusable) engine::LogWarning(error + "; progress cannot be saved");
  std::string locale = host::LocaleFromEnvironment([](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    return v ? std::optional<std::string>(v) : std::nullopt;
  });
  if (!options.lang.empty()) {
    locale = host::NormalizeLocale(options.lang);
    if (locale.empty()) {
      std::fprintf(stderr, "nonogram: --lang %s is not a language code (e.g. en, fr, pt-BR)\n", options.lang.c_str());
      return kExitUsage;
    }
  }

  nonogram::PictureSource picture;
  if (!options.demo_mask.empty()) {
    if (!LoadPictureFiles(options.demo_mask, options.demo_color, &picture, &error)) {
      std::fprintf(stderr, "nonogram: %s\n", error.c_str());
      return kExitError;
    }
  } else {
    picture = DemoPicture(options.demo_size);
  }

  std::unique_ptr<Frontend> frontend;
  if (options.headless) {
    // No display is needed: SDL's dummy video driver never opens one.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // nobody listens either
    engine::Vec2i px = options.size ? *options.size : options.device.DefaultPixelSize();
    frontend = HeadlessFrontend::Create(options.device.Describe(px, 160, locale), &error, options.redraw_full);
  } else {
    frontend = WindowFrontend::Create(options, locale, &error);
  }
  if (!frontend) {
    std::fprintf(stderr, "nonogram: %s\n", error.c_str());
    return kExitError;
  }

  engine::FontLibrary fonts;
  engine::Runtime runtime(frontend->Device(), &fonts);
  runtime.clock().set_utc_at_start(engine::Clock::SystemUtcSeconds());
  auto services = GameServices::Create(
      {ResolveAssetsDir(options.assets_dir, argv[0]), data_dir, locale, options.emulate_haptics, options.headless,
       locked != engine::FolderLock::Result::Unusable, options.ads, options.time_service},
      runtime, fonts, &error);
  if (!services) {
    std::fprintf(stderr, "nonogram: %s\n", error.c_str());
    return kExitError;
  }
  // --ab-cursor puts this data folder into a group of the cursor test (kept for later runs).
  if (auto group = nonogram::ABCursor::ParseGroup(options.ab_cursor))
    nonogram::ABCursor::SetGroupForThisFolder(services->graph().data(), *group);
  // Either the board demo or the game: splash, main menu and the screens behind it.
  std::unique_ptr<BoardDemo> demo;
  std::unique_ptr<GameScreens> screens;
  std::unique_ptr<AppContent> shown;
  std::unique_ptr<ImageConverterScreen> converter;
  if (options.image_converter) {
    // A developer screen: the desktop's folder picker only in a window, never in a scripted run.
    converter = ImageConverterScreen::Create(runtime, services->graph().prefs(), data_dir, !options.headless);
    converter->on_back = [&runtime] { runtime.Quit(); };
  } else if (options.board_demo) {
    if (auto* texts = services->graph().texts()) texts->Init();  // none without a table
    demo = BoardDemo::Create(runtime, picture);
    // Leaving goes through the publisher's exit dialog, which the desktop host draws.
    demo->on_back = [&services] { services->sdk_controller().Exit(); };
  } else {
    screens = std::make_unique<GameScreens>(runtime, *services,
                                            GameScreens::Options{ResolveAssetsDir(options.assets_dir, argv[0])});
    shown = std::make_unique<ScreenStackContent>(*screens);
    screens->Start();
  }
  // The host's dialog, when open, is on top of the game and takes every key.
  AppContent& base = converter ? static_cast<AppContent&>(*converter)
                     : demo    ? static_cast<AppContent&>(*demo)
                               : *shown;
  OverlayContent content(base, services->host_overlay());
  content.AddScreen(&services->ad_overlay());  // the test ads count as screens while they show
  content.AddScreen(&services->services_overlay());  // so do the rate, cross-promotion and consent dialogs
  runtime.on_key = [&content](const engine::KeyPress& key) { content.OnKey(key); };
  runtime.on_pointer_down = [&content] { content.OnPointerDown(); };

  MainLoop loop(*frontend, runtime);
  loop.set_host_messages(&services->graph().host_messages());
  GameApp app(runtime, *frontend, loop, content);
  app.AddDumpSection("data", [&services] { return services->data().DescribeStateJson(); });
  app.AddDumpSection("notifications",
                     [&services] { return DescribeRemindersJson(services->graph().notifications()); });
  app.AddDumpSection("services", [&services, &runtime] { return DescribeServicesJson(*services, runtime); });
  if (options.headless)
    app.AddDumpSection("links", [&services] { return nlohmann::json(services->links_opened()).dump(); });
  if (converter) {
    app.AddDumpSection("image_converter", [&converter] {
      nonogram::convert::ImageConverter& c = converter->converter();
      return nlohmann::json{{"source", c.SourceDirectory()},       {"destination", c.DestDirectory()},
                            {"format", c.format ? 2 : 1},          {"typing", converter->typing()},
                            {"status", converter->status()}}
          .dump();
    });
  }
  if (shown) {
    auto* stack = static_cast<ScreenStackContent*>(shown.get());
    app.AddDumpSection("game", [stack, &services] { return DescribeGameJson(stack->Game(), services->data()); });
    app.AddDumpSection("ads", [&screens] { return screens->game_ads().DescribeJson(); });
    app.AddDumpSection("tutorial", [stack] { return DescribeTutorialJson(stack->Tutorial()); });
  }
  ScriptRunner script(std::move(commands));
  const bool scripted = !options.script.empty() || !options.replay.empty();
  loop.set_script(scripted ? &script : nullptr, &app);
  if (std::getenv("NONOGRAM_REPORT_FIRST_FRAME")) {
    loop.on_present = [&shown, menu_reported = false](long long frame) mutable {
      if (frame == 0) std::fprintf(stderr, "first-frame %.6f\n", Monotonic());
      // The start-up bench also times the main menu's first frame.
      if (!menu_reported && shown) {
        const auto open = shown->Screens();
        if (!open.empty() && open.back().name == nonogram::MenuController::kMainMenu) {
          menu_reported = true;
          std::fprintf(stderr, "main-menu-frame %.6f\n", Monotonic());
        }
      }
    };
  }
  LoopLimits limits{options.frames, options.seconds, options.screenshot};
  // A headless screenshot with no script or limit shows the first second of play.
  if (options.headless && !scripted && limits.frames < 0 && limits.seconds < 0) limits.seconds = 1.0;
  int status = loop.Run(limits);
  loop.Shutdown();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  int status = Run(argc, argv);
  SDL_Quit();
  return status;
}
