// The service graph the app and the screen tests share: what it registers,
// where the game data's events go, what it keeps across a new launch.
#include "app/service_graph.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/game_data.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/storage_fixture.h"
#include "host/recording_host.h"
#include "localization/localization_manager.h"
#include "marketing/marketing.h"
#include "services/sdk_proxy_controller.h"
#include "ui/menu_controller.h"
#include "ui/screen_templates.h"

namespace nonogram::app {
namespace {

// The tests hold their graphs as locals, so each graph is gone before the runtime and host it was
// built with.
class ServiceGraphTest : public engine::testing_support::TempDirTest {
 protected:
  // Overwrites any data_dir the caller set with the test's own folder, so two calls within one
  // test share their stored files.
  std::unique_ptr<ServiceGraph> Build(ServiceGraphConfig config = {}) {
    config.data_dir = dir.string();
    return std::make_unique<ServiceGraph>(runtime, host, std::move(config));
  }

  engine::DeviceEmulation phone{engine::DeviceClass::Phone, false};
  // Members are initialised in declaration order, so phone has to stay above runtime, whose
  // constructor argument calls it.
  engine::Runtime runtime{phone.Describe(phone.DefaultPixelSize(), 96, "en"), nullptr};
  host::RecordingHost host;
};

TEST_F(ServiceGraphTest, RegistersTheRunsInstancesUntilItGoesAndKeepsTheStoredValues) {
  auto graph = Build();
  EXPECT_EQ(GameData::Instance(), &graph->data());
  EXPECT_EQ(Marketing::Instance(), &graph->marketing());
  EXPECT_EQ(MenuController::Instance(), nullptr) << "a screen stack is the instance only once attached";
  EXPECT_EQ(graph->texts(), nullptr) << "no table, no texts";
  ASSERT_NE(graph->sdk_controller(), nullptr);
  // The controller object exists before this frame; its registration as the instance is only
  // checked after one has run.
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(SdkProxyController::Instance(), graph->sdk_controller());

  ScreenTemplates templates(runtime.scene(), &runtime.ui());
  // Lives on the stack beyond graph.reset(), so the null MenuController::Instance() checked later
  // comes from the graph's end, not from this object's destructor.
  MenuController menus(MenuServices{runtime, templates, &graph->data(), &graph->marketing()});
  graph->AttachScreenStack(menus);
  EXPECT_EQ(MenuController::Instance(), &menus);

  // The game data's own events reach the analytics sink through the graph.
  graph->data().OnContentFinished();
  EXPECT_EQ(host.AnalyticsEventsSent("g_reached_end_content"), 1u);

  graph->data().SetHeartlessMode(true);
  // Resetting first matters: a bare graph = Build(...) would construct the second graph while the
  // first was still alive, and the null checks need a moment with none.
  graph.reset();
  EXPECT_EQ(GameData::Instance(), nullptr);
  EXPECT_EQ(Marketing::Instance(), nullptr);
  EXPECT_EQ(MenuController::Instance(), nullptr);
  EXPECT_EQ(SdkProxyController::Instance(), nullptr);

  // A new launch over the same folder reads what the last one stored.
  ServiceGraphConfig config;
  config.sdk_controller = false;
  graph = Build(std::move(config));
  EXPECT_TRUE(graph->data().IsHeartlessMode());
  EXPECT_EQ(graph->sdk_controller(), nullptr);
}

TEST_F(ServiceGraphTest, MakesTheTextsOverTheTableAndLeavesLoadingThemToTheStartUp) {
  ServiceGraphConfig config;
  // The row's empty second field is its note; {app_name} is filled from the callback below,
  // turning "Hello {app_name}" into "Hello Nonogram".
  config.localization_table = "key,note,en-CA\nhello,,Hello {app_name}\n";
  config.app_name = [] { return std::string("Nonogram"); };
  auto graph = Build(std::move(config));
  ASSERT_NE(graph->texts(), nullptr);
  // texts() is already non-null here, yet nothing is inited until the explicit Init() call.
  EXPECT_FALSE(LocalizationManager::IsInited());
  graph->texts()->Init();
  EXPECT_EQ(LocalizationManager::GetTranslation("hello"), "Hello Nonogram");
  graph.reset();
  EXPECT_FALSE(LocalizationManager::IsInited()) << "the texts go with the graph";
}

}  // namespace
}  // namespace nonogram::app
