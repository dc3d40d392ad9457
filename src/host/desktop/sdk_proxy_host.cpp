#include "host/desktop/sdk_proxy_host.h"

#include <memory>

#include "engine/base/log.h"
#include "host/host_classes.h"

namespace host {

namespace {
using Args = std::vector<HostValue>;
}  // namespace

SdkProxyHost::SdkProxyHost(DesktopHostContext& context) : context_(context) {
  const DesktopHostConfig& c = context_.config;
  auto text = [](const std::string& value) { return [value](const Args&) { return HostValue::Text(value); }; };

  Define(names::kInit, [](const Args&) { return HostValue(); });
  Define(names::kGetConfig, [this](const Args&) { return HostValue::Json(context_.config.sdk_config_json); });
  Define(names::kGetAppInfo, [this](const Args& args) {
    // Called as (".", key): the key is the last text.
    std::string key;
    for (const HostValue& a : args)
      if (a.kind() == HostValueKind::Text) key = a.AsText();
    auto it = context_.config.app_info.find(key);
    return it == context_.config.app_info.end() ? HostValue() : HostValue::Text(it->second);
  });
  Define(names::kGetChannel, text(c.channel));
  Define(names::kGetAppName, text(c.product_name));
  Define(names::kGetPackageName, text(c.package_id));
  Define(names::kGetAppVersionName, text(c.version_name));
  Define(names::kGetAppVersionCode, text(std::to_string(c.version_code)));

  Define(names::kOpenTerms, [this](const Args&) {
    OpenUrl(context_.launcher, context_.config.terms_url, "terms");
    return HostValue();
  });
  Define(names::kOpenPrivacy, [this](const Args&) {
    OpenUrl(context_.launcher, context_.config.privacy_url, "privacy");
    return HostValue();
  });
  Define(names::kOnMoreGame, [this](const Args&) {
    OpenUrl(context_.launcher, context_.config.more_games_url, "more games");
    return HostValue();
  });

  Define(names::kOnExit, [this](const Args& args) {
    Exit(args);
    return HostValue();
  });
  Define(names::kShowToast, [this](const Args& args) {
    ShowToast(args);
    return HostValue();
  });
  Define(names::kLogEvent, [](const Args& args) {
    engine::LogInfo("[SdkProxy] " + ArgAt(args, 0).AsText() + " " + ArgAt(args, 1).AsText());
    return HostValue();
  });
  // A desktop game is never started from a phone maker's game centre.
  Define(names::kIsStartFromGameCenter, [](const Args&) { return HostValue::Boolean(false); });
  Define(names::kStartFromGameCenter, [](const Args&) { return HostValue(); });
}

void SdkProxyHost::Exit(const Args& args) {
  std::shared_ptr<HostListener> listener = FirstOfKind(args, HostValueKind::Listener).AsListener();
  if (!listener) {
    engine::LogWarning("[SdkProxy] onExit without a listener: nobody would hear the answer");
    return;
  }
  auto answer = [listener](bool confirmed) {
    listener->OnHostCall(confirmed ? names::kOnExitConfirm : names::kOnExitCancel, {});
  };
  // Without a presenter there is nobody to ask, and a quit request that is
  // never answered would leave the player unable to leave. A player who has
  // just said yes in the game is not asked again.
  const bool already_confirmed = context_.game_confirms_exit && !context_.config.exit_dialog;
  if (!context_.ui || already_confirmed) {
    answer(true);
    return;
  }
  context_.ui->ShowExitDialog(answer);
}

void SdkProxyHost::ShowToast(const Args& args) {
  // Called as (activity, text, duration); read by kind so the activity slot does not matter.
  const std::string message = FirstOfKind(args, HostValueKind::Text).AsText();
  const HostValue& flag = FirstOfKind(args, HostValueKind::Integer);
  bool is_long = flag.is_none() ? FirstOfKind(args, HostValueKind::Boolean).AsBoolean() : flag.AsInteger() != 0;
  double seconds = is_long ? kLongToastSeconds : kShortToastSeconds;
  if (context_.ui)
    context_.ui->ShowToast(message, seconds);
  else
    engine::LogInfo("[SdkProxy] toast: " + message);
}

}  // namespace host
