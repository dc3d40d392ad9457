// The converter's commands: build, check and names.
#include "content/commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "content/images.h"
#include "content/level_set.h"
#include "content/names_csv.h"
#include "content/verify.h"

namespace nonogram::content {
namespace {

// Prints one line per problem and leaves the exit code to the caller.
void Report(const std::vector<Diagnostic>& errors, std::ostream& err) {
  for (const Diagnostic& d : errors) err << "error: " << d.ToString() << "\n";
}

std::string FormatEffort(double effort) {
  char buffer[32];
  // snprintf never writes past the buffer; a number too long for it would be cut short.
  std::snprintf(buffer, sizeof buffer, "%.3f", effort);
  return buffer;
}

}  // namespace

// Loads, plans, then writes. Errors of loading and planning are gathered first and WriteLevels is
// reached only if there are none, so a faulty picture can't lead to a partial build. Returns 0 on
// success and 1 on any reported problem.
int RunBuild(const std::filesystem::path& art_dir, const std::filesystem::path& out_dir, std::ostream& out,
             std::ostream& err) {
  const ArtLibrary library = LoadArtLibrary(art_dir);
  std::vector<SetPlan> plans;
  std::vector<Diagnostic> errors = library.errors;
  const std::vector<Diagnostic> unfit = PlanSets(library, &plans);
  errors.insert(errors.end(), unfit.begin(), unfit.end());
  // Only said when nothing else went wrong, since another error may already explain why there are
  // no sets.
  if (library.sets.empty() && errors.empty()) {
    errors.push_back(Diagnostic{art_dir.string(), 0, "holds no set folder (named like 10x10)"});
  }
  if (!errors.empty()) {
    Report(errors, err);
    err << errors.size() << " problem(s); nothing was written\n";
    return 1;
  }
  try {
    // Failures while writing arrive as exceptions and are turned into a message and exit code 1.
    WriteLevels(plans, out_dir);
  } catch (const std::exception& e) {
    err << "error: " << e.what() << "\n";
    return 1;
  }
  for (const SetPlan& plan : plans) {
    out << plan.name << ": " << plan.levels.size() << " levels";
    size_t released = 0;
    double low = 0, high = 0;
    for (const PlannedLevel& level : plan.levels) {
      released += level.released ? 1 : 0;
      // The address test picks out the first level, whose score replaces the initial 0; without it
      // low would stay at 0 for positive scores.
      low = &level == &plan.levels.front() ? level.score : std::min(low, level.score);
      high = std::max(high, level.score);
    }
    if (!plan.levels.empty()) out << " (" << released << " released), score " << low << " .. " << high;
    out << "\n";
  }
  return 0;
}

namespace {

// One picture checked: its verdict in words and drawings, and as JSON.
struct Checked {
  const ArtPicture* picture;
  Verdict verdict;
};

// Adding 0.5 before the cast rounds to the nearest whole percent: 0.376 becomes 38.1 and prints as
// "38%". This holds for shares of zero or more.
std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%"; }

std::string FormatScore(double score) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", score);
  return buffer;
}

// A solvable picture gets one line with its score and the figures beside it. Otherwise the problem
// is followed by a drawing: the second solution for an ambiguous picture, the undecided cells for
// the other verdicts.
void PrintVerdict(const Checked& c, std::ostream& out) {
  const Verdict& v = c.verdict;
  const Difficulty& d = v.difficulty;
  out << c.picture->file << ": ";
  if (v.Ok()) {
    out << "line-solvable, score " << FormatScore(d.score) << " (chain " << d.chain << ", passes " << d.passes
        << ", overlap " << Percent(d.overlap_share) << ", effort " << FormatEffort(v.effort) << ")\n";
    return;
  }
  out << DescribeProblem(v) << "\n";
  if (v.kind == VerdictKind::Ambiguous) {
    out << DrawSecondSolution(c.picture->Mask(), c.picture->Size(), v);
  } else {
    out << "  '?' marks the cells line logic leaves undecided:\n" << DrawUndecided(*c.picture, v);
  }
}

nlohmann::ordered_json VerdictJson(const Checked& c) {
  const Verdict& v = c.verdict;
  const ArtPicture& pic = *c.picture;
  nlohmann::ordered_json j;
  j["file"] = pic.file;
  j["id"] = pic.id;
  j["verdict"] = VerdictName(v.kind);
  j["score"] = v.difficulty.score;
  j["chain"] = v.difficulty.chain;
  j["passes"] = v.difficulty.passes;
  // Rounded to three decimals to keep the output short: 0.12345 becomes 0.123.
  j["overlap_share"] = std::round(v.difficulty.overlap_share * 1000) / 1000;
  j["effort"] = v.effort;
  j["undecided"] = v.undecided;
  const int n = pic.Size();
  const std::vector<bool> mask = pic.Mask();
  // Builds the n row strings of a drawing; the caller's function turns a row-major index into one
  // character, the same index that Mask() uses.
  auto rows = [&](auto cell) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int y = 0; y < n; ++y) {
      std::string row;
      for (int x = 0; x < n; ++x) row += cell(static_cast<size_t>(x + y * n));
      list.push_back(row);
    }
    return list;
  };
  // line_logic, second_solution and differing are left out when they have nothing to show, so
  // readers of the JSON must treat them as optional.
  if (v.undecided > 0) {
    j["line_logic"] = rows([&](size_t i) {
      return v.cells[i] == solver::Cell::Unknown ? '?' : v.cells[i] == solver::Cell::Filled ? '#' : '.';
    });
  }
  if (!v.second_solution.empty()) {
    j["second_solution"] = rows([&](size_t i) { return v.second_solution[i] ? '#' : '.'; });
    nlohmann::ordered_json differing = nlohmann::ordered_json::array();
    for (size_t i = 0; i < mask.size(); ++i) {
      // Turns the index back into an [x, y] pair counted from 0: with n = 5, index 13 gives [3,
      // 2].
      if (mask[i] != v.second_solution[i]) differing.push_back({static_cast<int>(i) % n, static_cast<int>(i) / n});
    }
    j["differing"] = differing;
  }
  return j;
}

}  // namespace

