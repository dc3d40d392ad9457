// Sections: layout · the advice panel · the tutorial screen · the end screen · registration.
#include "tutorial/tutorial_screen.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "board/cross_grid.h"
#include "engine/gfx/shape.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "localization/localized_text.h"
#include "session/game_layout.h"
#include "session/game_screen.h"
#include "tutorial/game_tutorial.h"
#include "ui/menu_controller.h"
#include "ui/menu_game_finished.h"
#include "ui/menu_screen.h"
#include "ui/screen_templates.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace game_screen;

// Everything inside the advice panel is built for this fixed size. Arrange never resizes the panel
// to suit the page, it only scales it, so the offsets and font limits set in BuildAdvice hold at
// every page width.
constexpr float kAdviceWidth = 1000;
constexpr float kAdviceHeight = 420;
constexpr float kAdviceButtonWidth = 360, kAdviceButtonHeight = 110;
constexpr engine::Color kHighlight = engine::Color::Hex(0xFE995C);

// Calls `fn` with the tutorial of the screen a button is on.
void OnTutorialClick(SceneObject& button, std::function<void(GameTutorial&)> fn) {
  // The tutorial is looked up when the button is pressed, by walking from the button through its
  // parents to the nearest GameTutorial. No tutorial pointer is stored in the handler, so a button
  // answers to the screen it sits on at that moment; with no GameTutorial above it, the press does
  // nothing.
  OnClick(button, [fn = std::move(fn)](SceneObject& self) {
    for (SceneObject* o = &self; o; o = o->parent())
      if (auto* t = o->GetComponent<GameTutorial>()) return fn(*t);
  });
}

}  // namespace

// ---- Layout -------------------------------------------------------------------------------

void TutorialLayout::Update() {
  // Catches size changes that came without a callback, and calls of Arrange that returned early.
  // Such a call leaves arranged_ as it was, so the sizes still differ and the next frame tries
  // again.
  if (content && content->rect().rect().size() != arranged_) Arrange();
}

