/*
 * Finds a method by name and runs its stored body; the argument lookups fall back to one shared
 * empty value, so method bodies need no bounds checks.
 */
#include "host/desktop/host_class_handler.h"

namespace host {

namespace {
// Returned by reference, so it must outlive each call.
const HostValue kNone;
}

std::optional<HostValue> HostClassHandler::Call(const std::string& method, const std::vector<HostValue>& args) {
  auto it = methods_.find(method);
  if (it == methods_.end()) return std::nullopt;
  return it->second(args);
}

const HostValue& ArgAt(const std::vector<HostValue>& args, size_t index) {
  return index < args.size() ? args[index] : kNone;
}

const HostValue& FirstOfKind(const std::vector<HostValue>& args, HostValueKind kind) {
  for (const HostValue& a : args)
    if (a.kind() == kind) return a;
  return kNone;
}

}  // namespace host
