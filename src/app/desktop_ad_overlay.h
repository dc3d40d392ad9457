// The desktop host's test ads, drawn by the game over everything but the
// exit dialog: a full-screen rewarded video ("Host Ad Rewarded") with its
// countdown, a full-screen interstitial ("Host Ad Interstitial") that may
// be closed after a few seconds, and the banner strip along the bottom of
// the window with a clear "test ad" label. On a phone the ad SDK draws
// these; on the desktop the test-ad network hands them to this overlay.
//
// Buttons: `HostAdSkip` leaves a video before its end (no reward);
// `HostAdClose` closes a video that has run to its end, or an interstitial
// once its wait is over. While an ad shows nothing below it takes the
// pointer; Escape presses whichever of the two is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/host_overlay_screen.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "host/desktop_ad_presenter.h"

namespace engine {
class Image;
class Scene;
class SceneObject;
struct UiContext;
}  // namespace engine

namespace nonogram {
class LocalizedText;
}

namespace nonogram::app {

class DesktopAdOverlay : public engine::Component, public host::DesktopAdPresenter, public HostOverlayScreen {
 public:
  // Above the screens and toasts, below the exit dialog.
  static constexpr int kSortOrder = 190;
  // The banner's height in density-independent pixels (a phone's banner; a tablet's is taller).
  static constexpr float kPhoneBannerDp = 50, kTabletBannerDp = 90;

  // Builds the overlay as a root object of `scene`. `set_focus` tells the
  // game it lost or regained focus; `banner_changed` hears the banner come and go.
  // `screen_size` is the window's size in pixels (the ad fits its shorter side).
  static DesktopAdOverlay* Create(engine::Scene& scene, engine::UiContext* ui, std::function<void(bool)> set_focus,
                                  std::function<engine::Vec2i()> screen_size);

  // host::DesktopAdPresenter
  void ShowTestAd(const host::TestAdView& view, std::function<void()> on_close) override;
  void HideTestAd() override;
  void ShowTestBanner(bool shown) override;
  void SetAppFocus(bool focused) override;

  // HostOverlayScreen: the full-screen ad, while one shows.
  std::string OpenScreenName() const override;
  engine::SceneObject* OpenScreenRoot() const override;
  bool HandleKey(const engine::KeyPress& key) override;

  // Whether the banner strip shows.
  bool banner_shown() const;
  // Told whenever the banner strip comes or goes (the screens make room for it).
  std::function<void(bool shown)> on_banner_changed;
  // The banner's height in screen pixels on `dpi` for a phone or a tablet.
  static float BannerHeightPixels(float dpi, bool tablet);
  // Sets the strip's height in the overlay canvas's units.
  void SetBannerHeight(float reference_units);

  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

 private:
  void Build(engine::UiContext* ui);
  void Press();

  std::function<void(bool)> set_focus_;
  std::function<engine::Vec2i()> screen_size_;
  std::function<void()> on_close_;
  host::TestAdView view_;
  engine::SceneObject* screen_ = nullptr;
  engine::SceneObject* banner_ = nullptr;
  engine::SceneObject* banner_content_ = nullptr;
  // The strip's height its content is drawn for, in canvas units.
  static constexpr float kBannerDesignHeight = 117;
  engine::SceneObject* skip_ = nullptr;
  engine::SceneObject* close_ = nullptr;
  LocalizedText* title_ = nullptr;
  LocalizedText* countdown_ = nullptr;
  LocalizedText* caption_ = nullptr;
  engine::Image* progress_ = nullptr;
  int full_length_ = 1;
};

}  // namespace nonogram::app
