// "Cursor Info" (see the header). Sections: slide animations · the popup ·
// the template.
//
//   Cursor Info              canvas, MenuCursorTutu
//     Dimmer / Panel / Card
//       Caption              "cursor_info_caption"
//       Pager                scroll view, SnapScrollRect
//         Slides             Slide 0..2 side by side: a little board with the
//                            cursor, the touch area with the finger, a text
//       Dots                 Pagination
//       ButtonAction         next / the last slide's caption
#include "ui/menu_cursor_tutu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx/shape.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "localization/localized_text.h"
#include "ui/auto_movement.h"
#include "ui/menu_controller.h"
#include "ui/pagination.h"
#include "ui/screen_templates.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram {

using engine::SceneObject;
using engine::Shape;
using engine::Vec2;

namespace {

constexpr Vec2 kCardSize{960, 1180};
// Also the size of the pager's view, so exactly one slide fills it.
constexpr Vec2 kSlideSize{880, 760};
// Pitch counts the gap: a drawn cell is 60 - 6 = 54 wide.
constexpr float kCell = 60;               // the little board's cell pitch
constexpr float kCellInset = 6;           // the gap between its cells
constexpr Vec2 kBoardCentre{-190, 130};   // in the slide, from its centre
constexpr Vec2 kPadCentre{230, 130};      // the touch area
constexpr Vec2 kPadSize{300, 340};
constexpr Vec2 kFingerSize{70, 110};

const engine::Color kSkin = engine::Color::Hex(0xF2C6A0);
const engine::Color kSkinShade = engine::Color::Hex(0xE3AD86);
const engine::Color kPreview{0.29f, 0.56f, 0.89f, 1};
const engine::Color kPreviewSquare{0.83f, 0.95f, 1, 1};

// Eases in and out: the speed is zero at both ends. 0.25 gives about 0.16, 0.5 gives 0.5, and
// values outside 0..1 are clamped, so a move never overshoots.
float Smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

Vec2 Mix(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The centre of little-board cell (x, y) in the slide's space.
Vec2 CellCentre(float x, float y) { return {kBoardCentre.x + (x - 2) * kCell, kBoardCentre.y - (y - 2) * kCell}; }

}  // namespace

// ---- Slide animations ------------------------------------------------------------------

void SlideAnimation::Play() {
  // Restarts the story even if it is running, and poses at once so the old frame does not linger
  // until the next Update.
  playing_ = true;
  t_ = 0;
  Pose(0);
}

void SlideAnimation::Update() {
  // An enabled slide that was never played keeps its resting pose.
  if (!playing_) return;
  // Wraps round so the story loops: with a duration of 2.2, time 2.15 plus a step of 0.1 gives
  // 0.05. The duration must not be zero, as the remainder would then be undefined. Unscaled time
  // keeps the demonstration independent of the game's time scale.
  t_ = std::fmod(t_ + scene().clock().unscaled_delta_time(), duration);
  Pose(t_);
}

// Draws the whole picture from `t` alone: the board, ring and counter are reset first, then the
// story sets what it needs. Nothing carries over from the previous frame, so the wrap from the end
// to 0 needs no special step.
void SlideAnimation::Pose(float t) {
  auto paint = [this](int x, int y, const engine::Color& c) {
    // Cells are stored row by row: with five columns, cell (2, 2) is index 12. An index past the
    // list paints nothing.
    const size_t i = static_cast<size_t>(y * columns + x);
    if (i < cells.size() && cells[i])
      if (auto* img = cells[i]->GetComponent<engine::Image>()) img->set_color(c);
  };
  auto clearBoard = [&] {
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < columns; ++x) paint(x, y, engine::Color::White());
  };
  const Vec2 padMiddle = kPadCentre;
  // Pointer, finger, ring and counter may each be absent; a missing one is skipped.
  auto place = [](SceneObject* obj, Vec2 at) {
    if (obj) obj->rect().set_anchored_position(at);
  };
  auto press = [this](bool down) {
    if (finger) finger->rect().set_scale(down ? 0.92f : 1.f);
  };
  // Only the Line story uses these two, and only for part of its time, so each pose starts with
  // them hidden.
  if (counter) counter->SetActive(false);
  if (pulse) pulse->SetActive(false);
  clearBoard();
  switch (story) {
    case Story::Move: {
      // Right along the row, then down the column, then back: the cursor does what the finger does.
      const Vec2 a = CellCentre(1, 1), b = CellCentre(3, 1), c = CellCentre(3, 3);
      // The finger's tip; the finger hangs below it.
      const Vec2 fa = padMiddle + Vec2{-70, 120}, fb = padMiddle + Vec2{70, 120}, fc = padMiddle + Vec2{70, 10};
      // In the slide's space the cursor's corners are (-250, 190), (-130, 190) and (-130, 70).
      // Half-way through the first leg, at 0.5, it is at (-190, 190).
      Vec2 p = a, f = fa;
      // Each leg lasts one second and the third returns to the start, so with a duration of 3 the
      // loop closes without a jump.
      if (t < 1) {
        p = Mix(a, b, Smooth(t));
        f = Mix(fa, fb, Smooth(t));
      } else if (t < 2) {
        p = Mix(b, c, Smooth(t - 1));
        f = Mix(fb, fc, Smooth(t - 1));
      } else {
        p = Mix(c, a, Smooth(t - 2));
        f = Mix(fc, fa, Smooth(t - 2));
      }
      place(pointer, p);
      place(finger, f);
      press(true);
      break;
    }
    case Story::Tap: {
      // The cursor waits over a cell; a tap anywhere on the touch area fills it.
      place(pointer, CellCentre(2, 2));
      place(finger, padMiddle + Vec2{30, 60});
      // The finger is down from 0.6 to 0.85 and the cell fills at 0.7, during the press. It then
      // stays filled until the story starts over.
      const bool down = t > 0.6f && t < 0.85f;
      press(down);
      if (t > 0.7f) paint(2, 2, theme::kNavy);
      break;
    }
    case Story::Line: {
      // Hold (the ring grows), drag: the line is previewed with its counter; lift: it is filled.
      const Vec2 start = CellCentre(1, 2);
      // The finger starts 80 left of the pad's middle and travels 160, ending 80 right of it,
      // inside the 300 wide pad.
      const Vec2 fs = padMiddle + Vec2{-80, 60};
      float along = 0;
      // Three phases: holding until 0.8, dragging until 2.0, then lifted until the story wraps.
      if (t < 0.8f) {
        press(true);
        if (pulse) {
          pulse->SetActive(true);
          // Runs 0 to 1 over the hold while the ring grows from 0.6 to 1.4 and fades from 0.8 to
          // 0. At 0.4 seconds the scale is 1 and the alpha 0.4.
          const float k = t / 0.8f;
          pulse->rect().set_scale(0.6f + 0.8f * k);
          if (auto* img = pulse->GetComponent<engine::Image>()) img->set_color(kPreview.WithAlpha(0.8f * (1 - k)));
          place(pulse, fs + Vec2{0, -20});
        }
      } else if (t < 2.0f) {
        press(true);
        along = Smooth((t - 0.8f) / 1.2f);
      } else {
        press(false);
        along = 1;
      }
      // The drag covers two cell steps, from column 1 to column 3.
      const float cellsAlong = 2 * along;
      place(pointer, start + Vec2{cellsAlong * kCell, 0});
      place(finger, fs + Vec2{160 * along, 0});
      // Rounds to the nearest column, so the line reaches a cell when the pointer is half-way to
      // it: 0.4 steps gives column 1, 0.5 gives 2, and 2 gives 3.
      const int last = 1 + static_cast<int>(std::floor(cellsAlong + 0.5f));
      const bool lifted = t >= 2.0f;
      // The first cell is tinted with the pale colour during the hold, the line with the preview
      // colour while dragging, and all of it turns navy on lifting.
      for (int x = 1; x <= last; ++x) paint(x, 2, lifted ? theme::kNavy : (t >= 0.8f ? kPreview : kPreviewSquare));
      // The counter waits for a second cell, so it never shows 1. As the line starts at column 1,
      // the last column's number is also its length.
      if (counter && t >= 0.8f && !lifted && last > 1) {
        counter->SetActive(true);
        // Over the line's first cell, clear of the pointer at its end.
        place(counter, CellCentre(1, 2) + Vec2{0, kCell * 0.8f});
        if (auto* label = counter->GetComponentInChildren<engine::Label>()) label->SetText(std::to_string(last));
      }
      break;
    }
  }
}

