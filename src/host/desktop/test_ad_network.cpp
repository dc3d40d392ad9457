/*
 * Simulates ad loads, shows and countdowns, and reports their outcome to each unit's listener. A
 * load stores the listener and queues a timed result; a show uses up the loaded ad and puts it in
 * showing_, Tick counts it down, and CloseShowing clears it and starts the next load. The
 * full-screen units share that single slot, while the banner has its own shown flag. Timing runs
 * on the scheduler given to Attach, with this object as the owner of the timers.
 */
#include "host/desktop/test_ad_network.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/base/log.h"
#include "engine/time/scheduler.h"
#include "host/host_classes.h"

namespace host {

namespace {

using Args = std::vector<HostValue>;

// The countdown's step.
constexpr double kTick = 1.0;

// The whole text must be one finite number: "1.5" passes, "1.5s" stops before the end, and "inf"
// parses but fails the last check. *out may have been written even when the result is false.
bool ParseNumber(const std::string& text, double* out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(*out);
}

}  // namespace

bool ApplyTestAdOverrides(const std::string& text, TestAdNetworkConfig* config, std::string* error) {
  // Changes go to a copy, so an error in a later item leaves the caller's config untouched:
  // "fill=0.5,load=-1" changes nothing.
  TestAdNetworkConfig c = *config;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.empty()) continue;
    const size_t eq = item.find('=');
    // Without '=' the position is npos and the key is the whole item; the check below then rejects
    // it.
    const std::string key = item.substr(0, eq);
    double v = 0;
    if (eq == std::string::npos || !ParseNumber(item.substr(eq + 1), &v)) {
      *error = "--ads: \"" + item + "\" is not KEY=NUMBER";
      return false;
    }
    auto share = [&](double* into) {
      if (v < 0 || v > 1) return false;
      *into = v;
      return true;
    };
    auto seconds = [&](double* into) {
      if (v < 0 || v > 3600) return false;
      *into = v;
      return true;
    };
    bool ok = false;
    // For "offline" the flag is assigned only once v is known to be 0 or 1; the comma expression
    // then makes the branch succeed even when the flag is set to false.
    if (key == "fill") ok = share(&c.fill);
    else if (key == "fail_show") ok = share(&c.fail_show);
    else if (key == "load") ok = seconds(&c.load_seconds);
    else if (key == "video") ok = seconds(&c.video_seconds);
    else if (key == "skip") ok = seconds(&c.skip_seconds);
    else if (key == "offline") ok = (v == 0 || v == 1) && ((c.offline = v == 1), true);
    else {
      *error = "--ads: unknown key \"" + key + "\" (fill, load, fail_show, offline, video, skip)";
      return false;
    }
    if (!ok) {
      *error = "--ads: " + item + " is out of range";
      return false;
    }
  }
  *config = c;
  return true;
}

TestAdNetwork::TestAdNetwork(TestAdNetworkConfig config) : config_(config), random_(config.seed) {
  DefineUnit(kBanner, names::kLoadBannerAd, names::kIsBannerAdLoaded, names::kShowBannerAd, names::kDestroyBannerAd);
  DefineUnit(kInterstitial, names::kLoadInterstitialAd, names::kIsInterstitialAdLoaded, names::kShowInterstitialAd,
             names::kDestroyInterstitialAd);
  DefineUnit(kFullScreen, names::kLoadFullScreenAd, names::kIsFullScreenAdLoaded, names::kShowFullScreenAd,
             names::kDestroyFullScreenAd);
  DefineUnit(kRewarded, names::kLoadRewardVideoAd, names::kIsRewardVideoAdLoaded, names::kShowRewardVideoAd,
             names::kDestroyRewardVideoAd);
  Define(names::kHideBannerAd, [this](const Args&) {
    // The loaded flag is left alone, so a hidden banner can be shown again without a new load.
    if (banner_shown_ && presenter_) presenter_->ShowTestBanner(false);
    banner_shown_ = false;
    return HostValue();
  });
  // No screen of the game shows the float ad; the desktop has none to show.
  Define(names::kShowFloatAd, [](const Args&) { return HostValue(); });
  Define(names::kHideFloatAd, [](const Args&) { return HostValue(); });
}

