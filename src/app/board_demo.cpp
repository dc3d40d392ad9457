// The demo screen's tree:
//
//   Board Demo          canvas, scaler, input receiver, demo layout
//     Header            title and subtitle
//     Card Shadow, Card white rounded card
//       Board Area      the board with its clue bands (BuildBoardInArea)
//     Footer            caption and the Clear button
#include "app/board_demo.h"

#include <functional>
#include <algorithm>
#include <cctype>

#include "board/board_factory.h"
#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "engine/input/event_system.h"
#include "engine/input/pointer_event.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_receiver.h"
#include "engine/ui/label.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "ui/menu_game_finished.h"

namespace nonogram::app {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Shape;
using engine::Vec2;
using engine::Vec2i;

constexpr Color kInk = Color::Hex(0x24324D);
constexpr Color kMuted = Color::Hex(0x6B7A96);
constexpr Color kAccent = Color::Hex(0x2A4690);

// Paints one action along the cells a pointer passes: a press on a cell
// picks the action (the tool, or clearing when the cell already holds the
// tool), a drag applies it to cells it may change.
class BoardPainter : public engine::Cloneable<BoardPainter>,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IPointerUpHandler {
 public:
  engine::Ref<CrossGrid> grid{this};
  // Set when the puzzle is solved and cleared by Restart. Drag events test it too, so a stroke
  // still held down after the solving move paints nothing at its next drag event.
  bool locked = false;
  // Told after each cell the painter changed.
  std::function<void(CrossCell&)> onChanged;

  void OnPointerDown(engine::PointerEventData& e) override {
    // Cleared before the checks, so a press off the cells or on a locked board leaves no stroke
    // for the drag events that follow.
    active_ = false;
    if (locked || !grid) return;
    Vec2i c = CoordAt(e.position);
    if (!grid->HasCell(c)) return;
    tool_ = e.button == 1 ? CellState::Crossed : CellState::Marked;
    CellState now = grid->GetCell(c.x, c.y)->State();
    // With the marking tool, a press on a Marked cell starts a clearing stroke, while an empty or
    // Crossed cell starts a marking one; the choice holds for the whole stroke.
    action_ = now == tool_ ? CellState::Unchecked : tool_;
    active_ = true;
    last_ = c;
    Apply(c, /*first=*/true);
  }
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& e) override {
    if (!active_ || locked) return;
    Vec2i c = CoordAt(e.position);
    // Fast swipes skip cells: walk every cell between the last one and this one.
    int steps = std::max(std::abs(c.x - last_.x), std::abs(c.y - last_.y));
    // Starts at 1 because the last cell is already handled, and does not run when the pointer
    // stays in one cell, which also avoids dividing by zero. From (2,3) to (6,5) steps is 4 and
    // the walk visits (3,3), (4,4), (5,4) and (6,5).
    for (int s = 1; s <= steps; ++s) {
      Vec2i p{last_.x + (c.x - last_.x) * s / steps, last_.y + (c.y - last_.y) * s / steps};
      if (grid->HasCell(p)) Apply(p, false);
    }
    // Moves even when c has no cell, so a stroke that leaves the board and returns is walked on
    // from its last point outside.
    last_ = c;
  }
  void OnEndDrag(engine::PointerEventData&) override { active_ = false; }
  void OnPointerUp(engine::PointerEventData&) override { active_ = false; }

 private:
  // The result may have no cell; callers test HasCell before passing a coordinate to Apply, which
  // uses the cell unchecked.
  Vec2i CoordAt(Vec2 screen) const { return grid->GetCoordByPos(grid->object().rect().ScreenToLocal(screen)); }
  void Apply(Vec2i c, bool first) {
    CrossCell* cell = grid->GetCell(c.x, c.y);
    CellState now = cell->State();
    // Painting only fills empty cells; clearing only clears the tool's marks.
    bool may = first || (action_ == CellState::Unchecked ? now == tool_ : now == CellState::Unchecked);
    // The state test limits onChanged to real changes, and the cell is updated first so the
    // listener compares lines with the new state. A marking drag leaves a Crossed cell alone, yet
    // a first press with the marking tool turns it into Marked.
    if (may && now != action_) {
      cell->ShowState(action_);
      if (onChanged) onChanged(*cell);
    }
  }

  CellState tool_ = CellState::Marked;
  CellState action_ = CellState::Marked;
  // A placeholder until a press sets it; it is read only while active_ is true.
  Vec2i last_{-1, -1};
  bool active_ = false;
};

