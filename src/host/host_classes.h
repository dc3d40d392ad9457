// Names of the host classes, their static methods and the listener
// interfaces, shared by the game's clients and every host implementation so
// a name is spelled in one place only.
//
// Sections: publisher SDK (with the ad units) · host activity · game utilities · analytics · ads badge · ad state messages.
#pragma once

namespace host::names {

// ---- Publisher SDK -------------------------------------------------------
// The publisher's SDK class. Calls that take the host's activity first pass
// the empty value for it.
inline constexpr char kSdkProxy[] = "com.velto.sdkproxy.SdkProxy";
inline constexpr char kOnExitListener[] = "com.velto.sdkproxy.OnExitListener";
inline constexpr char kOnInitListener[] = "com.velto.sdkproxy.OnInitListener";
inline constexpr char kOnAdListener[] = "com.velto.sdkproxy.OnAdListener";

inline constexpr char kInit[] = "init";                           // (activity)
inline constexpr char kGetConfig[] = "getConfig";                 // () -> JSON text
inline constexpr char kGetAppInfo[] = "getAppInfo";               // (".", key) -> text or none
inline constexpr char kGetChannel[] = "getChannel";               // () -> text
inline constexpr char kGetAppName[] = "getAppName";               // () -> text
inline constexpr char kGetPackageName[] = "getPackageName";       // () -> text
inline constexpr char kGetAppVersionName[] = "getAppVersionName"; // () -> text
inline constexpr char kGetAppVersionCode[] = "getAppVersionCode"; // () -> decimal text
inline constexpr char kOnMoreGame[] = "onMoreGame";               // (activity)
inline constexpr char kOnExit[] = "onExit";                       // (activity, OnExitListener)
inline constexpr char kOpenTerms[] = "openTerms";                 // (activity)
inline constexpr char kOpenPrivacy[] = "openPrivacy";             // (activity)
inline constexpr char kLogEvent[] = "logEvent";                   // (name, data)
inline constexpr char kShowToast[] = "showToast";                 // (activity, text, int duration)
inline constexpr char kIsStartFromGameCenter[] = "isStartFromGameCenter";  // () -> bool
inline constexpr char kStartFromGameCenter[] = "startFromGameCenter";      // (activity)
inline constexpr char kShowFloatAd[] = "showFloatAd";             // (activity, int ad position)
inline constexpr char kHideFloatAd[] = "hideFloatAd";             // (activity)

// The ad units' calls: (activity[, host position], OnAdListener) for the
// loads, (activity) for the rest; a banner may be shown at a position. A
// host position is the text of the host's position enum's field ("BOTTOM").
inline constexpr char kAdPositionClass[] = "com.velto.sdkproxy.AdPosition";
inline constexpr char kLoadBannerAd[] = "loadBannerAd";
inline constexpr char kIsBannerAdLoaded[] = "isBannerAdLoaded";
inline constexpr char kShowBannerAd[] = "showBannerAd";
inline constexpr char kHideBannerAd[] = "hideBannerAd";
inline constexpr char kDestroyBannerAd[] = "destroyBannerAd";
inline constexpr char kLoadInterstitialAd[] = "loadInterstitialAd";
inline constexpr char kIsInterstitialAdLoaded[] = "isInterstitialAdLoaded";
inline constexpr char kShowInterstitialAd[] = "showInterstitialAd";
inline constexpr char kDestroyInterstitialAd[] = "destroyInterstitialAd";
inline constexpr char kLoadFullScreenAd[] = "loadFullScreenAd";
inline constexpr char kIsFullScreenAdLoaded[] = "isFullScreenAdLoaded";
inline constexpr char kShowFullScreenAd[] = "showFullScreenAd";
inline constexpr char kDestroyFullScreenAd[] = "destroyFullScreenAd";
inline constexpr char kLoadRewardVideoAd[] = "loadRewardVideoAd";
inline constexpr char kIsRewardVideoAdLoaded[] = "isRewardVideoAdLoaded";
inline constexpr char kShowRewardVideoAd[] = "showRewardVideoAd";
inline constexpr char kDestroyRewardVideoAd[] = "destroyRewardVideoAd";

// Methods of OnAdListener the host calls.
inline constexpr char kOnAdLoaded[] = "onAdLoaded";
inline constexpr char kOnAdFailed[] = "onAdFailed";                // (String errorReason)
inline constexpr char kOnAdOpened[] = "onAdOpened";
inline constexpr char kOnAdOpening[] = "onAdOpening";              // an interstitial's click
inline constexpr char kOnAdClosed[] = "onAdClosed";
inline constexpr char kOnAdLeftApplication[] = "onAdLeftApplication";
inline constexpr char kOnAdStarted[] = "onAdStarted";
inline constexpr char kOnAdRewarded[] = "onAdRewarded";            // (String type, float amount)
inline constexpr char kOnAdCompleted[] = "onAdCompleted";

// Methods of OnExitListener and OnInitListener the host calls.
inline constexpr char kOnExitConfirm[] = "onExitConfirm";
inline constexpr char kOnExitCancel[] = "onExitCancel";
inline constexpr char kOnInitSuccess[] = "onInitSuccess";
inline constexpr char kOnInitFailure[] = "onInitFailure";

// ---- Host activity -------------------------------------------------------
// The host's current activity, reached as a class of its own since the
// bridge makes static calls only. Every method takes no arguments.
inline constexpr char kHostActivity[] = "com.velto.sdkproxy.HostActivity";
inline constexpr char kHideSplash[] = "HideSplash";
inline constexpr char kActivityOpenTerms[] = "OpenTerms";
inline constexpr char kActivityOpenPrivacy[] = "OpenPrivacy";
inline constexpr char kActivityOpenHelp[] = "OpenHelp";

// ---- Game utilities ------------------------------------------------------
// The host's game-utility class: device facts and small switches.
inline constexpr char kGameUtils[] = "com.lumora.plugins.GameUtils";
inline constexpr char kGetLocale[] = "GetLocale";        // () -> "pt_BR" or "en"
inline constexpr char kGetSafeArea[] = "GetSafeArea";    // () -> JSON {"x","y","width","height"} in pixels
inline constexpr char kSetDarkTheme[] = "SetDarkTheme";  // (int 1 or 0)
inline constexpr char kOpenZendesk[] = "OpenZendesk";    // () opens the support conversation
inline constexpr char kSetAppScreen[] = "SetAppScreen";  // (screen name) the screen ads are shown over

// ---- Analytics -----------------------------------------------------------
// The analytics plugin that forwards events to the publisher's back ends.
inline constexpr char kAnalyticsPlugin[] = "com.lumora.plugins.AnalyticsPlugin";
inline constexpr char kAnalyticsSendEvent[] = "AnalyticsSendEvent";  // (int systems, name, JSON params or none)

// ---- Ads badge -----------------------------------------------------------
// The badge plugin: a small host-drawn badge that reports a reward when
// tapped, by the message kEABadgeClick to the object named at init.
inline constexpr char kAdsBadgePlugin[] = "com.tavi.plugins.AdsBadgePlugin";
inline constexpr char kAdsBadgeInit[] = "AdsBadgeInit";                      // (JSON {"gameObject", "logs"})
inline constexpr char kAdsBadgeOnGameStart[] = "AdsBadgeOnGameStart";        // (JSON {"x", "y"})
inline constexpr char kAdsBadgeOnGameEnd[] = "AdsBadgeOnGameEnd";            // ()
inline constexpr char kAdsBadgeOnUserInteraction[] = "AdsBadgeOnUserInteraction";  // ()
inline constexpr char kEABadgeClick[] = "EABadgeClick";                      // message: {"reward": int}

// ---- Ad state messages -----------------------------------------------------
// Messages the host's ad layer sends to the ads manager's object: {"state": name}.
inline constexpr char kEASdkInitialized[] = "EASdkInitialized";
inline constexpr char kEAInterstitialStateChanged[] = "EAInterstitialStateChanged";
inline constexpr char kEARewardedStateChanged[] = "EARewardedStateChanged";

}  // namespace host::names

