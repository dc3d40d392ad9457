// The splash's tree:
//
//   Splash Screen        canvas, input receiver, SplashScreen
//     Background         the page colour
//     SafeArea
//       Logo             the holder start-up halves on tablets
//         Shadow
//         Icon           the white tile with the 3 × 3 motif
//           Cell 0..8    navy dots, and pale cells with a small cross
//       Title            the product's name
//       Tagline
#include "ui/splash_screen.h"

#include <array>
#include <string>

#include "engine/gfx/shape.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "localization/localized_text.h"
#include "ui/menu_controller.h"
#include "ui/screen_templates.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::Shape;
using engine::Vec2;

constexpr float kLogoSize = 420;
constexpr float kCellGap = 18;
// A small solved nonogram: the filled cells make a stepped diagonal.
constexpr std::array<bool, 9> kMotif = {true, true, false, false, true, true, true, false, true};

// Pops the logo's dots in one after another, like a row being filled.
class SplashLogoIntro : public engine::Cloneable<SplashLogoIntro> {
 public:
  // Runs on the "Logo" object and finds the dots by name, so it must run after BuildLogo has added
  // them; if the icon is not found, nothing is animated.
  void Start() override {
    engine::TweenManager& tweens = scene().tweens();
    engine::SceneObject* icon = object().Find("Icon");
    if (!icon) return;
    float delay = 0.05f;
    for (size_t i = 0; i < kMotif.size(); ++i) {
      if (!kMotif[i]) continue;
      // This path must match the names given in BuildLogo. A renamed cell or dot is skipped
      // without a message and simply appears at full size.
      engine::SceneObject* cell = icon->Find("Cell " + std::to_string(i) + "/Dot");
      if (!cell) continue;
      cell->rect().set_scale(0.f);
      // The delay grows only for filled cells, so pale ones leave no pause: the six dots start at
      // 0.05, 0.12 and so on up to 0.40, and the last one ends at 0.68.
      engine::Scale(tweens, cell->rect(), 1.f, 0.28f)->SetEase(engine::Ease::OutBack).SetDelay(delay);
      delay += 0.07f;
    }
  }
};

void BuildLogo(engine::SceneObject& parent) {
  engine::SceneObject* logo = parent.AddChild("Logo");
  Place(*logo, {0.5f, 0.5f}, {0, 150}, {kLogoSize, kLogoSize});
  logo->AddComponent<SplashLogoIntro>();
  engine::SceneObject* shadow = logo->AddChild("Shadow");
  // A negative margin makes the shadow reach past the logo on each side. It is added before the
  // icon so that it draws behind it.
  shadow->rect().Stretch(-theme::kShadowSpread);
  shadow->rect().set_anchored_position({0, -theme::kShadowOffset * 1.5f});
  engine::AddShapeImage(*shadow, Shape::Rounded(96), theme::kShadow);
  engine::SceneObject* icon = logo->AddChild("Icon");
  icon->rect().Stretch();
  engine::AddShapeImage(*icon, Shape::Rounded(90), theme::kCard);

  // Leaves 64 on each side of the tile: 420 - 128 = 292. Less two gaps of 18, that is 256, so each
  // cell is about 85.3 wide.
  const float inner = kLogoSize - 2 * 64;
  const float cell = (inner - 2 * kCellGap) / 3;
  for (int i = 0; i < 9; ++i) {
    int x = i % 3, y = i / 3;
    engine::SceneObject* c = icon->AddChild("Cell " + std::to_string(i));
    // Row 0 is the top one and y points up, hence 1 - y. Cell 5 is x 2, y 1, so its centre is at
    // about (103.3, 0).
    Vec2 center{(x - 1) * (cell + kCellGap), (1 - y) * (cell + kCellGap)};
    Place(*c, {0.5f, 0.5f}, center, {cell, cell});
    // A filled cell's object has no picture of its own, only the "Dot" child, which lets the intro
    // scale the dot without touching the cell.
    if (kMotif[i]) {
      engine::SceneObject* dot = c->AddChild("Dot");
      dot->rect().Stretch();
      engine::AddShapeImage(*dot, Shape::Rounded(22), theme::kNavy);
    } else {
      engine::AddShapeImage(*c, Shape::Rounded(22), theme::kTint);
      engine::SceneObject* cross = c->AddChild("Cross");
      cross->rect().Stretch(cell * 0.3f);
      engine::AddShapeImage(*cross, Shape::Of(Shape::Kind::Cross, 9, true), theme::kMuted);
    }
  }
}

}  // namespace

void RegisterSplashScreen(ScreenTemplates& templates) {
  templates.Register(MenuController::kSplashScreen, [](engine::SceneObject& root, const TemplateContext& context) {
    auto* screen = root.AddComponent<SplashScreen>();
    // Must come before the logo and texts, which are added to the content object it creates.
    PageParts page = BuildScreenPage(*screen, context);
    BuildLogo(*page.content);
    LocalizedText* title = MakeText(*page.content, "Title", SplashScreen::kTitleKey, theme::TextRole::Title,
                                    {theme::kReferenceWidth - 2 * theme::kPageMargin, 120});
    // The logo's centre is 150 above the middle, so its bottom edge is at 150 - 210 = -60. A gap
    // of 72 and half the title's height of 120 put the title's centre at -192.
    title->object().rect().set_anchored_position({0, 150 - kLogoSize / 2 - theme::kSpaceXL - 60});
    LocalizedText* tagline = MakeText(*page.content, "Tagline", SplashScreen::kTaglineKey, theme::TextRole::Caption,
                                      {theme::kReferenceWidth - 2 * theme::kPageMargin, 70});
    // The centre is 100 below the title's, at -292. With heights of 120 and 70 the two boxes stay
    // 5 apart.
    tagline->object().rect().set_anchored_position({0, 150 - kLogoSize / 2 - theme::kSpaceXL - 60 - 100});
  });
}

}  // namespace nonogram
