// The runtime: one scene with its clocks, tweens, pointer input and UI
// services, and the frame that runs them in a fixed order:
//
//   queued platform events (keys, focus, pause, quit) → pointer dispatch →
//   Start/Update of components → due delayed and repeating calls →
//   routines → tweens → end-of-frame routines and deferred destruction →
//   rectangle size notifications.
//
// Drawing is separate (Draw) and happens only when something changed. Both
// front ends (window and headless) drive the same runtime; only they read a
// real clock, and they hand the time in as a number.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/device/device_info.h"
#include "engine/runtime/app_lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/ui_context.h"

namespace engine {

class EventSystem;
class FontLibrary;
class Renderer;
class TweenManager;

// A key press from the platform, named as SDL names keys ("Escape", "Z", "Return", "Right", "Space", ...)
// with modifiers. Releases are reported only for keys held to draw ("Shift").
struct KeyPress {
  std::string key;
  bool ctrl = false, shift = false, alt = false;
  bool released = false;
  // "Ctrl+Z" form, as scripts write it.
  std::string ToString() const;
  static bool Parse(const std::string& text, KeyPress* out);
};

class Runtime {
 public:
  Runtime(const DeviceInfo& device, FontLibrary* fonts);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Clock& clock() { return clock_; }
  Scene& scene() { return *scene_; }
  TweenManager& tweens() { return scene_->tweens(); }
  EventSystem& events() { return *events_; }
  UiContext& ui() { return ui_; }
  const DeviceInfo& device() const { return device_; }
  // Foreground or background, and the focus; follows Pause and Focus (updated
  // as the frame handles them, before the scene's components hear of them).
  AppLifecycle& lifecycle() { return lifecycle_; }

  // --- Platform input, queued and handled at the start of the next frame.
  void PointerDown(Vec2 px, int button);
  void PointerMove(Vec2 px);
  void PointerUp(Vec2 px, int button);
  void Key(const KeyPress& key);
  void Focus(bool focused);
  void Pause(bool paused);
  // A quit request (window closed, signal): components get OnApplicationQuit.
  void Quit();
  bool quit_requested() const { return quit_requested_; }

  // Keys reach the game through this handler (the back key, undo shortcut, ...).
  std::function<void(const KeyPress&)> on_key;
  // Told of each pointer press just before it is dispatched (keyboard cursors and focus rings hide).
  std::function<void()> on_pointer_down;

  // The screen changed size or density: canvases are refitted.
  void SetScreen(const DeviceInfo& device);
  // Binds canvases made since the last call to the UI context (cheap; call after building UI).
  void RefreshCanvases();

  // --- The frame.
  void Frame(double real_dt);
  // True when the next frame has something to do now (input, due calls, moving tweens).
  bool HasWorkNow() const;
  // Seconds until something becomes due; negative when nothing is pending at all.
  double SecondsUntilWake() const;
  // True when something moves every frame (a playing tween or a routine waiting frames).
  bool Animating() const;
  bool NeedsDraw() const { return scene_->dirty(); }
  // Draws the scene (a full redraw) and clears the dirty flag.
  void Draw(Renderer& renderer, Color clear);

  // The frame rate the game asks for while something moves (30 or 60).
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps > 0 ? fps : 30; }

 private:
  struct Pending;
  void Dispatch(const Pending& p);

  DeviceInfo device_;
  Clock clock_;
  AppLifecycle lifecycle_;
  UiContext ui_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<EventSystem> events_;
  std::deque<Pending> pending_;
  bool quit_requested_ = false;
  int target_frame_rate_ = 30;
};

}  // namespace engine
