// The win screen's tree. Sizes are layout units of the phone reference;
// positions are from the panel's middle, y up, unless anchored elsewhere.
//
//   Win Screen              canvas (above pages), input receiver, the screen
//     Dimmer                clear: the board stays visible until the effects cover it
//       Panel               the screen's panel; its page-coloured image comes on with the effects
//         Effects           effectsBackground: soft rays behind everything
//         WhiteBack         white over the board while the picture grows
//         Confetti          the pieces, burst from the picture's middle
//         Caption           "Well done!"
//         PictureTarget     where the picture rests once the buttons are in
//         PictureHolder     resultImageContainer
//           Glow            a gold halo, shown at once after the reveal
//           Frame           the white frame (its Picture is resultImage)
//           Plate           the name plate (its Name is the description)
//         Buttons           panelButtons, along the bottom
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/gfx/shape.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "localization/localized_text.h"
#include "ui/menu_game_finished.h"
#include "ui/screen_templates.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Shape;
using engine::Vec2;

constexpr Vec2 kPictureSize{640, 640};
constexpr float kPictureY = 170;
constexpr float kFrameBorder = 28;
constexpr float kButtonsHeight = 420;
constexpr float kTopSlotY = 90;
constexpr float kBottomSlotY = -90;
constexpr int kConfettiPieces = 48;

constexpr std::array<Color, 6> kConfettiColors = {theme::kNavy, theme::kGold, theme::kRed,
                                                  theme::kGreen, Color::Hex(0x4FA3E0), Color::Hex(0xB45FD6)};

// Soft rays of tint behind the picture, drawn as a few large faint discs.
void BuildEffects(SceneObject& panel, MenuGameFinished& screen) {
  SceneObject* effects = panel.AddChild("Effects");
  effects->rect().Stretch();
  screen.effectsBackground = effects->AddComponent<engine::CanvasGroup>();
  struct Disc {
    Vec2 pos;
    float size;
    Color color;
  };
  const Disc discs[] = {
      {{0, kPictureY}, 1050, theme::kTint},
      {{-380, 620}, 300, theme::kGold.WithAlpha(0.18f)},
      {{420, 520}, 220, theme::kNavy.WithAlpha(0.10f)},
      {{-430, -260}, 260, theme::kGreen.WithAlpha(0.12f)},
      {{400, -200}, 180, theme::kRed.WithAlpha(0.12f)},
  };
  int i = 0;
  for (const Disc& d : discs) {
    SceneObject* o = effects->AddChild("Disc" + std::to_string(i++));
    o->rect().SetFixedSize({d.size, d.size});
    o->rect().set_anchored_position(d.pos);
    engine::AddShapeImage(*o, Shape::Of(Shape::Kind::Ellipse), d.color);
  }
}

void BuildConfetti(SceneObject& panel, MenuGameFinished& screen) {
  SceneObject* confetti = panel.AddChild("Confetti");
  confetti->rect().SetFixedSize({10, 10});
  confetti->rect().set_anchored_position({0, kPictureY});
  for (int i = 0; i < kConfettiPieces; ++i) {
    SceneObject* piece = confetti->AddChild("Piece" + std::to_string(i));
    // Strips, squares and dots, so the burst does not look stamped.
    Vec2 size = i % 3 == 0 ? Vec2{14, 34} : i % 3 == 1 ? Vec2{22, 22} : Vec2{20, 20};
    piece->rect().SetFixedSize(size);
    engine::AddShapeImage(*piece, i % 3 == 2 ? Shape::Of(Shape::Kind::Ellipse) : Shape::Rounded(4),
                          kConfettiColors[static_cast<size_t>(i) % kConfettiColors.size()]);
  }
  confetti->SetActive(false);
  screen.confetti = confetti;
}

