/*
 * Converts UTF-8 to ICU's UTF-16 string, upper-cases it there and converts back, so the byte
 * length may change.
 */
#include "localization/text_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace nonogram {

std::string ToUpperText(std::string_view utf8) {
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  text.toUpper(icu::Locale::getRoot());
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace nonogram
