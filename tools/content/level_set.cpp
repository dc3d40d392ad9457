// Loading the art folder, ordering the sets and writing the shipped levels.
//   1. loading and cross-file checks
//   2. proving and ordering
//   3. output
#include "content/level_set.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "content/images.h"
#include "content/verify.h"

namespace fs = std::filesystem;

namespace nonogram::content {
namespace {

// Directory iteration has no defined order, so the sort is what makes loading and its messages
// repeatable. A folder that cannot be opened gives an empty list.
std::vector<fs::path> SortedEntries(const fs::path& dir) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The size test has to come first: for a name shorter than the suffix the unsigned subtraction
// would wrap around.
bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// ---- 1. loading and cross-file checks -------------------------------------------


// The ids of released.txt ('#' comments and blank lines skipped); a problem for an id given twice.
std::vector<std::string> LoadReleased(const fs::path& file, std::vector<Diagnostic>* errors) {
  std::vector<std::string> ids;
  std::ifstream in(file);
  std::set<std::string> seen;
  int line_no = 0;
  for (std::string line; std::getline(in, line);) {
    // Counts skipped lines too, so the number in a message matches the line in an editor.
    ++line_no;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    // The first mention keeps its place and the repeat is left out, so the returned ids are free
    // of duplicates.
    if (!seen.insert(line).second) {
      errors->push_back(Diagnostic{file.string(), line_no, "'" + line + "' is listed twice"});
      continue;
    }
    ids.push_back(line);
  }
  return ids;
}

// Collects problems in `errors` and carries on, so one run reports them for the whole folder. A
// file that yields no picture adds only its errors, and a released id counts as present only when
// its file did yield one.
ArtSet LoadSetFolder(const fs::path& dir, int size, std::vector<Diagnostic>* errors) {
  ArtSet set{dir.filename().string(), size, {}, {}};
  for (const fs::path& file : SortedEntries(dir)) {
    // released.txt has the same extension as the art files, so it has to be excluded by name.
    if (file.extension() != ".txt" || file.filename() == kReleasedFile) continue;
    ParseResult parsed = LoadArtFile(file, size);
    errors->insert(errors->end(), parsed.errors.begin(), parsed.errors.end());
    if (parsed.picture) set.pictures.push_back(std::move(*parsed.picture));
  }
  const fs::path released = dir / kReleasedFile;
  // A set need not have this file; `released` then stays empty and ShipOrder places every picture
  // by score.
  if (fs::exists(released)) {
    set.released = LoadReleased(released, errors);
    std::set<std::string> ids;
    for (const ArtPicture& pic : set.pictures) ids.insert(pic.id);
    for (const std::string& id : set.released) {
      // A released picture that goes away would shift every later one under players' progress.
      if (!ids.count(id)) {
        errors->push_back(Diagnostic{released.string(), 0, "released picture '" + id + "' has no art file"});
      }
    }
  }
  return set;
}

}  // namespace

ArtLibrary LoadArtLibrary(const fs::path& art_dir) {
  ArtLibrary library;
  if (!fs::is_directory(art_dir)) {
    library.errors.push_back(Diagnostic{art_dir.string(), 0, "is not a folder"});
    return library;
  }
  for (const fs::path& dir : SortedEntries(art_dir)) {
    const int size = SetSizeFromName(dir.filename().string());
    // Size 0 stands for a name that is not a set folder's; plain files with a fitting name are
    // passed over as well.
    if (size == 0 || !fs::is_directory(dir)) continue;
    library.sets.push_back(LoadSetFolder(dir, size, &library.errors));
  }
  // The entries came sorted as text, which puts 10x10 before 5x5, so the sets are sorted again by
  // number.
  std::sort(library.sets.begin(), library.sets.end(),
            [](const ArtSet& a, const ArtSet& b) { return a.size < b.size; });

  // An id is a localisation key and a level's identity, so it may appear once in the whole game.
  std::map<std::string, const ArtPicture*> seen;
  for (const ArtSet& set : library.sets) {
    for (const ArtPicture& pic : set.pictures) {
      // emplace keeps the first entry, so when an id is used three times the second and third are
      // both reported against the first. The stored pointers stay valid because the sets are not
      // changed any more at this point.
      auto [it, fresh] = seen.emplace(pic.id, &pic);
      if (!fresh) {
        library.errors.push_back(
            Diagnostic{pic.file, 0, "duplicate id '" + pic.id + "' (also used by " + it->second->file + ")"});
      }
    }
  }
  return library;
}

// Shares LoadSetFolder with the full load but has no search for repeated ids, as that one compares
// pictures across the whole library.
ArtLibrary LoadArtSet(const fs::path& set_dir) {
  ArtLibrary library;
  const int size = SetSizeFromName(set_dir.filename().string());
  if (size == 0 || !fs::is_directory(set_dir)) {
    library.errors.push_back(Diagnostic{set_dir.string(), 0, "is not a set folder (named like 10x10)"});
    return library;
  }
  library.sets.push_back(LoadSetFolder(set_dir, size, &library.errors));
  return library;
}

// ---- 2. proving and ordering ----------------------------------------------------

std::vector<OrderItem> ShipOrder(std::vector<OrderItem> items, const std::vector<std::string>& released) {
  std::map<std::string, size_t> place;
  // A released id without a picture merely leaves a gap in the numbers, which does no harm because
  // they are only compared with each other.
  for (size_t i = 0; i < released.size(); ++i) place.emplace(released[i], i);
  // With b and a released in that order and scores a 1.0, b 5.0, c 2.0, d 0.5, the result is b, a,
  // d, c.
  std::stable_sort(items.begin(), items.end(), [&](const OrderItem& a, const OrderItem& b) {
    const auto pa = place.find(a.id), pb = place.find(b.id);
    const bool ra = pa != place.end(), rb = pb != place.end();
    if (ra != rb) return ra;
    if (ra) return pa->second < pb->second;
    // Scores are rounded to a tenth, so ties are to be expected; the id settles them and keeps the
    // order the same from run to run.
    if (a.score != b.score) return a.score < b.score;
    return a.id < b.id;
  });
  return items;
}

// Compares direct neighbours only: scores 3, 1, 2 report the 1 but not the 2, although it is also
// below 3. An order with fewer than two items gives nothing.
std::vector<OutOfPlace> FindOutOfPlace(const std::vector<OrderItem>& order) {
  std::vector<OutOfPlace> found;
  for (size_t i = 1; i < order.size(); ++i) {
    if (order[i].score < order[i - 1].score) {
      found.push_back(OutOfPlace{i, order[i].id, order[i - 1].id, order[i].score, order[i - 1].score});
    }
  }
  return found;
}

// The library must outlive the plans, and its picture vectors must not change meanwhile, since the
// levels keep pointers to the pictures. A picture with a problem still gets its level, so a caller
// has to look at the returned list before writing anything.
std::vector<Diagnostic> PlanSets(const ArtLibrary& library, std::vector<SetPlan>* plans) {
  std::vector<Diagnostic> errors;
  plans->clear();
  for (const ArtSet& set : library.sets) {
    SetPlan plan{set.name, set.size, {}};
    std::map<std::string, PlannedLevel> by_id;
    std::vector<OrderItem> items;
    const std::set<std::string> released(set.released.begin(), set.released.end());
    for (const ArtPicture& pic : set.pictures) {
      const Verdict verdict = VerifyMask(pic.Mask(), pic.Size());
      if (!verdict.Ok()) {
        // Only an ambiguous picture has another solution to set beside it; for the other problems
        // the cells line logic could not settle are the useful hint.
        std::string drawing = verdict.kind == VerdictKind::Ambiguous
                                  ? DrawSecondSolution(pic.Mask(), pic.Size(), verdict)
                                  : "'?' marks the undecided cells:\n" + DrawUndecided(pic, verdict);
        errors.push_back(Diagnostic{pic.file, 0, DescribeProblem(verdict) + "\n" + drawing});
      }
      // ShipOrder sees just ids and scores, so the full level is parked here and fetched by id
      // once the order is known.
      by_id.emplace(pic.id, PlannedLevel{&pic, verdict.effort, verdict.difficulty.score,
                                         released.count(pic.id) > 0, {}});
      items.push_back(OrderItem{pic.id, verdict.difficulty.score});
    }
    for (const OrderItem& item : ShipOrder(std::move(items), set.released)) {
      plan.levels.push_back(by_id.at(item.id));
      // The size is read after the push_back, so numbering starts at 1: a first picture `heart` is
      // named "1.heart".
      plan.levels.back().name = std::to_string(plan.levels.size()) + "." + item.id;
    }
    plans->push_back(std::move(plan));
  }
  return errors;
}

// ---- 3. output ----------------------------------------------------------------

std::string SetJson(const SetPlan& plan) {
  // One level per line keeps diffs of a reordered set readable.
  std::string out = "{\n  \"size\": " + std::to_string(plan.size) + ",\n  \"levels\": [";
  for (size_t i = 0; i < plan.levels.size(); ++i) {
    const PlannedLevel& level = plan.levels[i];
    // ordered_json keeps the keys in the order they are added, where plain nlohmann::json would
    // sort them by name.
    nlohmann::ordered_json record;
    record["name"] = level.name;
    // These paths are relative to the folder holding the JSON file and must match the names
    // WriteLevels saves under.
    record["mask"] = plan.name + "/" + level.picture->id + "_mask.png";
    record["color"] = plan.name + "/" + level.picture->id + "_color.png";
    record["effort"] = level.effort;
    record["score"] = level.score;
    // Putting the separator before the record avoids a trailing comma, which JSON does not allow;
    // dump() without an indent keeps the record on one line.
    out += (i == 0 ? "\n    " : ",\n    ") + record.dump();
  }
  out += plan.levels.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

// Within a set the images come first, then the JSON that names them, then the removal of
// leftovers, so the new JSON never names an image that is still to be written. A throw midway
// leaves the sets before it finished and the later ones untouched.
void WriteLevels(const std::vector<SetPlan>& plans, const fs::path& out_dir) {
  for (const SetPlan& plan : plans) {
    const fs::path image_dir = out_dir / plan.name;
    std::error_code ec;
    fs::create_directories(image_dir, ec);
    if (ec) throw std::runtime_error(image_dir.string() + ": cannot be created: " + ec.message());

    std::set<std::string> written;
    for (const PlannedLevel& level : plan.levels) {
      const std::string mask = level.picture->id + "_mask.png";
      const std::string color = level.picture->id + "_color.png";
      SavePng(MaskImage(*level.picture), image_dir / mask);
      SavePng(ColorImage(*level.picture), image_dir / color);
      written.insert(mask);
      written.insert(color);
    }
    WriteFileAtomic(out_dir / (plan.name + ".json"), SetJson(plan));

    // Pictures that were renamed or dropped would otherwise linger in the shipped folder.
    for (const fs::path& file : SortedEntries(image_dir)) {
      const std::string name = file.filename().string();
      const bool level_image = EndsWith(name, "_mask.png") || EndsWith(name, "_color.png");
      // Only files with the two image suffixes are candidates: after `cat` is renamed to `kitten`,
      // cat_mask.png is removed while a notes.txt beside it stays.
      if (level_image && !written.count(name)) fs::remove(file, ec);
    }
  }
}

}  // namespace nonogram::content
