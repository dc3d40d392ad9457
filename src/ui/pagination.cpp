/*
 * Builds a row of dots by copying a template and shows the current page by recolouring them.
 * SetupPagination has to run before SetPage, which works on the dots stored in `indicators`.
 */
#include "ui/pagination.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace nonogram {

namespace {
void Paint(engine::SceneObject* dot, const engine::Color& c) {
  if (auto* g = dot->GetComponent<engine::Graphic>()) g->set_color(c);
}
}  // namespace

void Pagination::SetupPagination(int amount) {
  // Old dots go at once, so the new row is the only one in this frame.
  for (engine::SceneObject* dot : indicators)
    if (dot && !dot->destroyed()) scene().DestroyImmediate(dot);
  // Emptied before the template is checked, so without a template the list holds no destroyed
  // dots.
  indicators.clear();
  if (!pageTemplate) return;
  pageTemplate->SetActive(false);
  amount = std::max(amount, 0);
  for (int i = 0; i < amount; ++i) {
    engine::SceneObject* dot = scene().Instantiate(*pageTemplate, pageTemplate->parent());
    // The copy comes from the template just hidden, so it has to be switched on.
    dot->SetActive(true);
    engine::RectTransform& rt = dot->rect();
    rt.set_anchored_position({(static_cast<float>(i) - static_cast<float>(amount) * 0.5f) * distance,
                              rt.anchored_position().y});
    Paint(dot, colors[1]);
    indicators.push_back(dot);
  }
}

// An index outside the row leaves all dots in the other-page colour.
void Pagination::SetPage(int index) {
  for (size_t i = 0; i < indicators.size(); ++i)
    Paint(indicators[i], static_cast<int>(i) == index ? colors[0] : colors[1]);
}

}  // namespace nonogram