TestAdNetwork::~TestAdNetwork() {
  // Queued callbacks capture this object, so they must not outlive it.
  if (scheduler_) scheduler_->CancelAll(this);
}

void TestAdNetwork::Attach(engine::Scheduler* scheduler, DesktopAdPresenter* presenter) {
  if (scheduler_ && scheduler_ != scheduler) scheduler_->CancelAll(this);
  scheduler_ = scheduler;
  presenter_ = presenter;
}

bool TestAdNetwork::Draw(double chance) {
  if (chance >= 1) return true;
  if (chance <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(random_) < chance;
}

void TestAdNetwork::DefineUnit(Unit unit, const char* load, const char* is_loaded, const char* show,
                               const char* destroy) {
  Define(load, [this, unit](const Args& args) {
    if (unit == kBanner) {
      const std::string position = FirstOfKind(args, HostValueKind::Text).AsText();
      // A load that names no position goes back to the default, whereas a show that names none
      // keeps the current position.
      banner_position_ = position.empty() ? "BOTTOM" : position;
    }
    Load(unit, FirstOfKind(args, HostValueKind::Listener).AsListener());
    return HostValue();
  });
  Define(is_loaded, [this, unit](const Args&) { return HostValue::Boolean(units_[unit].loaded); });
  Define(show, [this, unit](const Args& args) {
    if (unit == kBanner) {
      const std::string position = FirstOfKind(args, HostValueKind::Text).AsText();
      if (!position.empty()) banner_position_ = position;
      if (!units_[kBanner].loaded) return HostValue();  // nothing to show yet
      banner_shown_ = true;
      if (presenter_) presenter_->ShowTestBanner(true);
      return HostValue();
    }
    Show(unit);
    return HostValue();
  });
  Define(destroy, [this, unit](const Args&) {
    units_[unit].loaded = false;
    if (unit == kBanner && banner_shown_) {
      banner_shown_ = false;
      if (presenter_) presenter_->ShowTestBanner(false);
    }
    return HostValue();
  });
}

// Without a scheduler the function is dropped unrun, which is why Load reports that case itself.
void TestAdNetwork::Later(Unit unit, double seconds, std::function<void()> fn) {
  if (!scheduler_) return;
  scheduler_->Invoke(this, "unit" + std::to_string(static_cast<int>(unit)), seconds, std::move(fn));
}

void TestAdNetwork::Report(Unit unit, const char* method, std::vector<HostValue> args) {
  // Held: the listener's game object may ask for a new load while it is being called.
  std::shared_ptr<HostListener> listener = units_[unit].listener;
  if (listener) listener->OnHostCall(method, args);
}

void TestAdNetwork::Load(Unit unit, std::shared_ptr<HostListener> listener) {
  UnitState& u = units_[unit];
  // The network's own reloads pass null, so they keep reporting to the listener the game gave
  // last.
  if (listener) u.listener = std::move(listener);
  if (u.loading || u.loaded) return;  // one load at a time; a loaded ad stays loaded
  if (!scheduler_) {
    engine::LogWarning("Test ads: no clock to load on; the load fails");
    Report(unit, names::kOnAdFailed, {HostValue::Text("no clock")});
    return;
  }
  u.loading = true;
  Later(unit, config_.load_seconds, [this, unit] {
    UnitState& s = units_[unit];
    // Cleared before any report, so a load requested by the listener during the call is not turned
    // away as one already running. The loaded flag is likewise set before its report, so the
    // listener can show the ad at once.
    s.loading = false;
    if (!config_.offline && Draw(config_.fill)) {
      s.loaded = true;
      Report(unit, names::kOnAdLoaded);
      return;
    }
    Report(unit, names::kOnAdFailed, {HostValue::Text(config_.offline ? "offline" : "no fill")});
    // Tried again later, as an SDK keeps its cache filled.
    Later(unit, config_.retry_seconds, [this, unit] { Load(unit, nullptr); });
  });
}

void TestAdNetwork::Show(Unit unit) {
  UnitState& u = units_[unit];
  // One full-screen ad at a time: a unit refused because another ad is showing keeps its loaded ad
  // for a later show.
  if (!u.loaded || showing_) {
    // Reported after the show call returns, as a phone's SDK does.
    Later(unit, 0, [this, unit] { Report(unit, names::kOnAdFailed, {HostValue::Text("no ad to show")}); });
    return;
  }
  // The ad is spent even if the draw below makes it fail. The flag must be down before the reload,
  // because Load returns early for a unit that is still loaded.
  u.loaded = false;
  if (Draw(config_.fail_show)) {
    Later(unit, 0, [this, unit] {
      Report(unit, names::kOnAdFailed, {HostValue::Text("the ad failed to play")});
      Load(unit, nullptr);
    });
    return;
  }
  TestAdView view;
  view.kind = unit == kRewarded ? TestAdKind::Rewarded
              : unit == kInterstitial ? TestAdKind::Interstitial
                                      : TestAdKind::FullScreen;
  const double length = unit == kRewarded ? config_.video_seconds : config_.skip_seconds;
  // Whole seconds, rounded up: a length of 2.5 counts from 3, and a length of 0 starts out
  // finished.
  view.seconds_left = static_cast<int>(std::ceil(length));
  view.finished = view.seconds_left <= 0;
  showing_ = view;
  showing_unit_ = unit;
  // The ad's activity covers the game: it loses the focus until the ad closes.
  if (presenter_) {
    presenter_->SetAppFocus(false);
    presenter_->ShowTestAd(view, [this] { CloseShowing(); });
  }
  Later(unit, 0, [this, unit] {
    Report(unit, names::kOnAdOpened);
    if (unit == kRewarded) Report(unit, names::kOnAdStarted);
  });
  // One timer name is enough because only one ad can be showing; Tick and CloseShowing cancel the
  // countdown by it.
  if (scheduler_) scheduler_->InvokeRepeating(this, "countdown", kTick, kTick, [this] { Tick(); });
  if (!presenter_) CloseShowing();  // nobody could close it
}

// A video of 5 seconds takes five ticks: the fifth brings the count to 0, stops the timer and
// reports the reward, then the completion. The ad stays up until it is closed.
void TestAdNetwork::Tick() {
  if (!showing_ || showing_->finished) return;
  if (--showing_->seconds_left <= 0) {
    showing_->seconds_left = 0;
    showing_->finished = true;
    if (scheduler_) scheduler_->Cancel(this, "countdown");
    if (showing_unit_ == kRewarded) {
      Report(kRewarded, names::kOnAdRewarded, {HostValue::Text("reward"), HostValue::Number(1)});
      Report(kRewarded, names::kOnAdCompleted);
    }
  }
  // Sent on each counted tick so the presenter can redraw the countdown; the last view carries the
  // finished flag.
  if (presenter_) presenter_->ShowTestAd(*showing_, [this] { CloseShowing(); });
}

void TestAdNetwork::CloseShowing() {
  // A second close finds the slot empty and reports nothing.
  if (!showing_) return;
  // The unit is copied and the slot freed before the listener is told. A listener that shows
  // another unit's ad during that report changes showing_unit_, yet the reload still goes to the
  // unit that closed.
  const Unit unit = showing_unit_;
  showing_.reset();
  if (scheduler_) scheduler_->Cancel(this, "countdown");
  if (presenter_) {
    presenter_->HideTestAd();
    presenter_->SetAppFocus(true);
  }
  Report(unit, names::kOnAdClosed);
  // The next ad is loaded at once, so the player can watch another.
  Load(unit, nullptr);
}

}  // namespace host
