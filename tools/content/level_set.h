// The art library as a whole (every set folder), the checks that span files, the play
// order of each set and the shipped output: images plus one JSON per set.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/diagnostic.h"

namespace nonogram::content {

// The file of a set folder listing the pictures players already have, in their order.
inline constexpr const char* kReleasedFile = "released.txt";

// One set folder, e.g. "10x10" with its pictures sorted by file name.
struct ArtSet {
  std::string name;
  int size = 0;
  std::vector<ArtPicture> pictures;
  // Ids from released.txt: a player's progress and saved game hold a picture's place in the set,
  // so these keep the first places, in this order; the others follow by score.
  std::vector<std::string> released;
};

// Every set found under an art folder, smallest size first, and the problems found on the way.
struct ArtLibrary {
  std::vector<ArtSet> sets;
  std::vector<Diagnostic> errors;
};

// Parses every "<set>/<id>.txt" below `art_dir` (set folders are named NxN; other entries are
// ignored) and each set's released.txt, and reports ids used twice across all sets and released
// ids without a picture.
ArtLibrary LoadArtLibrary(const std::filesystem::path& art_dir);

// One set folder alone, named NxN (for checking a set).
ArtLibrary LoadArtSet(const std::filesystem::path& set_dir);

// A level at its place in the play order.
struct PlannedLevel {
  const ArtPicture* picture = nullptr;
  double effort = 0;
  double score = 0;         // Difficulty::score, the order of the pictures not yet released
  bool released = false;    // keeps its place from released.txt
  std::string name;         // "<number>.<id>", numbers from 1
};

// One set in play order, ready to be written.
struct SetPlan {
  std::string name;
  int size = 0;
  std::vector<PlannedLevel> levels;
};

// Proves every picture of the library and orders each set: the released pictures first in their
// order, then the others from easier to harder (score, then id). Returns a problem for every
// picture that is not uniquely line-solvable; `plans` is filled either way and points into
// `library`.
std::vector<Diagnostic> PlanSets(const ArtLibrary& library, std::vector<SetPlan>* plans);

// The order of a set given the released ids: released ones first in their order, the rest by
// (score, id). Used by the build and by the shipped-content test on the shipped set.
struct OrderItem {
  std::string id;
  double score = 0;
};
std::vector<OrderItem> ShipOrder(std::vector<OrderItem> items, const std::vector<std::string>& released);

// Pictures whose score is lower than the one before them in the ship order (only the released
// part may hold them: their places are kept for players' progress).
struct OutOfPlace {
  size_t index = 0;  // place in the set, from 0
  std::string id, after;
  double score = 0, after_score = 0;
};
std::vector<OutOfPlace> FindOutOfPlace(const std::vector<OrderItem>& order);

// The set's JSON text: {"size": N, "levels": [{"name", "mask", "color", "effort", "score"}, ...]}.
std::string SetJson(const SetPlan& plan);

// Writes "<set>/<id>_mask.png", "<set>/<id>_color.png" and "<set>.json" below `out_dir`, and
// removes level images of pictures that no longer exist. Throws std::runtime_error on I/O errors.
void WriteLevels(const std::vector<SetPlan>& plans, const std::filesystem::path& out_dir);

}  // namespace nonogram::content
