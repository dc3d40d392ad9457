// The desktop host's presenter: the publisher's exit dialog and toasts,
// drawn by the game over everything else. On a phone the publisher's SDK
// draws these itself; on the desktop the host hands them to this overlay.
//
// The exit dialog is modal: a dimmer over every screen, a card with the
// question and two buttons, "HostExitCancel" (stay) and "HostExitConfirm"
// (quit). While it is open nothing below it takes the pointer, and the
// keyboard's Escape and Return answer it. Toasts go to a ToastOverlay: a
// rounded dark pill near the bottom that fades in, stays for the host's
// length and fades out.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "host/desktop_host_presenter.h"

namespace engine {
class CanvasGroup;
class Scene;
class SceneObject;
struct KeyPress;
struct UiContext;
}  // namespace engine

namespace nonogram {
class LocalizedText;
class ToastOverlay;
}  // namespace nonogram

namespace nonogram::app {

// The overlay component that answers the desktop host's presenter calls.
// It lives on its own root object; give it to the host with
// DesktopHost::SetUi, and take it back (SetUi(nullptr)) before the scene goes.
class DesktopHostOverlay : public engine::Component, public host::DesktopHostPresenter {
 public:
  // The overlay's canvas draws above screens, popups and toasts.
  static constexpr int kSortOrder = 200;
  // Real seconds the dialog takes to fade in.
  static constexpr float kFadeInSeconds = 0.15f;

  // Builds the overlay as a root object of `scene` with canvases fitted
  // through `ui`. Toasts go to `toasts`; none makes an overlay of its own.
  static DesktopHostOverlay* Create(engine::Scene& scene, engine::UiContext* ui, ToastOverlay* toasts = nullptr);

  // Shows `text` as a toast for `seconds` of real time.
  void ShowToast(const std::string& text, double seconds) override;
  // Opens the exit dialog; `answer` hears the player's choice once. A request
  // while the dialog is open takes the dialog over: the earlier one is never answered.
  void ShowExitDialog(std::function<void(bool confirmed)> answer) override;

  // Whether the exit dialog is open.
  bool exit_dialog_open() const;
  // Closes the dialog with the player's answer, as its buttons do.
  void AnswerExitDialog(bool confirmed);
  // While the dialog is open, Escape stays and Return quits; every key is
  // the dialog's then (true). Without the dialog no key is taken (false).
  bool HandleKey(const engine::KeyPress& key);

  // The toasts' overlay.
  ToastOverlay* toasts() const { return toasts_; }
  // The dialog's object ("HostExitDialog"), inactive while closed; null until it
  // is first opened (it is built then, not at start-up).
  engine::SceneObject* dialog() const { return dialog_; }

  // The overlay holds a pending answer and scene references: it is never copied.
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

 private:
  void Build(engine::UiContext* ui);
  void BuildDialog();
  // Shows `key`'s translation, or `fallback` while the table has no text for it.
  static void ShowText(LocalizedText* text, const std::string& key, const std::string& fallback);

  ToastOverlay* toasts_ = nullptr;
  engine::SceneObject* dialog_ = nullptr;
  engine::CanvasGroup* dialog_group_ = nullptr;
  LocalizedText* title_ = nullptr;
  LocalizedText* message_ = nullptr;
  LocalizedText* confirm_text_ = nullptr;
  LocalizedText* cancel_text_ = nullptr;
  std::function<void(bool)> answer_;
};

}  // namespace nonogram::app
