// The host's messages reach the game through the main loop: between frames,
// in the order the host posted them, to the object they name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "harness.h"
#include "host/desktop_host.h"
#include "host/host_messages.h"

namespace nonogram::app {
namespace {

TEST(HostMessagePump, DeliversQueuedMessagesInOrderBetweenFramesAndDropsUnknownNames) {
  testing::Harness h;
  std::vector<std::string> warnings;
  engine::LogSink previous = engine::SetLogSink([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  host::MessageRouter& router = h.services().graph().host_messages();
  host::HostMessageQueue& queue = h.services().host().messages();

  // Each delivery notes the frame that ran last, so "before the next frame" is visible.
  std::vector<std::string> received;
  router.Register("Receiver", [&](const std::string& method, const std::string& argument) {
    received.push_back(method + "(" + argument + ")@" + std::to_string(h.runtime().clock().frame_count()));
    // A message posted while delivering waits for the next gap between frames.
    if (method == "First") queue.Post({"Receiver", "Echo", "later"});
  });
  queue.Post({"Receiver", "First", R"({"state":"shown"})"});
  queue.Post({"Nobody", "Lost", "x"});
  queue.Post({"Receiver", "Second", R"({"state":"closed"})"});
  const int64_t before = h.runtime().clock().frame_count();

  ASSERT_EQ(h.Run("wait 0.1\n"), 0) << h.last_error();
  engine::SetLogSink(std::move(previous));

  const std::string at = "@" + std::to_string(before);
  const std::string next = "@" + std::to_string(before + 1);
  EXPECT_EQ(received, (std::vector<std::string>{"First({\"state\":\"shown\"})" + at,
                                                "Second({\"state\":\"closed\"})" + at, "Echo(later)" + next}));
  int dropped = 0;
  for (const std::string& w : warnings) dropped += w.find("\"Nobody\"") != std::string::npos;
  EXPECT_EQ(dropped, 1) << "a message to a missing object is logged and dropped";
  EXPECT_FALSE(router.HasPending());
}

}  // namespace
}  // namespace nonogram::app
