// Loading the art folder, ordering the sets and writing the shipped levels.
//   1. loading and cross-file checks
//   2. proving and ordering
//   3. output
#include "content/level_set.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "content/images.h"
#include "content/verify.h"

namespace fs = std::filesystem;

namespace nonogram::content {
namespace {

std::vector<fs::path> SortedEntries(const fs::path& dir) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// ---- 1. loading and cross-file checks -------------------------------------------

ArtLibrary LoadArtLibrary(const fs::path& art_dir) {
  ArtLibrary library;
  if (!fs::is_directory(art_dir)) {
    library.errors.push_back(Diagnostic{art_dir.string(), 0, "is not a folder"});
    return library;
  }
  for (const fs::path& dir : SortedEntries(art_dir)) {
    const int size = SetSizeFromName(dir.filename().string());
    if (size == 0 || !fs::is_directory(dir)) continue;
    ArtSet set{dir.filename().string(), size, {}};
    for (const fs::path& file : SortedEntries(dir)) {
      if (file.extension() != ".txt") continue;
      ParseResult parsed = LoadArtFile(file, size);
      library.errors.insert(library.errors.end(), parsed.errors.begin(), parsed.errors.end());
      if (parsed.picture) set.pictures.push_back(std::move(*parsed.picture));
    }
    library.sets.push_back(std::move(set));
  }
  std::sort(library.sets.begin(), library.sets.end(),
            [](const ArtSet& a, const ArtSet& b) { return a.size < b.size; });

  // An id is a localisation key and a level's identity, so it may appear once in the whole game.
  std::map<std::string, const ArtPicture*> seen;
  for (const ArtSet& set : library.sets) {
    for (const ArtPicture& pic : set.pictures) {
      auto [it, fresh] = seen.emplace(pic.id, &pic);
      if (!fresh) {
        library.errors.push_back(
            Diagnostic{pic.file, 0, "duplicate id '" + pic.id + "' (also used by " + it->second->file + ")"});
      }
    }
  }
  return library;
}

// ---- 2. proving and ordering ----------------------------------------------------

std::vector<Diagnostic> PlanSets(const ArtLibrary& library, std::vector<SetPlan>* plans) {
  std::vector<Diagnostic> errors;
  plans->clear();
  for (const ArtSet& set : library.sets) {
    SetPlan plan{set.name, set.size, {}};
    for (const ArtPicture& pic : set.pictures) {
      const Verdict verdict = VerifyMask(pic.Mask(), pic.Size());
      if (!verdict.Ok()) {
        errors.push_back(Diagnostic{pic.file, 0, DescribeProblem(verdict) + "; '?' marks them:\n" +
                                                     DrawUndecided(pic, verdict)});
      }
      plan.levels.push_back(PlannedLevel{&pic, verdict.effort, {}});
    }
    std::sort(plan.levels.begin(), plan.levels.end(), [](const PlannedLevel& a, const PlannedLevel& b) {
      if (a.effort != b.effort) return a.effort < b.effort;
      return a.picture->id < b.picture->id;
    });
    for (size_t i = 0; i < plan.levels.size(); ++i) {
      plan.levels[i].name = std::to_string(i + 1) + "." + plan.levels[i].picture->id;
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
    nlohmann::ordered_json record;
    record["name"] = level.name;
    record["mask"] = plan.name + "/" + level.picture->id + "_mask.png";
    record["color"] = plan.name + "/" + level.picture->id + "_color.png";
    record["effort"] = level.effort;
    out += (i == 0 ? "\n    " : ",\n    ") + record.dump();
  }
  out += plan.levels.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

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
      if (level_image && !written.count(name)) fs::remove(file, ec);
    }
  }
}

}  // namespace nonogram::content