// ---- The popup ------------------------------------------------------------------------------

void MenuCursorTutu::OnTutorIndex(int index) {
  // Stored before the range test, because OnClickNext counts from it.
  currentIndex = index;
  if (index < 0 || index >= static_cast<int>(slides.size())) return;
  const SlideData& slide = slides[static_cast<size_t>(index)];
  OnTutorIndexVis(index);
  // A slide without a caption key leaves the button's text as the previous slide set it.
  if (buttonAction.caption && !slide.buttonCaption.empty()) SetLocalizationKey(*buttonAction.caption, slide.buttonCaption);
}

// Starts a slide's story without touching the current index or the button, so a slide can move as
// soon as it comes into view. When the pager then centres it, OnTutorIndex calls this again and
// the story restarts from 0.
void MenuCursorTutu::OnTutorIndexVis(int index) {
  if (index < 0 || index >= static_cast<int>(slides.size())) return;
  // A slide names its animation by index into `animations`; a bad index or an empty entry means
  // the slide has no story to play.
  const int a = slides[static_cast<size_t>(index)].animation;
  if (a < 0 || a >= static_cast<int>(animations.size()) || !animations[static_cast<size_t>(a)]) return;
  SlideAnimation* animation = animations[static_cast<size_t>(a)];
  // BuildSlide leaves the animations disabled, so playing alone would not make them run.
  animation->set_enabled(true);
  animation->Play();
}

