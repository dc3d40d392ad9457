// The game screen's tree:
//
//   Game                  page (canvas, input), MenuScreen, GameController
//     Background
//     SafeArea            GameLayout (game_layout.h) places the three rows
//       Header            back button, difficulty caption
//       Status            Hearts (Heart 0..2, pulse on a tap) · Classic (Dots counter, ButtonUndo)
//       Board Area        the board with its clue bands and its pointer trigger (cursor_screen.h); the
//                         Error Indicator, the Line Counter and the Cursor on the board
//       Tools             ButtonFreeHint · Mode Switch (Cross / Dot Indicator, icons) · ButtonHint
//
// Sections: input forwarders · builder.
#include "session/game_screen.h"

#include <algorithm>
#include <functional>

#include "board/board_factory.h"
#include "board/cross_grid.h"
#include "engine/gfx/shape.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "localization/localized_text.h"
#include "session/cursor_screen.h"
#include "session/game_controller.h"
#include "session/game_layout.h"
#include "ui/menu_controller.h"
#include "ui/menu_screen.h"
#include "ui/screen_templates.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Vec2;

using namespace game_screen;

constexpr float kHeartSize = 64;
constexpr float kBadgeSize = 64;          // the hint count
constexpr float kRingSize = 90;           // the error rings on a 10-wide board

// ---- Input forwarders ---------------------------------------------------------

// Hands taps and drags on the dot/cross switch to the controller.
class ModeSwitchInput : public engine::Cloneable<ModeSwitchInput>,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler {
 public:
  engine::Ref<GameController> controller{this};

  void OnPointerClick(engine::PointerEventData& e) override {
    if (controller) controller->OnClickToggleMode(e);
  }
  void OnBeginDrag(engine::PointerEventData& e) override {
    if (controller) controller->OnDragStartToggleMode(e);
  }
  void OnDrag(engine::PointerEventData& e) override {
    if (controller) controller->OnDragToggleMode(e);
  }
};

// ---- Builder ------------------------------------------------------------------------

// Calls `fn` with the game controller of the screen a button is on (and the button).
void OnControllerClick(SceneObject& button, std::function<void(GameController&, SceneObject& self)> fn) {
  OnClick(button, [fn = std::move(fn)](SceneObject& self) {
    for (SceneObject* o = &self; o; o = o->parent())
      if (auto* c = o->GetComponent<GameController>()) return fn(*c, self);
  });
}

// A tap on a status element gives it a short pulse, so the player sees what it counts.
void PulseOnTap(SceneObject& element) {
  if (!element.GetComponent<engine::Image>())
    engine::AddShapeImage(element, engine::Shape::Box(), engine::Color::Clear(), /*raycast=*/true);
  element.AddComponent<engine::Button>();
  OnControllerClick(element, [](GameController& c, SceneObject& self) { c.ShowBetter(self); });
}

// A half of the switch: the selected look (white chip) when shown.
SceneObject* MakeIndicator(SceneObject& track, const std::string& name, bool right) {
  SceneObject* chip = track.AddChild(name);
  chip->rect().set_anchors({right ? 0.5f : 0.f, 0}, {right ? 1.f : 0.5f, 1});
  chip->rect().set_size_delta({-2 * theme::kSpaceXS, -2 * theme::kSpaceXS});
  chip->rect().set_anchored_position({0, 0});
  engine::AddShapeImage(*chip, engine::Shape::Rounded(theme::kRadiusCapsule), theme::kCard);
  return chip;
}

// A small round badge with a bold number, at the top-right of a round button.
engine::Label* MakeBadge(SceneObject& button, const std::string& name, SceneObject** holder) {
  SceneObject* badge = button.AddChild(name);
  Place(*badge, {1, 1}, {-kBadgeSize * 0.3f, -kBadgeSize * 0.3f}, {kBadgeSize, kBadgeSize}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*badge, engine::Shape::Rounded(theme::kRadiusCapsule), theme::kRed);
  LocalizedText* text = MakeText(*badge, "Count", "", theme::TextRole::OnPrimary, {kBadgeSize, kBadgeSize});
  text->set_font_size(40);
  text->set_bold(true);
  *holder = badge;
  return text;
}

