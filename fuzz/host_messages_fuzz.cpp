// What comes from the host: messages routed to receivers that register and
// unregister one another while a batch is delivered, the desktop host's
// configuration text, and analytics events with any parameter text.
//
// Input: lines of "object<TAB>method<TAB>argument"; the whole input is also
// read as a configuration and as event parameters.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "host/desktop/desktop_host_config.h"
#include "host/desktop_host.h"
#include "host/host_classes.h"
#include "host/host_messages.h"

namespace {

void RouteMessages(const std::string& text) {
  host::HostMessageQueue queue;
  host::MessageRouter router(queue);
  size_t delivered = 0;
  // Receivers change the routing as real ones do when screens come and go.
  std::function<void(const std::string&, const std::string&)> receiver = [&](const std::string& method,
                                                                             const std::string& argument) {
    ++delivered;
    if (method == "register") router.Register(argument, receiver);
    else if (method == "unregister") router.Unregister(argument);
    else if (method == "post") queue.Post({argument, "echo", method});
  };
  router.Register("SdkProxy", receiver);
  router.Register("GameLoader", receiver);
  std::istringstream lines(text);
  size_t posted = 0;
  for (std::string line; std::getline(lines, line);) {
    host::HostMessage message;
    std::istringstream fields(line);
    std::getline(fields, message.object_name, '\t');
    std::getline(fields, message.method, '\t');
    std::getline(fields, message.argument);
    queue.Post(std::move(message));
    ++posted;
  }
  const size_t reached = router.DeliverPending();
  if (reached > posted || reached != delivered) fuzz::Broken();
  router.DeliverPending();  // what receivers posted meanwhile
}

void SendEvent(const std::string& text) {
  static host::DesktopHost* desktop = [] {
    host::DesktopHostOptions options;
    options.launcher = [](const std::vector<std::string>&) { return true; };  // never opens anything
    options.utc_now = [] { return 1700000000.0; };
    options.environment = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    return new host::DesktopHost(host::DesktopHostConfig{}, fuzz::ScratchFolder() / "data", options);
  }();
  desktop->CallStatic(host::names::kAnalyticsPlugin, host::names::kAnalyticsSendEvent,
                      {host::HostValue::Integer(5), host::HostValue::Text(text.substr(0, 64)),
                       host::HostValue::Json(text)});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RouteMessages(text);
  std::string error;
  host::ParseDesktopHostConfig(text, &error);
  SendEvent(text);
  return 0;
}
