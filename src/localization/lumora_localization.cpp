/*
 * Asks the host for the locale on each call, caching nothing, and turns an empty answer into "en".
 */
#include "localization/lumora_localization.h"

#include "host/host_bridge.h"
#include "host/host_classes.h"

namespace nonogram {

std::string LumoraLocalization::GetLanguageCode() const {
  std::string code = bridge_.CallStatic(host::names::kGameUtils, host::names::kGetLocale, {}).AsText();
  return code.empty() ? "en" : code;
}

}  // namespace nonogram