namespace host::names {

// ---- Lifecycle, rate dialog and cross-promotion --------------------------
// Arguments are JSON objects; the receiving scene object's name goes under
// kListenerKey, the log switch under "logs" (a JSON boolean).
inline constexpr char kListenerKey[] = "listener";
inline constexpr char kLifecyclePlugin[] = "com.lumora.plugins.LifecyclePlugin";
inline constexpr char kLifecycleInit[] = "LifecycleInit";          // ({"listener","logs"})
inline constexpr char kCrossPromoPlugin[] = "com.lumora.plugins.CrossPromoPlugin";
inline constexpr char kCrossPromoInit[] = "CrossPromoInit";        // ({"listener","logs"})
inline constexpr char kSetRateDialogCallback[] = "SetRateDialogCallback";  // ()
inline constexpr char kRateDialogShow[] = "RateDialogShow";        // ({"show_delay_ms"}) -> bool
inline constexpr char kCrossPromoShow[] = "CrossPromoShow";        // () -> bool
inline constexpr char kIsEmojiSafe[] = "IsEmojiSafe";              // game utilities: () -> bool
inline constexpr char kCheckTickets[] = "CheckTickets";            // game utilities: (object, method) -> message later

// Messages the lifecycle and cross-promotion plugins send, each with {"state": name}.
inline constexpr char kELApplicationStateChanged[] = "ELApplicationStateChanged";
inline constexpr char kELSessionStateChanged[] = "ELSessionStateChanged";
inline constexpr char kELNotificationRequest[] = "ELNotificationRequest";  // plain text
inline constexpr char kERDialogStateChanged[] = "ERDialogStateChanged";
inline constexpr char kECrossPromoCallbackChanged[] = "ECrossPromoCallbackChanged";

// ---- Consent -------------------------------------------------------------
inline constexpr char kConsentPlugin[] = "com.lumora.plugins.ConsentPlugin";
inline constexpr char kConsentInit[] = "ConsentInit";                          // ({"listener","logs"})
inline constexpr char kConsentGetGdprState[] = "ConsentGetGDPRState";          // () -> message EGDPRState
inline constexpr char kConsentSetConsentGranted[] = "ConsentSetConsentGranted";  // ({"consent"})
inline constexpr char kConsentSetLastSessionDuration[] = "ConsentSetLastSessionDuration";  // ({"session_duration"})
inline constexpr char kConsentNewSession[] = "ConsentNewSession";
inline constexpr char kEGdprState[] = "EGDPRState";  // message: {"state": integer}

// ---- Remote configuration ------------------------------------------------
inline constexpr char kConfigPlugin[] = "com.lumora.plugins.ConfigPlugin";
inline constexpr char kConfigInit[] = "ConfigInit";            // ({"listener","logs"})
inline constexpr char kConfigSetOldUser[] = "ConfigSetOldUser";  // ({"isOldUser"})
inline constexpr char kConfigGetParam[] = "ConfigGetParam";      // ({"param"}) -> text or none

}  // namespace host::names
