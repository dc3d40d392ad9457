// A puzzle ready for play: its size, the filled cells (top row first), the
// finished colour of every cell and the finished image. Clues are derived
// from the cells on demand, never stored.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/picture_source.h"
#include "engine/base/math.h"
#include "engine/gfx/image_data.h"

namespace nonogram {

class PictureData {
 public:
  // An empty picture of size (0, 0).
  PictureData() = default;
  // A level: cells from the mask (red < 0.5 is filled), colours from the
  // colour image or, without one, the mask. Absent source or mask: empty.
  explicit PictureData(const PictureSource* source);
  // The conversion tool's form: one image is mask, colours and finished
  // image; a pixel is filled when red + 2 × blue < 0.9.
  explicit PictureData(std::shared_ptr<const engine::ImageData> image);

  // Width and height in cells; (0, 0) for an empty picture.
  engine::Vec2i size() const { return size_; }
  // Filled flags, index x + y × width, row 0 at the top.
  const std::vector<bool>& cells() const { return cells_; }
  // Finished colour of every cell, same indexing.
  const std::vector<engine::Color>& colors() const { return colors_; }
  // The finished picture to show: the colour image, or the mask without one.
  const std::shared_ptr<const engine::ImageData>& texFrom() const { return texFrom_; }
  // The source's name.
  const std::string& Name() const { return name_; }
  // The id derived from the name; computed on first use, then the same string.
  const std::string& Id() const;

  // Whether cell (x, y) is filled; the caller keeps x and y inside the picture.
  bool GetCell(int x, int y) const { return cells_[static_cast<size_t>(x + y * size_.x)]; }
  // The clue of row `num` (hor) read left to right, or of column `num` read top down.
  std::vector<int> GetRowMap(int num, bool hor) const;
  // Text export of all clues: format 1 plain lines, format 2 one-line JSON,
  // any other format an empty string.
  std::string SerializeData(int format = 1) const;

  // The id rule: the text after the first ".", or the whole name, trimmed.
  static std::string GetIdFromName(const std::string& name);

 private:
  void Load(const engine::ImageData& mask, const engine::ImageData& colorSource, bool toolThreshold);

  engine::Vec2i size_{0, 0};
  std::vector<bool> cells_;
  std::vector<engine::Color> colors_;
  std::shared_ptr<const engine::ImageData> texFrom_;
  std::string name_;
  mutable std::optional<std::string> id_;
};

}  // namespace nonogram