void BuildPicture(SceneObject& panel, MenuGameFinished& screen) {
  SceneObject* target = panel.AddChild("PictureTarget");
  target->rect().SetFixedSize(kPictureSize);
  target->rect().set_anchored_position({0, kPictureY});
  screen.imagePlacementTarget = target;

  SceneObject* holder = panel.AddChild("PictureHolder");
  holder->rect().SetFixedSize(kPictureSize);
  holder->rect().set_anchored_position({0, kPictureY});
  screen.resultImageContainer = holder;

  SceneObject* glow = holder->AddChild("Glow");
  glow->rect().Stretch(-110);
  engine::AddShapeImage(*glow, Shape::Of(Shape::Kind::Ellipse), theme::kGold.WithAlpha(0.25f));

  SceneObject* frame = holder->AddChild("Frame");
  frame->rect().Stretch(-kFrameBorder);
  engine::AddShapeImage(*frame, Shape::Rounded(theme::kRadiusSmall + kFrameBorder * 0.5f), theme::kCard);
  SceneObject* picture = frame->AddChild("Picture");
  picture->rect().Stretch(kFrameBorder);
  auto* image = picture->AddComponent<engine::Image>();
  image->set_preserve_aspect(true);
  image->set_raycast_target(false);
  screen.resultImage = image;

  // The plate hangs under the picture and is sized to the name at set-up.
  SceneObject* plate = holder->AddChild("Plate");
  Place(*plate, {0.5f, 0}, {0, -44}, {400, 150}, Vec2{0.5f, 1});
  engine::AddShapeImage(*plate, Shape::Rounded(theme::kRadiusCapsule), theme::kNavy);
  LocalizedText* name = MakeText(*plate, "Name", "", theme::TextRole::OnPrimary, {700, 110});
  name->set_best_fit(false);
  name->set_font_size(theme::kHeadingSize);
  screen.description = name;
}

engine::SceneObject* AddWinButton(SceneObject& row, const char* name, const char* key, ButtonStyle style, float y,
                                  void (MenuGameFinished::*action)(), std::optional<Icon> icon = std::nullopt) {
  ButtonParts parts = MakeButton(row, name, key, style, {theme::kButtonWidth, theme::kButtonHeight}, icon);
  parts.object->rect().set_anchored_position({0, y});
  OnClick(*parts.object, [action](SceneObject& self) {
    if (auto* win = self.GetComponentInParent<MenuGameFinished>()) (win->*action)();
  });
  return parts.object;
}

void BuildButtons(SceneObject& panel, MenuGameFinished& screen) {
  SceneObject* row = panel.AddChild("Buttons");
  Place(*row, {0.5f, 0}, {0, 0}, {theme::kReferenceWidth, kButtonsHeight});
  screen.panelButtons = row;
  // Buttons 0, 1 and 3 never show together: they share the upper place.
  screen.buttons[MenuGameFinished::kNewGame] =
      AddWinButton(*row, "ButtonNewGame", "win_new_game", ButtonStyle::Primary, kTopSlotY, &MenuGameFinished::StartNewGame);
  screen.buttons[MenuGameFinished::kContinueTutorial] = AddWinButton(
      *row, "ButtonContinue", "win_continue", ButtonStyle::Primary, kTopSlotY, &MenuGameFinished::ResumeTutorial);
  screen.buttons[MenuGameFinished::kWatchVideo] =
      AddWinButton(*row, "ButtonHint", "win_get_hint", ButtonStyle::Secondary, kBottomSlotY,
                   &MenuGameFinished::OnWatchVideo, Icon::Video);
  screen.buttons[MenuGameFinished::kNextBasic] =
      AddWinButton(*row, "ButtonNext", "win_next", ButtonStyle::Primary, kTopSlotY, &MenuGameFinished::StartNewGame);
  // The offer is the hint button itself: it goes once the video has paid out.
  screen.watchVideo = screen.buttons[MenuGameFinished::kWatchVideo];
  screen.buttons[MenuGameFinished::kContinueTutorial]->SetActive(false);
  screen.buttons[MenuGameFinished::kNextBasic]->SetActive(false);
}

// Portrait: the caption, the picture and its plate, the buttons, top to
// bottom. Landscape (a tablet held sideways, a wide window): the picture on
// the left half as large as the height allows, the caption and the buttons
// on the right half. The picture's growth and the buttons' slide read these
// places when they start, so the layout only moves the places.
class WinScreenLayout : public engine::Cloneable<WinScreenLayout> {
 public:
  engine::Ref<SceneObject> panel{this};

  void OnEnable() override { Arrange(); }
  void OnRectTransformDimensionsChange() override { Arrange(); }
  void Update() override {
    if (panel && panel->parent() && panel->parent()->rect().rect().size() != arranged_) Arrange();
  }

