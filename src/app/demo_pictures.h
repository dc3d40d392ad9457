// Built-in pictures for the board demo, so it runs without any content files.
#pragma once

#include <memory>

#include "board/picture_source.h"

namespace nonogram::app {

// A sample level of 5, 10 or 15 cells a side (other sizes give the 10 one).
PictureSource DemoPicture(int size);

// A level from image files; false with a message when an image is missing,
// undecodable, or the two images differ in size.
bool LoadPictureFiles(const std::string& mask_path, const std::string& color_path, PictureSource* out,
                      std::string* error);

}  // namespace nonogram::app
