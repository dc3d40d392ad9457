// The ads badge's host calls, its states and its reward message.
#include "ads/ads_badge.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "host/host_messages.h"

namespace nonogram::testing {
namespace {

using AdsBadgeTest = AdsFixture;

// Walks one badge through a session over the recording host: calls before Init, two game starts, a
// repeated Init, an interaction, the end, then two click messages. The states are checked along
// the way and the host calls as one ordered list afterwards, so the steps depend on their order.
TEST_F(AdsBadgeTest, CallsTheHostInItsStatesAndPaysTheTappedReward) {
  auto* badge = runtime.scene().CreateObject("Badge")->AddComponent<TaviAdsBadge>(host, &router);
  LogLines log;
  badge->OnGameEnd();
  badge->OnGameStart({1, 2});
  EXPECT_EQ(badge->state(), TaviAdsBadgeState::None);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[TaviAdsBadge] Not inited!"), 2);
  EXPECT_TRUE(host.calls().empty());

  std::vector<int> rewards;
  badge->Init([&](int r) { rewards.push_back(r); }, true);
  EXPECT_EQ(badge->state(), TaviAdsBadgeState::Inited);
  badge->OnGameStart({10, 20});
  // A second start without an end between them is forwarded too, not dropped as a duplicate.
  badge->OnGameStart({11, 21});
  EXPECT_EQ(badge->state(), TaviAdsBadgeState::Game);
  // The repeated Init does reach the host, hence its second entry in the list below. Both
  // callbacks push into one vector, so a click that ran both would give {3, 3}.
  badge->Init([&](int r) { rewards.push_back(r); }, true);
  EXPECT_EQ(badge->state(), TaviAdsBadgeState::Game) << "a second init keeps the state";
  badge->OnUserInteraction();
  badge->OnGameEnd();
  EXPECT_EQ(badge->state(), TaviAdsBadgeState::Inited);

  std::vector<std::string> made;
  for (const auto& c : host.calls()) made.push_back(c.method + host::DescribeArgs(c.args));
  EXPECT_EQ(made, (std::vector<std::string>{
                      R"(AdsBadgeInit({"gameObject":"Badge","logs":true}))",
                      R"(AdsBadgeOnGameStart({"x":10,"y":20}))",
                      R"(AdsBadgeOnGameStart({"x":11,"y":21}))",
                      R"(AdsBadgeInit({"gameObject":"Badge","logs":true}))",
                      "AdsBadgeOnUserInteraction()",
                      "AdsBadgeOnGameEnd()",
                  }));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "[TaviAdsBadge] AdsBadgeOnGameStart({\"x\":10,\"y\":20})"), 1);

  host.InjectMessage("Badge", names::kEABadgeClick, R"({"reward":3})");
  // Must add no entry at all, not even a 0.
  host.InjectMessage("Badge", names::kEABadgeClick, "broken");
  router.DeliverPending();
  EXPECT_EQ(rewards, std::vector<int>{3});
}

}  // namespace
}  // namespace nonogram::testing