 private:
  void Arrange() {
    if (!panel || !panel->parent()) return;
    // Popup canvases use a larger reference on tablets: the page is scaled up
    // so it reads like a phone's, and shrunk by as much so it still fills the screen.
    const Vec2 screen = panel->parent()->rect().rect().size();
    const bool landscape = screen.x > screen.y * 1.1f;
    const Vec2 design = landscape ? Vec2{kLandscapeDesign.x, kLandscapeDesign.y} : kPortraitDesign;
    const float scale = std::max(1.f, std::min(screen.x / design.x, screen.y / design.y));
    panel->rect().set_scale(scale);
    panel->rect().set_size_delta({screen.x * (1 / scale - 1), screen.y * (1 / scale - 1)});
    const Vec2 size{screen.x / scale, screen.y / scale};
    arranged_ = screen;

    // The plate hangs about 200 units under the picture; leave it room.
    const float side = landscape ? std::min(size.y - 560, size.x * 0.34f) : kPictureSize.x;
    const Vec2 picture = landscape ? Vec2{-size.x / 4, 100} : Vec2{0, kPictureY};
    for (const char* name : {"PictureTarget", "PictureHolder"}) {
      if (SceneObject* o = panel->Find(name)) {
        o->rect().SetFixedSize({side, side});
        o->rect().set_anchored_position(picture);
      }
    }
    if (SceneObject* confetti = panel->Find("Confetti")) confetti->rect().set_anchored_position(picture);
    if (SceneObject* effects = panel->Find("Effects")) {
      // The discs are laid out around the portrait picture: scaled about the middle, then moved under it.
      const float discs = side / kPictureSize.x;
      effects->rect().set_scale(discs);
      effects->rect().set_anchored_position({picture.x, picture.y - kPictureY * discs});
    }
    if (SceneObject* caption = panel->Find("CaptionPlace"))
      caption->rect().set_anchored_position(landscape ? Vec2{size.x / 4, -size.y * 0.3f} : Vec2{0, -190});
    if (SceneObject* buttons = panel->Find("Buttons")) {
      engine::RectTransform& rt = buttons->rect();
      // Only x: the slide-in owns y.
      rt.set_anchored_position({landscape ? size.x / 4 : 0, rt.anchored_position().y});
      rt.set_size_delta({landscape ? size.x / 2 : theme::kReferenceWidth, kButtonsHeight});
    }
  }

  // The sizes the page is drawn for, in its own units.
  static constexpr Vec2 kPortraitDesign{1125, 2000};
  static constexpr Vec2 kLandscapeDesign{2400, 1600};
  Vec2 arranged_{0, 0};
};

void BuildWinScreen(SceneObject& root, const TemplateContext& context) {
  auto* screen = root.AddComponent<MenuGameFinished>();
  PopupParts frame = BuildPopupFrame(*screen, context, {10, 10});
  context.scene.DestroyImmediate(frame.card);
  screen->dontTrackParamFrom = false;
  screen->delayToAppear = 0.3f;
  if (auto* dimmer = frame.dimmer->GetComponent<engine::Image>()) dimmer->set_color(Color::Clear());
  SceneObject& panel = *frame.panel;
  auto* page = engine::AddShapeImage(panel, Shape::Box(), theme::kPage);
  page->set_enabled(false);

  BuildEffects(panel, *screen);

  SceneObject* white = panel.AddChild("WhiteBack");
  white->rect().Stretch();
  screen->whiteBack = white->AddComponent<engine::CanvasGroup>();
  engine::AddShapeImage(*white, Shape::Box(), Color::White());
  screen->whiteBack->set_alpha(0);

  BuildConfetti(panel, *screen);

  // The caption animates inside its place, which the layout moves.
  SceneObject* captionPlace = panel.AddChild("CaptionPlace");
  Place(*captionPlace, {0.5f, 1}, {0, -190}, {1000, 140}, Vec2{0.5f, 0.5f});
  LocalizedText* caption = MakeText(*captionPlace, "Caption", "win_caption", theme::TextRole::Title, {1000, 140});
  Place(caption->object(), {0.5f, 0.5f}, {0, 0}, {1000, 140});
  screen->caption = caption;

  BuildPicture(panel, *screen);
  BuildButtons(panel, *screen);
  panel.AddComponent<WinScreenLayout>()->panel = &panel;
}

}  // namespace

void RegisterWinScreen(ScreenTemplates& templates) { templates.Register(kWinScreenName, BuildWinScreen); }

}  // namespace nonogram
