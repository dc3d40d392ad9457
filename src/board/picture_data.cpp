/*
 * Turns a level's images into a grid of filled flags and colours, and derives clues, ids and text
 * exports from it. Both constructors choose a mask and a colour source and hand them to Load,
 * which fills the grid. The clue and export methods then read the cells through GetRowMap, so they
 * cannot disagree with the grid. A missing image leaves the picture at size (0, 0).
 */
#include "board/picture_data.h"

#include <string_view>

#include "core/line_rules.h"

namespace nonogram {

namespace {

std::string Trim(std::string_view s) {
  const char* ws = " \t\n\r\f\v";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return "";
  const size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

// No numbers give an empty string, so a blank line exports as an empty text line or as [].
std::string JoinNumbers(const std::vector<int>& numbers, const char* sep) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += sep;
    out += std::to_string(numbers[i]);
  }
  return out;
}

}  // namespace

std::string PictureSource::Id() const { return PictureData::GetIdFromName(Name); }

// An existing name is never replaced. The id follows from Name, so filling it in here also changes
// what Id returns.
void PictureSource::OnBeforeSerialize() {
  if (Name.empty() && col) Name = col->name;
}

PictureData::PictureData(const PictureSource* source) {
  if (!source || !source->alpha) return;
  texFrom_ = source->col ? source->col : source->alpha;
  name_ = source->Name;
  Load(*source->alpha, *texFrom_, false);
}

PictureData::PictureData(std::shared_ptr<const engine::ImageData> image) {
  if (!image) return;
  texFrom_ = image;
  name_ = image->name;
  Load(*image, *image, true);
}

void PictureData::Load(const engine::ImageData& mask, const engine::ImageData& colorSource, bool toolThreshold) {
  // The mask alone sets the board's size, even when the colours come from another image.
  size_ = {mask.width, mask.height};
  const size_t count = static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y);
  cells_.assign(count, false);
  colors_.assign(count, engine::Color{});
  if (size_.x <= 0) return;
  // Pixel arrays run bottom row first; the picture is stored top row first.
  const size_t pixels = colorSource.pixels.size();
  for (size_t i = 0; i < pixels && i < count; ++i) {
    const int x = static_cast<int>(i) % size_.x;
    const int y = static_cast<int>(i) / size_.x;
    // Flips the row: in a picture 5 wide and 4 high, i = 7 is x = 2, y = 1, and reads pixel 2 + 5
    // × 2 = 12.
    const size_t src = static_cast<size_t>(x + size_.x * (size_.y - 1 - y));
    const engine::Color& m = mask.pixels[src];
    // Both limits are strict and ignore green. Red 0.5 with blue 0.1 is empty by the level rule,
    // but filled by the tool's, as 0.7 is below 0.9.
    cells_[i] = toolThreshold ? (m.r + 2 * m.b < 0.9f) : (m.r < 0.5f);
    colors_[i] = colorSource.pixels[src];
  }
}

const std::string& PictureData::Id() const {
  // The cached id cannot go stale, because the name is set only in the constructors.
  if (!id_) id_ = GetIdFromName(name_);
  return *id_;
}

std::vector<int> PictureData::GetRowMap(int num, bool hor) const {
  // A row is as long as the picture is wide and a column as long as it is high; `num` counts along
  // the other side and must lie inside the picture.
  const int len = hor ? size_.x : size_.y;
  std::vector<bool> line(static_cast<size_t>(len));
  for (int i = 0; i < len; ++i) line[static_cast<size_t>(i)] = hor ? GetCell(i, num) : GetCell(num, i);
  return RunLengths(line);
}

std::string PictureData::SerializeData(int format) const {
  if (format == 1) {
    std::string out = "width " + std::to_string(size_.x) + "\n";
    out += "height " + std::to_string(size_.y) + "\nrows\n";
    for (int y = 0; y < size_.y; ++y) out += JoinNumbers(GetRowMap(y, true), ",") + "\n";
    out += "\ncolumns\n";
    for (int x = 0; x < size_.x; ++x) out += JoinNumbers(GetRowMap(x, false), ",") + "\n";
    return out;
  }
  if (format == 2) {
    auto lines = [&](bool hor, int n) {
      std::string arr = "[";
      for (int i = 0; i < n; ++i) {
        if (i > 0) arr += ",";
        arr += "[" + JoinNumbers(GetRowMap(i, hor), ",") + "]";
      }
      return arr + "]";
    };
    // "ver" lists the rows, "hor" the columns.
    return "{\"ver\":" + lines(true, size_.y) + ",\"hor\":" + lines(false, size_.x) + "}";
  }
  return "";
}

// Only the first dot splits: "12.cat" gives "cat", "a.b.c" gives "b.c", and "12." an empty id.
std::string PictureData::GetIdFromName(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return Trim(name);
  return Trim(std::string_view(name).substr(dot + 1));
}

}  // namespace nonogram