// The picture's translated name ("pic_<id>"), else its id made readable.
std::string DisplayName(const PictureData& p) {
  std::string id = p.Id();
  if (id.empty()) return "?";
  std::string key = MenuGameFinished::NameKey(id);
  if (LocalizationManager::CurrentLocalizationKey().size() > 0) {
    std::string name = LocalizationManager::GetTranslation(key);
    // A result equal to the key counts as no translation, and the readable id is used.
    if (!name.empty() && name != key) return name;
  }
  // An id such as red_apple becomes "Red apple". The cast to unsigned char is needed because
  // toupper is undefined for negative char values.
  std::replace(id.begin(), id.end(), '_', ' ');
  id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
  return id;
}

engine::Label* AddLabel(SceneObject& parent, const std::string& name, float size, bool bold, Color color) {
  SceneObject* o = parent.AddChild(name);
  auto* l = o->AddComponent<engine::Label>();
  l->set_font_size(size);
  l->set_bold(bold);
  l->set_color(color);
  l->set_alignment(engine::HAlign::Center, engine::VAlign::Middle);
  // Labels take no pointer hits, so the text on the Clear button does not keep presses from the
  // button.
  l->set_raycast_target(false);
  return l;
}

// The clue bands' share of the board area: room for the longest clue at
// about 0.6 cells a number, so the cells get what is left.
float ClueBand(const PictureData& p) {
  size_t longest = 1;
  for (int i = 0; i < p.size().y; ++i) longest = std::max(longest, p.GetRowMap(i, true).size());
  for (int i = 0; i < p.size().x; ++i) longest = std::max(longest, p.GetRowMap(i, false).size());
  float n = static_cast<float>(std::max(p.size().x, p.size().y));
  // k is the band's size in cells. On a 10 by 10 board whose longest clue has 3 numbers, k is 0.6
  // * 3 + 0.7 = 2.5, within 1.6 to 6, and the share is 2.5 / 12.5 = 0.2. std::clamp needs its
  // lower bound not above its upper, so the longer side has to be at least 3, where the upper
  // bound is 1.8.
  float k = std::clamp(0.6f * static_cast<float>(longest) + 0.7f, 1.6f, n * 0.6f);
  return k / (n + k);
}

// A label whose text is the translation of `key`, following language changes.
engine::Label* AddLocalizedLabel(SceneObject& parent, const std::string& name, float size, bool bold, Color color,
                                 const std::string& key) {
  engine::Label* l = AddLabel(parent, name, size, bold, color);
  l->object().AddComponent<LocalizedReferredText>(key);
  return l;
}

// Keeps the demo laid out for the screen it is on.
class DemoLayout : public engine::Cloneable<DemoLayout> {
 public:
  std::function<void()> relayout;
  // relayout stays empty until Build has made the objects Layout uses, so size changes during
  // building are ignored.
  void OnRectTransformDimensionsChange() override {
    if (relayout) relayout();
  }
};

}  // namespace

std::unique_ptr<BoardDemo> BoardDemo::Create(engine::Runtime& runtime, const PictureSource& source) {
  // The demo keeps a fixed heap address, which matters because callbacks made in Build and Restart
  // capture `this`.
  std::unique_ptr<BoardDemo> demo(new BoardDemo(runtime, source));
  demo->Build();
  return demo;
}

BoardDemo::BoardDemo(engine::Runtime& runtime, const PictureSource& source)
    : rt_(runtime), source_(source), picture_(&source_) {}

std::vector<ScreenRef> BoardDemo::Screens() const { return {{"Board Demo", root_}}; }

