// The start-up check that every language of the table has a font for its
// script on this machine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FontLibrary;
}

namespace nonogram {

// Logs one warning per writing system of the table's languages that has no
// font of its own here (its texts would fall back to the Latin font and show
// missing glyphs), naming the languages it affects. Returns those languages
// in table order; empty when every script is covered. The app calls it once
// at start-up.
std::vector<std::string> LogMissingFonts(engine::FontLibrary& fonts, std::string_view table_csv);

}  // namespace nonogram
