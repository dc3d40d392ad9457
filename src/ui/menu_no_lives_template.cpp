// The out-of-lives screen's tree, one builder for both variants. Sizes are
// layout units of the phone reference; positions are from the card's
// centre, y up.
//
//   No Lives / No Hints     canvas (above pages), input receiver, the screen
//     Dimmer                darkens the board
//       Panel               the part that slides in
//         Card
//           Badge           a round medallion over the card's top edge
//             Halo          a soft disc in the icon's colour
//             Heart | Bulb  the icon (a heart, or a light bulb with rays)
//             Plus          a gold "+1": what the offer gives
//           Caption         "Out of lives" / "Out of hints"
//           StateAvailable  the offer: a message about the video, the button with a video icon
//           StateOffline    a notice about the connection, the same button
//           StateCountdown  "Free life in:" and the seconds in a draining ring
//           ButtonCancel    restart the picture / no, thanks
#include <cmath>
#include <optional>
#include <string>

#include "engine/gfx/shape.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/localized_text.h"
#include "ui/menu_no_lives.h"
#include "ui/screen_templates.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Shape;
using engine::Vec2;
using Kind = engine::Shape::Kind;

// ---- Layout ------------------------------------------------------------------------
constexpr Vec2 kCardSize{940, 960};
constexpr float kTextWidth = 820;
constexpr float kBadgeSize = 300;      // the medallion, centred on the card's top edge
constexpr float kHaloSize = 244;
constexpr float kIconSize = 230;
constexpr float kCaptionY = 255;
constexpr float kCaptionHeight = 100;
constexpr float kMessageY = 90;        // the offer's message and the offline notice
constexpr float kMessageHeight = 170;
constexpr float kNoticeHeight = 180;
constexpr float kOfferY = -130;        // the offer's button
constexpr float kCountdownLabelY = 150;
constexpr float kRingY = -65;
constexpr float kRingSize = 270;
constexpr float kRingThickness = 20;
constexpr float kCancelY = -340;

constexpr Color kGoldPale = Color::Hex(0xF5B731, 0.20f);
constexpr Color kRedPale = Color::Hex(0xE5484D, 0.12f);

// The texts of one variant.
struct Keys {
  const char* caption;
  const char* text;
  const char* button;
  const char* offline;
  const char* countdown;
  const char* cancel;
};
constexpr Keys kLivesKeys{"no_lives_caption", "no_lives_text",      "no_lives_button",
                          "no_lives_offline", "no_lives_countdown", "no_lives_restart"};
constexpr Keys kHintKeys{"no_hints_caption", "no_hints_text",      "no_hints_button",
                         "no_hints_offline", "no_hints_countdown", "button_no_thanks"};

// A part of a drawn icon: a shape at a place, in units of the icon's size.
void AddPart(SceneObject& holder, const std::string& name, const Shape& shape, Color color, Vec2 center, Vec2 size,
             float rotation = 0) {
  const float s = holder.rect().size().x;
  SceneObject* o = holder.AddChild(name);
  o->rect().SetFixedSize(size * s);
  o->rect().set_anchored_position(center * s);
  o->rect().set_rotation(rotation);
  engine::AddShapeImage(*o, shape, color);
}

// ---- Badge ---------------------------------------------------------------------------

engine::Image* BuildHeart(SceneObject& badge) {
  SceneObject* heart = MakeIcon(badge, Icon::Heart, theme::kRed, kIconSize, "Heart");
  heart->rect().set_anchored_position({0, 4});
  // A gloss on the left lobe lifts the heart off the halo.
  AddPart(*heart, "Gloss", Shape::Of(Kind::Ellipse), Color::White().WithAlpha(0.45f), {-0.17f, 0.13f}, {0.15f, 0.09f},
          35);
  return heart->child(0)->GetComponent<engine::Image>();
}

engine::Image* BuildBulb(SceneObject& badge) {
  SceneObject* bulb = MakeIcon(badge, Icon::Hint, theme::kGold, kIconSize, "Bulb");
  bulb->rect().set_anchored_position({0, -6});
  // The screw base in grey, the glass in gold.
  for (size_t i = 1; i < bulb->child_count(); ++i)
    if (auto* image = bulb->child(i)->GetComponent<engine::Image>()) image->set_color(theme::kMuted);
  AddPart(*bulb, "Gloss", Shape::Of(Kind::Ellipse), Color::White().WithAlpha(0.5f), {-0.09f, 0.19f}, {0.1f, 0.14f},
          -30);
  // Rays around the glass: it is an idea.
  const float angles[] = {90, 135, 45, 180, 0};
  int i = 0;
  for (float a : angles) {
    const float rad = a * 3.14159265f / 180.f;
    const Vec2 at{0.4f * std::cos(rad), 0.1f + 0.4f * std::sin(rad)};
    AddPart(*bulb, "Ray " + std::to_string(i++), Shape::Rounded(1e4f), theme::kGold, at, {0.045f, 0.12f}, a - 90);
  }
  return bulb->child(0)->GetComponent<engine::Image>();
}

