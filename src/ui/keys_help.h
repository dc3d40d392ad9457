// "Keys Help": the keys a desktop player has, as a card over the screen
// (opened by `?` or F1 from any screen, closed by the same keys, Escape or
// its button). Each row pairs a key chip with what the key does.
#pragma once

#include "ui/menu_screen.h"

namespace nonogram {

class ScreenTemplates;

class KeysHelp : public engine::Cloneable<KeysHelp, MenuScreen> {
 public:
  static constexpr char kName[] = "Keys Help";
  // Raises the screen's back event, then closes the card.
  void HandleBackButton() override;
};

// Registers the card's template.
void RegisterKeysHelp(ScreenTemplates& templates);

}  // namespace nonogram
