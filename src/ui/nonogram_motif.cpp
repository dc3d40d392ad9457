/*
 * Turns rows of '#' text into a card of clue numbers and cells, and animates its dots. Measure
 * finds the grid's size and the longest clue lists by running MotifClues over the rows and over
 * the columns that Column extracts. MotifSize and MakeNonogramMotif both start from it, so the
 * card's size and its contents agree. PlayMotifIntro keeps no state: it finds the dots by the
 * child names "Cells" and "Dot" that MakeNonogramMotif gives, so the names must change together.
 */
#include "ui/nonogram_motif.h"

#include <algorithm>

#include "engine/gfx/shape.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "localization/localized_text.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Shape;
using engine::Vec2;

constexpr float kDotPopTime = 0.3f;
// Shorter than the pop itself, so the dots overlap: up to nine are in motion at once.
constexpr float kDotStagger = 0.035f;

struct Grid {
  int width = 0, height = 0;
  // At least 1, because MotifClues returns {0} even for an empty line.
  size_t row_clues = 1, col_clues = 1;  // the most numbers any row / column has
};

// Rows may differ in length: one that ends before x counts as an empty cell there.
std::string Column(const MotifPicture& motif, int x) {
  std::string out;
  for (const std::string& row : motif.rows) out += x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : '.';
  return out;
}

Grid Measure(const MotifPicture& motif) {
  Grid g;
  g.height = static_cast<int>(motif.rows.size());
  for (const std::string& row : motif.rows) g.width = std::max(g.width, static_cast<int>(row.size()));
  for (const std::string& row : motif.rows) g.row_clues = std::max(g.row_clues, MotifClues(row).size());
  // Needs the final width, so it runs after the loop that finds it.
  for (int x = 0; x < g.width; ++x) g.col_clues = std::max(g.col_clues, MotifClues(Column(motif, x)).size());
  return g;
}

// A clue number, bold and muted like the board's clues.
void AddNumber(SceneObject& parent, const std::string& name, int value, Vec2 center, Vec2 size, float font) {
  LocalizedText* text = MakeText(parent, name, "", theme::TextRole::Caption, size);
  text->set_bold(true);
  text->set_font_size(font);
  text->set_best_fit_range(font * 0.6f, font);
  text->SetText(std::to_string(value));
  Place(text->object(), {0, 1}, center, size, Vec2{0.5f, 0.5f});
}

}  // namespace

MotifPicture HeartMotif() {
  MotifPicture motif;
  motif.rows = {".#.#.", "#####", "#####", ".###.", "..#.."};
  return motif;
}

// Counts the current run and stores it when another character ends it: "##.#" gives {2, 1}.
std::vector<int> MotifClues(const std::string& line) {
  std::vector<int> out;
  int run = 0;
  for (char c : line) {
    if (c == '#') {
      ++run;
    } else if (run > 0) {
      out.push_back(run);
      run = 0;
    }
  }
  // A run that reaches the line's end has no character after it to store it in the loop.
  if (run > 0) out.push_back(run);
  if (out.empty()) out.push_back(0);
  return out;
}

// For HeartMotif with the default sizes, the longest row list has 2 numbers and the longest column
// list 1. Five cells span 5 × 76 + 4 × 9 = 416, so the card is 72 + 100 + 9 + 416 = 597 wide and
// 72 + 50 + 9 + 416 = 547 high.
Vec2 MotifSize(const MotifPicture& motif) {
  Grid g = Measure(motif);
  auto span = [&](int n) { return n * motif.cell + std::max(0, n - 1) * motif.gap; };
  return {2 * motif.padding + g.row_clues * motif.clue + motif.gap + span(g.width),
          2 * motif.padding + g.col_clues * motif.clue + motif.gap + span(g.height)};
}

