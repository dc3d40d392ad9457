/*
 * Carries out the client's operations as static calls on the host's SDK class and converts what
 * they return. Answers that come later arrive through listener objects, which hold the shared
 * Relay and not the client itself. The destructor clears the Relay's client pointer, so a listener
 * the host still keeps can tell that the client is gone.
 */
#include "services/sdk_proxy_client.h"

#include <charconv>

#include "engine/base/log.h"
#include "host/host_bridge.h"
#include "host/host_classes.h"
#include "host/host_value.h"

namespace nonogram {

namespace names = host::names;
using host::HostValue;

namespace {

// The bridge makes static calls only; the host fills in its own activity for
// the empty value in that slot.
HostValue Activity() { return HostValue(); }

}  // namespace

// The quit function is stored in the Relay because it is needed precisely when this client no
// longer exists.
SdkProxyClient::SdkProxyClient(host::HostBridge& bridge, std::function<void()> quit)
    : bridge_(bridge), relay_(std::make_shared<Relay>()) {
  relay_->client = this;
  relay_->quit = std::move(quit);
}

// Only the pointer is cleared: the Relay and its quit function live on for as long as a listener
// shares them.
SdkProxyClient::~SdkProxyClient() { relay_->client = nullptr; }

std::string SdkProxyClient::CallText(const char* method) {
  return bridge_.CallStatic(names::kSdkProxy, method, {}).AsText();
}

void SdkProxyClient::Init() { bridge_.CallStatic(names::kSdkProxy, names::kInit, {Activity()}); }

std::string SdkProxyClient::GetConfig() {
  // A host without the call would throw on a phone; both mean "no configuration".
  HostValue answer = bridge_.CallStatic(names::kSdkProxy, names::kGetConfig, {});
  // Only a none answer becomes "{}", which still parses as an empty JSON object; any other answer
  // is passed on as its text.
  if (answer.is_none()) return "{}";
  return answer.AsText();
}

std::string SdkProxyClient::GetChannel() { return CallText(names::kGetChannel); }

void SdkProxyClient::Exit() {
  // The listener captures this local copy of the shared pointer; capturing this instead would
  // dangle if the player answered after the client was destroyed.
  std::shared_ptr<Relay> relay = relay_;
  auto listener = std::make_shared<host::CallbackListener>(
      names::kOnExitListener, [relay](const std::string& method, const std::vector<HostValue>&) {
        if (method == names::kOnExitConfirm) {
          // While the client lives, its event's listeners decide what a confirmation does, and
          // quit is not called here.
          if (relay->client) {
            relay->client->on_exit_confirm_.Invoke(relay->client);
          } else if (relay->quit) {
            // Nobody is left to act on the answer, and the player asked to leave.
            relay->quit();
          } else {
            engine::LogWarning("Exit confirmed after the SDK client was gone; nothing can quit");
          }
        } else if (method == names::kOnExitCancel) {
          // A cancel with no client left needs no fallback, since the application simply keeps
          // running.
          if (relay->client) relay->client->on_exit_cancel_.Invoke(relay->client);
        }
      });
  // Every call hands over a new listener, and all of a client's listeners share its one Relay.
  bridge_.CallStatic(names::kSdkProxy, names::kOnExit, {Activity(), HostValue::Listener(listener)});
}

void SdkProxyClient::OpenTerms() { bridge_.CallStatic(names::kSdkProxy, names::kOpenTerms, {Activity()}); }

void SdkProxyClient::OpenPrivacy() { bridge_.CallStatic(names::kSdkProxy, names::kOpenPrivacy, {Activity()}); }

std::string SdkProxyClient::GetAppInfo(const std::string& key, const std::string& default_value) {
  HostValue answer = bridge_.CallStatic(names::kSdkProxy, names::kGetAppInfo,
                                        {HostValue::Text("."), HostValue::Text(key)});
  std::string value = answer.AsText();
  // The default is applied on this side and never sent to the host.
  return value.empty() ? default_value : value;
}

void SdkProxyClient::OnMoreGames() { bridge_.CallStatic(names::kSdkProxy, names::kOnMoreGame, {Activity()}); }

std::string SdkProxyClient::GetAppName() { return CallText(names::kGetAppName); }

std::string SdkProxyClient::GetPackageName() { return CallText(names::kGetPackageName); }

std::string SdkProxyClient::GetVersionName() { return CallText(names::kGetAppVersionName); }

int SdkProxyClient::GetVersionCode() {
  HostValue answer = bridge_.CallStatic(names::kSdkProxy, names::kGetAppVersionCode, {});
  // A host may answer with a number or with text; a number skips the parsing below.
  if (answer.kind() == host::HostValueKind::Integer) return static_cast<int>(answer.AsInteger());
  // The whole text must be a decimal integer; anything else (a build suffix,
  // blanks, an overflow) is not a version code the game can compare.
  const std::string text = answer.AsText();
  int value = 0;
  // from_chars skips no blanks and stops at the first character that does not fit: "120b" yields
  // 120 but leaves end on the b, so the result is 0.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}

void SdkProxyClient::LogEvent(const std::string& name, const std::string& data) {
  bridge_.CallStatic(names::kSdkProxy, names::kLogEvent, {HostValue::Text(name), HostValue::Text(data)});
}

void SdkProxyClient::ShowToast(const std::string& message, int duration) {
  bridge_.CallStatic(names::kSdkProxy, names::kShowToast,
                     {Activity(), HostValue::Text(message), HostValue::Integer(duration)});
}

// Moving makes the same host call as showing, so a move also asks the host to show the ad.
void SdkProxyClient::SetFloatAdPosition(int position) { ShowFloatAd(position); }

void SdkProxyClient::ShowFloatAd(int position) {
  bridge_.CallStatic(names::kSdkProxy, names::kShowFloatAd, {Activity(), HostValue::Integer(position)});
}

void SdkProxyClient::HideFloatAd() { bridge_.CallStatic(names::kSdkProxy, names::kHideFloatAd, {Activity()}); }

bool SdkProxyClient::IsStartFromGameCenter() {
  return bridge_.CallStatic(names::kSdkProxy, names::kIsStartFromGameCenter, {}).AsBoolean(false);
}

void SdkProxyClient::StartFromGameCenter() {
  bridge_.CallStatic(names::kSdkProxy, names::kStartFromGameCenter, {Activity()});
}

std::shared_ptr<host::HostListener> SdkProxyClient::MakeInitListener() {
  // As in Exit, the listener may outlive the client; a success reported after that is dropped.
  std::shared_ptr<Relay> relay = relay_;
  return std::make_shared<host::CallbackListener>(
      names::kOnInitListener, [relay](const std::string& method, const std::vector<HostValue>&) {
        // An init failure is ignored: the game goes on without the host's blessing.
        if (method == names::kOnInitSuccess && relay->client) relay->client->on_init_success_.Invoke(relay->client);
      });
}

}  // namespace nonogram