// The hearts row of the lives mode and, in its place, the classic mode's dot counter.
SceneObject* BuildStatusRow(SceneObject& content, GameScreenParts& parts) {
  SceneObject* status = content.AddChild("Status");

  SceneObject* hearts = status->AddChild("Hearts");
  const float heartsWidth = GameController::kMaxLives * (kHeartSize + theme::kSpaceS);
  Place(*hearts, {0.5f, 0.5f}, {0, 0}, {heartsWidth, kHeartSize});
  for (int i = 0; i < GameController::kMaxLives; ++i) {
    SceneObject* heart = MakeIcon(*hearts, Icon::Heart, theme::kRed, kHeartSize, "Heart " + std::to_string(i));
    Place(*heart, {0, 0.5f}, {i * (kHeartSize + theme::kSpaceS) + kHeartSize / 2, 0}, {kHeartSize, kHeartSize},
          Vec2{0.5f, 0.5f});
    parts.hearts.push_back(heart);
  }
  parts.heartColors = {theme::kRed, theme::kSwitchOff};
  parts.heartsRow = hearts;
  PulseOnTap(*hearts);

  // Classic mode: "dots placed / filled cells" in a chip, the undo button at the row's right end.
  SceneObject* holder = status->AddChild("Classic");
  holder->rect().set_anchors({0, 0}, {1, 1});
  holder->rect().set_size_delta({0, 0});
  SceneObject* chip = holder->AddChild("Dots");
  Place(*chip, {0.5f, 0.5f}, {0, 0}, {360, 96});
  engine::AddShapeImage(*chip, engine::Shape::Rounded(theme::kRadiusCapsule), theme::kTint, /*raycast=*/true);
  PulseOnTap(*chip);
  SceneObject* dot = chip->AddChild("Dot");
  Place(*dot, {0, 0.5f}, {theme::kSpaceL, 0}, {44, 44}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*dot, engine::Shape::Rounded(6), theme::kNavy);
  LocalizedText* counter = MakeText(*chip, "DotsCounter", "", theme::TextRole::Heading, {260, 96});
  Place(counter->object(), {0, 0.5f}, {theme::kSpaceL + 44, 0}, {260, 96}, Vec2{0, 0.5f});
  counter->set_alignment(engine::HAlign::Left, engine::VAlign::Middle);
  counter->set_bold(true);
  ButtonParts undo = MakeIconButton(*holder, "ButtonUndo", Icon::Restart, ButtonStyle::Round, 104);
  Place(*undo.object, {1, 0.5f}, {-theme::kSpaceL - 52, 0}, {104, 104}, Vec2{0.5f, 0.5f});
  OnControllerClick(*undo.object, [](GameController& c, SceneObject&) { c.OnClickUndo(); });
  // A dot on the undo button while there is something to take back.
  SceneObject* pending = undo.object->AddChild("UndoIndicator");
  Place(*pending, {1, 1}, {-14, -14}, {26, 26}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*pending, engine::Shape::Rounded(theme::kRadiusCapsule), theme::kNavy);
  // Redo, left of undo: shown while an undone move can be played again.
  ButtonParts redo = MakeIconButton(*holder, "ButtonRedo", Icon::Restart, ButtonStyle::Round, 104);
  Place(*redo.object, {1, 0.5f}, {-theme::kSpaceL - 52 - 104 - theme::kSpaceS, 0}, {104, 104}, Vec2{0.5f, 0.5f});
  // The undo arrow turned round.
  redo.object->rect().set_scale({-1, 1});
  OnControllerClick(*redo.object, [](GameController& c, SceneObject&) { c.OnClickRedo(); });
  redo.object->SetActive(false);
  parts.classic.holder = holder;
  parts.classic.undoButton = undo.object;
  parts.classic.undoIndicator = pending;
  parts.classic.dotsCounter = counter;
  parts.classic.redoButton = redo.object;
  return status;
}

// The line counter's pill, in layout units.
constexpr float kLineCounterWidth = 92, kLineCounterHeight = 64;

