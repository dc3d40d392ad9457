// One level as a level set stores it: a name, a mask image whose dark pixels
// are the filled cells, and an optional colour image of the finished picture.
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/image_data.h"

namespace nonogram {

// The largest board a picture may make, in cells a side: bigger ones cannot
// be played on a phone, and building their board would take far too long.
inline constexpr int kMaxBoardSide = 40;

// A level record; level sets hold arrays of these.
struct PictureSource {
  std::string Name;                                // level name; the part after the first "." is its id
  std::shared_ptr<const engine::ImageData> col;    // colour image (the finished picture), optional
  std::shared_ptr<const engine::ImageData> alpha;  // mask image, required for a playable level

  // The id of this level (see PictureData::GetIdFromName).
  std::string Id() const;
  // Called before the record is written: a nameless record takes its colour image's asset name.
  void OnBeforeSerialize();
};

}  // namespace nonogram
