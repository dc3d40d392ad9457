// The desktop host's test-ad network: it answers the publisher SDK's ad
// calls for the four units as a phone's ad SDK would. Loads take a set time
// and succeed at a set fill rate (never while "offline"); a shown
// full-screen ad is drawn by the app's presenter, counts down on the game's
// clock and reports its life to the unit's listener (opened, rewarded at the
// end of a video, closed); after a close or a failed load the unit loads
// again by itself, as caching SDKs do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/desktop/host_class_handler.h"
#include "host/desktop_ad_presenter.h"

namespace engine {
class Scheduler;
}

namespace host {

class HostListener;

// How the test network behaves (the desktop host file's "ads", overridden by --ads).
struct TestAdNetworkConfig {
  double fill = 1.0;              // share of loads that succeed, 0..1
  double load_seconds = 1.0;      // how long a load takes
  double fail_show = 0.0;         // share of shows that fail, 0..1
  bool offline = false;           // every load fails
  double video_seconds = 5.0;     // a rewarded video's length
  double skip_seconds = 3.0;      // how long an interstitial stays before it may be closed
  double retry_seconds = 5.0;     // a failed load is tried again after this
  uint32_t seed = 1;              // the fill and failure draws (the same run draws the same)
};
// Applies "fill=0.7,load=1.5,fail_show=0,offline=0,video=5,skip=3" to `config`;
// false with a reason for an unknown key or a value out of range.
bool ApplyTestAdOverrides(const std::string& text, TestAdNetworkConfig* config, std::string* error);

class TestAdNetwork : public HostClassHandler {
 public:
  explicit TestAdNetwork(TestAdNetworkConfig config);
  ~TestAdNetwork() override;

  // The game's scheduler (loads and countdowns on its clock) and the app's
  // presenter; without a scheduler every load fails, without a presenter an ad closes at once.
  void Attach(engine::Scheduler* scheduler, DesktopAdPresenter* presenter);

  // For the state dump and tests.
  enum Unit { kBanner, kInterstitial, kFullScreen, kRewarded, kUnitCount };
  bool loaded(Unit unit) const { return units_[unit].loaded; }
  bool banner_shown() const { return banner_shown_; }
  const std::string& banner_position() const { return banner_position_; }
  // The full-screen ad showing, if any.
  std::optional<TestAdView> showing() const { return showing_; }
  // Closes the full-screen ad as its button does.
  void CloseShowing();
  const TestAdNetworkConfig& config() const { return config_; }
  void set_config(const TestAdNetworkConfig& config) { config_ = config; }

 private:
  struct UnitState {
    bool loaded = false;
    bool loading = false;
    std::shared_ptr<HostListener> listener;
  };
  void DefineUnit(Unit unit, const char* load, const char* is_loaded, const char* show, const char* destroy);
  void Load(Unit unit, std::shared_ptr<HostListener> listener);
  void Show(Unit unit);
  void Tick();
  void Report(Unit unit, const char* method, std::vector<HostValue> args = {});
  void Later(Unit unit, double seconds, std::function<void()> fn);
  bool Draw(double chance);

  TestAdNetworkConfig config_;
  engine::Scheduler* scheduler_ = nullptr;
  DesktopAdPresenter* presenter_ = nullptr;
  UnitState units_[kUnitCount];
  bool banner_shown_ = false;
  std::string banner_position_;
  std::optional<TestAdView> showing_;
  Unit showing_unit_ = kRewarded;
  std::mt19937 random_;
};

}  // namespace host
