/*
 * Turns a text role into its size, weight and colour from the theme's constants; alignment is left
 * to TextStyle's centred defaults.
 */
#include "ui/theme.h"

namespace nonogram::theme {

TextStyle StyleFor(TextRole role) {
  switch (role) {
    case TextRole::Title: return {kTitleSize, true, kInk};
    case TextRole::Heading: return {kHeadingSize, true, kInk};
    case TextRole::Body: return {kBodySize, false, kInk};
    case TextRole::Caption: return {kCaptionSize, false, kMuted};
    case TextRole::Button: return {kButtonSize, true, kNavy};
    case TextRole::OnPrimary: return {kButtonSize, true, kOnPrimary};
  }
  // Reached only by a value outside the enum; gives TextStyle's defaults.
  return {};
}

}  // namespace nonogram::theme
