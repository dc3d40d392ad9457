// The converter's commands: build, check and names.
#include "content/commands.h"

#include <cstdio>
#include <stdexcept>

#include "content/images.h"
#include "content/level_set.h"
#include "content/names_csv.h"
#include "content/verify.h"

namespace nonogram::content {
namespace {

void Report(const std::vector<Diagnostic>& errors, std::ostream& err) {
  for (const Diagnostic& d : errors) err << "error: " << d.ToString() << "\n";
}

std::string FormatEffort(double effort) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", effort);
  return buffer;
}

}  // namespace

int RunBuild(const std::filesystem::path& art_dir, const std::filesystem::path& out_dir, std::ostream& out,
             std::ostream& err) {
  const ArtLibrary library = LoadArtLibrary(art_dir);
  std::vector<SetPlan> plans;
  std::vector<Diagnostic> errors = library.errors;
  const std::vector<Diagnostic> unfit = PlanSets(library, &plans);
  errors.insert(errors.end(), unfit.begin(), unfit.end());
  if (library.sets.empty() && errors.empty()) {
    errors.push_back(Diagnostic{art_dir.string(), 0, "holds no set folder (named like 10x10)"});
  }
  if (!errors.empty()) {
    Report(errors, err);
    err << errors.size() << " problem(s); nothing was written\n";
    return 1;
  }
  try {
    WriteLevels(plans, out_dir);
  } catch (const std::exception& e) {
    err << "error: " << e.what() << "\n";
    return 1;
  }
  for (const SetPlan& plan : plans) {
    out << plan.name << ": " << plan.levels.size() << " levels";
    if (!plan.levels.empty()) {
      out << ", effort " << FormatEffort(plan.levels.front().effort) << " .. "
          << FormatEffort(plan.levels.back().effort);
    }
    out << "\n";
  }
  return 0;
}

int RunCheck(const std::vector<std::filesystem::path>& files, std::ostream& out, std::ostream& err) {
  if (files.empty()) {
    err << "check: no art file given\n";
    return 2;
  }
  int failed = 0;
  for (const std::filesystem::path& file : files) {
    const int size = SetSizeFromName(file.parent_path().filename().string());
    const ParseResult parsed = LoadArtFile(file, size);
    if (!parsed.picture) {
      Report(parsed.errors, err);
      ++failed;
      continue;
    }
    const ArtPicture& pic = *parsed.picture;
    const Verdict verdict = VerifyMask(pic.Mask(), pic.Size());
    if (verdict.Ok()) {
      out << file.string() << ": ok, effort " << FormatEffort(verdict.effort) << "\n";
    } else {
      ++failed;
      out << file.string() << ": " << DescribeProblem(verdict) << "\n" << DrawUndecided(pic, verdict);
    }
  }
  return failed == 0 ? 0 : 1;
}

int RunNames(const std::filesystem::path& art_dir, const std::filesystem::path& csv_path, std::ostream& out,
             std::ostream& err) {
  const ArtLibrary library = LoadArtLibrary(art_dir);
  if (!library.errors.empty()) {
    Report(library.errors, err);
    return 1;
  }
  try {
    WriteFileAtomic(csv_path, NamesCsv(library));
  } catch (const std::exception& e) {
    err << "error: " << e.what() << "\n";
    return 1;
  }
  size_t count = 0;
  for (const ArtSet& set : library.sets) count += set.pictures.size();
  out << csv_path.string() << ": " << count << " pictures\n";
  return 0;
}

}  // namespace nonogram::content
