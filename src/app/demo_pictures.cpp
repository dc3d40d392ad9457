/*
 * Turns either a character drawing held in the code or one or two image files into a
 * PictureSource: a mask that marks the filled cells and a colour image of the same size. A
 * built-in drawing is rendered twice from the same rows, once as black and white and once through
 * its palette, so both images line up cell for cell. The file loader finishes every check before
 * it writes to the result, so a failed load leaves the caller's picture as it was.
 */
#include "app/demo_pictures.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/image_data.h"

namespace nonogram::app {

namespace {

// The rows run from top to bottom, and each must be as long as there are rows, because Render uses
// the row count as the width too. Every character drawn needs a palette entry, or the colour pass
// throws from at().
struct Art {
  const char* name;
  std::vector<const char*> rows;
  // Character → colour (0xRRGGBB).
  std::map<char, uint32_t> palette;
  // The characters that are filled cells.
  const char* filled;
};

// Each has a unique solution that line logic alone finds (a test checks).
const Art kHeart{"1.heart",
                 {".r.r.",
                  "rhrrr",
                  "rrrrr",
                  ".rrr.",
                  "..r.."},
                 {{'.', 0xFFE5EC}, {'r', 0xE63946}, {'h', 0xFF8FA3}},
                 "rh"};

// White 'w' cells are filled like the others; a pale colour does not make a cell empty. Only '.'
// and '-' are empty here, and they still have colours of their own.
const Art kMushroom{"1.mushroom",
                    {"...rrrr...",
                     "..rrwwrr..",
                     ".rwwrrrwr.",
                     ".rwrrrrrr.",
                     "rrrrrwwrrr",
                     "rrrrrwwrrr",
                     "...ssss...",
                     "...ssss...",
                     "...ssss...",
                     "--ssssss--"},
                    {{'.', 0xDDF3D0}, {'-', 0x8CC26B}, {'r', 0xD62828}, {'w', 0xFFFFFF}, {'s', 0xF3E3C3}},
                    "rws"};

// The 'k' cells are not in the filled set, so they are dark in the colour image but empty in the
// mask.
const Art kFox{"1.fox",
               {"o.............o",
                "oo...........oo",
                "owo.........owo",
                "owwo.......owwo",
                "ooooooooooooooo",
                "ooooooooooooooo",
                "oookooooookoooo",
                "ooooooooooooooo",
                ".wwwwoooooowww.",
                ".wwwwwooowwww..",
                "..wwwwwwwwwww..",
                "...wwwwwwwww...",
                "....wwwkwww....",
                ".....wwwww.....",
                "......www......"},
               {{'.', 0xE8F1E4}, {'k', 0x2B2118}, {'o', 0xE76F24}, {'w', 0xFFF4E6}},
               "ow"};

std::shared_ptr<engine::ImageData> Render(const Art& art, bool mask) {
  auto img = std::make_shared<engine::ImageData>();
  int n = static_cast<int>(art.rows.size());
  img->width = img->height = n;
  img->name = art.name;
  img->pixels.resize(static_cast<size_t>(n) * n);
  // Text row 0 ends up last in memory: in the 5-cell heart, the 'r' at x 1, y 0 goes to index 1 +
  // 4 * 5 = 21.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      char ch = art.rows[static_cast<size_t>(y)][x];
      bool filled = std::string_view(art.filled).find(ch) != std::string_view::npos;
      engine::Color c = mask ? (filled ? engine::Color::Black() : engine::Color::White())
                             : engine::Color::Hex(art.palette.at(ch));
      // Images are stored bottom row first.
      img->pixels[static_cast<size_t>(x + (n - 1 - y) * n)] = c;
    }
  return img;
}

}  // namespace

PictureSource DemoPicture(int size) {
  const Art& art = size == 5 ? kHeart : size == 15 ? kFox : kMushroom;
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
  // Stays null when no colour path is given; the load still succeeds and the result then has a
  // null col.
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
  // Checking the mask is enough, as a colour image that got this far has the same size.
  if (mask->width < 1 || mask->height < 1 || mask->width > kMaxBoardSide || mask->height > kMaxBoardSide) {
    *error = "the mask " + mask_path + " must be between 1x1 and " + std::to_string(kMaxBoardSide) + "x" +
             std::to_string(kMaxBoardSide) + " pixels (one pixel per cell)";
    return false;
  }
  out->Name = mask->name;
  out->alpha = std::move(mask);
  out->col = std::move(color);
  return true;
}

}  // namespace nonogram::app
