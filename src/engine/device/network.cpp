/*
 * Lists the addresses of the system's interfaces and tells whether one of them could lead off the
 * link. ListInterfaceAddresses copies getifaddrs entries into plain records, and
 * AnyReachableAddress judges those records without asking the system. A failed listing gives an
 * empty list, which counts as unreachable.
 */
#include "engine/device/network.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Expects an IPv4 or IPv6 address: whatever isn't AF_INET is read as IPv6, so the caller filters
// families first.
bool IsLinkLocal(const sockaddr* addr) {
  if (addr->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
    return (ntohl(in->sin_addr.s_addr) & 0xFFFF0000u) == 0xA9FE0000u;  // 169.254.0.0/16
  }
  const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
  const uint8_t* b = in6->sin6_addr.s6_addr;
  // The /10 prefix covers two bits of the second byte: 0xBF & 0xC0 is 0x80 and matches, 0xC0
  // doesn't.
  return b[0] == 0xFE && (b[1] & 0xC0) == 0x80;  // fe80::/10
}

}  // namespace

std::vector<InterfaceAddress> ListInterfaceAddresses() {
  std::vector<InterfaceAddress> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* it = list; it; it = it->ifa_next) {
    // Link-layer entries (AF_PACKET) and interfaces without an address carry no route.
    if (!it->ifa_addr || (it->ifa_addr->sa_family != AF_INET && it->ifa_addr->sa_family != AF_INET6)) continue;
    InterfaceAddress a;
    a.interface_name = it->ifa_name ? it->ifa_name : "";
    a.up = (it->ifa_flags & IFF_UP) != 0;
    a.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
    a.link_local = IsLinkLocal(it->ifa_addr);
    out.push_back(std::move(a));
  }
  freeifaddrs(list);
  return out;
}

bool AnyReachableAddress(const std::vector<InterfaceAddress>& addresses) {
  return std::any_of(addresses.begin(), addresses.end(),
                     [](const InterfaceAddress& a) { return a.up && !a.loopback && !a.link_local; });
}

bool IsNetworkReachable() { return AnyReachableAddress(ListInterfaceAddresses()); }

}  // namespace engine
