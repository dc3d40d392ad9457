// Parser of the picture text form.
//   1. small text helpers
//   2. palette lines
//   3. ParseArt: the line-by-line reader and the whole-file checks
//   4. files, folder names and ids
#include "content/art.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace nonogram::content {
namespace {

// ---- 1. small text helpers -------------------------------------------------

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Blanks include '\r', so a line that ends in CRLF loses it here. An all-blank input gives an
// empty view. The result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    // A trailing run of blanks leaves start at the end of s with no word after it; this test keeps
    // that from adding an empty word, so the count checked by the palette parser stays exact.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

bool IsKnownLanguage(std::string_view code) {
  return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
}

// Shows a character in a message so that blanks and control bytes are visible.
std::string Quoted(char c) {
  if (c == ' ') return "' ' (space)";
  if (c == '\t') return "a tab";
  // The casts matter where char is signed: a byte such as 0xc3 would be negative there, compare
  // wrongly and index kHex out of range. That byte is shown as "byte 0xc3".
  if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
    static const char* kHex = "0123456789abcdef";
    const auto u = static_cast<unsigned char>(c);
    return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 15];
  }
  return std::string("'") + c + "'";
}

// ---- 2. palette lines ------------------------------------------------------

std::optional<uint32_t> ParseHexColor(std::string_view s) {
  // Exactly six digits keep the value within 24 bits, so the sum below can't overflow.
  if (s.size() != 6) return std::nullopt;
  uint32_t value = 0;
  for (char c : s) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    // Each digit shifts the earlier ones up by one hex place: "0000ff" gives 15 at the fifth
    // digit, then 15 * 16 + 15 = 255.
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

// "<char> RRGGBB filled|empty [# comment]"; returns an error message or the entry.
std::optional<std::string> ParsePaletteLine(std::string_view line, PaletteEntry* entry) {
  // A '#' starts a trailing comment only after a space, so ". ffffff empty # sky" is cut to its
  // three fields before they are counted.
  if (size_t hash = line.find(" #"); hash != std::string_view::npos) line = line.substr(0, hash);
  const auto words = SplitWords(line);
  if (words.size() != 3) {
    return "a palette entry is '<char> RRGGBB filled|empty', found " + std::to_string(words.size()) +
           " fields";
  }
  if (words[0].size() != 1) {
    return "palette symbol '" + std::string(words[0]) + "' must be a single character";
  }
  const char symbol = words[0][0];
  // '#' starts comments and would make grids hard to read back.
  if (symbol == '#' || static_cast<unsigned char>(symbol) < 0x21 ||
      static_cast<unsigned char>(symbol) > 0x7e) {
    return "palette symbol " + Quoted(symbol) + " is not allowed (use a printable ascii character other than '#')";
  }
  const auto rgb = ParseHexColor(words[1]);
  if (!rgb) return "colour '" + std::string(words[1]) + "' is not six hex digits RRGGBB";
  if (words[2] != "filled" && words[2] != "empty") {
    return "cell kind '" + std::string(words[2]) + "' must be 'filled' or 'empty'";
  }
  // The entry is written only once all checks have passed; a returned message means it was left as
  // it came in. No message means success.
  entry->symbol = symbol;
  entry->rgb = *rgb;
  entry->filled = words[2] == "filled";
  return std::nullopt;
}

// ---- 3. ParseArt -----------------------------------------------------------

enum class Block { None, Palette, Grid };

// A row waits here with its line number until the whole text is read, because its characters can
// be judged only against the complete palette. That is why 'grid:' may come before 'palette:'.
struct GridRow {
  std::string cells;
  int line;
};

}  // namespace

// x and y are not range-checked: both must lie in 0..Size()-1, and row y must be at least x + 1
// characters long. ParseArt's square check provides the latter.
const PaletteEntry& ArtPicture::EntryAt(int x, int y) const {
  const char c = grid[static_cast<size_t>(y)][static_cast<size_t>(x)];
  for (const PaletteEntry& e : palette) {
    if (e.symbol == c) return e;
  }
  return palette.front();  // unreachable for a parsed picture
}