void BuildBadge(SceneObject& card, MenuNoLives& screen, bool hint) {
  SceneObject* badge = MakeCard(card, "Badge", {kBadgeSize, kBadgeSize}, kBadgeSize / 2);
  badge->rect().set_anchored_position({0, kCardSize.y / 2});
  SceneObject* halo = badge->AddChild("Halo");
  halo->rect().SetFixedSize({kHaloSize, kHaloSize});
  engine::AddShapeImage(*halo, Shape::Of(Kind::Ellipse), hint ? kGoldPale : kRedPale);
  screen.icon = hint ? BuildBulb(*badge) : BuildHeart(*badge);

  // "+1" on a gold coin at the medallion's lower right, ringed in white.
  SceneObject* plus = badge->AddChild("Plus");
  plus->rect().SetFixedSize({104, 104});
  plus->rect().set_anchored_position({100, -96});
  engine::AddShapeImage(*plus, Shape::Of(Kind::Ellipse), theme::kCard);
  SceneObject* coin = plus->AddChild("Coin");
  coin->rect().Stretch(8);
  engine::AddShapeImage(*coin, Shape::Of(Kind::Ellipse), theme::kGold);
  auto* label = coin->AddChild("Text")->AddComponent<engine::Label>("+1");
  label->object().rect().Stretch();
  label->set_font_size(44);
  label->set_bold(true);
  label->set_color(theme::kOnPrimary);
  label->set_alignment(engine::HAlign::Center, engine::VAlign::Middle);
  label->set_raycast_target(false);
}

// ---- Variants ---------------------------------------------------------------------------

SceneObject* AddVariant(SceneObject& card, const std::string& name) {
  SceneObject* v = card.AddChild(name);
  v->rect().Stretch();
  // Hidden until the first look at the environment picks one.
  v->SetActive(false);
  return v;
}

// A wrapped message that shrinks rather than overflows in long languages.
LocalizedText* AddMessage(SceneObject& parent, const std::string& key, Vec2 size, Vec2 at, Color color) {
  LocalizedText* text = MakeText(parent, "Message", key, theme::TextRole::Body, size);
  text->object().rect().set_anchored_position(at);
  text->set_wrap(true);
  text->set_color(color);
  text->set_best_fit_range(theme::kBodySize * 0.7f, theme::kBodySize);
  text->set_best_fit(true);
  LocalizedTextOptions options = text->options();
  options.allow_became_best_fit = false;
  text->set_options(options);
  return text;
}

// The offer's button: its caption with a video icon after it (placed when the caption is translated).
void AddOfferButton(MenuNoLives::VariantButton& out, SceneObject& parent, const char* key) {
  ButtonParts parts = MakeButton(parent, "ButtonRestore", key, ButtonStyle::Primary);
  parts.object->rect().set_anchored_position({0, kOfferY});
  const float box = theme::kButtonWidth - 2 * theme::kSpaceL - theme::kIconSize - MenuNoLives::kIconGap;
  parts.caption->object().rect().SetFixedSize({box, theme::kButtonHeight});
  SceneObject* icon = MakeIcon(*parts.object, Icon::Video, theme::kOnPrimary, theme::kIconSize);
  icon->rect().set_pivot({0, 0.5f});
  icon->rect().set_anchored_position({box / 2 + MenuNoLives::kIconGap, 0});
  OnClick(*parts.object, [](SceneObject& self) {
    if (auto* screen = self.GetComponentInParent<MenuNoLives>()) screen->OnRestoreLivesPressed();
  });
  out.caption = parts.caption;
  out.icon = icon;
}

// A crossed-out Wi-Fi fan: three arcs over a dot, struck through.
void AddOfflineIcon(SceneObject& parent, Vec2 at, float size) {
  SceneObject* icon = parent.AddChild("Offline");
  icon->rect().SetFixedSize({size, size});
  icon->rect().set_anchored_position(at);
  const Color c = theme::kMuted;
  for (int i = 0; i < 3; ++i) {
    const float d = 0.44f + 0.38f * static_cast<float>(i);
    Shape arc = Shape::Of(Kind::Arc, 0.085f * size);
    arc.sweep = 0.25f;
    // An arc runs clockwise from the top: turned back by an eighth it is centred on the top.
    AddPart(*icon, "Arc " + std::to_string(i), arc, c, {0, -0.3f}, {d, d}, 45);
  }
  AddPart(*icon, "Dot", Shape::Of(Kind::Ellipse), c, {0, -0.3f}, {0.15f, 0.15f});
  // The strike has a page-coloured edge so it reads over the arcs.
  AddPart(*icon, "StrikeEdge", Shape::Rounded(1e4f), theme::kTint, {0, 0}, {0.2f, 1.12f}, 45);
  AddPart(*icon, "Strike", Shape::Rounded(1e4f), theme::kRed, {0, 0}, {0.09f, 1.04f}, 45);
}

