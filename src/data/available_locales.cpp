/*
 * Looks a code up by the enum's numeric value, so the table must keep the enumerators' order; a
 * value outside it gives "en-CA".
 */
#include "data/available_locales.h"

#include <array>

namespace nonogram {

std::string LocalizationForEditor(AvailableLocales locale) {
  static constexpr std::array<const char*, 15> kCodes{"en-CA", "en", "fr", "de", "zh", "vi", "hi", "ru",
                                                      "th",    "it", "pt-pt", "pt-br", "ja", "pl", "es"};
  const auto i = static_cast<size_t>(locale);
  return i < kCodes.size() ? kCodes[i] : "en-CA";
}

}  // namespace nonogram
