// The reviewed text form of one picture: parsing it into an ArtPicture and the
// checks that can be made on a single file (the set-wide checks live in level_set.h).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/diagnostic.h"

namespace nonogram::content {

// Every picture carries a name in each of these languages, in this order (also the
// column order of the names table).
inline constexpr std::array<std::string_view, 14> kLanguages = {
    "en", "fr", "de", "zh", "vi", "hi", "ru", "th", "it", "pt-PT", "pt-BR", "ja", "pl", "es"};

// One palette line: a grid character, its colour and whether it is a filled cell of the puzzle.
struct PaletteEntry {
  char symbol = '.';
  uint32_t rgb = 0;  // 0xRRGGBB
  bool filled = false;
};

// One picture as drawn by hand: the puzzle is its filled cells, the finished picture its colours.
struct ArtPicture {
  std::string file;                           // where it came from, for messages
  std::string id;                             // unique across all sets; the level name's id part
  std::map<std::string, std::string> names;   // language code -> display name
  std::vector<PaletteEntry> palette;
  std::vector<std::string> grid;              // rows top to bottom, one character per cell

  // Width and height of the (square) grid.
  int Size() const { return static_cast<int>(grid.size()); }
  // The palette entry of a cell; the grid only holds characters of the palette.
  const PaletteEntry& EntryAt(int x, int y) const;
  // The puzzle's solution, row-major with row 0 on top.
  std::vector<bool> Mask() const;
};

// What a parse gives back: the picture when the text is valid, otherwise the problems found.
struct ParseResult {
  std::optional<ArtPicture> picture;
  std::vector<Diagnostic> errors;
};

// Parses one picture. `file` labels the messages; `expected_size` (0 = any) is the set's size.
ParseResult ParseArt(std::string_view text, const std::string& file, int expected_size);

// Reads and parses a file; also requires the id to equal the file name without ".txt".
ParseResult LoadArtFile(const std::filesystem::path& path, int expected_size);

// The size a set folder stands for: "10x10" -> 10; 0 when the name is not of that form.
int SetSizeFromName(std::string_view folder_name);

// Whether `id` is a lowercase ascii word or snake_case (it becomes the key "pic_<id>").
bool IsValidId(std::string_view id);

}  // namespace nonogram::content
