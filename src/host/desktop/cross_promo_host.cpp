/*
 * Registers handlers for the game's calls, passes the dialog and card to the presenter, and turns
 * the presenter's callbacks into messages for the registered receivers. The returned Boolean says
 * only whether something will be shown; what the player does arrives later through PostAll. The
 * callbacks capture this object, so it must still exist when the presenter runs them.
 */
#include "host/desktop/cross_promo_host.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "host/desktop/lifecycle_host.h"
#include "host/desktop_services_presenter.h"
#include "host/host_classes.h"
#include "host/host_messages.h"

namespace host {

CrossPromoHost::CrossPromoHost(DesktopHostContext& context, HostMessageQueue& messages)
    : context_(context), messages_(messages) {
  Define(names::kCrossPromoInit, [this](const std::vector<HostValue>& args) {
    // An empty name registers nothing, and the set keeps a repeated registration from doubling
    // every message.
    const std::string name = ListenerOf(ArgAt(args, 0), "CrossPromoPlugin");
    if (!name.empty()) receivers_.insert(name);
    return HostValue();
  });
  // The desktop always reports the dialog's states to the registered objects.
  Define(names::kSetRateDialogCallback, [](const std::vector<HostValue>&) { return HostValue(); });
  Define(names::kRateDialogShow, [this](const std::vector<HostValue>& args) { return ShowRate(ArgAt(args, 0)); });
  Define(names::kCrossPromoShow, [this](const std::vector<HostValue>&) { return ShowCrossPromo(); });
}

// Queues one message per receiver with a small JSON object as its argument, such as
// {"state":"shown"}. With no receiver registered the state is dropped.
void CrossPromoHost::PostAll(const std::string& method, const std::string& state) {
  const std::string arg = nlohmann::json{{"state", state}}.dump();
  for (const std::string& name : receivers_) messages_.Post({name, method, arg});
}

HostValue CrossPromoHost::ShowRate(const HostValue& argument) {
  const nlohmann::json doc = nlohmann::json::parse(argument.AsText(), nullptr, false);
  // Parsing runs with exceptions off, so malformed text gives a discarded value, which is not an
  // object and is refused here too.
  if (!doc.is_object() || !doc.contains("show_delay_ms") || !doc["show_delay_ms"].is_number()) {
    engine::LogWarning("CrossPromoPlugin: RateDialogShow needs {\"show_delay_ms\": number}, not " + argument.Describe());
    return HostValue::Boolean(false);
  }
  if (!context_.services_ui) {
    engine::LogWarning("CrossPromoPlugin: no presenter for the rate dialog");
    return HostValue::Boolean(false);
  }
  const int delay = std::clamp(static_cast<int>(doc["show_delay_ms"].get<double>()), 0, kMaxDelayMs);
  // The presenter takes seconds, so a delay of 2500 ms is passed as 2.5.
  const bool will_show = context_.services_ui->ShowRateDialog(
      delay / 1000.0, [this] { PostAll(names::kERDialogStateChanged, "shown"); },
      [this](DesktopServicesPresenter::RateAnswer answer, int stars) {
        using A = DesktopServicesPresenter::RateAnswer;
        // Only a rating updates the stars; after "later" or a cancel the earlier value stays.
        if (answer == A::Rated) {
          last_stars_ = stars;
          engine::LogInfo("CrossPromoPlugin: rated " + std::to_string(stars) + " stars");
          if (!context_.config.rate_url.empty()) OpenUrl(context_.launcher, context_.config.rate_url, "store page");
        }
        PostAll(names::kERDialogStateChanged, answer == A::Rated ? "rated" : answer == A::Later ? "closed" : "canceled");
      });
  return HostValue::Boolean(will_show);
}

HostValue CrossPromoHost::ShowCrossPromo() {
  if (!context_.services_ui || context_.config.more_games_url.empty()) return HostValue::Boolean(false);
  const bool shown = context_.services_ui->ShowCrossPromo(context_.config.product_name, [this](bool opened) {
    if (opened) OpenUrl(context_.launcher, context_.config.more_games_url, "more games");
    PostAll(names::kECrossPromoCallbackChanged, "closed");
  });
  // Here "shown" is posted as soon as the presenter accepts the card, whereas the rate dialog
  // posts it from a presenter callback.
  if (shown) PostAll(names::kECrossPromoCallbackChanged, "shown");
  return HostValue::Boolean(shown);
}

}  // namespace host
