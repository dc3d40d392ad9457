// A screen opened from a template is a copy of it: every reference a copied
// component holds must point into the copy (or outside both), never into
// the template, or the copy would show and change the template's parts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "session_fixture.h"
#include "ui/keys_help.h"
#include "ui/menu_action_sheet.h"
#include "ui/menu_main.h"
#include "ui/menu_settings_templates.h"
#include "ui/splash_screen.h"

namespace nonogram::testing {
namespace {

using engine::SceneObject;

void ForEachObject(const SceneObject& root, const std::function<void(const SceneObject&)>& fn) {
  fn(root);
  for (size_t i = 0; i < root.child_count(); ++i) ForEachObject(*root.child(i), fn);
}

TEST_F(SessionTest, EveryCopiedScreenPointsOnlyIntoItsCopy) {
  Options options;
  options.boardScreens = true;
  Make(OnePicture({"#....", ".....", ".....", ".....", "....."}), options);
  RegisterSplashScreen(*templates);
  RegisterMainMenu(*templates);
  RegisterNewGameSheet(*templates);
  RegisterSettingsScreens(*templates);
  RegisterQuitPopup(*templates);
  RegisterKeysHelp(*templates);

  // The open game screen has awoken and built its board; the others are fresh copies.
  std::vector<std::pair<const SceneObject*, const SceneObject*>> copies;  // copy, its template
  copies.emplace_back(&controller->GetActiveScreen(MenuController::kGame)->object(),
                      templates->Get(MenuController::kGame));
  for (const std::string& name : templates->Names()) {
    SceneObject* tmpl = templates->Get(name);
    ASSERT_NE(tmpl, nullptr) << name;
    copies.emplace_back(runtime->scene().Instantiate(*tmpl), tmpl);
  }

  for (const auto& [copy, tmpl] : copies) {
    size_t refs = 0;
    std::vector<std::string> into_template;
    ForEachObject(*copy, [&](const SceneObject& o) {
      for (const auto& component : o.components())
        for (const SceneObject* target : component->RefTargets()) {
          ++refs;
          if (target == tmpl || target->IsChildOf(tmpl)) into_template.push_back(o.Path() + " -> " + target->Path());
        }
    });
    EXPECT_GT(refs, 0u) << tmpl->name() << ": nothing to check";
    EXPECT_THAT(into_template, ::testing::IsEmpty()) << tmpl->name();
  }
}

}  // namespace
}  // namespace nonogram::testing
