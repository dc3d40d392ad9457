/*
 * Carries ad calls to the host SDK and turns its callbacks into client events. Each client owns a
 * HostAdCalls, which makes the static bridge calls and holds the one listener handed over with
 * every load. A callback runs from that listener through a shared relay to the client's
 * OnHostCall, which matches the method name and raises the event. The listener travels only with a
 * load, so callbacks start there, and the bridge must outlive the clients.
 */
#include "ads/host_ad_clients.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/preference_store.h"
#include "host/host_bridge.h"
#include "host/host_classes.h"
#include "host/host_value.h"

namespace nonogram {

namespace names = host::names;
using host::HostValue;

namespace {

// The bridge makes static calls only; the host fills in its own activity for the empty value.
HostValue Activity() { return HostValue(); }

// What every client shares: the bridge, and the listener the host calls back.
// The listener reaches its client through a relay the client clears when it
// goes, so a host that keeps the listener longer calls nobody.
class HostAdCalls {
 public:
  using Handler = std::function<void(const std::string& method, const std::vector<HostValue>& args)>;
  // Owned jointly by HostAdCalls and the listener's lambda, so it stays valid until both are gone.
  struct Relay {
    Handler handler;
  };

  HostAdCalls(host::HostBridge& bridge, Handler handler) : bridge_(bridge), relay_(std::make_shared<Relay>()) {
    relay_->handler = std::move(handler);
    // The lambda captures this copy of the pointer and not `this`, since the host may keep the
    // listener after HostAdCalls is destroyed.
    std::shared_ptr<Relay> relay = relay_;
    listener_ = std::make_shared<host::CallbackListener>(
        names::kOnAdListener, [relay](const std::string& method, const std::vector<HostValue>& args) {
          if (relay->handler) relay->handler(method, args);
        });
  }
  ~HostAdCalls() { relay_->handler = nullptr; }
  // A copy would share the relay, and destroying either one would silence the other.
  HostAdCalls(const HostAdCalls&) = delete;
  HostAdCalls& operator=(const HostAdCalls&) = delete;

  // A caller that passes its own list has to put Activity() at its head, because the list replaces
  // the default one.
  HostValue Call(const char* method, std::vector<HostValue> args = {Activity()}) {
    return bridge_.CallStatic(names::kSdkProxy, method, std::move(args));
  }
  HostValue Listener() const { return HostValue::Listener(listener_); }
  bool IsLoaded(const char* method) { return Call(method).AsBoolean(false); }

 private:
  host::HostBridge& bridge_;
  std::shared_ptr<Relay> relay_;
  std::shared_ptr<host::HostListener> listener_;
};

FailedEventArgs Failure(const std::vector<HostValue>& args) {
  // The host's reason is the message; a failure the host reports has no code.
  return FailedEventArgs{0, args.empty() ? std::string() : args[0].AsText()};
}

// Create only notes the position and ignores the id; LoadAd then sends the position and the
// listener together. Without Create the position is Bottom.
class BannerAdClient : public IBannerAdClient {
 public:
  explicit BannerAdClient(host::HostBridge& bridge)
      : calls_(bridge, [this](const std::string& m, const std::vector<HostValue>& a) { OnHostCall(m, a); }) {}
  void Create(AdPosition position, const std::string&) override { position_ = position; }
  void LoadAd() override {
    calls_.Call(names::kLoadBannerAd, {Activity(), HostValue::Text(HostPositionName(position_)), calls_.Listener()});
  }
  bool IsLoaded() override { return calls_.IsLoaded(names::kIsBannerAdLoaded); }
  void ShowAd() override { calls_.Call(names::kShowBannerAd); }
  // The position of this show only: a later load uses the one given at creation.
  void ShowAd(AdPosition position) override {
    calls_.Call(names::kShowBannerAd, {Activity(), HostValue::Text(HostPositionName(position))});
  }
  void HideAd() override { calls_.Call(names::kHideBannerAd); }
  void Destroy() override { calls_.Call(names::kDestroyBannerAd); }

 private:
  // A method name that matches no branch is ignored.
  void OnHostCall(const std::string& m, const std::vector<HostValue>& a) {
    if (m == names::kOnAdLoaded) OnAdLoaded.Invoke(this);
    else if (m == names::kOnAdFailed) OnAdFailed.Invoke(this, Failure(a));
    else if (m == names::kOnAdOpened) OnAdOpened.Invoke(this);
    else if (m == names::kOnAdClosed) OnAdClosed.Invoke(this);
    else if (m == names::kOnAdLeftApplication) OnAdLeavingApplication.Invoke(this);
  }
  // Destroyed before the inherited events, so the relay is cleared while they still exist. Being
  // non-copyable, it also keeps the client from being copied, which would leave the handler's
  // `this` pointing at the wrong object.
  HostAdCalls calls_;
  AdPosition position_ = AdPosition::Bottom;
};

// Create ignores its id, and LoadAd sends only the activity and the listener. This is the one
// client that turns kOnAdOpening into a click.
class InterstitialAdClient : public IInterstitialAdClient {
 public:
  explicit InterstitialAdClient(host::HostBridge& bridge)
      : calls_(bridge, [this](const std::string& m, const std::vector<HostValue>& a) { OnHostCall(m, a); }) {}
  void Create(const std::string&) override {}
  void LoadAd() override { calls_.Call(names::kLoadInterstitialAd, {Activity(), calls_.Listener()}); }
  bool IsLoaded() override { return calls_.IsLoaded(names::kIsInterstitialAdLoaded); }
  void ShowAd() override { calls_.Call(names::kShowInterstitialAd); }
  void Destroy() override { calls_.Call(names::kDestroyInterstitialAd); }

