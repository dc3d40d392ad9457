// The desktop host's service dialogs, drawn by the game over everything:
// the rate dialog ("Host Rate Dialog": five stars HostRateStar1..5, HostRate
// and HostRateLater), the cross-promotion card ("Host Cross Promo":
// HostCrossPromoOpen, HostCrossPromoClose) and the consent dialog ("Host
// Consent": HostConsentAccept, HostConsentDecline). One is open at a time;
// while it is, nothing below takes the pointer, Escape closes it (the rate
// dialog counts that as "canceled") and scripts see it as the top screen.
#pragma once

#include <functional>
#include <string>

#include "app/host_overlay_screen.h"
#include "engine/scene/component.h"
#include "host/desktop_services_presenter.h"

namespace engine {
class CanvasGroup;
class Scene;
class SceneObject;
struct KeyPress;
struct UiContext;
}  // namespace engine

namespace nonogram {
class LocalizedText;
}

namespace nonogram::app {

class DesktopServicesOverlay : public engine::Component,
                               public host::DesktopServicesPresenter,
                               public HostOverlayScreen {
 public:
  // Above the screens and toasts, below the exit dialog (200).
  static constexpr int kSortOrder = 190;
  static DesktopServicesOverlay* Create(engine::Scene& scene, engine::UiContext* ui);

  bool ShowRateDialog(double delay_seconds, std::function<void()> shown,
                      std::function<void(RateAnswer answer, int stars)> answer) override;
  bool ShowCrossPromo(const std::string& title, std::function<void(bool opened)> answer) override;
  bool ShowConsent(std::function<void(bool accepted)> answer) override;

  // The open dialog's screen name ("Host Rate Dialog", ...) and object; empty and none while closed.
  std::string open_name() const;
  engine::SceneObject* open_dialog() const;
  // The stars chosen in the rate dialog (1..5; 5 when it opens).
  int stars() const { return stars_; }
  // Escape closes the open dialog; every key is the dialog's while one is open.
  bool HandleKey(const engine::KeyPress& key) override;
  std::string OpenScreenName() const override { return open_name(); }
  engine::SceneObject* OpenScreenRoot() const override { return open_dialog(); }

  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }
  void OnDestroy() override;

 private:
  enum class Kind { None, Rate, CrossPromo, Consent };
  struct Panel {
    engine::SceneObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
  };
  void Build(engine::UiContext* ui);
  Panel MakePanel(const std::string& name, const std::string& title, const std::string& message, float height,
                  engine::SceneObject** card);
  void Open(Kind kind);
  void Close();
  void SetStars(int stars);
  void AnswerRate(RateAnswer answer);
  void AnswerCrossPromo(bool opened);
  void AnswerConsent(bool accepted);
  Panel& PanelOf(Kind kind);

  Panel rate_, promo_, consent_;
  Kind open_ = Kind::None;
  bool rate_waiting_ = false;  // asked for, not up yet
  int stars_ = 5;
  engine::SceneObject* star_icons_[5] = {};
  LocalizedText* promo_title_ = nullptr;
  std::function<void(RateAnswer, int)> rate_answer_;
  std::function<void(bool)> promo_answer_;
  std::function<void(bool)> consent_answer_;
};

}  // namespace nonogram::app
