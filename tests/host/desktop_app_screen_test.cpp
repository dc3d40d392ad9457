// The desktop host's answer to the screen report the ad side relies on.
#include <gtest/gtest.h>

#include "desktop_host_fixture.h"

namespace host {
namespace {

// Checks that the desktop host keeps the screen name it was last given, starting from an empty
// text, and logs each report once at info level. The calls go through the fixture's shorthand,
// which uses the host pointer, so MakeHost() has to come first.
class DesktopAppScreenTest : public ::testing::Test, public testing::DesktopHostFixture {};

TEST_F(DesktopAppScreenTest, KeepsTheLatestReportedScreenAndLogsIt) {
  testing::LogCapture log;
  MakeHost();
  EXPECT_EQ(host->app_screen(), "");
  EXPECT_TRUE(Call(names::kGameUtils, names::kSetAppScreen, {HostValue::Text("gamescreen")}).is_none());
  EXPECT_EQ(host->app_screen(), "gamescreen");
  Call(names::kGameUtils, names::kSetAppScreen, {HostValue::Text("mainmenu")});
  EXPECT_EQ(host->app_screen(), "mainmenu");
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "gamescreen"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "mainmenu"), 1);
  EXPECT_EQ(log.Warnings(), 0) << "a known method, not an unknown call";
}

}  // namespace
}  // namespace host
