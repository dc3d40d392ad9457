// The boundary between the game and the publisher's host platform. The
// game's clients (SDK proxy, ad units, analytics, utilities) make every host
// call through a HostBridge and receive the host's messages through its
// queue; which host sits behind it (the desktop one, a recording test host,
// a phone's) is chosen by the app.
#pragma once

#include <string>
#include <vector>

#include "host/host_messages.h"
#include "host/host_value.h"

namespace host {

// A host platform: static methods on named host classes, and a message queue into the game.
class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // Calls the static method `method` of the host class `host_class`. A class
  // or method the host does not have answers the empty value; hosts never throw.
  virtual HostValue CallStatic(const std::string& host_class, const std::string& method,
                               std::vector<HostValue> args) = 0;
  // Whether the host has the class at all (a missing plugin answers false).
  virtual bool HasClass(const std::string& host_class) const = 0;

  // The queue the host posts its messages to; the game drains it between frames.
  HostMessageQueue& messages() { return messages_; }

 private:
  HostMessageQueue messages_;
};

}  // namespace host