void MenuCursorTutu::OnClickNext() {
  // With three slides, indices 0 and 1 move the pager on, and index 2 closes the popup. Without a
  // pager the first click closes it.
  if (currentIndex + 1 < static_cast<int>(slides.size()) && pager) {
    pager->MoveNext();
    return;
  }
  CloseCurrent();
}

void MenuCursorTutu::Awake() {
  MenuPoPup::Awake();
  // Drops any earlier listeners, so a repeated Awake does not make one click count twice.
  Unbind();
  action_listener_ = onAction.AddListener([this] { OnClickNext(); });
  // Remembers the pager the listeners were added to, so Unbind removes them from that one even if
  // `pager` is changed later.
  if ((bound_pager_ = pager)) {
    centred_listener_ = bound_pager_->OnItemCentered.AddListener([this](int i) { OnTutorIndex(i); });
    visible_listener_ = bound_pager_->OnItemVisible.AddListener([this](int i) { OnTutorIndexVis(i); });
  }
  // The first slide's caption before the pager has centred anything.
  OnTutorIndex(0);
}

// Can be called at any time, also twice: the ids and the remembered pager go back to zero and
// null, and those mean nothing is bound.
void MenuCursorTutu::Unbind() {
  if (action_listener_) onAction.RemoveListener(action_listener_);
  if (bound_pager_) {
    bound_pager_->OnItemCentered.RemoveListener(centred_listener_);
    bound_pager_->OnItemVisible.RemoveListener(visible_listener_);
  }
  bound_pager_ = nullptr;
  action_listener_ = centred_listener_ = visible_listener_ = 0;
}

void MenuCursorTutu::OnDestroy() {
  // The listeners capture this popup, so they are removed before the base class cleans up.
  Unbind();
  MenuPoPup::OnDestroy();
}

// ---- The template -------------------------------------------------------------------------------

