// The art library as a whole (every set folder), the checks that span files, the play
// order of each set and the shipped output: images plus one JSON per set.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/diagnostic.h"

namespace nonogram::content {

// One set folder, e.g. "10x10" with its pictures sorted by file name.
struct ArtSet {
  std::string name;
  int size = 0;
  std::vector<ArtPicture> pictures;
};

// Every set found under an art folder, smallest size first, and the problems found on the way.
struct ArtLibrary {
  std::vector<ArtSet> sets;
  std::vector<Diagnostic> errors;
};

// Parses every "<set>/<id>.txt" below `art_dir` (set folders are named NxN; other entries are
// ignored) and reports ids used twice across all sets.
ArtLibrary LoadArtLibrary(const std::filesystem::path& art_dir);

// A level at its place in the play order.
struct PlannedLevel {
  const ArtPicture* picture = nullptr;
  double effort = 0;
  std::string name;  // "<number>.<id>", numbers from 1
};

// One set in play order, ready to be written.
struct SetPlan {
  std::string name;
  int size = 0;
  std::vector<PlannedLevel> levels;
};

// Proves every picture of the library and orders each set from easier to harder (effort, then
// id). Returns a problem for every picture that is not uniquely line-solvable; `plans` is filled
// either way and points into `library`.
std::vector<Diagnostic> PlanSets(const ArtLibrary& library, std::vector<SetPlan>* plans);

// The set's JSON text: {"size": N, "levels": [{"name", "mask", "color", "effort"}, ...]}.
std::string SetJson(const SetPlan& plan);

// Writes "<set>/<id>_mask.png", "<set>/<id>_color.png" and "<set>.json" below `out_dir`, and
// removes level images of pictures that no longer exist. Throws std::runtime_error on I/O errors.
void WriteLevels(const std::vector<SetPlan>& plans, const std::filesystem::path& out_dir);

}  // namespace nonogram::content
