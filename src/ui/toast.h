// Short system messages ("toasts"): a line of text near the bottom of the
// screen that shows for about two seconds and goes by itself.
//
// Toast::ShowMessage hands the message to the host's toast through the
// publisher SDK (the desktop host passes it on to the app's presenter). A
// run without the SDK controller shows it on the game's own overlay when
// the app registered one, and otherwise only logs it.
//
// ToastOverlay is that overlay, in the game's look: a rounded dark pill with
// white text that fades in and out above every screen without taking input,
// the same size in portrait and landscape.
// The app's presenter for the host's toasts can show them on it too.
//
// Sections: Toast · ToastOverlay.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"

namespace engine {
class Scene;
struct UiContext;
}  // namespace engine

namespace nonogram {

class ToastOverlay;

// ---- Toast -------------------------------------------------------------------------
class Toast {
 public:
  // The host's length code of a short toast.
  static constexpr int kLengthShort = 0;

  // Shows `message` as a short toast.
  static void ShowMessage(const std::string& message);
  // The text of localisation key `key` in the game's language, or `fallback`
  // while no table has a text for it (toasts never show a bare key).
  static std::string Localized(const std::string& key, const std::string& fallback);
  // The overlay that shows toasts when no SDK controller does (none: toasts are logged).
  static void SetOverlay(ToastOverlay* overlay) { overlay_ = overlay; }
  static ToastOverlay* overlay() { return overlay_; }

 private:
  static inline ToastOverlay* overlay_ = nullptr;
};

// ---- ToastOverlay ----------------------------------------------------------------------
class ToastOverlay : public engine::Cloneable<ToastOverlay> {
 public:
  // How long a short toast stays, in real seconds (the phone's usual length).
  static constexpr double kShortSeconds = 2.0;
  // Fade times, real seconds.
  static constexpr float kFadeInSeconds = 0.2f;
  static constexpr float kFadeOutSeconds = 0.3f;
  // The overlay draws above every screen.
  static constexpr int kSortOrder = 100;

  // Builds the overlay as a root object of `scene`, its canvas fitted through `ui`.
  static ToastOverlay* Create(engine::Scene& scene, engine::UiContext* ui);

  // Shows `text` for `seconds` (after fading in), then fades it out; a new
  // toast replaces the one showing.
  void Show(const std::string& text, double seconds = kShortSeconds);
  // Whether a toast is visible now (fading included).
  bool visible() const;
  // The text shown last.
  const std::string& text() const;

  // Parts, set by Create.
  engine::Ref<engine::CanvasGroup> group{this};   // the fade
  engine::Ref<engine::SceneObject> pill{this};    // the dark rounded background
  engine::Ref<engine::Label> label{this};         // the message

  // An overlay that goes away stops being Toast's overlay.
  void OnDestroy() override;

 private:
  void FitCanvas();
  void FitPill();
};

}  // namespace nonogram
