#include "app/demo_pictures.h"

#include <map>
#include <string>
#include <vector>

#include "engine/gfx/image_data.h"

namespace nonogram::app {

namespace {

struct Art {
  const char* name;
  std::vector<const char*> rows;
  // Character → colour (0xRRGGBB); upper-case characters are filled cells.
  std::map<char, uint32_t> palette;
};

// Every demo picture has a unique solution that line logic alone finds.
const Art kHeart{"1.heart",
                 {".R.R.",
                  "RRRRR",
                  "RRRRR",
                  ".RRR.",
                  "..R.."},
                 {{'.', 0xFDF0F3}, {'R', 0xE2445C}}};

const Art kMushroom{"1.mushroom",
                    {"..RRRRRR..",
                     ".RRRRRRRR.",
                     "RRwwRRwwRR",
                     "RRwwRRwwRR",
                     "RRRRRRRRRR",
                     ".RRRRRRRR.",
                     "...SSSS...",
                     "...Sc.SS..",
                     "...S..cS..",
                     "...SSSS..."},
                    {{'.', 0xE6F4FF}, {'w', 0xFFFFFF}, {'c', 0xF3E3C6}, {'R', 0xE0453A}, {'S', 0xB9835A}}};

const Art kHouse{"1.house",
                 {"......CC.......",
                  "......CC.......",
                  "....RRRRRR.....",
                  "...RRRRRRRR....",
                  "..RRRRRRRRRR...",
                  ".RRRRRRRRRRRR..",
                  "RRRRRRRRRRRRRR.",
                  ".WWWWWWWWWWWW..",
                  ".WBB.WWWW.BBW..",
                  ".WBB.WWWW.BBW..",
                  ".WWWWWDDWWWWW..",
                  ".WWWWWDDWWWWW..",
                  ".WWWWWDDWWWWW..",
                  "GGGGGGGGGGGGGGG",
                  "GGGGGGGGGGGGGGG"},
                 {{'.', 0xDFF1FF},
                  {'C', 0x8A5A44},
                  {'R', 0xD9534F},
                  {'W', 0xF4E1C1},
                  {'B', 0x5DADE2},
                  {'D', 0x7B4B2A},
                  {'G', 0x5CB85C}}};

std::shared_ptr<engine::ImageData> Render(const Art& art, bool mask) {
  auto img = std::make_shared<engine::ImageData>();
  int n = static_cast<int>(art.rows.size());
  img->width = img->height = n;
  img->name = art.name;
  img->pixels.resize(static_cast<size_t>(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      char ch = art.rows[static_cast<size_t>(y)][x];
      bool filled = ch >= 'A' && ch <= 'Z';
      engine::Color c = mask ? (filled ? engine::Color::Black() : engine::Color::White())
                             : engine::Color::Hex(art.palette.at(ch));
      // Images are stored bottom row first.
      img->pixels[static_cast<size_t>(x + (n - 1 - y) * n)] = c;
    }
  return img;
}

}  // namespace

PictureSource DemoPicture(int size) {
  const Art& art = size == 5 ? kHeart : size == 15 ? kHouse : kMushroom;
  PictureSource src;
  src.Name = art.name;
  src.alpha = Render(art, true);
  src.col = Render(art, false);
  return src;
}

bool LoadPictureFiles(const std::string& mask_path, const std::string& color_path, PictureSource* out,
                      std::string* error) {
  auto mask = std::make_shared<engine::ImageData>();
  if (!engine::LoadImageFile(mask_path, mask.get(), error)) return false;
  std::shared_ptr<engine::ImageData> color;
  if (!color_path.empty()) {
    color = std::make_shared<engine::ImageData>();
    if (!engine::LoadImageFile(color_path, color.get(), error)) return false;
    if (color->width != mask->width || color->height != mask->height) {
      *error = "the colour image " + color_path + " is " + std::to_string(color->width) + "x" +
               std::to_string(color->height) + " but the mask " + mask_path + " is " + std::to_string(mask->width) +
               "x" + std::to_string(mask->height);
      return false;
    }
  }
  if (mask->width < 1 || mask->height < 1 || mask->width > 40 || mask->height > 40) {
    *error = "the mask " + mask_path + " must be between 1x1 and 40x40 pixels (one pixel per cell)";
    return false;
  }
  out->Name = mask->name;
  out->alpha = std::move(mask);
  out->col = std::move(color);
  return true;
}

}  // namespace nonogram::app
