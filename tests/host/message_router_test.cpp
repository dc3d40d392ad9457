// Host messages: queued from any thread, delivered by object name between frames.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "host/host_messages.h"
#include "host_test_support.h"

namespace host {
namespace {

// Checks the path of a host message: Post() puts it in the queue, DeliverPending() takes out what
// is waiting and hands each message to the receiver registered under its object name. Nothing is
// delivered until the drain, and its result counts deliveries, not messages taken. Receivers may
// post, register and unregister while they run. The last test leaves the router out and loads the
// queue from several threads.
class MessageRouterTest : public ::testing::Test {
 protected:
  // A receiver that writes "object.method(argument)" to the shared log.
  MessageRouter::Receiver Recorder(const std::string& object) {
    // Copies `object`, since the parameter is gone by the time a message arrives.
    return [this, object](const std::string& method, const std::string& argument) {
      received.push_back(object + "." + method + "(" + argument + ")");
    };
  }
  HostMessageQueue queue;
  // Built from `queue`, so it has to be declared after it: members are initialised in the order of
  // declaration.
  MessageRouter router{queue};
  std::vector<std::string> received;
};

TEST_F(MessageRouterTest, DeliversByNameInPostedOrderOnlyWhenDrained) {
  router.Register("Lifecycle", Recorder("Lifecycle"));
  router.Register("Consent", Recorder("Consent"));
  queue.Post({"Lifecycle", "ELApplicationStateChanged", R"({"state":"background"})"});
  queue.Post({"Consent", "EGDPRState", R"({"state":3})"});
  queue.Post({"Lifecycle", "ELSessionStateChanged", R"({"state":"merged"})"});
  EXPECT_TRUE(received.empty()) << "posting must not deliver";

  EXPECT_EQ(router.DeliverPending(), 3u);
  EXPECT_EQ(received, (std::vector<std::string>{
                          R"(Lifecycle.ELApplicationStateChanged({"state":"background"}))",
                          R"(Consent.EGDPRState({"state":3}))",
                          R"(Lifecycle.ELSessionStateChanged({"state":"merged"}))",
                      }));
  EXPECT_EQ(router.DeliverPending(), 0u);
  EXPECT_EQ(received.size(), 3u);
}

TEST_F(MessageRouterTest, UnknownNamesAreDroppedAndReportedOncePerName) {
  testing::LogCapture log;
  router.Register("Known", Recorder("Known"));
  queue.Post({"Ghost", "A", ""});
  queue.Post({"Known", "B", "x"});
  queue.Post({"Ghost", "C", ""});
  queue.Post({"Other", "D", ""});
  // Four messages were waiting but one had a receiver, so the result is 1. "Ghost" fails twice
  // here and once in the next drain, yet warns once, so reported names are remembered across
  // drains.
  EXPECT_EQ(router.DeliverPending(), 1u);
  queue.Post({"Ghost", "E", ""});
  EXPECT_EQ(router.DeliverPending(), 0u);

  EXPECT_EQ(received, std::vector<std::string>{"Known.B(x)"});
  EXPECT_EQ(log.Warnings("\"Ghost\""), 1);
  EXPECT_EQ(log.Warnings("\"Other\""), 1);
}

TEST_F(MessageRouterTest, MessagesPostedDuringDeliveryWaitForTheNextDrain) {
  router.Register("Echo", [this](const std::string& method, const std::string& argument) {
    received.push_back(method + ":" + argument);
    // The pong stays queued, as the size of 1 below shows, so a receiver that answers itself
    // cannot keep a single drain running without end.
    if (method == "ping") queue.Post({"Echo", "pong", argument});
  });
  queue.Post({"Echo", "ping", "1"});
  EXPECT_EQ(router.DeliverPending(), 1u);
  EXPECT_EQ(received, std::vector<std::string>{"ping:1"});
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_EQ(router.DeliverPending(), 1u);
  EXPECT_EQ(received, (std::vector<std::string>{"ping:1", "pong:1"}));
}

TEST_F(MessageRouterTest, ReceiverMayUnregisterItselfAndRegisterAnotherWhileRunning) {
  testing::LogCapture log;
  std::string owned = "state kept by the receiver";
  // The copy of `owned` lives inside the closure, so reading it after Unregister() shows that the
  // closure itself survived.
  router.Register("Once", [this, owned](const std::string& method, const std::string&) {
    router.Unregister("Once");
    router.Register("Late", Recorder("Late"));
    // Still usable after unregistering: the router holds the receiver while it runs.
    received.push_back("Once." + method + " " + owned);
  });
  queue.Post({"Once", "a", ""});
  queue.Post({"Once", "b", ""});  // dropped: gone by now
  queue.Post({"Late", "c", ""});  // found: registered by an earlier message of this batch
  // "a" and "c" arrive and "b" does not: the receiver is looked up for each message in turn, not
  // once for the whole batch.
  EXPECT_EQ(router.DeliverPending(), 2u);
  EXPECT_EQ(received, (std::vector<std::string>{"Once.a state kept by the receiver", "Late.c()"}));
  EXPECT_FALSE(router.HasReceiver("Once"));
  EXPECT_EQ(log.Warnings("\"Once\""), 1);
}

TEST(HostMessageQueueTest, KeepsEachThreadsOrderUnderConcurrentPostsAndDrains) {
  HostMessageQueue queue;
  std::atomic<int> wakes{0};
  // The counter is atomic because four threads post and may set off the waker at the same time.
  queue.SetWaker([&] { ++wakes; });
  constexpr int kThreads = 4, kPerThread = 2000;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&queue, t] {
      for (int i = 0; i < kPerThread; ++i) queue.Post({"T" + std::to_string(t), "m", std::to_string(i)});
    });

  std::vector<HostMessage> all;
  auto drain = [&] {
    for (auto& m : queue.Drain()) all.push_back(std::move(m));
  };
  // Drains while the posters are still running, until all 4 x 2000 = 8000 messages are in.
  while (all.size() < static_cast<size_t>(kThreads * kPerThread)) {
    drain();
    std::this_thread::yield();
  }
  for (auto& p : posters) p.join();
  // No poster is left after the joins, so this picks up any surplus and makes the size check
  // exact.
  drain();

  ASSERT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
  // Holds the number expected next from each thread. "T3" with argument "0" must come before "T3"
  // with "1", but threads may mix freely.
  std::vector<int> next(kThreads, 0);
  for (const HostMessage& m : all) {
    int t = std::stoi(m.object_name.substr(1));
    ASSERT_EQ(std::stoi(m.argument), next[t]) << "thread " << t << " out of order";
    ++next[t];
  }
  // Every post wakes once, even when earlier messages are still waiting.
  EXPECT_EQ(wakes.load(), kThreads * kPerThread);
}

}  // namespace
}  // namespace host
