// Whether the device could reach a network: some interface other than the
// loopback is up and holds an address that leads off the link. This is a
// cheap local question (no packet is sent), asked every second by screens
// that offer online content, so it only tells "offline for sure" from
// "maybe online".
#pragma once

#include <string>
#include <vector>

namespace engine {

// One address of a network interface, as the system lists it.
struct InterfaceAddress {
  std::string interface_name;  // "wlan0", "lo", ...
  bool up = false;             // the interface is administratively up
  bool loopback = false;       // the interface only talks to this device
  bool link_local = false;     // 169.254.0.0/16 or fe80::/10: no route off the link
};

// The IPv4 and IPv6 addresses of every interface (empty when the system cannot list them).
std::vector<InterfaceAddress> ListInterfaceAddresses();
// True when one address is on an interface that is up, is not the loopback and is not link-local.
bool AnyReachableAddress(const std::vector<InterfaceAddress>& addresses);
// AnyReachableAddress of the device's own interfaces.
bool IsNetworkReachable();

}  // namespace engine
