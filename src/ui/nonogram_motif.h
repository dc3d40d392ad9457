// A small solved nonogram drawn from shapes: a white card with the clue
// numbers above the columns and left of the rows, navy dots on the filled
// cells and crosses on the empty ones. The menus use it as their emblem.
//
//   <name>            the card (MakeCard: Shadow, Surface)
//     Clues           "Col <x>/<i>" and "Row <y>/<i>" number labels
//     Cells           "Cell <x>,<y>" with a "Dot" or a "Cross"
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {
class SceneObject;
class TweenManager;
}  // namespace engine

namespace nonogram {

// What to draw: the picture's rows top first, '#' for a filled cell, and the sizes.
struct MotifPicture {
  std::vector<std::string> rows;
  float cell = 76;      // a cell's side, layout units
  float gap = 9;        // between cells
  float clue = 50;      // the width of one row clue and the height of one column clue
  float padding = 36;   // the card's inner margin
  float radius = 48;    // the card's corners
};

// The heart the main menu shows.
MotifPicture HeartMotif();

// The clue numbers of one line ('#' runs); {0} for a line without a filled cell.
std::vector<int> MotifClues(const std::string& line);

// The card's size for a picture.
engine::Vec2 MotifSize(const MotifPicture& motif);

// Builds the card under `parent`, centred until placed.
engine::SceneObject* MakeNonogramMotif(engine::SceneObject& parent, const std::string& name, const MotifPicture& motif);

// Pops the motif's dots in row by row, starting after `delay` seconds; returns when the last one has landed.
float PlayMotifIntro(engine::SceneObject& motif, engine::TweenManager& tweens, float delay);

}  // namespace nonogram