// The board with its clues, the error indicator's two rings over the cells and the keyboard line's counter.
void BuildBoard(SceneObject& content, GameScreenParts& parts, SceneObject** area) {
  SceneObject* boardArea = content.AddChild("Board Area");
  BoardObjects board = BuildBoardInArea(*boardArea);
  parts.grid = board.grid;
  parts.playArea = boardArea;
  SceneObject* error = board.board->AddChild("Error Indicator");
  Place(*error, {0, 1}, {0, 0}, {kRingSize, kRingSize}, Vec2{0.5f, 0.5f});
  for (const char* name : {"Ring 1", "Ring 2"}) {
    SceneObject* ring = error->AddChild(name);
    ring->rect().set_anchors({0, 0}, {1, 1});
    ring->rect().set_size_delta({0, 0});
    engine::AddShapeImage(*ring, engine::Shape::Of(engine::Shape::Kind::Ring, 6), engine::Color{0, 0, 0, 0.25f});
  }
  error->SetActive(false);
  parts.errorIndicator = error;
  // The count of a keyboard line's cells, at the cursor: a navy pill over the board's corner.
  SceneObject* counter = board.board->AddChild("Line Counter");
  Place(*counter, {0, 1}, {0, 0}, {kLineCounterWidth, kLineCounterHeight}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*counter, engine::Shape::Rounded(theme::kRadiusCapsule), theme::kNavy);
  LocalizedText* count = MakeText(*counter, "Count", "", theme::TextRole::OnPrimary,
                                  {kLineCounterWidth, kLineCounterHeight});
  count->set_font_size(40);
  count->set_bold(true);
  counter->SetActive(false);
  parts.lineCounter = counter;
  parts.lineCounterLabel = count;
  *area = boardArea;
}

// Under the board: the free-hint button, the dot/cross switch and the hint button.
SceneObject* BuildToolRow(SceneObject& content, GameController& controller, GameScreenParts& parts) {
  SceneObject* row = content.AddChild("Tools");

  SceneObject* modeSwitch = row->AddChild("Mode Switch");
  Place(*modeSwitch, {0.5f, 0.5f}, {0, 0}, {kSwitchWidth, kSwitchHeight});
  engine::AddShapeImage(*modeSwitch, engine::Shape::Rounded(theme::kRadiusCapsule), theme::kTint, /*raycast=*/true);
  auto* switchInput = modeSwitch->AddComponent<ModeSwitchInput>();
  switchInput->controller = &controller;
  // Crosses on the left half, dots on the right: index 0 is the dot mode's indicator.
  parts.modeIndicators[0] = MakeIndicator(*modeSwitch, "Dot Indicator", true);
  parts.modeIndicators[1] = MakeIndicator(*modeSwitch, "Cross Indicator", false);
  SceneObject* crossIcon = MakeIcon(*modeSwitch, Icon::Close, theme::kInk, 56, "Cross Icon");
  Place(*crossIcon, {0.25f, 0.5f}, {0, 0}, {56, 56}, Vec2{0.5f, 0.5f});
  SceneObject* dotIcon = modeSwitch->AddChild("Dot Icon");
  Place(*dotIcon, {0.75f, 0.5f}, {0, 0}, {52, 52}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*dotIcon, engine::Shape::Rounded(8), theme::kNavy);
  // Each half is a button of its own, so scripts and the keyboard focus can press it; a drag
  // over the switch still reaches the switch itself.
  for (const bool dots : {true, false}) {
    SceneObject* half = modeSwitch->AddChild(dots ? "SwitchDot" : "SwitchCross");
    half->rect().set_anchors({dots ? 0.5f : 0.f, 0}, {dots ? 1.f : 0.5f, 1});
    half->rect().set_size_delta({0, 0});
    engine::AddShapeImage(*half, engine::Shape::Box(), engine::Color::Clear(), /*raycast=*/true);
    half->AddComponent<engine::Button>();
    OnControllerClick(*half, [dots](GameController& c, SceneObject&) { c.OnClickSwitchHalf(dots); });
  }
  parts.modeSwitch = modeSwitch;

  // The hint button: a gold bulb while hints are left, grey when none is, with a count badge.
  ButtonParts hintButton = MakeIconButton(*row, "ButtonHint", Icon::Hint, ButtonStyle::Round, kToolButtonSize,
                                          theme::kOnPrimary);
  Place(*hintButton.object, {1, 0.5f}, {-kToolButtonSize / 2, 0}, {kToolButtonSize, kToolButtonSize},
        Vec2{0.5f, 0.5f});
  OnControllerClick(*hintButton.object, [](GameController& c, SceneObject&) { c.ToggleHint(); });
  SceneObject* hintRing = hintButton.object->AddChild("Hint Mode");
  hintRing->rect().set_anchors({0, 0}, {1, 1});
  hintRing->rect().set_size_delta({28, 28});
  engine::AddShapeImage(*hintRing, engine::Shape::Of(engine::Shape::Kind::Ring, 10), theme::kGold);
  hintRing->SetActive(false);
  SceneObject* badge = nullptr;
  engine::Label* count = MakeBadge(*hintButton.object, "Badge", &badge);
  SceneObject* video = MakeIcon(*hintButton.object, Icon::Video, theme::kOnPrimary, 44, "Video");
  Place(*video, {1, 1}, {-kBadgeSize * 0.3f, -kBadgeSize * 0.3f}, {kBadgeSize, kBadgeSize}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*video, engine::Shape::Rounded(theme::kRadiusCapsule), theme::kGreen);
  video->SetActive(false);
  parts.hint.button = hintButton.object;
  parts.hint.background = hintButton.background;
  parts.hint.colors = {theme::kGold, theme::kSwitchOff};
  parts.hint.counter = count;
  parts.hint.counterHolder = badge;
  parts.hint.videoIcon = video;
  parts.hint.modeIndicator = hintRing;

  // The free-hint button: a video for one of the day's ten free hints, the day's count under it.
  ButtonParts free = MakeIconButton(*row, "ButtonFreeHint", Icon::Video, ButtonStyle::Round, kToolButtonSize,
                                    theme::kGreen);
  Place(*free.object, {0, 0.5f}, {kToolButtonSize / 2, 0}, {kToolButtonSize, kToolButtonSize}, Vec2{0.5f, 0.5f});
  OnControllerClick(*free.object, [](GameController& c, SceneObject&) { c.OnWatchFreeHint(); });
  LocalizedText* freeCount = MakeText(*free.object, "FreeHints", "", theme::TextRole::Caption, {200, 50});
  Place(freeCount->object(), {0.5f, 0}, {0, -theme::kSpaceS}, {200, 50}, Vec2{0.5f, 1});
  parts.hint.freeCounter = freeCount;
  return row;
}

