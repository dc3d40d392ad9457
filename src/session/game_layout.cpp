#include "session/game_layout.h"

#include <algorithm>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram {

using engine::SceneObject;
using engine::Vec2;
using namespace game_screen;

void GameLayout::Update() {
  if (content && content->rect().rect().size() != arranged_) Arrange();
}

void GameLayout::Arrange() {
  if (!content || !status || !boardArea || !toolRow) return;
  const Vec2 size = content->rect().rect().size();
  arranged_ = size;
  if (size.x > size.y * 1.1f)
    ArrangeLandscape(size);
  else
    ArrangePortrait(size);
}

void GameLayout::ArrangePortrait(Vec2 size) {
  // A tablet's canvas is wider than a phone's in layout units: the hearts and
  // the tools grow with it (up to the size tablets give popups), the board takes the rest.
  const float grow = std::clamp(size.x / theme::kReferenceWidth, 1.f, theme::kTabletContentScale);
  const float statusHeight = kStatusHeight * grow;
  const float headerHeight = theme::kHeaderHeight * grow;
  if (SceneObject* header = content->Find("Header")) {
    // The band keeps the screen's width once scaled.
    header->rect().set_scale(grow);
    Place(*header, {0.5f, 1}, {0, 0}, {size.x / grow, theme::kHeaderHeight}, Vec2{0.5f, 1});
  }
  const float top = headerHeight + statusHeight + theme::kSpaceM;
  // The tools, the free-hint count under them, and a margin.
  const float bottom = kToolRowHeight * grow + 2 * theme::kSpaceXL + theme::kSpaceL;
  const float side = std::max(std::min(size.x - 2 * theme::kSpaceL, size.y - top - bottom), 100.f);
  status->rect().set_scale(grow);
  Place(*status, {0.5f, 1}, {0, -headerHeight}, {size.x / grow, kStatusHeight}, Vec2{0.5f, 1});
  Place(*boardArea, {0.5f, 1}, {-theme::kSpaceS, -top}, {side, side});
  const float scale = std::min(grow, (size.x - 2 * theme::kSpaceM) / kToolRowWidth);
  toolRow->rect().set_scale(scale);
  StackTools(false);
  // Centred in what is left under the board, never further than a comfortable reach.
  const float below = size.y - top - side;
  const float gap = std::clamp((below - kToolRowHeight * scale) / 2, theme::kSpaceM, theme::kSpaceXXL * 2);
  Place(*toolRow, {0.5f, 1}, {0, -(top + side + gap)}, {kToolRowWidth, kToolRowHeight}, Vec2{0.5f, 1});
}

void GameLayout::ArrangeLandscape(Vec2 size) {
  if (SceneObject* header = content->Find("Header")) {
    header->rect().set_scale(1);
    PlaceBandFromTop(*header, 0, theme::kHeaderHeight);
  }
  const float top = theme::kHeaderHeight;
  const float margin = theme::kSpaceL;
  const float side = std::max(std::min(size.y - top - margin, size.x * 0.62f), 100.f);
  Place(*boardArea, {0, 1}, {margin, -top}, {side, side});
  const float panelLeft = margin + side + margin;
  const float panelWidth = std::max(size.x - panelLeft - margin, 100.f);
  const float panelCentre = panelLeft + panelWidth / 2;
  // The tools stack in the narrow panel: the switch, and the two hint buttons under its ends.
  const Vec2 tools{kSwitchWidth + kToolButtonSize / 2, kSwitchHeight + theme::kSpaceL + kToolButtonSize};
  const float scale = std::min(1.f, panelWidth / tools.x);
  toolRow->rect().set_scale(scale);
  StackTools(true);
  // The hearts and the tools as one group in the middle of the panel's height.
  const float group = kStatusHeight + theme::kSpaceXL + tools.y * scale;
  const float groupTop = top + std::max(0.f, (size.y - top - group) / 2);
  status->rect().set_scale(1);
  Place(*status, {0, 1}, {panelCentre, -groupTop}, {panelWidth, kStatusHeight}, Vec2{0.5f, 1});
  Place(*toolRow, {0, 1}, {panelCentre, -(groupTop + kStatusHeight + theme::kSpaceXL)}, tools, Vec2{0.5f, 1});
}

void GameLayout::StackTools(bool stacked) {
  SceneObject* sw = toolRow->Find("Mode Switch");
  SceneObject* hint = toolRow->Find("ButtonHint");
  SceneObject* free = toolRow->Find("ButtonFreeHint");
  if (!sw || !hint || !free) return;
  const Vec2 button{kToolButtonSize, kToolButtonSize};
  if (!stacked) {
    Place(*sw, {0.5f, 0.5f}, {0, 0}, {kSwitchWidth, kSwitchHeight});
    Place(*hint, {1, 0.5f}, {-kToolButtonSize / 2, 0}, button, Vec2{0.5f, 0.5f});
    Place(*free, {0, 0.5f}, {kToolButtonSize / 2, 0}, button, Vec2{0.5f, 0.5f});
    return;
  }
  Place(*sw, {0.5f, 1}, {0, 0}, {kSwitchWidth, kSwitchHeight});
  Place(*hint, {1, 0}, {-kToolButtonSize / 2, kToolButtonSize / 2}, button, Vec2{0.5f, 0.5f});
  Place(*free, {0, 0}, {kToolButtonSize / 2, kToolButtonSize / 2}, button, Vec2{0.5f, 0.5f});
}

}  // namespace nonogram
