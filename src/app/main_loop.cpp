#include "app/main_loop.h"

#include <algorithm>
#include <cstdio>

#include "app/frontend.h"
#include "app/script.h"
#include "engine/base/log.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/runtime.h"
#include "host/host_messages.h"

namespace nonogram::app {

namespace {
// The board's page colour: the frame is cleared to it before the canvases draw.
constexpr engine::Color kClear = engine::Color::Hex(0xF3F5FA);
}  // namespace

MainLoop::~MainLoop() { set_host_messages(nullptr); }

void MainLoop::set_host_messages(host::MessageRouter* router) {
  if (messages_) messages_->queue().SetWaker(nullptr);
  messages_ = router;
  if (messages_) messages_->queue().SetWaker([fe = &fe_] { fe->Wake(); });
}

void MainLoop::DrawNow() {
  rt_.Draw(fe_.renderer(), kClear);
}

bool MainLoop::LimitReached(const LoopLimits& limits) const {
  if (limits.frames >= 0 && frames_ >= limits.frames) return true;
  if (limits.seconds >= 0 && fe_.Now() - start_ + 1e-9 >= limits.seconds) return true;
  return false;
}

int MainLoop::Run(const LoopLimits& limits) {
  start_ = fe_.Now();
  double last = start_;
  bool script_done = script_ == nullptr;
  bool has_limit = limits.frames >= 0 || limits.seconds >= 0;
  for (;;) {
    fe_.PumpEvents(rt_);
    if (!script_done) {
      auto status = script_->Tick(*host_);
      if (status == ScriptRunner::Status::Failed) {
        std::fprintf(stderr, "script failed: %s\n", script_->error().c_str());
        return kExitScriptFailed;
      }
      script_done = status == ScriptRunner::Status::Finished;
    }
    // Headless without a script or limits has nothing left to wait for.
    bool stop = rt_.quit_requested() || (script_done && has_limit && LimitReached(limits)) ||
                (script_done && !has_limit && fe_.virtual_time());
    if (stop) break;

    // The host's messages arrive between frames, in the order it posted them.
    if (messages_) messages_->DeliverPending();
    double period = 1.0 / rt_.target_frame_rate();
    if (fe_.virtual_time()) {
      fe_.AdvanceVirtual(period);
      rt_.Frame(period);
    } else {
      double now = fe_.Now();
      rt_.Frame(now - last);
      last = now;
    }
    ++frames_;
    // Headless there is nobody to look: frames are drawn when a screenshot asks.
    if (rt_.NeedsDraw() && !fe_.virtual_time()) {
      DrawNow();
      fe_.Present();
      if (on_present) on_present(presented_);
      ++presented_;
    }
    if (fe_.virtual_time()) continue;

    // Sleep: while something moves or a script runs, out the rest of this
    // frame's period (animations run at the frame rate, not as fast as the
    // machine can draw); else until the next due call; else until an event
    // arrives. Input wakes every wait.
    const bool paced = rt_.Animating() || !script_done || (has_limit && limits.frames >= 0);
    double wait = paced ? std::max(0.0, period - (fe_.Now() - last)) : rt_.SecondsUntilWake();
    if (has_limit && limits.seconds >= 0) {
      double left = std::max(0.0, limits.seconds - (fe_.Now() - start_));
      wait = wait < 0 ? left : std::min(wait, left);
    }
    const bool idle = !rt_.HasWorkNow() && !(messages_ && messages_->HasPending());
    if (paced ? wait > 0 : idle) fe_.WaitForEvents(wait);  // negative: until an event
  }
  if (!limits.screenshot.empty()) {
    std::string error;
    if (!host_ || !host_->Screenshot(limits.screenshot, &error)) {
      std::fprintf(stderr, "cannot write the screenshot %s: %s\n", limits.screenshot.c_str(),
                   host_ ? error.c_str() : "no host");
      return kExitError;
    }
  }
  return kExitOk;
}

void MainLoop::Shutdown() {
  // However the run ended, the game hears it quit (and saves in OnApplicationQuit).
  if (!rt_.quit_requested()) rt_.Quit();
  rt_.Frame(0);
}

}  // namespace nonogram::app
