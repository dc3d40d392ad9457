// The popups' trees (see the header). Sizes are layout units of the phone
// reference; positions are from the card's centre, y up.
#include "ui/popup_templates.h"

#include "engine/gfx/shape.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/localized_text.h"
#include "ui/menu_popup.h"
#include "ui/quit_popup.h"
#include "ui/screen_templates.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Vec2;

// Half of 1150 is 575, so with y counted from the centre the rows below have to stay between 575
// and -575.
constexpr Vec2 kCardSize{960, 1150};
constexpr float kTextWidth = 840;
constexpr float kCaptionY = 470;
constexpr float kIconY = 250;
constexpr float kIconSize = 240;
constexpr float kDescriptionTop = 100;  // the description grows downwards from here
// The box reaches from 100 down to 100 - 220 = -120; a larger height brings it closer to the
// action button at -290.
constexpr float kDescriptionHeight = 220;
constexpr float kActionY = -290;
constexpr float kCancelY = -440;

// The key stays empty here: BuildQuitPopup sets its own, while the generic popup's title comes
// from a description later.
LocalizedText* AddCaption(SceneObject& card) {
  LocalizedText* caption = MakeText(card, "Caption", "", theme::TextRole::Heading, {kTextWidth, 110});
  caption->object().rect().set_anchored_position({0, kCaptionY});
  return caption;
}

LocalizedText* AddDescription(SceneObject& card, float top) {
  LocalizedText* text = MakeText(card, "Description", "", theme::TextRole::Body, {kTextWidth, kDescriptionHeight});
  engine::RectTransform& rt = text->object().rect();
  // With the pivot on the top edge, `top` is where the text begins. With a centred pivot the same
  // number would put the box half its height, 110 units, too high.
  rt.set_pivot({0.5f, 1});
  rt.set_anchored_position({0, top});
  text->set_wrap(true);
  text->set_alignment(engine::HAlign::Center, engine::VAlign::Top);
  // Wrapped body text keeps its size; the popup fits its height instead.
  text->set_best_fit(false);
  // The options are taken as a copy and set back whole, so the other choices made by MakeText are
  // kept.
  LocalizedTextOptions options = text->options();
  options.allow_became_best_fit = false;
  text->set_options(options);
  return text;
}

// Fills one of the popup's buttons in place (its parts belong to the popup).
void AddPopUpButton(PopUpButton& out, SceneObject& card, const std::string& name, ButtonStyle style, float y) {
  // The icon field of `out` is not touched; BuildPopUp fills it for the action button alone.
  ButtonParts parts = MakeButton(card, name, "", style);
  parts.object->rect().set_anchored_position({0, y});
  out.object = parts.object;
  out.button = parts.button;
  out.caption = parts.caption;
}

// Builds the full set of parts once and leaves pointers to them in the MenuPoPup, so that a copy
// can be configured from a PopUpSettings without building anything. The component comes first
// because BuildPopupFrame needs it, and the frame in turn supplies the card the parts are added
// to.
void BuildPopUp(SceneObject& root, const TemplateContext& context) {
  auto* popup = root.AddComponent<MenuPoPup>();
  PopupParts frame = BuildPopupFrame(*popup, context, kCardSize);
  popup->dontTrackParamFrom = true;
  SceneObject& card = *frame.card;

  popup->caption = AddCaption(card);

  // The description's picture: a vector shape in the alert colour unless the description brings a picture.
  SceneObject* icon = card.AddChild("Icon");
  icon->rect().SetFixedSize({kIconSize, kIconSize});
  icon->rect().set_anchored_position({0, kIconY});
  popup->icon = engine::AddShapeImage(*icon, engine::Shape::Of(engine::Shape::Kind::Heart), theme::kRed);
  SceneObject* icon_text = icon->AddChild("IconText");
  // 200 by 120 units inside the 240 square, narrower than the picture so that the text stays
  // within its outline.
  icon_text->rect().SetFixedSize({kIconSize - 40, kIconSize / 2});
  auto* label = icon_text->AddComponent<engine::Label>();
  theme::TextStyle style = theme::StyleFor(theme::TextRole::Heading);
  label->set_font_size(style.size);
  label->set_bold(true);
  label->set_color(theme::kRed);
  label->set_alignment(engine::HAlign::Center, engine::VAlign::Middle);
  // A short text such as "!" may grow to 1.6 times the heading size, and a longer one may shrink
  // to half of it; at a size of 60 that would be 96 down to 30.
  label->set_best_fit_range(style.size * 0.5f, style.size * 1.6f);
  label->set_best_fit(true);
  label->set_raycast_target(false);
  popup->textxOnIcon = label;

  popup->description = AddDescription(card, kDescriptionTop);

  AddPopUpButton(popup->buttonAction, card, "ButtonAction", ButtonStyle::Primary, kActionY);
  // The optional icon after the action's caption; Configure places it.
  SceneObject* action_icon = popup->buttonAction.object->AddChild("ActionIcon");
  action_icon->rect().SetFixedSize({theme::kIconSize, theme::kIconSize});
  popup->buttonAction.icon = engine::AddShapeImage(*action_icon, engine::Shape::Box(), theme::kOnPrimary);
  // Starts hidden, so an action without an icon shows its caption alone.
  action_icon->SetActive(false);

  AddPopUpButton(popup->buttonCancel, card, "ButtonCancel", ButtonStyle::Text, kCancelY);
}

// The texts are fixed, so the keys are set here and no part pointers are kept. The card is 760
// high and ends at 380 and -380, so the caption has to move: the shared height of 470 would lie
// above its top edge.
void BuildQuitPopup(SceneObject& root, const TemplateContext& context) {
  auto* popup = root.AddComponent<QuitPopup>();
  PopupParts frame = BuildPopupFrame(*popup, context, {kCardSize.x, 760});
  popup->dontTrackParamFrom = true;
  SceneObject& card = *frame.card;

  LocalizedText* caption = AddCaption(card);
  caption->SetLocalizationKey("quit_caption");
  caption->object().rect().set_anchored_position({0, 270});
  AddDescription(card, 180)->SetLocalizationKey("quit_text");

  ButtonParts yes = MakeButton(card, "ButtonQuit", "quit_yes", ButtonStyle::Danger);
  yes.object->rect().set_anchored_position({0, -120});
  // The handler captures nothing and looks for the popup upwards from the clicked object. Opened
  // popups are clones, and a captured pointer would still lead to the template's own QuitPopup.
  OnClick(*yes.object, [](SceneObject& self) {
    if (auto* quit = self.GetComponentInParent<QuitPopup>()) quit->Answer(true);
  });
  ButtonParts no = MakeButton(card, "ButtonStay", "quit_no", ButtonStyle::Text);
  no.object->rect().set_anchored_position({0, -270});
  OnClick(*no.object, [](SceneObject& self) {
    if (auto* quit = self.GetComponentInParent<QuitPopup>()) quit->Answer(false);
  });
}

}  // namespace

// Only the builder is stored here; the tree is made when the registry first needs the template.
void RegisterPopUpTemplate(ScreenTemplates& templates, const std::string& name) {
  templates.Register(name, BuildPopUp);
}

void RegisterQuitPopup(ScreenTemplates& templates, const std::string& name) {
  templates.Register(name, BuildQuitPopup);
}

}  // namespace nonogram