void BuildGameScreen(SceneObject& root, const TemplateContext& context) {
  auto* screen = root.AddComponent<MenuScreen>();
  screen->disableElementUnderIt = true;
  auto* controller = root.AddComponent<GameController>();
  PlayScreenRows rows = BuildPlayScreen(*screen, context, *controller);
  if (rows.header.back.object) BindCloseMenu(*rows.header.back.object);

  // On the safe area itself: it is resized last, when the canvas and the safe area are known.
  auto* layout = rows.content->AddComponent<GameLayout>();
  layout->content = rows.content;
  layout->status = rows.status;
  layout->boardArea = rows.boardArea;
  layout->toolRow = rows.tools;
}

}  // namespace

PlayScreenRows BuildPlayScreen(MenuScreen& screen, const TemplateContext& context, GameController& controller) {
  PageParts page = BuildScreenPage(screen, context);
  GameScreenParts& parts = controller.EditParts();
  parts.screen = &screen;
  PlayScreenRows rows;
  rows.content = page.content;
  rows.header = MakeHeaderBar(*page.content, "");
  parts.caption = rows.header.title;
  rows.status = BuildStatusRow(*page.content, parts);
  BuildBoard(*page.content, parts, &rows.boardArea);
  // The board's pointer trigger (the control mode's handlers), the cursor and the header's cursor switch.
  BuildCursorParts(*rows.boardArea, parts.grid->object(), *rows.header.bar, parts);
  rows.tools = BuildToolRow(*page.content, controller, parts);
  return rows;
}

void RegisterGameScreen(ScreenTemplates& templates) { templates.Register(MenuController::kGame, BuildGameScreen); }

}  // namespace nonogram
