/*
 * Paints a 15 x 15 grid and its clue numbers with plain SDL calls and no caching beyond the label
 * textures. Load has to succeed before Draw, which indexes the sixteen textures Load made and only
 * copies them, so no text is rasterised per frame. Free gives back the textures and the font, so
 * it belongs before the renderer and SDL_ttf are shut down.
 */
#include "floor_scene.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace bench {

const char* FindSansFont() {
  static std::string path;
  // A found path is never changed again, so the returned pointer stays valid; after a failed
  // search the path is empty and the next call searches again.
  if (!path.empty()) return path.c_str();
  FcInit();
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  if (FcPattern* match = FcFontMatch(nullptr, pat, &res)) {
    FcChar8* file = nullptr;
    // The string belongs to the pattern, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path.c_str();
}

bool FloorScene::Load(SDL_Renderer* r, const char* font_path, int px) {
  font = TTF_OpenFont(font_path, px);
  if (!font) return false;
  for (int i = 0; i <= 15; ++i) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::to_string(i).c_str(), SDL_Color{40, 50, 70, 255});
    digits.push_back(SDL_CreateTextureFromSurface(r, s));
    SDL_FreeSurface(s);
  }
  return true;
}

void FloorScene::Free() {
  for (SDL_Texture* t : digits) SDL_DestroyTexture(t);
  digits.clear();
  if (font) TTF_CloseFont(font);
  font = nullptr;
}

void FloorScene::Draw(SDL_Renderer* r, int width, int height, int frame) const {
  SDL_SetRenderDrawColor(r, 245, 247, 252, 255);
  SDL_RenderClear(r);
  const int n = 15;
  int board = std::min(width, height) * 3 / 4;
  int cell = board / n;
  // The extra cell centres the grid together with its two-cell strips: at 720 x 1280 a cell is 36,
  // x0 is 90 + 36 = 126, and the whole spans 54 to 666.
  int x0 = (width - cell * n) / 2 + cell, y0 = (height - cell * n) / 2 + cell;
  SDL_SetRenderDrawColor(r, 225, 232, 245, 255);
  SDL_Rect top{x0, y0 - cell * 2, cell * n, cell * 2}, left{x0 - cell * 2, y0, cell * 2, cell * n};
  SDL_RenderFillRect(r, &top);
  SDL_RenderFillRect(r, &left);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Two of the five remainders are dark, giving 6 dark cells in each row; the frame number
      // shifts the pattern.
      bool on = ((x * 7 + y * 3 + frame) % 5) < 2;
      SDL_SetRenderDrawColor(r, on ? 40 : 255, on ? 60 : 255, on ? 110 : 255, 255);
      SDL_Rect c{x0 + x * cell + 1, y0 + y * cell + 1, cell - 2, cell - 2};
      SDL_RenderFillRect(r, &c);
    }
  for (int i = 0; i < n; ++i) {
    SDL_Texture* t = digits[static_cast<size_t>((i * 5 + 3) % 16)];
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_Rect col{x0 + i * cell + (cell - tw) / 2, y0 - th - 2, tw, th};
    SDL_Rect row{x0 - tw - 4, y0 + i * cell + (cell - th) / 2, tw, th};
    SDL_RenderCopy(r, t, nullptr, &col);
    SDL_RenderCopy(r, t, nullptr, &row);
  }
}

}  // namespace bench
