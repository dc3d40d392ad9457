// nonogram_soak: the monkey soak. Runs the whole game in-process, headless
// on a virtual clock, and plays random input from a seeded generator over
// every screen: a run is a series of games, each on a phone or a tablet in
// portrait or landscape, in the lives or the classic mode, most of them
// continuing the data folder of the one before. After each event the
// invariants are checked (invariants.h); the first violation stops the run
// with the seed, the event's number, the event and what broke.
//
//   nonogram_soak [--seed N] [--events N] [--seconds S] [--verbose]
//
// The same seed plays the same events (the clock is virtual), so a failure
// is reproduced by running the same seed up to the event reported.
#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/harness.h"
#include "board/cross_grid.h"
#include "data/game_data.h"
#include "soak/invariants.h"
#include "soak/monkey.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// Caches that system libraries keep for the life of the process are not leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libSDL2-2.0.so\nleak:libdbus-1.so\nleak:libX11.so\nleak:libicuuc.so\n";
}
#endif

namespace {

namespace fs = std::filesystem;
using nonogram::app::testing::Harness;
using nonogram::app::testing::MonkeyEvent;

struct Layout {
  const char* name;
  engine::DeviceEmulation device;
};
constexpr Layout kLayouts[] = {
    {"phone portrait", {engine::DeviceClass::Phone, false}},
    {"phone landscape", {engine::DeviceClass::Phone, true}},
    {"tablet portrait", {engine::DeviceClass::Tablet, false}},
    {"tablet landscape", {engine::DeviceClass::Tablet, true}},
};

struct Options {
  unsigned long long seed = 1;
  long long events = 1000;
  double seconds = -1;  // no wall-clock bound
  bool verbose = false;
};

bool ParseArgs(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    char* end = nullptr;
    if (a == "--verbose") {
      o->verbose = true;
    } else if (a == "--seed" && has_value) {
      o->seed = std::strtoull(argv[++i], &end, 10);
    } else if (a == "--events" && has_value) {
      o->events = std::strtoll(argv[++i], &end, 10);
      if (o->events < 0) return false;
    } else if (a == "--seconds" && has_value) {
      o->seconds = std::strtod(argv[++i], &end);
      if (!(o->seconds > 0)) return false;
    } else {
      return false;
    }
    if (end && *end) return false;
  }
  return true;
}

// What a crash report names: the event being played, written before it runs.
char g_current[2048] = "the soak is starting\n";

void SetCurrent(const std::string& text) {
  std::snprintf(g_current, sizeof g_current, "%s\n", text.c_str());
}

void WriteCurrent() {
  const char head[] = "soak: the game crashed during ";
  ssize_t ignored = ::write(STDERR_FILENO, head, sizeof head - 1);
  ignored = ::write(STDERR_FILENO, g_current, std::strlen(g_current));
  (void)ignored;
}

#if !defined(__SANITIZE_ADDRESS__)
void OnFatalSignal(int sig) {
  WriteCurrent();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}
#endif

void InstallCrashReport() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(WriteCurrent);
#else
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, OnFatalSignal);
#endif
}

// Copies the files of one data folder into another (a continued game keeps its progress).
void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

class Soak {
 public:
  explicit Soak(const Options& o) : options_(o), rng_(o.seed), log_(o.verbose) {
    char tmpl[] = "/tmp/nonogram-soak-XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("cannot make a temporary folder");
    saved_ = tmpl;
  }
  ~Soak() {
    game_.reset();
    std::error_code ec;
    fs::remove_all(saved_, ec);
  }