// Loads and verifies each path in turn, gathering everything before printing. Returns 2 when no
// path is given, 1 when a file has errors or a picture fails its verdict, and 0 otherwise.
int RunCheck(const std::vector<std::filesystem::path>& paths, bool json, std::ostream& out, std::ostream& err) {
  if (paths.empty()) {
    err << "check: no art file or set folder given\n";
    return 2;
  }
  std::vector<Diagnostic> errors;
  std::vector<ArtLibrary> libraries;  // owners of what `checked` points at
  // Reserving room for all paths keeps the vector from reallocating, so the picture pointers held
  // in `checked` are not disturbed by later push_backs.
  libraries.reserve(paths.size());
  std::vector<Checked> checked;
  nlohmann::ordered_json sets_json = nlohmann::ordered_json::array();
  // Text about the sets is buffered because it is printed after the verdicts of all pictures.
  std::ostringstream sets_text;
  int failed = 0;

  for (const std::filesystem::path& path : paths) {
    // A path that doesn't exist is not a directory, so it goes to LoadArtFile and comes back as a
    // "cannot be read" error.
    if (std::filesystem::is_directory(path)) {
      libraries.push_back(LoadArtSet(path));
    } else {
      ArtLibrary single;
      // The parent folder's name gives the expected size: "art/10x10/cat.txt" must be 10 wide. A
      // bare "cat.txt" has no parent name, which gives 0 and so accepts any size.
      ParseResult parsed = LoadArtFile(path, SetSizeFromName(path.parent_path().filename().string()));
      single.errors = parsed.errors;
      // Wraps the lone picture in a set with an empty name, which the loop below takes as the sign
      // to skip the ship order. Braced initialisers run left to right, so Size() is read before
      // the picture is moved from.
      if (parsed.picture) single.sets.push_back(ArtSet{"", parsed.picture->Size(), {std::move(*parsed.picture)}, {}});
      libraries.push_back(std::move(single));
    }
    const ArtLibrary& library = libraries.back();
    errors.insert(errors.end(), library.errors.begin(), library.errors.end());
    for (const ArtSet& set : library.sets) {
      std::vector<OrderItem> items;
      std::map<std::string, const Checked*> by_id;
      // `checked` grows across all sets and paths; first marks where this set's entries begin, so
      // failures are not counted twice.
      const size_t first = checked.size();
      for (const ArtPicture& pic : set.pictures) {
        checked.push_back(Checked{&pic, VerifyMask(pic.Mask(), pic.Size())});
        items.push_back(OrderItem{pic.id, checked.back().verdict.difficulty.score});
      }
      for (size_t i = first; i < checked.size(); ++i) failed += checked[i].verdict.Ok() ? 0 : 1;
      if (set.name.empty()) continue;  // a single file: no set order

      // The set in the order it would ship, and what breaks the rise of the scores.
      const std::vector<OrderItem> order = ShipOrder(std::move(items), set.released);
      const std::vector<OutOfPlace> misplaced = FindOutOfPlace(order);
      nlohmann::ordered_json set_json;
      set_json["set"] = set.name;
      set_json["released"] = set.released.size();
      nlohmann::ordered_json order_json = nlohmann::ordered_json::array();
      sets_text << set.name << ": " << order.size() << " pictures in ship order (" << set.released.size()
                << " released keep their places, the rest by score)\n";
      for (size_t i = 0; i < order.size(); ++i) {
        // Relies on the order starting with the released pictures: with 3 released, places 1 to 3
        // are marked.
        const bool released = i < set.released.size();
        sets_text << "  " << std::to_string(i + 1) << ". " << order[i].id << "  " << FormatScore(order[i].score)
                  << (released ? "  (released)" : "") << "\n";
        // The JSON library turns a list of pairs that each start with a string into an object.
        // Places count from 1, as in the text output.
        order_json.push_back({{"place", i + 1}, {"id", order[i].id}, {"score", order[i].score}, {"released", released}});
      }
      nlohmann::ordered_json misplaced_json = nlohmann::ordered_json::array();
      // Misplaced pictures are only reported; they add nothing to errors or failed and so don't
      // change the exit code.
      for (const OutOfPlace& m : misplaced) {
        sets_text << "  out of place: " << m.index + 1 << ". " << m.id << " (" << FormatScore(m.score) << ") after "
                  << m.after << " (" << FormatScore(m.after_score) << ")"
                  << (m.index < set.released.size() ? ", released: it keeps its place for players' progress" : "")
                  << "\n";
        misplaced_json.push_back({{"place", m.index + 1}, {"id", m.id}, {"score", m.score}, {"after", m.after},
                                  {"after_score", m.after_score}, {"released", m.index < set.released.size()}});
      }
      set_json["order"] = order_json;
      set_json["out_of_place"] = misplaced_json;
      sets_json.push_back(set_json);
    }
  }

  // In JSON mode the load errors go into the document itself and nothing is written to err for
  // them, so out holds one complete document.
  if (json) {
    nlohmann::ordered_json doc;
    doc["ok"] = errors.empty() && failed == 0;
    nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
    for (const Checked& c : checked) pictures.push_back(VerdictJson(c));
    doc["pictures"] = pictures;
    doc["sets"] = sets_json;
    nlohmann::ordered_json problems = nlohmann::ordered_json::array();
    for (const Diagnostic& d : errors) problems.push_back(d.ToString());
    doc["errors"] = problems;
    out << doc.dump(2) << "\n";
  } else {
    Report(errors, err);
    for (const Checked& c : checked) PrintVerdict(c, out);
    out << sets_text.str();
  }
  return errors.empty() && failed == 0 ? 0 : 1;
}

// Any load error stops the command before the table is written, so a table never comes from a
// partly loaded library.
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