SceneObject* MakeNonogramMotif(SceneObject& parent, const std::string& name, const MotifPicture& motif) {
  const Grid g = Measure(motif);
  const Vec2 size = MotifSize(motif);
  SceneObject* card = MakeCard(parent, name, size, motif.radius);
  const float step = motif.cell + motif.gap;
  // The grid's top-left corner, measured from the card's top-left (y up, so down is negative).
  const float left = motif.padding + g.row_clues * motif.clue + motif.gap;
  // The heart's grid starts at left = 145 and top = -95.
  const float top = -(motif.padding + g.col_clues * motif.clue + motif.gap);

  // Both kinds of clue share one size, as on the board.
  const float font = motif.clue * 0.84f;
  SceneObject* clues = card->AddChild("Clues");
  clues->rect().Stretch();
  for (int x = 0; x < g.width; ++x) {
    std::vector<int> numbers = MotifClues(Column(motif, x));
    // Of two numbers, the first is centred 1.5 clue heights above the gap over the grid and the
    // second 0.5, so shorter lists leave their free space at the far end.
    for (size_t i = 0; i < numbers.size(); ++i) {
      // Column clues stand on the grid, the last one nearest.
      float y = top + motif.gap + (numbers.size() - i - 0.5f) * motif.clue;
      AddNumber(*clues, "Col " + std::to_string(x) + "/" + std::to_string(i), numbers[i],
                {left + x * step + motif.cell / 2, y}, {motif.cell, motif.clue}, font);
    }
  }
  for (int y = 0; y < g.height; ++y) {
    std::vector<int> numbers = MotifClues(motif.rows[static_cast<size_t>(y)]);
    for (size_t i = 0; i < numbers.size(); ++i) {
      // Row clues end at the grid, the last one nearest.
      float x = left - motif.gap - (numbers.size() - i - 0.5f) * motif.clue;
      AddNumber(*clues, "Row " + std::to_string(y) + "/" + std::to_string(i), numbers[i],
                {x, top - y * step - motif.cell / 2}, {motif.clue, motif.cell}, font);
    }
  }

  SceneObject* cells = card->AddChild("Cells");
  cells->rect().Stretch();
  const float corner = motif.cell * 0.2f;
  for (int y = 0; y < g.height; ++y) {
    const std::string& row = motif.rows[static_cast<size_t>(y)];
    for (int x = 0; x < g.width; ++x) {
      SceneObject* cell = cells->AddChild("Cell " + std::to_string(x) + "," + std::to_string(y));
      // Positions are cell centres, hence the pivot of 0.5: the heart's cell 0,0 lies at 145 + 38
      // = 183 and -95 - 38 = -133.
      Place(*cell, {0, 1}, {left + x * step + motif.cell / 2, top - y * step - motif.cell / 2}, {motif.cell, motif.cell},
            Vec2{0.5f, 0.5f});
      engine::AddShapeImage(*cell, Shape::Rounded(corner), theme::kTint);
      // The length check treats a short row as Column does, so the cells match the clues.
      const bool filled = x < static_cast<int>(row.size()) && row[static_cast<size_t>(x)] == '#';
      if (filled) {
        SceneObject* dot = cell->AddChild("Dot");
        dot->rect().Stretch();
        engine::AddShapeImage(*dot, Shape::Rounded(corner), theme::kNavy);
      } else {
        SceneObject* cross = cell->AddChild("Cross");
        cross->rect().Stretch(motif.cell * 0.32f);
        engine::AddShapeImage(*cross, Shape::Of(Shape::Kind::Cross, motif.cell * 0.09f, true), theme::kMuted);
      }
    }
  }
  return card;
}

float PlayMotifIntro(SceneObject& motif, engine::TweenManager& tweens, float delay) {
  SceneObject* cells = motif.Find("Cells");
  if (!cells) return 0;
  float end = 0;
  for (size_t i = 0; i < cells->child_count(); ++i) {
    SceneObject* dot = cells->child(i)->Find("Dot");
    if (!dot) continue;
    engine::RectTransform& rt = dot->rect();
    // An unfinished pop from an earlier call would go on changing the scale, so it is ended before
    // the dot is set to zero.
    tweens.Kill(&rt, /*complete=*/true);
    rt.set_scale(0.f);
    engine::Scale(tweens, rt, 1.f, kDotPopTime)->SetEase(engine::Ease::OutBack).SetDelay(delay);
    // Counted from the call, with the delay included. The heart has 16 dots: without a delay the
    // last starts at 0.525 and lands at 0.825. A motif without dots returns 0.
    end = delay + kDotPopTime;
    delay += kDotStagger;
  }
  return end;
}

}  // namespace nonogram
