// The desktop host answers each host class with a handler: a table of the
// class's static methods. DesktopHost dispatches by class name to its
// handlers; a class may have several (an ad network can add its methods to
// the publisher's SDK class without touching the SDK handler).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/host_value.h"

namespace host {

// One host class's static methods.
class HostClassHandler {
 public:
  virtual ~HostClassHandler() = default;
  // Runs `method`; nullopt when this handler has no method of that name.
  std::optional<HostValue> Call(const std::string& method, const std::vector<HostValue>& args);
  // Whether this handler has `method`.
  bool Has(const std::string& method) const { return methods_.count(method) > 0; }

 protected:
  // A method's body: the call's arguments in, the result out (the empty value for none).
  using Method = std::function<HostValue(const std::vector<HostValue>& args)>;
  // Adds or replaces a method.
  void Define(const std::string& name, Method body) { methods_[name] = std::move(body); }

 private:
  std::map<std::string, Method> methods_;
};

// The argument at `index`, or the empty value when the call passed fewer.
const HostValue& ArgAt(const std::vector<HostValue>& args, size_t index);
// The first argument of `kind`, or the empty value. Lets calls that pass the
// host's activity in front of their real arguments be read by kind.
const HostValue& FirstOfKind(const std::vector<HostValue>& args, HostValueKind kind);

}  // namespace host
