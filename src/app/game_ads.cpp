/*
 * Ties the ad code to the host's services and to the scene. The constructor gives the controller
 * its callbacks into the services, creates controller and bootstrap as scene objects, and connects
 * the screen reporter and the placement rules. The lambdas hold references, so the services and
 * the placement must outlive their use. The destructor cuts the reporter and the placement's ads
 * off before it destroys the two scene objects. DescribeJson only reads the current state.
 */
#include "app/game_ads.h"

#include "ads/ads_controller.h"
#include "ads/ads_provider_host.h"
#include "ads/host_ad_clients.h"
#include "app/game_services.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "host/desktop_host.h"
#include "host/host_classes.h"
#include "marketing/ad_placement.h"
#include "marketing/marketing.h"
#include "services/sdk_proxy.h"
#include "services/sdk_proxy_controller.h"
#include "ui/toast.h"

#include <nlohmann/json.hpp>

namespace nonogram::app {

GameAds::GameAds(engine::Runtime& runtime, GameServices& services, AdPlacement& placement)
    : runtime_(runtime), services_(services), placement_(placement) {
  // Owned here while the controller gets a bare pointer. The destructor's body destroys the
  // controller before the members go, so the factory outlives it.
  clients_ = std::make_unique<HostAdClientFactory>(services.host(), &services.graph().prefs());
  AdsControllerServices ads;
  ads.clients = clients_.get();
  // Asked again at each call rather than stored, so a changed answer from the host takes effect at
  // once.
  ads.is_demo_ad = [&services] { return services.sdk_controller().IsDemoAd(); };
  ads.show_float_ad = [&services](int position) { services.sdk().ShowFloatAd(position); };
  ads.hide_float_ad = [&services] { services.sdk().HideFloatAd(); };
  ads.show_toast = [](const std::string& text) { Toast::ShowMessage(text); };
  ads.system_language = [&services] {
    return services.host().CallStatic(host::names::kGameUtils, host::names::kGetLocale, {}).AsText();
  };
  ads.texts = AdToastTexts::FromTable(services.localization_table());
  engine::Scene& scene = runtime.scene();
  // The controller first: the bootstrap's provider subscribes to it when it starts.
  controller_ = scene.CreateObject("AdsController")->AddComponent<AdsController>(std::move(ads));
  bootstrap_ = scene.CreateObject(AdsManagerDemo::kObjectName)
                   ->AddComponent<AdsManagerDemo>([&placement](AdsManager& m) { placement.SetupAds(m); },
                                                  &services.graph().host_messages());
  // The screen the player is on goes to the host's ad layer, which shows its ads over it.
  services.marketing().SetScreenReporter([&services](const std::string& tracked_name) {
    services.host().CallStatic(host::names::kGameUtils, host::names::kSetAppScreen,
                               {host::HostValue::Text(tracked_name)});
  });
  // The thresholds are the host's app information, read at every request.
  placement.hooks().app_info = [&services](const std::string& key, const std::string& fallback) {
    return services.sdk_controller().GetAppInfo(key, fallback);
  };
}

// Without a controller all four units read false, so the dump keeps the same keys either way.
std::string GameAds::DescribeJson() const {
  nlohmann::json units = nlohmann::json::object();
  AdsController* c = controller_;
  units["banner"] = c && c->IsBannerLoaded();
  units["interstitial"] = c && c->IsInterstitialLoaded();
  units["fullscreen"] = c && c->IsFullScreenLoaded();
  units["rewarded"] = c && c->IsRewardVideoLoaded();
  const host::TestAdNetwork& network = services_.host().test_ads();
  nlohmann::json out;
  out["loaded"] = units;
  out["banner"] = {{"shown", network.banner_shown()}, {"position", network.banner_position()}};
  // Empty when no test ad is up, which gives an empty overlay name and a countdown of 0.
  auto showing = network.showing();
  const char* overlay = !showing ? ""
                        : showing->kind == host::TestAdKind::Rewarded     ? "Host Ad Rewarded"
                        : showing->kind == host::TestAdKind::Interstitial ? "Host Ad Interstitial"
                                                                          : "Host Ad Full Screen";
  out["overlay"] = overlay;
  out["countdown"] = showing ? showing->seconds_left : 0;
  // Tells whether the ads manager exists yet, not whether any ad has loaded.
  out["ready"] = AdsManagerDemo::Ads() != nullptr;
  out["pending_reward"] = placement_.has_pending_reward();
  out["placement"] = placement_.rewarded_placement();
  return out.dump();
}

GameAds::~GameAds() {
  // The reporter belongs to marketing and would go on being called after this object, so it is
  // removed first.
  services_.marketing().SetScreenReporter(nullptr);
  // The placement lets go of the ads before the objects behind them are destroyed.
  placement_.ClearAds();
  engine::Scene& scene = runtime_.scene();
  // The reverse of the creation order: the bootstrap's provider subscribes to the controller, so
  // the controller has to go last. One already marked destroyed is left alone.
  for (engine::Component* c : {static_cast<engine::Component*>(bootstrap_), static_cast<engine::Component*>(controller_)})
    if (c && !c->destroyed()) scene.DestroyImmediate(&c->object());
}

}  // namespace nonogram::app