namespace {

SceneObject* Box(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size, const Shape& shape,
                 const engine::Color& color) {
  SceneObject* obj = parent.AddChild(name);
  Place(*obj, {0.5f, 0.5f}, at, size, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*obj, shape, color);
  return obj;
}

// A pointer like the game's cursor: a navy triangle on a white one, its tip at the lower left.
SceneObject* MakePointer(SceneObject& slide) {
  SceneObject* holder = slide.AddChild("Cursor");
  // The pivot lies near the lower left, where the tip is, so placing the holder puts the tip on a
  // cell's centre and not the middle of the triangle.
  Place(*holder, {0.5f, 0.5f}, {0, 0}, {56, 56}, Vec2{0.1f, 0.2f});
  // The halo comes first so the navy triangle is drawn over it. It is 12 larger each way, which
  // leaves a light rim around the pointer.
  for (int layer = 0; layer < 2; ++layer) {
    SceneObject* tri = holder->AddChild(layer == 0 ? "Halo" : "Pointer");
    tri->rect().set_anchors({0, 0}, {1, 1});
    tri->rect().set_size_delta(layer == 0 ? Vec2{12, 12} : Vec2{0, 0});
    tri->rect().set_rotation(135);
    engine::AddShapeImage(*tri, Shape::Of(Shape::Kind::Triangle), layer == 0 ? theme::kCard : theme::kNavy);
  }
  return holder;
}

// A finger seen from above: a skin-coloured capsule with a nail near its tip.
SceneObject* MakeFinger(SceneObject& slide) {
  SceneObject* finger = slide.AddChild("Finger");
  // The pivot is near the top end, so positions given to the finger are those of its tip, and the
  // press in Pose shrinks it towards that point.
  Place(*finger, {0.5f, 0.5f}, {0, 0}, kFingerSize, Vec2{0.5f, 0.9f});
  SceneObject* shade = finger->AddChild("Shade");
  shade->rect().set_anchors({0, 0}, {1, 1});
  // Six larger than the skin over it, so 3 of the darker colour shows on each side.
  shade->rect().set_size_delta({6, 6});
  engine::AddShapeImage(*shade, Shape::Rounded(1000), kSkinShade);
  SceneObject* skin = finger->AddChild("Skin");
  skin->rect().set_anchors({0, 0}, {1, 1});
  skin->rect().set_size_delta({0, 0});
  engine::AddShapeImage(*skin, Shape::Rounded(1000), kSkin);
  SceneObject* nail = finger->AddChild("Nail");
  Place(*nail, {0.5f, 1}, {0, -26}, {34, 30}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*nail, Shape::Rounded(12), engine::Color::Hex(0xF9E1CF));
  return finger;
}

void BuildSlide(SceneObject& slides, int index, SlideAnimation::Story story, const char* textKey,
                MenuCursorTutu& popup) {
  SceneObject* slide = slides.AddChild("Slide " + std::to_string(index));
  slide->rect().set_anchors({0, 0.5f}, {0, 0.5f});
  slide->rect().set_pivot({0.5f, 0.5f});
  slide->rect().set_size_delta(kSlideSize);
  // Centres the slide in its page, measured from the strip's left edge: 440, 1320 and 2200 for
  // indices 0, 1 and 2.
  slide->rect().set_anchored_position({kSlideSize.x * (static_cast<float>(index) + 0.5f), 0});
  auto* animation = slide->AddComponent<SlideAnimation>();
  animation->story = story;
  // These must fit the times in Pose: Move has three legs of one second, and Line lifts at 2.0,
  // leaving 1.6 seconds to see the filled line.
  animation->duration = story == SlideAnimation::Story::Tap ? 2.2f : story == SlideAnimation::Story::Move ? 3 : 3.6f;

  // The little board: a frame and 5 x 5 white cells.
  Box(*slide, "Board", kBoardCentre, {5 * kCell + 10, 5 * kCell + 10}, Shape::Rounded(14), theme::kTint);
  // Rows outside, columns inside: Pose finds a cell by y * columns + x and relies on this order.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      animation->cells.push_back(Box(*slide, "Cell", CellCentre(static_cast<float>(x), static_cast<float>(y)),
                                     {kCell - kCellInset, kCell - kCellInset}, Shape::Rounded(6),
                                     engine::Color::White()));
  // The touch area the finger moves on.
  SceneObject* pad = Box(*slide, "Touch Area", kPadCentre, kPadSize, Shape::Rounded(28), theme::kTint);
  SceneObject* padLine = Box(*pad, "Edge", {0, 0}, kPadSize, Shape::Outline(3, 28), theme::kSwitchOff);
  (void)padLine;
  // The other stories leave the ring and the counter null, which Pose tests for.
  if (story == SlideAnimation::Story::Line) {
    // The long press's ring: an open arc that turns while it grows.
    Shape arc = Shape::Of(Shape::Kind::Arc, 8, true);
    arc.sweep = 0.7f;
    animation->pulse = Box(*slide, "Pulse", kPadCentre, {120, 120}, arc, kPreview);
    animation->pulse->AddComponent<AutoMovement>()->rotationSpeed = {0, 0, -360};
    SceneObject* counter = Box(*slide, "Counter", {0, 0}, {64, 46}, Shape::Rounded(23), theme::kNavy);
    LocalizedText* n = MakeText(*counter, "Count", "", theme::TextRole::OnPrimary, {64, 46});
    n->set_font_size(30);
    n->set_bold(true);
    animation->counter = counter;
  }
  animation->pointer = MakePointer(*slide);
  animation->finger = MakeFinger(*slide);
  // The counter was made before the pointer and the finger; moved to the end, it is drawn over
  // them.
  if (animation->counter) animation->counter->SetAsLastSibling();

  LocalizedText* text = MakeText(*slide, "Text", textKey, theme::TextRole::Body, {kSlideSize.x - 40, 220});
  text->object().rect().set_anchored_position({0, -230});
  text->set_wrap(true);
  text->set_alignment(engine::HAlign::Center, engine::VAlign::Middle);
  // Gives the slide its starting look before it is ever played, so a slide dragged into view is
  // not a bare board with its parts at the centre.
  animation->Pose(0);
  animation->set_enabled(false);

  popup.animations.push_back(animation);
  SlideData data;
  // Right only while slides are built in index order, each adding one animation to the list.
  data.animation = index;
  // The last slide is fixed as index 2. Another slide would also need the strip's width, the
  // pager's item count and a further BuildSlide call changed.
  data.buttonCaption = index == 2 ? "button_got_it" : "button_next";
  popup.slides.push_back(data);
}