// Cell (x, y) lands at x + y * n, so in a 10-wide picture cell (3, 1) is index 13. Callers that
// read the mask must use the same formula.
std::vector<bool> ArtPicture::Mask() const {
  const int n = Size();
  std::vector<bool> mask(static_cast<size_t>(n * n));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) mask[static_cast<size_t>(x + y * n)] = EntryAt(x, y).filled;
  }
  return mask;
}

// Problems are collected rather than stopping at the first, so one run reports as many as it can.
// The picture is handed out only if the list stays empty, which lets the steps below store
// doubtful values along the way.
ParseResult ParseArt(std::string_view text, const std::string& file, int expected_size) {
  ParseResult result;
  auto error = [&](int line, std::string message) {
    result.errors.push_back(Diagnostic{file, line, std::move(message)});
  };

  ArtPicture pic;
  pic.file = file;
  std::vector<GridRow> rows;
  // Filled even when the value turns out bad, so an invalid id is reported once and not also as
  // missing.
  std::map<std::string, int> key_lines;  // key -> line it was first given on
  int palette_line = 0, grid_line = 0;
  // Symbols of palette lines that failed; their cells are not reported again in the grid.
  std::set<char> broken_symbols;
  Block block = Block::None;

  int line_no = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its newline; pos then becomes text.size() + 1, which ends the loop.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;

    const std::string_view line = Trim(raw);
    // Blank and comment lines are dropped before the block logic, so they don't close a palette or
    // grid. A grid row that began with '#' would vanish here too.
    if (line.empty() || line.front() == '#') continue;
    // Indentation has to be read from raw, since line is already trimmed. raw can't be empty at
    // this point because line isn't.
    const bool indented = IsBlank(raw.front());

    if (indented && block == Block::Palette) {
      PaletteEntry entry;
      if (auto problem = ParsePaletteLine(line, &entry)) {
        error(line_no, *problem);
        broken_symbols.insert(line.front());
        continue;
      }
      const bool taken = std::any_of(pic.palette.begin(), pic.palette.end(),
                                     [&](const PaletteEntry& e) { return e.symbol == entry.symbol; });
      if (taken) {
        error(line_no, "palette symbol " + Quoted(entry.symbol) + " is defined twice");
        continue;
      }
      pic.palette.push_back(entry);
      continue;
    }
    if (indented && block == Block::Grid) {
      // The trimmed line is stored, so the depth of indentation doesn't count and the first cell
      // is column 1.
      rows.push_back(GridRow{std::string(line), line_no});
      continue;
    }
    if (indented) {
      error(line_no, "indented line outside 'palette:' or 'grid:'");
      continue;
    }

    // An unindented line ends the open block, even when the line itself is faulty.
    block = Block::None;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      error(line_no, "expected 'key: value', found '" + std::string(line) + "'");
      continue;
    }
    const std::string key(Trim(line.substr(0, colon)));
    // Only the first colon splits the line, so "name.en: Tic: tac" keeps "Tic: tac" as its value.
    const std::string value(Trim(line.substr(colon + 1)));
    // emplace leaves the first entry alone and returns it, which supplies the earlier line number.
    // A repeated 'palette:' or 'grid:' opens no block, so indented lines after it are reported as
    // outside one.
    if (auto [it, fresh] = key_lines.emplace(key, line_no); !fresh) {
      error(line_no, "'" + key + "' is given twice (first on line " + std::to_string(it->second) + ")");
      continue;
    }
    if (key == "palette" || key == "grid") {
      if (!value.empty()) error(line_no, "'" + key + ":' takes no value; its entries follow indented");
      // The block opens even after a stray value, so that its entries are still checked.
      block = key == "palette" ? Block::Palette : Block::Grid;
      (key == "palette" ? palette_line : grid_line) = line_no;
    } else if (key == "id") {
      if (!IsValidId(value)) {
        error(line_no, "id '" + value + "' must be a lowercase ascii word or snake_case (a-z, 0-9, '_')");
      }
      pic.id = value;
    } else if (key.rfind("name.", 0) == 0) {
      const std::string lang = key.substr(5);
      if (!IsKnownLanguage(lang)) {
        error(line_no, "unknown language '" + lang + "' in '" + key + "'");
      } else if (value.empty()) {
        error(line_no, "'" + key + "' is empty");
      } else {
        pic.names[lang] = value;
      }
    } else {
      error(line_no, "unknown key '" + key + "'");
    }
  }

  // Whole-file checks: the parts that must be present.
  if (!key_lines.count("id")) error(0, "missing 'id:'");
  for (std::string_view lang : kLanguages) {
    const std::string key = "name." + std::string(lang);
    if (!key_lines.count(key)) error(0, "missing '" + key + ":'");
  }
  if (!palette_line) error(0, "missing 'palette:'");
  else if (pic.palette.empty()) error(palette_line, "the palette has no entries");
  if (!grid_line) {
    error(0, "missing 'grid:'");
    return result;
  }

  // The grid: square, of the set's size, made only of palette characters.
  const int height = static_cast<int>(rows.size());
  // With no expected size the row count sets the size, so only the row widths are left to disagree
  // with it.
  const int size = expected_size > 0 ? expected_size : height;
  if (height != size) {
    error(grid_line, "the grid has " + std::to_string(height) + " rows, expected " + std::to_string(size));
  }
  // Each unknown character is reported at its first cell only; otherwise one forgotten palette
  // line would give a message for each cell that uses it.
  std::set<char> reported;
  bool any_filled = false;
  for (const GridRow& row : rows) {
    // A row of the wrong width still has its characters checked below. The width is counted in
    // bytes, so a non-ascii UTF-8 character counts as several cells.
    if (static_cast<int>(row.cells.size()) != size) {
      error(row.line, "the row has " + std::to_string(row.cells.size()) + " cells, expected " +
                          std::to_string(size));
    }
    for (size_t x = 0; x < row.cells.size(); ++x) {
      const char c = row.cells[x];
      auto it = std::find_if(pic.palette.begin(), pic.palette.end(),
                             [&](const PaletteEntry& e) { return e.symbol == c; });
      if (it == pic.palette.end()) {
        if (!broken_symbols.count(c) && reported.insert(c).second) {
          error(row.line, "unknown character " + Quoted(c) + " in column " + std::to_string(x + 1) +
                              " (not in the palette)");
        }
      } else if (it->filled) {
        any_filled = true;
      }
    }
    pic.grid.push_back(row.cells);
  }
  // Stays quiet when characters were unknown or their palette line failed, because those cells
  // might have been the filled ones.
  if (height > 0 && !any_filled && reported.empty() && broken_symbols.empty()) {
    error(grid_line, "the grid has no filled cell");
  }

  if (result.errors.empty()) result.picture = std::move(pic);
  return result;
}

