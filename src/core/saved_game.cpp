/*
 * Turns a saved game into one comma-separated line and back. Writing joins the fields as they
 * stand. Reading splits the line, parses its numbers with a default each and clamps lives, seconds
 * and hints; the level passes unclamped, so it can lie outside the level set.
 */
#include "core/saved_game.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace nonogram {

namespace {

// Empty pieces are kept, so positions hold: "3,,5" gives three fields. The views point into
// `record`, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view record) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = record.find(',', start);
    fields.push_back(record.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// A whole decimal number, or `fallback` for anything else (out of the int range included).
int IntField(std::string_view text, int fallback) {
  int value = 0;
  const char* begin = text.data();
  if (!text.empty() && text.front() == '+') ++begin;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be used up: "12x" parses as 12 but stops before the end, so it gives the
  // fallback.
  return ec == std::errc() && ptr == end && begin != end ? value : fallback;
}

// The flag is set but not cleared here, so one flag can gather several calls.
int Clamp(int value, int lo, int hi, bool* clamped) {
  const int c = std::clamp(value, lo, hi);
  if (c != value && clamped) *clamped = true;
  return c;
}

}  // namespace

std::string SavedGame::ToRecord() const {
  return std::to_string(level) + "," + std::to_string(lives) + "," + std::to_string(seconds) + "," +
         std::to_string(hints) + "," + statesMap + "," + (classic == ClassicFlag::On ? "1" : "0");
}

std::optional<SavedGame> SavedGame::FromRecord(std::string_view record, bool* clamped) {
  if (record.empty()) return std::nullopt;
  const std::vector<std::string_view> f = SplitFields(record);
  if (f.size() < 5) return std::nullopt;
  SavedGame g;
  g.level = IntField(f[0], kDefaultLevel);
  g.lives = Clamp(IntField(f[1], kDefaultLives), 1, 3, clamped);
  g.seconds = Clamp(IntField(f[2], kDefaultSeconds), 0, kMaxSeconds, clamped);
  g.hints = Clamp(IntField(f[3], kDefaultHints), 0, kMaxHints, clamped);
  g.statesMap = std::string(f[4]);
  g.classic = f.size() < 6 ? ClassicFlag::Missing : f[5] == "1" ? ClassicFlag::On : ClassicFlag::Other;
  return g;
}

}  // namespace nonogram
