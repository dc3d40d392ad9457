// The card's tree. Sizes are layout units of the phone reference; positions
// are from the card's centre, y up.
#include "ui/keys_help.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "localization/localized_text.h"
#include "ui/menu_controller.h"
#include "ui/screen_templates.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Vec2;

// With the ten rows of the table the card is 150 + 10 * 80 + 200 = 1150 units high. The width is
// fixed, so the texts share what the chip column leaves.
constexpr float kCardWidth = 960;
constexpr float kRowHeight = 80;
constexpr float kChipWidth = 310, kChipHeight = 62;
// What a key does fills the rest of the row inside the page margins.
constexpr float kTextWidth = kCardWidth - 2 * theme::kPageMargin - kChipWidth - theme::kSpaceM;
constexpr float kTop = 150;     // the caption's band
constexpr float kBottom = 200;  // the button's band

// A key chip (its caption: a localisation key, or the text itself when `neutral`) and what it does.
struct Row {
  const char* chip;
  bool neutral;
  const char* does;
};
// The table order is the order on the card, from top to bottom. Neutral entries hold the literal
// key names, which read the same in every language, and the others hold localisation keys. An
// entry added here makes the card 80 units taller.
constexpr Row kRows[] = {
    {"help_keys_chip_move", false, "help_keys_move"},   {"help_keys_chip_place", false, "help_keys_place"},
    {"X · Z", true, "help_keys_marks"},                 {"help_keys_chip_line", false, "help_keys_line"},
    {"Tab", true, "help_keys_tool"},                    {"H", true, "help_keys_hint"},
    {"help_keys_chip_clear", false, "help_keys_clear"}, {"Ctrl+Z · Ctrl+Y", true, "help_keys_undo"},
    {"help_keys_chip_menus", false, "help_keys_menus"}, {"Esc", true, "help_keys_back"},
};
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

// `y` is the centre of the row, shared by the chip and its text. Both are placed by their centres,
// hence the half widths added to the left edge.
void AddRow(SceneObject& card, const Row& row, float y) {
  const float left = -kCardWidth / 2 + theme::kPageMargin;
  SceneObject* chip = card.AddChild(std::string("Chip ") + row.does);
  chip->rect().SetFixedSize({kChipWidth, kChipHeight});
  chip->rect().set_anchored_position({left + kChipWidth / 2, y});
  MakeBox(*chip, "Fill", {kChipWidth, kChipHeight}, theme::kTint, theme::kRadiusSmall);
  LocalizedText* keys = MakeText(*chip, "Keys", row.neutral ? "" : row.chip, theme::TextRole::Caption,
                                 {kChipWidth - theme::kSpaceM, kChipHeight});
  // The literal text is set after creation with an empty key, so it is not looked up as a
  // localisation key.
  if (row.neutral) keys->SetText(row.chip);
  keys->set_bold(true);
  keys->set_color(theme::kNavy);
  LocalizedText* does = MakeText(card, std::string("Does ") + row.does, row.does, theme::TextRole::Caption,
                                 {kTextWidth, kRowHeight});
  does->object().rect().set_anchored_position({left + kChipWidth + theme::kSpaceM + kTextWidth / 2, y});
  does->set_alignment(engine::HAlign::Left, engine::VAlign::Middle);
  does->set_color(theme::kInk);
}

void BuildKeysHelp(SceneObject& root, const TemplateContext& context) {
  auto* help = root.AddComponent<KeysHelp>();
  const float height = kTop + kRowCount * kRowHeight + kBottom;
  PopupParts frame = BuildPopupFrame(*help, context, {kCardWidth, height});
  help->dontTrackParamFrom = true;
  SceneObject& card = *frame.card;
  LocalizedText* caption = MakeText(card, "Caption", "help_keys_caption", theme::TextRole::Heading, {840, 110});
  caption->object().rect().set_anchored_position({0, height / 2 - kTop / 2 - theme::kSpaceS});
  // The centre of the first row: 575 - 150 - 40 = 385 for ten rows. The last row then sits at -335
  // and ends at -375, exactly where the button's band of 200 begins.
  float y = height / 2 - kTop - kRowHeight / 2;
  for (const Row& row : kRows) {
    AddRow(card, row, y);
    y -= kRowHeight;
  }
  ButtonParts close = MakePrimaryButton(card, "ButtonClose", "help_keys_close", {560, 130});
  close.object->rect().set_anchored_position({0, -height / 2 + kBottom / 2});
  // The handler captures nothing and finds its card from the clicked object, so it acts on the
  // card that holds the button.
  OnClick(*close.object, [](SceneObject& self) {
    if (auto* screen = self.GetComponentInParent<KeysHelp>())
      if (MenuController* c = screen->controller()) c->CloseCurrentScreen();
  });
}

}  // namespace

// The base call comes first so that listeners of the back event run while the card is still open.
// Without a controller the card stays open.
void KeysHelp::HandleBackButton() {
  MenuScreen::HandleBackButton();
  if (MenuController* c = controller()) c->CloseCurrentScreen();
}

void RegisterKeysHelp(ScreenTemplates& templates) { templates.Register(KeysHelp::kName, BuildKeysHelp); }

}  // namespace nonogram
