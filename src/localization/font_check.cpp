/*
 * Compares the table's languages with the fonts at hand and logs what is lacking. Languages are
 * grouped by face, so several that share one give a single warning.
 */
#include "localization/font_check.h"

#include <map>

#include "engine/base/log.h"
#include "engine/text/font_library.h"
#include "localization/localization_table.h"

namespace nonogram {

std::vector<std::string> LogMissingFonts(engine::FontLibrary& fonts, std::string_view table_csv) {
  std::vector<std::string> missing;
  std::map<engine::FontFace, std::string> by_face;  // face -> "th_TH, ..." for the message
  for (const std::string& language : TableLanguages(table_csv)) {
    const engine::FontFace face = engine::FaceForLanguage(language);
    if (fonts.HasFace(face)) continue;
    missing.push_back(language);
    std::string& names = by_face[face];
    // `by_face[face]` starts out empty, so the first name for a face goes in bare and later ones
    // get a comma in front.
    names += names.empty() ? language : ", " + language;
  }
  for (const auto& [face, names] : by_face) {
    engine::LogWarning(std::string("No ") + engine::FontFaceName(face) + " font on this machine: texts in " + names +
                       " will miss glyphs (install fonts-noto-core and fonts-noto-cjk)");
  }
  return missing;
}

}  // namespace nonogram
