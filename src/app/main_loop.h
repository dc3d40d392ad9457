// The one main loop of both front ends. It draws only when something
// changed and otherwise sleeps until the next input, due call or running
// tween; while something moves it runs at the game's target frame rate.
// Headless, every iteration is one frame of virtual time.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace host {
class MessageRouter;
}

namespace nonogram::app {

class Frontend;
class ScriptRunner;
class ScriptHost;

struct LoopLimits {
  int frames = -1;      // stop after this many frames (negative: no limit)
  double seconds = -1;  // stop after this much time (negative: no limit)
  std::string screenshot;  // write the last frame here before stopping
};

// Exit statuses of a run.
enum ExitStatus { kExitOk = 0, kExitError = 1, kExitUsage = 2, kExitScriptFailed = 3, kExitDataFolderInUse = 4 };

class MainLoop {
 public:
  MainLoop(Frontend& frontend, engine::Runtime& runtime) : fe_(frontend), rt_(runtime) {}
  ~MainLoop();
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  // Delivers the host's queued messages through `router` before each frame,
  // and wakes a sleeping window when the host posts one. Null: none.
  void set_host_messages(host::MessageRouter* router);

  // Replays a script while running; `host` answers its commands.
  void set_script(ScriptRunner* script, ScriptHost* host) {
    script_ = script;
    host_ = host;
  }
  // Called when a frame was presented (start-up benchmarks watch the first one).
  std::function<void(long long frame)> on_present;

  // Runs until the game quits, the limits are reached or the script fails.
  int Run(const LoopLimits& limits);
  // Tells the game it quits, if the run ended otherwise (limits, end of script).
  void Shutdown();
  // Draws the current state now (for screenshots), whether or not it changed.
  void DrawNow();

 private:
  bool LimitReached(const LoopLimits& limits) const;

  Frontend& fe_;
  engine::Runtime& rt_;
  ScriptRunner* script_ = nullptr;
  ScriptHost* host_ = nullptr;
  host::MessageRouter* messages_ = nullptr;
  long long frames_ = 0;
  long long presented_ = 0;
  double start_ = 0;
};

}  // namespace nonogram::app