void TutorialLayout::Arrange() {
  // The five references are assigned after the component is added, so a call can come before they
  // are complete. All five are needed: if one stays null, no row is placed.
  if (!content || !advice || !status || !boardArea || !toolRow) return;
  const Vec2 size = content->rect().rect().size();
  arranged_ = size;
  SceneObject* header = content->Find("Header");
  // A page counts as landscape only when it is more than a tenth wider than high: 1200 by 1000 is
  // landscape, while 1050 by 1000 still gets the portrait stack.
  if (size.x > size.y * 1.1f) {
    // Landscape: the board on the left; advice, hearts and tools on the right.
    if (header) {
      // The portrait branch may have left a larger scale on the header, so it is reset here for a
      // page that has been turned.
      header->rect().set_scale(1);
      PlaceBandFromTop(*header, 0, theme::kHeaderHeight);
    }
    const float top = theme::kHeaderHeight;
    const float margin = theme::kSpaceL;
    // The board is a square limited by the height under the header and by 55% of the width, which
    // keeps room for the panel beside it: a page 2000 wide allows at most 1100. The floor of 100
    // keeps the side positive on a tiny page.
    const float side = std::max(std::min(size.y - top - margin, size.x * 0.55f), 100.f);
    Place(*boardArea, {0, 1}, {margin, -top}, {side, side});
    const float panelLeft = margin + side + margin;
    const float panelWidth = std::max(size.x - panelLeft - margin, 100.f);
    const float panelCentre = panelLeft + panelWidth / 2;
    // The advice shrinks to a narrow panel but is never enlarged here. A panel 750 wide gives a
    // scale of 0.75, so the 420 high block takes up 315.
    const float adviceScale = std::min(1.f, panelWidth / kAdviceWidth);
    advice->rect().set_scale(adviceScale);
    Place(*advice, {0, 1}, {panelCentre, -(top + theme::kSpaceM)}, {kAdviceWidth, kAdviceHeight}, Vec2{0.5f, 1});
    // Scaling leaves the block's own height at 420, so the rows below must be offset by the scaled
    // height, or they would leave a hole under a shrunken panel.
    const float below = top + theme::kSpaceM + kAdviceHeight * adviceScale + theme::kSpaceL;
    status->rect().set_scale(1);
    Place(*status, {0, 1}, {panelCentre, -below}, {panelWidth, kStatusHeight}, Vec2{0.5f, 1});
    const float toolScale = std::min(1.f, panelWidth / kToolRowWidth);
    toolRow->rect().set_scale(toolScale);
    Place(*toolRow, {0, 1}, {panelCentre, -(below + kStatusHeight + theme::kSpaceL)}, {kToolRowWidth, kToolRowHeight},
          Vec2{0.5f, 1});
    return;
  }
  // Portrait. A tablet's wider canvas grows the rows, as on the game screen.
  const float grow = std::clamp(size.x / theme::kReferenceWidth, 1.f, theme::kTabletContentScale);
  const float headerHeight = theme::kHeaderHeight * grow;
  if (header) {
    header->rect().set_scale(grow);
    // The width is divided by the scale so that the header spans the page exactly once scaled: at
    // a grow of 1.25 a page 1500 wide gives 1200, drawn as 1500. The status row does the same.
    Place(*header, {0.5f, 1}, {0, 0}, {size.x / grow, theme::kHeaderHeight}, Vec2{0.5f, 1});
  }
  // The advice grows with the other rows only as far as the page width allows, and drops below 1
  // when the page is narrower than the panel and its two margins.
  const float adviceScale = std::min(grow, (size.x - 2 * theme::kSpaceM) / kAdviceWidth);
  advice->rect().set_scale(adviceScale);
  Place(*advice, {0.5f, 1}, {0, -headerHeight}, {kAdviceWidth, kAdviceHeight}, Vec2{0.5f, 1});
  const float statusTop = headerHeight + kAdviceHeight * adviceScale + theme::kSpaceS;
  status->rect().set_scale(grow);
  Place(*status, {0.5f, 1}, {0, -statusTop}, {size.x / grow, kStatusHeight}, Vec2{0.5f, 1});
  const float top = statusTop + kStatusHeight * grow;
  // Height kept free for the tools before the board is sized. It uses grow, and toolScale is never
  // larger than grow, so the reserve covers the row as it is finally drawn.
  const float bottom = kToolRowHeight * grow + 2 * theme::kSpaceL;
  const float side = std::max(std::min(size.x - 2 * theme::kSpaceXL, size.y - top - bottom), 100.f);
  Place(*boardArea, {0.5f, 1}, {-theme::kSpaceS, -top}, {side, side});
  const float toolScale = std::min(grow, (size.x - 2 * theme::kSpaceM) / kToolRowWidth);
  toolRow->rect().set_scale(toolScale);
  const float left = size.y - top - side;
  // Centres the tools in the space left under the board, within limits: with 400 left and a row
  // drawn 200 high the gap is 100 before clamping. The upper limit keeps the tools near the board
  // on tall pages.
  const float gap = std::clamp((left - kToolRowHeight * toolScale) / 2, theme::kSpaceM, theme::kSpaceXXL);
  Place(*toolRow, {0.5f, 1}, {0, -(top + side + gap)}, {kToolRowWidth, kToolRowHeight}, Vec2{0.5f, 1});
}