  int Run() {
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    long long events = 0;
    while (events < options_.events && (options_.seconds < 0 || elapsed() < options_.seconds)) {
      if (!game_ || left_in_game_ <= 0 || game_->runtime().quit_requested()) {
        if (auto failure = NextGame()) return Fail(events, *failure);
      }
      MonkeyEvent e = nonogram::app::testing::NextEvent(*game_, rng_);
      ++events;
      --left_in_game_;
      if (auto failure = Play(events, e)) return Fail(events, *failure);
    }
    EndGame();
    std::printf("soak: seed %llu: %lld events in %d games, %.0f s of game time, %.1f s: every invariant held\n",
                options_.seed, events, games_, game_seconds_, elapsed());
    // Where the monkey went: events that ended with each screen on top.
    std::string seen;
    for (const auto& [name, count] : on_top_) seen += (seen.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::printf("soak: seed %llu: screens on top: %s\n", options_.seed, seen.c_str());
    std::string boards;
    for (const auto& [size, count] : boards_)
      boards += (boards.empty() ? "" : ", ") + size + " " + std::to_string(count);
    std::printf("soak: seed %llu: events on a board: %s\n", options_.seed, boards.empty() ? "none" : boards.c_str());
    std::fflush(stdout);
    return 0;
  }

 private:
  // Ends the game being played, as quitting the app does, and keeps its data folder for the next.
  void EndGame() {
    if (!game_) return;
    game_->Shutdown();
    game_seconds_ += game_->runtime().clock().time();
    std::error_code ec;
    fs::remove_all(saved_, ec);
    CopyFolder(game_->data_dir(), saved_);
    game_.reset();
  }

  std::optional<std::string> NextGame() {
    EndGame();
    std::uniform_int_distribution<int> layouts(0, 3), coin(0, 3), length(100, 500);
    const Layout& layout = kLayouts[layouts(rng_)];
    const bool classic = coin(rng_) < 2;
    // Most games continue where the last one stopped: saved games, progress and settings.
    const bool keep = games_ > 0 && coin(rng_) != 0;
    left_in_game_ = length(rng_);
    ++games_;
    setup_ = "game " + std::to_string(games_) + ": " + layout.name + ", " + (classic ? "classic" : "lives") +
             " mode, " + (keep ? "the last game's data" : "a new data folder");
    SetCurrent("the start of " + setup_);
    if (options_.verbose) std::fprintf(stderr, "soak: %s\n", setup_.c_str());
    try {
      Harness::Prepare prepare;
      if (keep) prepare = [this](const fs::path& dir) { CopyFolder(saved_, dir); };
      game_ = std::make_unique<Harness>(nonogram::PictureSource{}, layout.device, prepare, Harness::Shows::Game);
    } catch (const std::exception& ex) {
      return std::string("the game could not start: ") + ex.what();
    }
    game_->services().data().SetHeartlessMode(classic);
    stuck_ = {};
    return std::nullopt;
  }

  std::optional<std::string> Play(long long number, const MonkeyEvent& e) {
    const std::string described = "event " + std::to_string(number) + " (" + setup_ + "): " + e.Describe();
    SetCurrent(described);
    if (options_.verbose) std::fprintf(stderr, "soak: %s\n", described.c_str());
    recent_.push_back(described);
    if (recent_.size() > 8) recent_.pop_front();
    int status = 0;
    try {
      status = game_->Run(e.Script());
    } catch (const std::exception& ex) {
      return std::string("the soak's script was refused: ") + ex.what();
    }
    if (status != 0) return "the script failed: " + game_->last_error();
    if (auto error = log_.TakeUnexpectedError()) return "an error was logged: " + *error;
    if (game_->runtime().quit_requested()) return std::nullopt;  // the player confirmed the exit
    const auto screens = game_->content().Screens();
    ++on_top_[screens.empty() ? "(none)" : screens.back().name];
    if (const nonogram::CrossGrid* board = game_->content().Board(); board && board->isActualSize())
      ++boards_[std::to_string(board->size.x) + "x" + std::to_string(board->size.y)];
    if (auto broken = nonogram::app::testing::CheckInvariants(*game_)) return broken;
    return stuck_.Check(*game_);
  }

  int Fail(long long number, const std::string& broken) {
    std::fprintf(stderr, "soak: seed %llu: FAILED at event %lld\n", options_.seed, number);
    std::fprintf(stderr, "  broken: %s\n", broken.c_str());
    std::fprintf(stderr, "  in: %s\n", setup_.c_str());
    std::fprintf(stderr, "  the last events:\n");
    for (const std::string& r : recent_) std::fprintf(stderr, "    %s\n", r.c_str());
    std::fprintf(stderr, "  the last log lines:\n");
    for (const std::string& l : log_.recent()) std::fprintf(stderr, "    %s\n", l.c_str());
    std::fprintf(stderr, "  again: nonogram_soak --seed %llu --events %lld --verbose\n", options_.seed, number);
    std::printf("soak: seed %llu: FAILED at event %lld of %lld\n", options_.seed, number, options_.events);
    game_.reset();  // the broken game's data folder goes with it
    return 1;
  }

  Options options_;
  std::mt19937_64 rng_;
  nonogram::app::testing::LogWatch log_;
  fs::path saved_;  // the last game's data folder, for the next
  std::unique_ptr<Harness> game_;
  nonogram::app::testing::StuckScreenWatch stuck_;
  std::string setup_;
  std::deque<std::string> recent_;
  std::map<std::string, long long> on_top_;
  std::map<std::string, long long> boards_;  // events with the game screen open, by board size
  int left_in_game_ = 0;
  int games_ = 0;
  double game_seconds_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, &options)) {
    std::fprintf(stderr, "usage: nonogram_soak [--seed N] [--events N] [--seconds S] [--verbose]\n");
    return 2;
  }
  // No display and no sound card: SDL's dummy drivers; content from the source tree unless named.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("NONOGRAM_ASSETS", NONOGRAM_TEST_ASSETS, 0);
  InstallCrashReport();
  int status = 1;
  try {
    Soak soak(options);
    status = soak.Run();
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "soak: %s\n", ex.what());
  }
  SDL_Quit();
  return status;
}