// ---- 4. files, folder names and ids ----------------------------------------

ParseResult LoadArtFile(const std::filesystem::path& path, int expected_size) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ParseResult failed;
    failed.errors.push_back(Diagnostic{path.string(), 0, "cannot be read"});
    return failed;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ParseResult result = ParseArt(text.str(), path.string(), expected_size);
  // Runs only on a picture that parsed. The reset below keeps the rule that a result with errors
  // carries no picture.
  if (result.picture && result.picture->id != path.stem().string()) {
    result.errors.push_back(Diagnostic{path.string(), 0,
                                       "id '" + result.picture->id + "' differs from the file name '" +
                                           path.filename().string() + "'"});
    result.picture.reset();
  }
  return result;
}

// Both sides of the first 'x' must be the same text: "10x12" and "10x10x10" give 0. At most three
// digits are accepted, which also keeps size from overflowing.
int SetSizeFromName(std::string_view name) {
  const size_t x = name.find('x');
  if (x == std::string_view::npos || x == 0 || x > 3 || name.substr(0, x) != name.substr(x + 1)) return 0;
  int size = 0;
  for (char c : name.substr(0, x)) {
    if (c < '0' || c > '9') return 0;
    size = size * 10 + (c - '0');
  }
  return size;
}

// Accepts "red_fox" and "fox2"; refuses "_fox", "fox_", "red__fox", "2foxes" and an empty id.
// previous is what catches the double underscore.
bool IsValidId(std::string_view id) {
  if (id.empty() || id.front() == '_' || id.back() == '_') return false;
  if (id.front() >= '0' && id.front() <= '9') return false;
  char previous = 0;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok || (c == '_' && previous == '_')) return false;
    previous = c;
  }
  return true;
}

}  // namespace nonogram::content
