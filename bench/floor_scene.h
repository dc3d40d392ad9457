// The floor the game is measured against: what a bare SDL2 program needs to
// draw a 15 x 15 board of rectangles with clue text.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

namespace bench {

struct FloorScene {
  TTF_Font* font = nullptr;
  std::vector<SDL_Texture*> digits;  // "0".."15", rendered once
  bool Load(SDL_Renderer* r, const char* font_path, int px);
  void Free();
  // A full redraw: background, 225 cells, clue strips and their numbers.
  void Draw(SDL_Renderer* r, int width, int height, int frame) const;
};

// A font file to draw with, found through fontconfig ("sans-serif").
const char* FindSansFont();

}  // namespace bench
