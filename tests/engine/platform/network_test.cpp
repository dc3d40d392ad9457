// Network reachability: which interface addresses count as a way off the
// device, and the device's own list, which always holds the loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/device/network.h"

namespace engine {
namespace {

TEST(Network, OnlyAnUpNonLoopbackRoutableAddressCounts) {
  // The flags after the name read up, loopback and link-local. Each of the other three differs
  // from wifi in just one flag, so a failing case points at one rule.
  const InterfaceAddress loopback{"lo", true, true, false};
  const InterfaceAddress wifi{"wlan0", true, false, false};
  const InterfaceAddress wifi_down{"wlan0", false, false, false};
  const InterfaceAddress link_local{"eth0", true, false, true};
  struct Case {
    const char* what;
    std::vector<InterfaceAddress> addresses;
    bool reachable;
  };
  // The last case puts the address that counts after two that do not, so judging just the first
  // entry would fail it.
  const Case cases[] = {
      {"no interfaces", {}, false},
      {"only the loopback", {loopback}, false},
      {"an interface that is down", {loopback, wifi_down}, false},
      {"only a link-local address", {loopback, link_local}, false},
      {"wifi up", {loopback, wifi}, true},
      {"wifi up beside a link-local one", {link_local, wifi_down, wifi}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(AnyReachableAddress(c.addresses), c.reachable) << c.what;
}

TEST(Network, TheDeviceListsItsLoopbackAndAnswersFromItsList) {
  const std::vector<InterfaceAddress> own = ListInterfaceAddresses();
  const bool has_loopback =
      std::any_of(own.begin(), own.end(), [](const InterfaceAddress& a) { return a.loopback && a.up; });
  EXPECT_TRUE(has_loopback) << "every Linux network namespace has an up loopback";
  // The expected answer is worked out from this machine's own list, so the test holds with or
  // without a network. It checks agreement, not which answer is right.
  EXPECT_EQ(IsNetworkReachable(), AnyReachableAddress(own));
}

}  // namespace
}  // namespace engine
