#include "marketing/lumora_analytics.h"

#include <nlohmann/json.hpp>

#include "host/host_bridge.h"
#include "host/host_classes.h"

namespace nonogram {

std::optional<std::string> EventParamsToJson(const EventParams& params) {
  if (params.empty()) return std::nullopt;
  // ordered_json keeps the order the parameter function added them in.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params.entries()) object[key] = value;
  return object.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::ordered_json::error_handler_t::replace);
}

void LumoraAnalytics::SendEvent(int systems, const std::string& name, const EventParams& params) {
  SendEvent(systems, name, EventParamsToJson(params));
}

void LumoraAnalytics::SendEvent(int systems, const std::string& name, const std::optional<std::string>& json_params) {
  // The plugin's answer carries nothing; a failed delivery is the plugin's affair.
  bridge_.CallStatic(host::names::kAnalyticsPlugin, host::names::kAnalyticsSendEvent,
                     {host::HostValue::Integer(systems), host::HostValue::Text(name),
                      json_params ? host::HostValue::Json(*json_params) : host::HostValue()});
}

}  // namespace nonogram
