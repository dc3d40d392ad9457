// One ordered set of levels, read from a set file of the content:
//   {"size": 10, "levels": [{"name": "1.cat", "mask": "10x10/cat_mask.png",
//                            "color": "10x10/cat_color.png", "effort": 1.7}, ...]}
// (image paths relative to the set file's folder; "color" and "effort" optional).
// The order of the array is the order of play. Images are decoded when a
// level is first used, so start-up reads only the small set files; a level
// whose files are missing is left out at load, one whose images cannot be
// decoded is reported once and then counts as broken.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/picture_source.h"

namespace nonogram {

// A level as the set file lists it.
struct LevelEntry {
  std::string name;        // level name; its part after the first "." is the level id
  std::string mask_path;   // full path of the mask image
  std::string color_path;  // full path of the colour image; "" when there is none
  float effort = 0;        // the content's estimate of how hard the level is
};

class LevelSet {
 public:
  // An empty set.
  LevelSet() = default;
  // Reads a set file. Problems are logged with the file's name; the set then
  // holds what could be read (nothing for a damaged or missing file).
  static LevelSet LoadFile(const std::string& json_path);
  // A set of ready records (tests and built-in content); nothing is decoded later.
  static LevelSet FromSources(std::vector<PictureSource> sources, int cell_size = 0);

  // The number of levels.
  int Count() const { return static_cast<int>(slots_.size()); }
  // The board size the file declares (0 when it declares none).
  int cell_size() const { return cell_size_; }
  // The name of level `i` (0 <= i < Count()).
  const std::string& Name(int i) const { return slots_[static_cast<size_t>(i)].entry.name; }
  // The id of level `i`, from its name.
  std::string Id(int i) const;
  // The entry of level `i` as listed.
  const LevelEntry& Entry(int i) const { return slots_[static_cast<size_t>(i)].entry; }
  // The record of level `i` with its images, decoded on the first call; null
  // when it has no mask, or its images cannot be decoded or do not fit the set (logged once).
  const PictureSource* Source(int i) const;

 private:
  struct Slot {
    LevelEntry entry;
    mutable std::shared_ptr<const PictureSource> source;  // decoded record
    mutable bool tried = false;                           // decoding was attempted
  };
  std::shared_ptr<const PictureSource> Decode(const LevelEntry& entry) const;

  std::vector<Slot> slots_;
  int cell_size_ = 0;
  std::string file_;  // the set file, for messages
};

}  // namespace nonogram