namespace {

// ---- The advice panel ----------------------------------------------------------------------

SceneObject* BuildAdvice(SceneObject& content, TutorialParts& parts) {
  // Two nested objects split the work: TutorialLayout positions and scales the outer block, while
  // the inner panel can be moved and faded. Arranging the page again therefore does not disturb
  // the panel's own offset.
  SceneObject* block = content.AddChild("Advice");
  Place(*block, {0.5f, 1}, {0, 0}, {kAdviceWidth, kAdviceHeight}, Vec2{0.5f, 1});
  // The moving card; its group fades it as a whole.
  SceneObject* panel = block->AddChild("Info Panel");
  panel->rect().set_anchors({0, 0}, {1, 1});
  // With stretched anchors the size is relative to the parent, so the negative delta insets the
  // panel by kSpaceS on each side.
  panel->rect().set_size_delta({-2 * theme::kSpaceS, -2 * theme::kSpaceS});
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  SceneObject* card = MakeCard(*panel, "Card", {kAdviceWidth, kAdviceHeight});
  // Stretching with a zero delta replaces the fixed size given to MakeCard, so the card follows
  // the inset panel instead of overhanging it.
  card->rect().set_anchors({0, 0}, {1, 1});
  card->rect().set_size_delta({0, 0});
  // A warm stripe along the card's left edge ties the advice to the frames on the board.
  SceneObject* stripe = panel->AddChild("Stripe");
  Place(*stripe, {0, 0.5f}, {theme::kSpaceM, 0}, {12, kAdviceHeight - 2 * theme::kSpaceXL}, Vec2{0, 0.5f});
  engine::AddShapeImage(*stripe, engine::Shape::Rounded(theme::kRadiusCapsule), kHighlight);

  const float textWidth = kAdviceWidth - 2 * theme::kPageMargin - 2 * theme::kSpaceS;
  LocalizedText* caption = MakeText(*panel, "Caption", "", theme::TextRole::Heading, {textWidth, 70});
  Place(caption->object(), {0.5f, 1}, {0, -theme::kSpaceM}, {textWidth, 70}, Vec2{0.5f, 1});
  caption->set_bold(true);
  LocalizedText* step = MakeText(*panel, "Step", "", theme::TextRole::Caption, {160, 50});
  Place(step->object(), {1, 1}, {-theme::kSpaceL, -theme::kSpaceM}, {160, 50}, Vec2{1, 1});
  step->set_alignment(engine::HAlign::Right, engine::VAlign::Middle);

  // The advice: wrapped, shrunk to fit when a language runs long, coloured where tagged.
  SceneObject* textHolder = panel->AddChild("Text Holder");
  Place(*textHolder, {0.5f, 1}, {0, -theme::kSpaceXL}, {textWidth, 200}, Vec2{0.5f, 1});
  LocalizedText* text = MakeText(*textHolder, "Text", "", theme::TextRole::Body, {textWidth, 200});
  text->object().rect().set_anchors({0, 0}, {1, 1});
  text->object().rect().set_size_delta({0, 0});
  text->object().rect().set_anchored_position({0, 0});
  text->set_wrap(true);
  text->set_rich_text(true);
  text->set_best_fit(true);
  text->set_best_fit_range(28, theme::kBodySize);
  LocalizedTextOptions options;
  options.tagged_text = true;
  text->set_options(options);

  ButtonParts button = MakePrimaryButton(*panel, "ButtonAdvice", "button_next", {kAdviceButtonWidth, kAdviceButtonHeight});
  Place(*button.object, {0.5f, 0}, {0, theme::kSpaceM}, {kAdviceButtonWidth, kAdviceButtonHeight}, Vec2{0.5f, 0});
  OnTutorialClick(*button.object, [](GameTutorial& t) { t.OnClickNext(); });
  // Hidden until a step asks for it, since a step with an empty button key shows none. The caption
  // key given above is just the starting text.
  button.object->SetActive(false);

  parts.adviceBlock = block;
  parts.infoPanel = panel;
  parts.panelGroup = group;
  parts.adviceButton = button.object;
  parts.adviceButtonLabel = button.caption;
  parts.adviceCaption = caption;
  parts.adviceText = text;
  parts.nameLabel = step;
  return block;
}

// The frames over the board: a container spanning the cells and the frame template.
void BuildHighlights(CrossGrid& grid, TutorialParts& parts) {
  // The container is a child of the grid and stretched over it, so frames placed in it follow the
  // board when Arrange moves or resizes it.
  SceneObject* area = grid.object().AddChild("Highlights");
  area->rect().set_anchors({0, 0}, {1, 1});
  area->rect().set_size_delta({0, 0});
  SceneObject* frame = area->AddChild("Highlight Frame");
  frame->rect().set_size_delta({10, 10});
  engine::AddShapeImage(*frame, engine::Shape::Outline(9, 14), kHighlight);
  // The template itself must stay inactive, or a stray 10 by 10 frame would show on the board.
  frame->SetActive(false);
  parts.highlightArea = area;
  parts.highlightTemplate = frame;
}

// ---- The tutorial screen ---------------------------------------------------------------------

void BuildTutorialScreen(SceneObject& root, const TemplateContext& context,
                         const std::shared_ptr<const TutorialContent>& content) {
  auto* screen = root.AddComponent<MenuScreen>();
  screen->disableElementUnderIt = true;
  auto* tutorial = root.AddComponent<GameTutorial>();
  tutorial->content = content;
  // BuildPlayScreen has to run before the lines below: they use the rows it returns and the grid
  // it sets up for the tutorial. The header's parts and the grid can be absent, hence the checks.
  PlayScreenRows rows = BuildPlayScreen(*screen, context, *tutorial);
  TutorialParts& tparts = tutorial->EditTutorialParts();
  if (rows.header.title) rows.header.title->SetLocalizationKey("tutorial_caption");
  if (rows.header.back.object) OnTutorialClick(*rows.header.back.object, [](GameTutorial& t) { t.AskToSkip(); });
  if (rows.header.bar) {
    ButtonParts skip = MakeTextButton(*rows.header.bar, "ButtonSkip", "tutorial_skip", {260, 110});
    Place(*skip.object, {1, 0.5f}, {-theme::kSpaceM, 0}, {260, 110}, Vec2{1, 0.5f});
    OnTutorialClick(*skip.object, [](GameTutorial& t) { t.AskToSkip(); });
  }
  SceneObject* advice = BuildAdvice(*rows.content, tparts);
  if (CrossGrid* grid = tutorial->grid()) BuildHighlights(*grid, tparts);
  // The tutorial hands out its own hints: no video offer.
  if (SceneObject* free = rows.tools->Find("ButtonFreeHint")) free->SetActive(false);
  SceneObject* overlays = rows.content->AddChild("Overlays");
  overlays->rect().set_anchors({0, 0}, {1, 1});
  overlays->rect().set_size_delta({0, 0});
  // Whatever sits in this container is removed when the step changes, so nothing permanent may be
  // added to it.
  tparts.toClear = overlays;

  auto* layout = rows.content->AddComponent<TutorialLayout>();
  layout->content = rows.content;
  layout->advice = advice;
  layout->status = rows.status;
  layout->boardArea = rows.boardArea;
  layout->toolRow = rows.tools;
}

// ---- The end screen ------------------------------------------------------------------------------

// The back key closes the screen it is on (bound per copy of the screen).
class CloseOnBack : public engine::Cloneable<CloseOnBack> {
 public:
  void Awake() override {
    // Awake finds the MenuScreen on its own object, so the pointer held by the listener is that
    // copy's screen. A listener added in the builder would hold the screen being built instead.
    if (auto* screen = object().GetComponent<MenuScreen>()) screen->onBackButton.AddListener([screen] { screen->CloseMenu(); });
  }
};

void BuildTutorialEndScreen(SceneObject& root, const TemplateContext& context) {
  auto* screen = root.AddComponent<MenuScreen>();
  screen->disableElementUnderIt = true;
  PageParts page = BuildScreenPage(*screen, context);
  const Vec2 cardSize{960, 1000};
  SceneObject* card = MakeCard(*page.content, "Card", cardSize);
  Place(*card, {0.5f, 0.5f}, {0, 0}, cardSize);
  // A green badge with a tick: the lesson is over.
  SceneObject* badge = card->AddChild("Badge");
  Place(*badge, {0.5f, 1}, {0, -theme::kSpaceXL}, {220, 220}, Vec2{0.5f, 1});
  engine::AddShapeImage(*badge, engine::Shape::Of(engine::Shape::Kind::Ellipse), theme::kGreen);
  SceneObject* tick = MakeIcon(*badge, Icon::Check, theme::kOnPrimary, 120, "Tick");
  Place(*tick, {0.5f, 0.5f}, {0, 0}, {120, 120});
  const float width = cardSize.x - 2 * theme::kPageMargin;
  LocalizedText* caption = MakeText(*card, "Caption", "tutorial_end_caption", theme::TextRole::Title, {width, 120});
  Place(caption->object(), {0.5f, 1}, {0, -360}, {width, 120}, Vec2{0.5f, 1});
  caption->set_best_fit(true);
  caption->set_best_fit_range(48, theme::kTitleSize);
  LocalizedText* text = MakeText(*card, "Text", "tutorial_end_text", theme::TextRole::Body, {width, 220});
  // The vertical offsets depend on each other: the caption spans 360 to 480 from the card's top
  // and this text 500 to 720, which leaves 280 of the 1000 for the button anchored at the bottom.
  Place(text->object(), {0.5f, 1}, {0, -500}, {width, 220}, Vec2{0.5f, 1});
  text->set_wrap(true);
  text->set_best_fit(true);
  text->set_best_fit_range(30, theme::kBodySize);
  ButtonParts play = MakePrimaryButton(*card, "ButtonPlay", "tutorial_end_button");
  Place(*play.object, {0.5f, 0}, {0, theme::kSpaceXL}, {theme::kButtonWidth, theme::kButtonHeight}, Vec2{0.5f, 0});
  BindCloseMenu(*play.object);
  root.AddComponent<CloseOnBack>();
}

}  // namespace

// ---- Registration -----------------------------------------------------------------------------------

void RegisterTutorialScreens(ScreenTemplates& templates, std::shared_ptr<const TutorialContent> content) {
  // Without content there is no tutorial to play: "How to play" stays hidden and no first launch forces one.
  if (content && !content->Empty()) {
    // The builder holds its own shared pointer, so the content lives as long as the registered
    // template does.
    templates.Register(MenuController::kTutorial, [content](SceneObject& root, const TemplateContext& context) {
      BuildTutorialScreen(root, context, content);
    });
  }
  // The end screen uses no tutorial content, so it is registered in either case.
  templates.Register(MenuGameFinished::kTutorialEndScreen, BuildTutorialEndScreen);
}

}  // namespace nonogram
