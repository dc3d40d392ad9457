// Writing the picture names for the localisation table.
#include "content/names_csv.h"

#include <algorithm>

namespace nonogram::content {

// Inside quotes a quote is doubled, so say "hi" becomes "say ""hi""".
std::string CsvField(std::string_view value) {
  // Some readers trim unquoted blanks at the edges, hence the second condition; its empty test
  // must come first because front() and back() need a character.
  const bool needs_quotes = value.find_first_of(",\"\r\n") != std::string_view::npos ||
                            (!value.empty() && (value.front() == ' ' || value.back() == ' '));
  if (!needs_quotes) return std::string(value);
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string NamesCsv(const ArtLibrary& library) {
  std::string out = "key";
  for (std::string_view lang : kLanguages) out += "," + CsvField(lang);
  out += "\n";
  for (const ArtSet& set : library.sets) {
    // The library is const, so pointers are sorted and the pictures stay where they are.
    std::vector<const ArtPicture*> pictures;
    for (const ArtPicture& pic : set.pictures) pictures.push_back(&pic);
    std::sort(pictures.begin(), pictures.end(),
              [](const ArtPicture* a, const ArtPicture* b) { return a->id < b->id; });
    for (const ArtPicture* pic : pictures) {
      out += CsvField("pic_" + pic->id);
      for (std::string_view lang : kLanguages) {
        auto it = pic->names.find(std::string(lang));
        // A missing translation gives an empty field, which keeps every row as wide as the header.
        out += "," + CsvField(it == pic->names.end() ? std::string_view() : std::string_view(it->second));
      }
      out += "\n";
    }
  }
  return out;
}

}  // namespace nonogram::content