 private:
  void OnHostCall(const std::string& m, const std::vector<HostValue>& a) {
    if (m == names::kOnAdLoaded) OnAdLoaded.Invoke(this);
    else if (m == names::kOnAdFailed) OnAdFailed.Invoke(this, Failure(a));
    else if (m == names::kOnAdOpened) OnAdOpened.Invoke(this);
    else if (m == names::kOnAdOpening) OnAdClicked.Invoke(this);  // the host's word for a click
    else if (m == names::kOnAdClosed) OnAdClosed.Invoke(this);
    else if (m == names::kOnAdLeftApplication) OnAdLeavingApplication.Invoke(this);
  }
  HostAdCalls calls_;
};

// Works like the interstitial client but raises no click: kOnAdOpening matches nothing here and is
// dropped.
class FullScreenAdClient : public IFullScreenAdClient {
 public:
  explicit FullScreenAdClient(host::HostBridge& bridge)
      : calls_(bridge, [this](const std::string& m, const std::vector<HostValue>& a) { OnHostCall(m, a); }) {}
  void Create(const std::string&) override {}
  void LoadAd() override { calls_.Call(names::kLoadFullScreenAd, {Activity(), calls_.Listener()}); }
  bool IsLoaded() override { return calls_.IsLoaded(names::kIsFullScreenAdLoaded); }
  void ShowAd() override { calls_.Call(names::kShowFullScreenAd); }
  void Destroy() override { calls_.Call(names::kDestroyFullScreenAd); }

 private:
  void OnHostCall(const std::string& m, const std::vector<HostValue>& a) {
    if (m == names::kOnAdLoaded) OnAdLoaded.Invoke(this);
    else if (m == names::kOnAdFailed) OnAdFailed.Invoke(this, Failure(a));
    else if (m == names::kOnAdOpened) OnAdOpened.Invoke(this);
    else if (m == names::kOnAdClosed) OnAdClosed.Invoke(this);
    else if (m == names::kOnAdLeftApplication) OnAdLeavingApplication.Invoke(this);
  }
  HostAdCalls calls_;
};

// Adds started, completed and rewarded to the usual callbacks. Completion and reward are separate
// host calls; only the reward passes through Rewarded, which may replace the reported amount with
// the stored one.
class RewardVideoAdClient : public IRewardVideoAdClient {
 public:
  RewardVideoAdClient(host::HostBridge& bridge, engine::PreferenceStore* prefs)
      : calls_(bridge, [this](const std::string& m, const std::vector<HostValue>& a) { OnHostCall(m, a); }),
        prefs_(prefs) {}
  void Create(const std::string&) override {}
  void LoadAd() override { calls_.Call(names::kLoadRewardVideoAd, {Activity(), calls_.Listener()}); }
  bool IsLoaded() override { return calls_.IsLoaded(names::kIsRewardVideoAdLoaded); }
  void ShowAd() override { calls_.Call(names::kShowRewardVideoAd); }
  void SetUserId(const std::string&) override {}

 private:
  void OnHostCall(const std::string& m, const std::vector<HostValue>& a) {
    if (m == names::kOnAdLoaded) OnAdLoaded.Invoke(this);
    else if (m == names::kOnAdFailed) OnAdFailed.Invoke(this, Failure(a));
    else if (m == names::kOnAdOpened) OnAdOpened.Invoke(this);
    else if (m == names::kOnAdStarted) OnAdStarted.Invoke(this);
    else if (m == names::kOnAdClosed) OnAdClosed.Invoke(this);
    else if (m == names::kOnAdLeftApplication) OnAdLeavingApplication.Invoke(this);
    else if (m == names::kOnAdCompleted) OnAdCompleted.Invoke(this);
    else if (m == names::kOnAdRewarded) Rewarded(a);
  }
  // The first amount the host ever reported is kept and used for every later reward.
  void Rewarded(const std::vector<HostValue>& a) {
    // The host sends the type first and the amount second; a missing argument reads as empty text
    // or 0.
    const std::string type = a.size() > 0 ? a[0].AsText() : std::string();
    const double reported = a.size() > 1 ? a[1].AsNumber(0) : 0;
    double amount = reported;
    if (prefs_) {
      // The default -1 marks an amount not stored yet. A first report of 10 is saved and raised as
      // 10; a later report of 25 is then raised as 10. Without prefs_ each reward keeps its
      // reported amount.
      const float stored = prefs_->GetFloat(kRewardAmountKey, -1);
      // -1 is exact in a float, so the equality holds for the default. The first reward goes out
      // as the reported double, later ones as the stored float, so 0.1 comes back slightly
      // rounded.
      if (stored == -1)
        prefs_->SetFloat(kRewardAmountKey, static_cast<float>(reported));
      else
        amount = stored;
    }
    OnAdRewarded.Invoke(this, Reward{type, amount});
  }
  HostAdCalls calls_;
  engine::PreferenceStore* prefs_;
};

}  // namespace

// Each call makes a new client that keeps a reference to the bridge, not to the factory.
std::shared_ptr<IBannerAdClient> HostAdClientFactory::BannerAd() { return std::make_shared<BannerAdClient>(bridge_); }
std::shared_ptr<IFullScreenAdClient> HostAdClientFactory::FullScreenAd() {
  return std::make_shared<FullScreenAdClient>(bridge_);
}
std::shared_ptr<IInterstitialAdClient> HostAdClientFactory::InterstitialAd() {
  return std::make_shared<InterstitialAdClient>(bridge_);
}
// Only this client gets the preference store, which has to outlive it when given.
std::shared_ptr<IRewardVideoAdClient> HostAdClientFactory::RewardVideoAd() {
  return std::make_shared<RewardVideoAdClient>(bridge_, prefs_);
}

}  // namespace nonogram
