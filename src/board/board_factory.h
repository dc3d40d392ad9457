// Builds the board's object tree in code: the grid object with its cell
// template, the column and row line templates, the dividers, the cursor
// highlights and the board's colours and sprites. Everything is a vector
// shape, so the board is crisp at any size.
//
// The caller owns placement: it gives three areas (rectangles it has laid
// out), or one area that is split into a clue band and the board.
#pragma once

#include <array>

#include "engine/base/math.h"

namespace engine {
class SceneObject;
}

namespace nonogram {

class PictureData;

class CrossGrid;

// The board's look: the colours and measures the factory applies.
struct BoardStyle {
  // Grid lines: the board's background, seen through the gaps between cells.
  engine::Color gridLine = engine::Color::Hex(0xD3D9E3);
  // The darker line after every five cells, and the board's outline.
  engine::Color divider = engine::Color::Hex(0x5E6E8C);
  // Line colours: strip incomplete/complete, clue numbers incomplete/satisfied.
  std::array<engine::Color, 4> columnColors{engine::Color::Hex(0xE4EAF4), engine::Color::White(),
                                            engine::Color::Hex(0x24324D), engine::Color::Hex(0xA7B1C2)};
  // Dot fill and cross, frame of empty cells in the reveal, frame of a dot, error.
  std::array<engine::Color, 4> cellColors{engine::Color::Hex(0x2A4690), engine::Color::Hex(0xE6EAF0),
                                          engine::Color::Hex(0x203A7C), engine::Color::Hex(0xE5484D)};
  // Opacity of the cross symbol over the dot colour (a soft slate X).
  float crossOpacity = 0.45f;
  // Outline colour of the cursor's region box.
  engine::Color regionBox = engine::Color{0.29f, 0.56f, 0.89f, 0.9f};
  // Corner radius of cells and dots, in layout units.
  float cellCorner = 2;
  // Corner radius of the clue strips.
  float stripCorner = 6;
  // Clue numbers are drawn bold.
  bool boldNumbers = true;
};

// What BuildBoard made.
struct BoardObjects {
  engine::SceneObject* board = nullptr;        // the grid object: cells fill its rectangle
  CrossGrid* grid = nullptr;                   // the board component (call SetupForData on it)
  engine::SceneObject* columnClues = nullptr;  // holds the column lines
  engine::SceneObject* rowClues = nullptr;     // holds the row lines
};

// Builds the board under three areas laid out by the caller: `gridArea` is
// filled by the cells; `columnArea` lies above it with the same width and
// holds the column clues; `rowArea` lies left of it with the same height and
// holds the row clues. Cells are square when `gridArea` is.
BoardObjects BuildBoard(engine::SceneObject& gridArea, engine::SceneObject& columnArea,
                        engine::SceneObject& rowArea, const BoardStyle& style = {});

// Builds the board inside one area: a band of `clueBand` (fraction of the
// area's width and height) along the top holds the column clues and one along
// the left the row clues; the board fills the rest. A square area gives square cells.
BoardObjects BuildBoardInArea(engine::SceneObject& area, float clueBand = 0.3f, const BoardStyle& style = {});

// The clue band (fraction of the area) that the longest clue of `picture`
// needs at the board's number size: long clues get room, short ones give
// the room back to the cells. Numbers grow with the cells up to
// `largestNumber` layout units; on a board of big cells (a 5 × 5 on an area
// `areaSide` units wide) the band is sized for numbers at that cap. An
// unknown side (0) sizes it for numbers that always grow with the cells.
float ClueBandFor(const PictureData& picture, float areaSide = 0, float largestNumber = 0);
// Moves the board and its clue areas inside an area made by BuildBoardInArea to a new band.
void SetClueBand(engine::SceneObject& area, float clueBand);

}  // namespace nonogram
