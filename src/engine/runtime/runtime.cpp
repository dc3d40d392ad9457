/*
 * Queues what the platform reports and replays it at the head of the next frame. Frame advances
 * the clock first, dispatches the queue, then steps components, delayed calls, routines and tweens
 * in a fixed order. Between frames HasWorkNow and SecondsUntilWake tell the caller whether it may
 * sleep and for how long. Tweens and screen changes mark the scene dirty, and Draw clears that
 * mark.
 */
#include "engine/runtime/runtime.h"

#include <algorithm>
#include <cctype>

#include "engine/gfx/renderer.h"
#include "engine/input/event_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_draw.h"

namespace engine {

// Modifiers come in a fixed order and released is left out, so a press and its release give the
// same text.
std::string KeyPress::ToString() const {
  std::string s;
  if (ctrl) s += "Ctrl+";
  if (alt) s += "Alt+";
  if (shift) s += "Shift+";
  return s + key;
}

// Takes modifiers in any order but in exact case, and writes out only on success: "Shift+Ctrl+z"
// gives key "Z" with both flags, which ToString writes as "Ctrl+Shift+Z".
bool KeyPress::Parse(const std::string& text, KeyPress* out) {
  KeyPress k;
  std::string rest = text;
  for (;;) {
    size_t plus = rest.find('+');
    // A plus sign in last place is not a separator, so "Ctrl++" leaves "+" as the key.
    if (plus == std::string::npos || plus + 1 == rest.size()) break;
    std::string mod = rest.substr(0, plus);
    if (mod == "Ctrl") k.ctrl = true;
    else if (mod == "Shift") k.shift = true;
    else if (mod == "Alt") k.alt = true;
    else return false;
    rest = rest.substr(plus + 1);
  }
  if (rest.empty()) return false;
  // The cast matters: toupper is undefined for a negative char, which a non-ASCII byte can be.
  if (rest.size() == 1) rest[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
  k.key = rest;
  *out = k;
  return true;
}

// One queued platform event.
struct Runtime::Pending {
  enum class Kind { Down, Move, Up, Key, Focus, Pause, Quit } kind;
  Vec2 pos{};
  int button = 0;
  // The new state for Focus and Pause; Dispatch does not read it for other kinds.
  bool flag = false;
  KeyPress key;
};

Runtime::Runtime(const DeviceInfo& device, FontLibrary* fonts)
    : device_(device),
      scene_(std::make_unique<Scene>(clock_)),
      events_(std::make_unique<EventSystem>(*scene_)) {
  ui_.fonts = fonts;
  ui_.screen_size = device.pixel_size;
  SetScreen(device);
}

Runtime::~Runtime() {
  // The event system was built on the scene, so it goes first; the clock and UI context outlive
  // both.
  events_.reset();
  scene_.reset();
}

void Runtime::PointerDown(Vec2 px, int button) { pending_.push_back({Pending::Kind::Down, px, button, false, {}}); }
void Runtime::PointerMove(Vec2 px) { pending_.push_back({Pending::Kind::Move, px, 0, false, {}}); }
void Runtime::PointerUp(Vec2 px, int button) { pending_.push_back({Pending::Kind::Up, px, button, false, {}}); }
void Runtime::Key(const KeyPress& key) { pending_.push_back({Pending::Kind::Key, {}, 0, false, key}); }
void Runtime::Focus(bool focused) { pending_.push_back({Pending::Kind::Focus, {}, 0, focused, {}}); }
void Runtime::Pause(bool paused) { pending_.push_back({Pending::Kind::Pause, {}, 0, paused, {}}); }
void Runtime::Quit() { pending_.push_back({Pending::Kind::Quit, {}, 0, false, {}}); }

// At 320 dpi the drag threshold is 19.2 pixels; below about 84 dpi the floor of 5 applies. Uses
// the scene and the event system, so both must exist before the constructor calls it.
void Runtime::SetScreen(const DeviceInfo& device) {
  device_ = device;
  ui_.screen_size = device.pixel_size;
  // A finger moves a few pixels while tapping; 0.06 inch is a common slop.
  events_->set_drag_threshold(std::max(5.f, device.dpi * 0.06f));
  BindUiContext(*scene_, ui_);
  scene_->MarkDirty();
}

void Runtime::RefreshCanvases() { BindUiContext(*scene_, ui_); }

void Runtime::Dispatch(const Pending& p) {
  switch (p.kind) {
    case Pending::Kind::Down:
      if (on_pointer_down) on_pointer_down();
      events_->PointerDown(p.pos, p.button);
      break;
    case Pending::Kind::Move: events_->PointerMove(p.pos); break;
    case Pending::Kind::Up: events_->PointerUp(p.pos, p.button); break;
    case Pending::Kind::Key:
      if (on_key) on_key(p.key);
      break;
    case Pending::Kind::Focus:
      // Without focus the release may never be reported, so a press still held is given up here.
      if (!p.flag) events_->CancelPointer();
      lifecycle_.SetFocused(p.flag);
      scene_->SendFocus(p.flag);
      break;
    case Pending::Kind::Pause:
      // A repeated pause raises no lifecycle event, but SendPause is still called for it.
      lifecycle_.SetPaused(p.flag);
      scene_->SendPause(p.flag);
      break;
    case Pending::Kind::Quit:
      if (!quit_requested_) {
        // Set before the handlers run, so they already see quit_requested(). It is never reset, so
        // later requests do nothing.
        quit_requested_ = true;
        scene_->SendQuit();
      }
      break;
  }
}

void Runtime::Frame(double real_dt) {
  // Comes before the dispatch, so input handlers read this frame's time and not the last one's.
  clock_.Advance(real_dt);
  // Events queued by handlers of this frame's events wait for the next frame.
  std::deque<Pending> batch;
  batch.swap(pending_);
  for (const Pending& p : batch) Dispatch(p);
  scene_->RunStarts();
  scene_->RunUpdates();
  scene_->scheduler().Update();
  scene_->routines().Update();
  // Every live tween is stepped, waiting ones too: a tween of no length ends on its first step.
  if (scene_->tweens().PlayingCount() > 0) {
    scene_->tweens().Update(clock_.delta_time(), clock_.unscaled_delta_time(), static_cast<float>(real_dt));
    scene_->MarkDirty();
  }
  scene_->RunEndOfFrame();
  scene_->RunLayoutNotifications();
}

bool Runtime::HasWorkNow() const {
  // Stays true after a quit request, so a loop that sleeps on false keeps running.
  if (!pending_.empty() || quit_requested_) return true;
  double wake = SecondsUntilWake();
  // A negative wait means nothing is pending, so only a wait of exactly zero counts as work.
  return wake >= 0 && wake <= 0;
}

bool Runtime::Animating() const { return scene_->tweens().AnyPlaying(); }

double Runtime::SecondsUntilWake() const {
  double best = -1;
  // Keeps the smallest wait and skips negative ones, which stand for none: 2.5, -1 and 0.4 leave
  // 0.4.
  auto take = [&](double s) {
    if (s >= 0 && (best < 0 || s < best)) best = s;
  };
  if (!pending_.empty()) take(0);
  take(scene_->scheduler().SecondsUntilNext());
  take(scene_->routines().SecondsUntilNext());
  if (scene_->tweens().AnyPlaying()) take(0);
  double tween_wait = scene_->tweens().SecondsUntilNextChange();
  // A live tween that cannot say when it changes (no length) is due now.
  take(tween_wait < 0 && scene_->tweens().PlayingCount() > 0 ? 0 : tween_wait);
  return best;
}

void Runtime::Draw(Renderer& renderer, Color clear) {
  renderer.BeginFrame(clear);
  DrawScene(*scene_, renderer, ui_);
  // Cleared after drawing, so a mark set while drawing does not ask for another frame.
  scene_->ClearDirty();
}

}  // namespace engine