void BoardDemo::Build() {
  engine::Scene& scene = rt_.scene();
  root_ = scene.CreateObject("Board Demo");
  auto* canvas = root_->AddComponent<engine::Canvas>(&rt_.ui());
  canvas->set_scale_mode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
  root_->AddComponent<engine::InputReceiver>();
  engine::AddShapeImage(*root_, Shape::Box(), Color::Hex(0xF3F5FA));

  SceneObject* header = root_->AddChild("Header");
  title_ = AddLocalizedLabel(*header, "Title", 64, true, kInk, "demo_title");
  subtitle_ = AddLabel(*header, "Subtitle", 36, false, kMuted);

  SceneObject* shadow = root_->AddChild("Card Shadow");
  engine::AddShapeImage(*shadow, Shape::Rounded(36), Color::Hex(0x1B2A4A, 0.08f));
  card_ = root_->AddChild("Card");
  engine::AddShapeImage(*card_, Shape::Rounded(32), Color::White());
  board_area_ = card_->AddChild("Board Area");

  side_ = root_->AddChild("Footer");
  caption_ = AddLocalizedLabel(*side_, "Caption", 34, false, kMuted, "demo_hint");
  caption_->set_wrap(true);
  SceneObject* clear = side_->AddChild("ClearButton");
  engine::AddShapeImage(*clear, Shape::Rounded(44), kAccent, /*raycast=*/true);
  auto* button = clear->AddComponent<engine::Button>();
  button->set_target_graphic(clear->GetComponent<engine::Image>());
  button->set_press_scale(0.96f);
  engine::Label* clear_text = AddLocalizedLabel(*clear, "Text", 40, true, Color::White(), "demo_clear");
  clear_text->object().rect().Stretch();
  button->onClick.AddListener([this] { Restart(); });

  BoardObjects objects = BuildBoardInArea(*board_area_, ClueBand(picture_));
  grid_ = objects.grid;
  grid_->SetHeartlessMode(true);  // the demo accepts every move; lines follow the marks
  grid_->screenPixelSize = rt_.device().pixel_size;
  grid_->tabletLayout = rt_.device().DiagonalInches() >= 7.f;
  auto* painter = objects.board->AddComponent<BoardPainter>();
  painter->grid = grid_;

  // Hooked up only now, since Layout uses the title, card, footer and grid created above.
  auto* layout = root_->AddComponent<DemoLayout>();
  layout->relayout = [this] { Layout(); };
  rt_.RefreshCanvases();
  Layout();
  Restart();
}

void BoardDemo::Layout() {
  const auto& device = rt_.device();
  landscape_ = device.IsLandscape();
  bool tablet = device.DiagonalInches() >= 7.f;
  auto* canvas = root_->GetComponent<engine::Canvas>();
  // The screen stack's reference resolutions: phone or tablet, portrait or landscape.
  Vec2 ref = landscape_ ? (tablet ? Vec2{3072, 2304} : Vec2{3072, 1536}) : (tablet ? Vec2{2304, 3072} : Vec2{1125, 1334});
  canvas->set_reference_resolution(ref);
  canvas->set_match(landscape_ ? 1.f : 0.f);
  // The new reference resolution has to take effect before the root's size is read, because the
  // rest of the layout is computed from that size.
  rt_.RefreshCanvases();
  Vec2 screen = root_->rect().size();
  // Scales design lengths to the canvas. In portrait a width of 1125 gives 1 and a width of 2304
  // gives 2.048, which turns the 48-unit margin into about 98.
  float unit = landscape_ ? screen.y / 1334.f * (tablet ? 1.3f : 1.f) : screen.x / 1125.f;

  // Anchors meeting at the centre put the origin in the parent's middle, with y upwards, and make
  // size_delta the full size.
  auto place = [](SceneObject* o, Vec2 center, Vec2 size) {
    o->rect().set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    o->rect().set_anchored_position(center);
    o->rect().set_size_delta(size);
  };
  float margin = 48 * unit;
  SceneObject* header = title_->object().parent();
  if (!landscape_) {
    float top = screen.y / 2 - 120 * unit;
    place(header, {0, top}, {screen.x, 200 * unit});
    // The board takes the width between the margins unless the 640 units kept for header and
    // footer leave less height. A 1125 by 2436 canvas gives side 1029, card_y 439.5 and a footer
    // centred at -275, with the header ending 24 units above the card.
    float side = std::min(screen.x - 2 * margin, screen.y - 640 * unit);
    float card_y = top - 120 * unit - side / 2 - 24 * unit;
    place(card_, {0, card_y}, {side + 40 * unit, side + 40 * unit});
    place(side_, {0, card_y - side / 2 - 200 * unit}, {screen.x - 2 * margin, 300 * unit});
  } else {
    // A 2668 by 1334 phone canvas gives unit 1, side 1238 and card_x -647, which leaves a right
    // column 1238 wide, centred at 667, for header and footer.
    float side = std::min(screen.y - 2 * margin, screen.x * 0.62f);
    float card_x = -screen.x / 2 + margin + side / 2 + 20 * unit;
    place(card_, {card_x, 0}, {side + 40 * unit, side + 40 * unit});
    float right_w = screen.x - side - 4 * margin;
    float right_x = screen.x / 2 - margin - right_w / 2;
    place(header, {right_x, side / 4}, {right_w, 200 * unit});
    place(side_, {right_x, -side / 4}, {right_w, 300 * unit});
  }
  // Only the shadow's lower edge shows below the card: a short band is all
  // that is drawn, so little is blended.
  SceneObject* shadow = root_->Find("Card Shadow");
  Vec2 card_size = card_->rect().size_delta();
  shadow->rect().set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The band is 80 units high and centred 30 above the card's lower edge, so it runs from 70 above
  // that edge to 10 below it, and only those 10 show.
  shadow->rect().set_size_delta({card_size.x, 80 * unit});
  shadow->rect().set_anchored_position(card_->rect().anchored_position() +
                                       Vec2{0, -card_size.y / 2 + 30 * unit});

  board_area_->rect().Stretch(20 * unit);
  title_->object().rect().set_anchors({0, 0.45f}, {1, 1});
  title_->object().rect().set_size_delta({0, 0});
  title_->set_font_size(72 * unit);
  subtitle_->object().rect().set_anchors({0, 0}, {1, 0.45f});
  subtitle_->object().rect().set_size_delta({0, 0});
  subtitle_->set_font_size(38 * unit);
  caption_->object().rect().set_anchors({0, 0.45f}, {1, 1});
  caption_->object().rect().set_size_delta({0, 0});
  caption_->set_font_size(34 * unit);
  SceneObject* clear = side_->Find("ClearButton");
  // Anchored and pivoted at the footer's foot, the button spans 10 to 110 of its 300 units, below
  // the caption, which starts at 135.
  clear->rect().set_anchors({0.5f, 0}, {0.5f, 0});
  clear->rect().set_pivot({0.5f, 0});
  clear->rect().set_anchored_position({0, 10 * unit});
  clear->rect().set_size_delta({320 * unit, 100 * unit});
  // The radius is half the button's height of 100 units, so the sprite is rebuilt with each layout
  // to keep the ends round.
  clear->GetComponent<engine::Image>()->set_sprite([&] {
    engine::Sprite s;
    s.shape = Shape::Rounded(50 * unit);
    return s;
  }());
  clear->Find("Text")->GetComponent<engine::Label>()->set_font_size(40 * unit);
  grid_->screenPixelSize = rt_.device().pixel_size;
  grid_->tabletLayout = tablet;
}

