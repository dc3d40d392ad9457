// The popup descriptions read from JSON: the shipped catalog, the actions a
// description can name, and broken content that must not stop the rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "popup_fixture.h"
#include "ui/popup_catalog.h"

namespace nonogram::testing {
namespace {

using Strings = std::vector<std::string>;

// A non-empty NONOGRAM_ASSETS wins. Otherwise three steps up from this source file, through
// tests/ui and tests, lead to the directory that holds assets.
std::filesystem::path AssetDir() {
  if (const char* dir = std::getenv("NONOGRAM_ASSETS"); dir && *dir) return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

TEST_F(PopUpTest, ShippedCatalogDescribesThePopupsTheGameOpens) {
  ASSERT_EQ(InstallPopUps(*controller, AssetDir()), 2u);
  Strings names;
  for (const PopUpSettings& s : controller->popUpsSetup) names.push_back(s.Name);
  EXPECT_EQ(names, (Strings{"No Solution", "Alert GameMode"}));

  const PopUpSettings& no_solution = controller->popUpsSetup[0];
  EXPECT_EQ(no_solution.caption, "no_solution_caption");
  EXPECT_EQ(no_solution.action_text, "no_solution_action");
  ASSERT_TRUE(no_solution.icon.has_value());
  EXPECT_EQ(no_solution.icon->shape.kind, engine::Shape::Kind::Ring);
  // Its action sets the board's parameter before the popup closes and the board wakes.
  EXPECT_FALSE(no_solution.closeBeforeAction);

  // A screen underneath gives the alert something to return to when it closes.
  controller->OpenMenu("Game", true);
  MenuPoPup* alert = OpenAndShow("Alert GameMode");
  ASSERT_NE(alert, nullptr);
  EXPECT_FALSE(alert->buttonAction.object->active_self());
  EXPECT_TRUE(alert->buttonCancel.object->active_self());
  Tap(alert->buttonCancel.object);
  EXPECT_EQ(Stack(), (Strings{"Game"}));
}

TEST_F(PopUpTest, ActionsNamedInADescriptionRunOnTheStack) {
  // Actions may be given as a list or as a single string, and both forms appear here. The second
  // popup names an unknown action and an unknown message.
  const char* json = R"({"popups": [
      {"Name": "Ask", "action_text": "a", "close_text": "c",
       "onAction": ["param:Restart", "open_menu:Settings"], "onClose": "open_popup:Second",
       "closeBeforeAction": true},
      {"Name": "Second", "close_text": "c", "onAction": ["no_such_action", "param:No Such Message"]}]})";
  controller->popUpsSetup = ParsePopUps(json, AssetDir(), ControllerActions(*controller));
  ASSERT_EQ(controller->popUpsSetup.size(), 2u);
  EXPECT_TRUE(controller->popUpsSetup[1].onAction.empty()) << "unknown actions are left out";

  controller->OpenMenu("Game", true);
  MenuPoPup* ask = OpenAndShow("Ask");
  // Empties the log, so that the next read holds only what the tap caused.
  TakeProbeLog();
  // The popup closes first, so the board wakes with no parameter. Then the list runs in order:
  // Restart is set, and opening Settings uses it up, which leaves None.
  Tap(ask->buttonAction.object);
  EXPECT_EQ(Stack(), (Strings{"Game", "Settings"}));
  // The parameter is set first and handed to the screen the action opens.
  EXPECT_EQ(TakeProbeLog(), (Strings{"Game activate ", "Settings activate Restart"}));
  EXPECT_EQ(controller->ParamToOpenScreen, ScreenParam::None);

  // Takes Settings away, so Ask opens on the board again.
  controller->CloseCurrentScreen();
  ask = OpenAndShow("Ask");
  // closeBeforeAction covers the cancel button too: Ask is gone before its close event opens
  // Second, so only Game lies below it.
  Tap(ask->buttonCancel.object);
  EXPECT_EQ(Stack(), (Strings{"Game", "Second"}));
}

TEST_F(PopUpTest, BrokenEntriesAreLeftOutAndTheRestLoads) {
  struct Case {
    const char* what;
    const char* json;
    Strings names;
  };
  // The damage stays as small as possible: an unreadable document gives no popups, a bad entry
  // drops only itself, and a bad icon costs only the icon.
  const Case cases[] = {
      {"not JSON", "{popups: [", {}},
      {"no list", R"({"popup": []})", {}},
      {"entry without a name", R"({"popups": [{"caption": "x"}, {"Name": "B"}]})", {"B"}},
      {"field of the wrong type", R"({"popups": [{"Name": "A", "delay": "soon"}, {"Name": "B"}]})", {"B"}},
      {"unknown shape keeps the entry", R"({"popups": [{"Name": "A", "icon": {"shape": "Blob"}}]})", {"A"}},
      {"missing image keeps the entry", R"({"popups": [{"Name": "A", "icon": {"image": "ui/none.png"}}]})", {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Strings names;
    std::vector<PopUpSettings> parsed = ParsePopUps(c.json, AssetDir());
    for (const PopUpSettings& s : parsed) {
      names.push_back(s.Name);
      // No case has a usable icon, so this holds for every entry that survives.
      EXPECT_FALSE(s.icon.has_value());
    }
    EXPECT_EQ(names, c.names);
  }
  // A missing file gives an empty list, just like a broken one.
  EXPECT_TRUE(LoadPopUps(AssetDir() / "ui/missing.json", AssetDir()).empty());
}

}  // namespace
}  // namespace nonogram::testing
