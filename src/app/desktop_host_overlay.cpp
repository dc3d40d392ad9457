// The overlay's tree:
//
//   Host Overlay        canvas above everything, input receiver, this component
//     HostExitDialog    inactive while closed; a canvas group for the fade
//       Dimmer          darkens the game and swallows taps
//         Card          title, message, HostExitCancel and HostExitConfirm
#include "app/desktop_host_overlay.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_receiver.h"
#include "engine/ui/ui_tweens.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/widgets.h"

namespace nonogram::app {

namespace {

using engine::SceneObject;
using engine::Vec2;

// The dialog's texts reuse the quit popup's keys: the question is the same.
// The fallbacks are for a run whose table is not loaded (yet).
constexpr const char* kTitleKey = "quit_caption";
constexpr const char* kMessageKey = "quit_text";
constexpr const char* kConfirmKey = "quit_yes";
constexpr const char* kCancelKey = "quit_no";
constexpr const char* kTitleFallback = "Leave the game?";
constexpr const char* kMessageFallback = "Your progress is saved.";
constexpr const char* kConfirmFallback = "Quit";
constexpr const char* kCancelFallback = "Stay";

constexpr Vec2 kCardSize{900, 600};
constexpr Vec2 kDialogButtonSize{380, 136};

}  // namespace

DesktopHostOverlay* DesktopHostOverlay::Create(engine::Scene& scene, engine::UiContext* ui, ToastOverlay* toasts) {
  SceneObject* root = scene.CreateObject("Host Overlay");
  auto* overlay = root->AddComponent<DesktopHostOverlay>();
  overlay->toasts_ = toasts ? toasts : ToastOverlay::Create(scene, ui);
  overlay->Build(ui);
  return overlay;
}

void DesktopHostOverlay::Build(engine::UiContext* ui) {
  SceneObject& root = object();
  // Scaled like the screens, so the card has the popups' proportions.
  MakeScreenCanvas(root, ui, kSortOrder);
  root.AddComponent<engine::InputReceiver>();
}

// Built on first use: most runs never show it, and laying out its texts is
// most of what the overlay would cost at start-up.
void DesktopHostOverlay::BuildDialog() {
  SceneObject& root = object();
  dialog_ = root.AddChild("HostExitDialog");
  dialog_->rect().Stretch();
  dialog_group_ = dialog_->AddComponent<engine::CanvasGroup>();
  SceneObject* dimmer = MakeDimmer(*dialog_);
  SceneObject* card = MakeCard(*dimmer, "Card", kCardSize);

  title_ = MakeText(*card, "Title", kTitleKey, theme::TextRole::Heading, {kCardSize.x - 2 * theme::kSpaceL, 150});
  title_->object().rect().set_anchored_position({0, 175});
  title_->set_wrap(true);
  message_ = MakeText(*card, "Message", kMessageKey, theme::TextRole::Body, {kCardSize.x - 2 * theme::kSpaceL, 120});
  message_->object().rect().set_anchored_position({0, 30});
  message_->set_wrap(true);
  message_->set_color(theme::kMuted);

  // The positive answer sits on the right, as the phone's dialogs have it.
  const float button_x = (kDialogButtonSize.x + theme::kSpaceM) / 2;
  const float button_y = -kCardSize.y / 2 + theme::kSpaceL + kDialogButtonSize.y / 2;
  ButtonParts cancel = MakeSecondaryButton(*card, "HostExitCancel", kCancelKey, kDialogButtonSize);
  cancel.object->rect().set_anchored_position({-button_x, button_y});
  cancel.button->onClick.AddListener([this] { AnswerExitDialog(false); });
  cancel_text_ = cancel.caption;
  ButtonParts confirm = MakePrimaryButton(*card, "HostExitConfirm", kConfirmKey, kDialogButtonSize);
  confirm.object->rect().set_anchored_position({button_x, button_y});
  confirm.button->onClick.AddListener([this] { AnswerExitDialog(true); });
  confirm_text_ = confirm.caption;

  dialog_->SetActive(false);
}

void DesktopHostOverlay::ShowText(LocalizedText* text, const std::string& key, const std::string& fallback) {
  if (!text) return;
  // Before the table is loaded, or for a table without the key, the lookup
  // answers the key itself, which the player must never read.
  if (LocalizationManager::GetTranslation(key) != key) {
    text->SetLocalizationKey(key);
    return;
  }
  text->SetLocalizationKey("");
  text->SetText(fallback);
}

// ---- Toasts ----------------------------------------------------------------

void DesktopHostOverlay::ShowToast(const std::string& text, double seconds) {
  if (toasts_) toasts_->Show(text, seconds);
}

// ---- Exit dialog -------------------------------------------------------------

bool DesktopHostOverlay::exit_dialog_open() const { return dialog_ && dialog_->active_self(); }

void DesktopHostOverlay::ShowExitDialog(std::function<void(bool)> answer) {
  answer_ = std::move(answer);
  if (exit_dialog_open()) return;
  if (!dialog_) BuildDialog();
  ShowText(title_, kTitleKey, kTitleFallback);
  ShowText(message_, kMessageKey, kMessageFallback);
  ShowText(confirm_text_, kConfirmKey, kConfirmFallback);
  ShowText(cancel_text_, kCancelKey, kCancelFallback);
  // Opened after the screens that are up now, so it stays over popups made later too.
  object().SetAsLastSibling();
  dialog_->SetActive(true);
  scene().tweens().Kill(dialog_group_);
  dialog_group_->set_alpha(0);
  // Real time: the dialog also comes up over a paused game.
  engine::FadeTo(dialog_group_, 1, kFadeInSeconds)->SetUpdate(engine::TweenClock::Real).SetEase(engine::Ease::OutSine);
}

void DesktopHostOverlay::AnswerExitDialog(bool confirmed) {
  if (!exit_dialog_open()) return;
  scene().tweens().Kill(dialog_group_);
  dialog_->SetActive(false);
  // Taken out first: the answer may open the dialog again.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(confirmed);
}

bool DesktopHostOverlay::HandleKey(const engine::KeyPress& key) {
  if (!exit_dialog_open()) return false;
  if (key.key == "Escape") AnswerExitDialog(false);
  else if (key.key == "Return" || key.key == "Keypad Enter") AnswerExitDialog(true);
  return true;
}

}  // namespace nonogram::app
