// Page dots under a pager: one copy of a dot template per page, in a row
// centred on the template's place, the current page in one colour and the
// others in a second.
#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace nonogram {

class Pagination : public engine::Cloneable<Pagination> {
 public:
  // The page-dot template: hidden once dots exist; its copies sit beside it
  // (same parent), each coloured through the graphic on its object.
  engine::Ref<engine::SceneObject> pageTemplate{this};
  // Layout units between the centres of two dots.
  float distance = 40;
  // 0: the current page; 1: the other pages.
  std::array<engine::Color, 2> colors{engine::Color::Black(), engine::Color::Black().WithAlpha(0.3f)};
  // The dots made by the last SetupPagination, in page order.
  engine::RefList<engine::SceneObject> indicators{this};

  // Replaces the dots with `amount` fresh ones (none for a negative amount),
  // at x = (i − amount × 0.5) × distance, all in the other-page colour.
  void SetupPagination(int amount);
  // Colours dot `index` as the current page and every other dot as another page.
  void SetPage(int index);

  // A copy uses its own template and dots.
};

}  // namespace nonogram
