// The locales the localisation table may hold, for choosing one by hand while
// authoring. The running game takes its locale from the device instead.
#pragma once

#include <string>

namespace nonogram {

// A locale of the localisation table.
enum class AvailableLocales { NOPE = 0, en, fr, de, zh, vi, hi, ru, th, it, pt_pt, pt_br, ja, pl, es };

// The locale code of `locale` for authoring: "en-CA" for NOPE, otherwise the
// name in lower case with "_" as "-" (pt_br gives "pt-br").
std::string LocalizationForEditor(AvailableLocales locale);

}  // namespace nonogram