void BoardDemo::Restart() {
  solved_ = false;
  grid_->SetupForData(picture_);
  if (auto* painter = grid_->object().GetComponent<BoardPainter>()) {
    painter->locked = false;
    // Assigned, not added, so repeated restarts leave a single callback.
    painter->onChanged = [this](CrossCell& c) { OnCellUpdated(c); };
  }
  Vec2i size = picture_.size();
  // The subtitle has no translation component, so its language and text are refreshed only here.
  subtitle_->set_language(LocalizationManager::TextLanguage());
  // The escapes are UTF-8 for a middle dot and a multiplication sign, as in "Red apple · 10 × 10".
  subtitle_->SetText(DisplayName(picture_) + "  \xC2\xB7  " + std::to_string(size.x) + " \xC3\x97 " +
                     std::to_string(size.y));
  SetLocalizationKey(*caption_, "demo_hint");
}

void BoardDemo::OnCellUpdated(CrossCell& cell) {
  if (solved_) return;
  Vec2i c = cell.coord;
  CrossColumn* col = grid_->GetCol(c.x);
  CrossColumn* row = grid_->GetRow(c.y);
  bool col_done = col->CompareRowMap();
  bool row_done = row->CompareRowMap();
  bool all = std::all_of(grid_->Columns().begin(), grid_->Columns().end(),
                         [](const CrossColumn* l) { return l->isComplete; });
  // The return keeps the line animations below from playing over the result animation.
  if (all) {
    solved_ = true;
    if (auto* painter = grid_->object().GetComponent<BoardPainter>()) painter->locked = true;
    grid_->AnimateShowResult(picture_, c);
    SetLocalizationKey(*caption_, "demo_solved");
    return;
  }
  // Each animation gets the changed cell's place along its line: y in a column, x in a row.
  if (col_done) grid_->AnimateColumnSolved(*col, c.y);
  if (row_done) grid_->AnimateColumnSolved(*row, c.x);
}

void BoardDemo::OnKey(const engine::KeyPress& key) {
  if (key.key == "Escape") {
    if (on_back)
      on_back();
    else
      rt_.Quit();
  }
  // Restart clears solved_ and the painter's lock, so R also works after the puzzle is solved.
  if (key.key == "R" && !key.ctrl) Restart();
}

}  // namespace nonogram::app
