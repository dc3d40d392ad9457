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
#include <array>
#include <optional>
#include <string>

#include "engine/gfx/shape.h"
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

  LocalizedText* caption = MakeText(panel, "Caption", "win_caption", theme::TextRole::Title, {1000, 140});
  Place(caption->object(), {0.5f, 1}, {0, -190}, {1000, 140}, Vec2{0.5f, 0.5f});
  screen->caption = caption;

  BuildPicture(panel, *screen);
  BuildButtons(panel, *screen);
}

}  // namespace

void RegisterWinScreen(ScreenTemplates& templates) { templates.Register(kWinScreenName, BuildWinScreen); }

}  // namespace nonogram