void BuildAvailable(SceneObject& card, MenuNoLives& screen, const Keys& keys) {
  SceneObject* v = AddVariant(card, "StateAvailable");
  screen.description = AddMessage(*v, keys.text, {kTextWidth, kMessageHeight}, {0, kMessageY}, theme::kMuted);
  AddOfferButton(screen.variantButtons[0], *v, keys.button);
  screen.buttonVariantsForStates[0] = v;
}

void BuildOffline(SceneObject& card, MenuNoLives& screen, const Keys& keys) {
  SceneObject* v = AddVariant(card, "StateOffline");
  SceneObject* notice = v->AddChild("Notice");
  notice->rect().SetFixedSize({kTextWidth + 20, kNoticeHeight});
  notice->rect().set_anchored_position({0, kMessageY});
  engine::AddShapeImage(*notice, Shape::Rounded(theme::kRadiusSmall * 2), theme::kTint);
  AddOfflineIcon(*notice, {-kTextWidth / 2 + 70, 0}, 104);
  LocalizedText* text = AddMessage(*notice, keys.offline, {kTextWidth - 170, kNoticeHeight - 20}, {65, 0}, theme::kInk);
  text->set_alignment(engine::HAlign::Left, engine::VAlign::Middle);
  AddOfferButton(screen.variantButtons[1], *v, keys.button);
  screen.buttonVariantsForStates[1] = v;
}

void BuildCountdown(SceneObject& card, MenuNoLives& screen, const Keys& keys) {
  SceneObject* v = AddVariant(card, "StateCountdown");
  LocalizedText* label = MakeText(*v, "Label", keys.countdown, theme::TextRole::Body, {kTextWidth, 90});
  label->object().rect().set_anchored_position({0, kCountdownLabelY});
  label->set_color(theme::kMuted);

  SceneObject* ring = v->AddChild("Ring");
  ring->rect().SetFixedSize({kRingSize, kRingSize});
  ring->rect().set_anchored_position({0, kRingY});
  engine::AddShapeImage(*ring, Shape::Of(Kind::Ring, kRingThickness), theme::kTint);
  SceneObject* arc = ring->AddChild("Progress");
  arc->rect().Stretch();
  Shape progress = Shape::Of(Kind::Arc, kRingThickness);
  progress.sweep = 1;
  screen.timerRing = engine::AddShapeImage(*arc, progress, theme::kNavy);

  auto* seconds = ring->AddChild("Seconds")->AddComponent<engine::Label>(std::to_string(7));
  seconds->object().rect().SetFixedSize({kRingSize - 2 * kRingThickness, kRingSize * 0.6f});
  seconds->set_font_size(130);
  seconds->set_bold(true);
  seconds->set_color(theme::kNavy);
  seconds->set_alignment(engine::HAlign::Center, engine::VAlign::Middle);
  seconds->set_raycast_target(false);
  screen.timerText = seconds;
  screen.buttonVariantsForStates[2] = v;
}

// ---- The screen ----------------------------------------------------------------------------

void BuildNoLives(SceneObject& root, const TemplateContext& context, bool hint) {
  auto* screen = root.AddComponent<MenuNoLives>();
  screen->isAboutHint = hint;
  PopupParts frame = BuildPopupFrame(*screen, context, kCardSize);
  // The board picks its interstitial by where the player came from: this screen counts.
  screen->dontTrackParamFrom = false;
  screen->delayToAppear = 0.25f;
  SceneObject& card = *frame.card;
  const Keys& keys = hint ? kHintKeys : kLivesKeys;

  BuildBadge(card, *screen, hint);
  LocalizedText* caption = MakeText(card, "Caption", keys.caption, theme::TextRole::Heading, {kTextWidth, kCaptionHeight});
  caption->object().rect().set_anchored_position({0, kCaptionY});
  screen->caption = caption;

  BuildAvailable(card, *screen, keys);
  BuildOffline(card, *screen, keys);
  BuildCountdown(card, *screen, keys);
  screen->timerText->SetText(std::to_string(static_cast<int>(screen->timeForFreeLive)));

  // Giving up the picture restarts it: the cancel says so with its icon.
  ButtonParts cancel = MakeButton(card, "ButtonCancel", keys.cancel, ButtonStyle::Text,
                                  {theme::kButtonWidth, theme::kButtonHeight * 0.8f},
                                  hint ? std::nullopt : std::optional<Icon>(Icon::Restart));
  cancel.object->rect().set_anchored_position({0, kCancelY});
  OnClick(*cancel.object, [](SceneObject& self) {
    if (auto* s = self.GetComponentInParent<MenuNoLives>()) s->OnCancelPressed();
  });
}

}  // namespace

void RegisterNoLivesScreens(ScreenTemplates& templates) {
  templates.Register(kNoLivesScreenName,
                     [](SceneObject& root, const TemplateContext& context) { BuildNoLives(root, context, false); });
  templates.Register(kNoHintsScreenName,
                     [](SceneObject& root, const TemplateContext& context) { BuildNoLives(root, context, true); });
}

}  // namespace nonogram
