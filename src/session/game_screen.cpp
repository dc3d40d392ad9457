// The game screen's tree:
//
//   Game                  page (canvas, input), MenuScreen, GameController, GameLayout
//     Background
//     SafeArea
//       Header            back button, difficulty caption
//       Hearts            Heart 0..2
//       Board Area        the board with its clue bands; BoardTouch on the board
//       Mode Switch       track, Cross Indicator / Dot Indicator (the selected half), icons
//
// Sections: input forwarders · layout · builder.
#include "session/game_screen.h"

#include <algorithm>

#include "core/board_factory.h"
#include "core/cross_grid.h"
#include "engine/gfx/shape.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "localization/localized_text.h"
#include "session/game_controller.h"
#include "ui/menu_controller.h"
#include "ui/menu_screen.h"
#include "ui/screen_templates.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr float kSwitchWidth = 440;
constexpr float kSwitchHeight = 132;
constexpr float kHeartSize = 64;

// ---- Input forwarders ---------------------------------------------------------

// Hands the board's pointer events to the controller.
class BoardTouch : public engine::Cloneable<BoardTouch>,
                   public engine::IPointerDownHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler {
 public:
  GameController* controller = nullptr;

  void OnPointerDown(engine::PointerEventData& e) override {
    if (controller) controller->OnTouchDown(e);
  }
  void OnBeginDrag(engine::PointerEventData& e) override {
    if (controller) controller->OnTouchMove(e);
  }
  void OnDrag(engine::PointerEventData& e) override {
    if (controller) controller->OnTouchMove(e);
  }
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(controller); }
};

// Hands taps and drags on the dot/cross switch to the controller.
class ModeSwitchInput : public engine::Cloneable<ModeSwitchInput>,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler {
 public:
  GameController* controller = nullptr;

  void OnPointerClick(engine::PointerEventData& e) override {
    if (controller) controller->OnClickToggleMode(e);
  }
  void OnBeginDrag(engine::PointerEventData& e) override {
    if (controller) controller->OnDragStartToggleMode(e);
  }
  void OnDrag(engine::PointerEventData& e) override {
    if (controller) controller->OnDragToggleMode(e);
  }
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(controller); }
};

// ---- Layout -----------------------------------------------------------------------

// Keeps the board square and as large as the space between the header and the switch allows.
class GameLayout : public engine::Cloneable<GameLayout> {
 public:
  SceneObject* content = nullptr;
  SceneObject* boardArea = nullptr;
  SceneObject* modeSwitch = nullptr;

  void OnEnable() override { Arrange(); }
  void OnRectTransformDimensionsChange() override { Arrange(); }
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(content);
    map.Remap(boardArea);
    map.Remap(modeSwitch);
  }

 private:
  void Arrange() {
    if (!content || !boardArea || !modeSwitch) return;
    Vec2 size = content->rect().rect().size();
    const float top = theme::kHeaderHeight + kHeartSize + 2 * theme::kSpaceM;
    const float bottom = kSwitchHeight + 2 * theme::kSpaceXL;
    float side = std::min(size.x - 2 * theme::kSpaceL, size.y - top - bottom);
    side = std::max(side, 100.f);
    Place(*boardArea, {0.5f, 1}, {0, -top}, {side, side});
    Place(*modeSwitch, {0.5f, 1}, {0, -top - side - theme::kSpaceXL}, {kSwitchWidth, kSwitchHeight});
  }
};

// ---- Builder ------------------------------------------------------------------------

// A half of the switch: the selected look (white chip) when shown.
SceneObject* MakeIndicator(SceneObject& track, const std::string& name, bool right) {
  SceneObject* chip = track.AddChild(name);
  chip->rect().set_anchors({right ? 0.5f : 0.f, 0}, {right ? 1.f : 0.5f, 1});
  chip->rect().set_size_delta({-2 * theme::kSpaceXS, -2 * theme::kSpaceXS});
  chip->rect().set_anchored_position({0, 0});
  engine::AddShapeImage(*chip, engine::Shape::Rounded(theme::kRadiusCapsule), theme::kCard);
  return chip;
}

void BuildGameScreen(SceneObject& root, const TemplateContext& context) {
  auto* screen = root.AddComponent<MenuScreen>();
  screen->disableElementUnderIt = true;
  PageParts page = BuildScreenPage(*screen, context);
  auto* controller = root.AddComponent<GameController>();
  controller->screen = screen;

  HeaderParts header = MakeHeaderBar(*page.content, "");
  if (header.back.object) BindCloseMenu(*header.back.object);
  controller->caption = header.title;
  // The hearts sit in a row of their own under the caption, so a long caption never meets them.
  SceneObject* hearts = page.content->AddChild("Hearts");
  const float heartsWidth = GameController::kMaxLives * (kHeartSize + theme::kSpaceS);
  Place(*hearts, {0.5f, 1}, {0, -theme::kHeaderHeight}, {heartsWidth, kHeartSize});
  for (int i = 0; i < GameController::kMaxLives; ++i) {
    SceneObject* heart = MakeIcon(*hearts, Icon::Heart, theme::kRed, kHeartSize, "Heart " + std::to_string(i));
    Place(*heart, {0, 0.5f}, {i * (kHeartSize + theme::kSpaceS) + kHeartSize / 2, 0}, {kHeartSize, kHeartSize},
          Vec2{0.5f, 0.5f});
    controller->hearts.push_back(heart);
  }

  SceneObject* boardArea = page.content->AddChild("Board Area");
  BoardObjects board = BuildBoardInArea(*boardArea);
  controller->grid = board.grid;
  auto* touch = board.board->AddComponent<BoardTouch>();
  touch->controller = controller;

  SceneObject* modeSwitch = page.content->AddChild("Mode Switch");
  engine::AddShapeImage(*modeSwitch, engine::Shape::Rounded(theme::kRadiusCapsule), theme::kTint, /*raycast=*/true);
  auto* switchInput = modeSwitch->AddComponent<ModeSwitchInput>();
  switchInput->controller = controller;
  // Crosses on the left half, dots on the right: index 0 is the dot mode's indicator.
  controller->modeIndicators[0] = MakeIndicator(*modeSwitch, "Dot Indicator", true);
  controller->modeIndicators[1] = MakeIndicator(*modeSwitch, "Cross Indicator", false);
  SceneObject* crossIcon = MakeIcon(*modeSwitch, Icon::Close, theme::kInk, 56, "Cross Icon");
  Place(*crossIcon, {0.25f, 0.5f}, {0, 0}, {56, 56}, Vec2{0.5f, 0.5f});
  SceneObject* dotIcon = modeSwitch->AddChild("Dot Icon");
  Place(*dotIcon, {0.75f, 0.5f}, {0, 0}, {52, 52}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*dotIcon, engine::Shape::Rounded(8), theme::kNavy);
  controller->modeSwitch = modeSwitch;

  auto* layout = root.AddComponent<GameLayout>();
  layout->content = page.content;
  layout->boardArea = boardArea;
  layout->modeSwitch = modeSwitch;
}

}  // namespace

void RegisterGameScreen(ScreenTemplates& templates) { templates.Register(MenuController::kGame, BuildGameScreen); }

}  // namespace nonogram