void BuildCursorInfo(SceneObject& root, const TemplateContext& context) {
  auto* popup = root.AddComponent<MenuCursorTutu>();
  PopupParts frame = BuildPopupFrame(*popup, context, kCardSize);
  // Opening or closing this popup leaves "fromscreen" as it was, and BackToScreen looks beneath it
  // for the origin.
  popup->dontTrackParamFrom = true;
  // The button moves through the slides; only the last one closes.
  popup->dontCloseOnAction = true;
  SceneObject& card = *frame.card;

  LocalizedText* caption = MakeText(card, "Caption", "cursor_info_caption", theme::TextRole::Heading, {840, 110});
  caption->object().rect().set_anchored_position({0, 500});
  popup->caption = caption;

  // The pager: a masked view over the slides side by side.
  SceneObject* view = card.AddChild("Pager");
  Place(*view, {0.5f, 0.5f}, {0, 40}, kSlideSize, Vec2{0.5f, 0.5f});
  // Invisible, but it takes touches, so a drag can start on the empty space between a slide's
  // parts.
  engine::AddShapeImage(*view, Shape::Box(), engine::Color::Clear(), /*raycast=*/true);
  view->AddComponent<engine::RectMask>();
  SceneObject* slides = view->AddChild("Slides");
  slides->rect().set_anchors({0, 0.5f}, {0, 0.5f});
  // Pivot and anchor both lie on the left edge, so the strip starts with slide 0 filling the view
  // and extends to the right for 2640.
  slides->rect().set_pivot({0, 0.5f});
  slides->rect().set_size_delta({3 * kSlideSize.x, kSlideSize.y});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->set_content(slides);
  scroll->set_vertical(false);
  // The order of these calls sets the animation indices that the slides store.
  BuildSlide(*slides, 0, SlideAnimation::Story::Move, "cursor_info_move", *popup);
  BuildSlide(*slides, 1, SlideAnimation::Story::Tap, "cursor_info_tap", *popup);
  BuildSlide(*slides, 2, SlideAnimation::Story::Line, "cursor_info_draw", *popup);

  SceneObject* dots = card.AddChild("Dots");
  Place(*dots, {0.5f, 0.5f}, {0, -360}, {300, 30}, Vec2{0.5f, 0.5f});
  SceneObject* dot = dots->AddChild("Dot");
  Place(*dot, {0.5f, 0.5f}, {0, 0}, {20, 20}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*dot, Shape::Of(Shape::Kind::Ellipse), theme::kNavy);
  auto* pages = dots->AddComponent<Pagination>();
  pages->pageTemplate = dot;
  pages->colors = {theme::kNavy, theme::kSwitchOff};

  auto* snap = view->AddComponent<SnapScrollRect>();
  // Must match the number of slides built above.
  snap->itemsCount = 3;
  snap->time = 0.35f;
  snap->maxSkip = 1;
  snap->paginator = pages;
  // Awake adds its listeners to this pager, so it has to be set while the template is built.
  popup->pager = snap;

  // The "next" caption is only the starting text; OnTutorIndex replaces it with the key of the
  // slide shown.
  ButtonParts action = MakeButton(card, "ButtonAction", "button_next", ButtonStyle::Primary);
  action.object->rect().set_anchored_position({0, -470});
  popup->buttonAction.object = action.object;
  popup->buttonAction.button = action.button;
  popup->buttonAction.caption = action.caption;
}

}  // namespace

// MenuController's OpenMenu finds the popup by this name.
void RegisterCursorInfo(ScreenTemplates& templates) { templates.Register(MenuCursorTutu::kName, BuildCursorInfo); }

}  // namespace nonogram
