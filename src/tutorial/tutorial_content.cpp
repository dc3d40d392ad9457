// Sections: names · content queries · the cell map · reading the text.
#include "tutorial/tutorial_content.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <utility>

#include "engine/storage/atomic_file.h"

namespace nonogram {

namespace {

// Entries stand in the order of the enumerators, because Name() indexes by enum value and
// FromName() casts the index back. A new mode needs its name at the matching place and a larger
// array size.
constexpr std::array<const char*, 10> kFinishNames = {
    "Nothing",    "ClickNext",   "FillHighlights", "ClickCross",    "FinishPicture",
    "ClickHints", "UseAllHints", "Wait2Sec",       "SelectDotMode", "SelectCrossMode"};
constexpr std::array<const char*, 5> kActionNames = {"No", "SetMarked", "SetCrossed", "SetCrossButUnmark", "SetRed"};
constexpr std::array<const char*, 11> kTutorNames = {"Custom",     "TurnDot",        "TurnCross", "HowToDraw",
                                                     "Questions",  "TouchFirst",     "ExpandToAdvice",
                                                     "PulseRow",   "ArrowToAppear",  "ShowColumns", "FillRow"};

// Scans the names in order and turns the matching index into the enum value. The match is exact,
// including case, so "setred" does not find "SetRed".
template <class E, size_t N>
std::optional<E> FromName(const std::array<const char*, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

// ---- Names -------------------------------------------------------------------------

const char* Name(EBToFinishStep mode) { return kFinishNames[static_cast<size_t>(mode)]; }
const char* Name(EBActionToCell action) { return kActionNames[static_cast<size_t>(action)]; }
const char* Name(TutorMode mode) { return kTutorNames[static_cast<size_t>(mode)]; }
std::optional<EBToFinishStep> FinishModeFromName(std::string_view name) {
  return FromName<EBToFinishStep>(kFinishNames, name);
}
std::optional<EBActionToCell> CellActionFromName(std::string_view name) {
  return FromName<EBActionToCell>(kActionNames, name);
}
std::optional<TutorMode> TutorModeFromName(std::string_view name) { return FromName<TutorMode>(kTutorNames, name); }

// ---- Content queries -------------------------------------------------------------------

const TutorialStep* TutorialContent::StepAt(engine::Vec2i progress) const {
  // Both empty checks must come before the clamps, since std::clamp with an upper bound of -1 and
  // a lower bound of 0 is undefined.
  if (levels.empty()) return nullptr;
  // Progress outside the content lands on the nearest level and step: with 3 levels, progress (5,
  // -1) gives level 2, step 0.
  const int level = std::clamp(progress.x, 0, static_cast<int>(levels.size()) - 1);
  const auto& steps = levels[static_cast<size_t>(level)].steps;
  if (steps.empty()) return nullptr;
  const int step = std::clamp(progress.y, 0, static_cast<int>(steps.size()) - 1);
  return &steps[static_cast<size_t>(step)];
}

// The result points into this content's own pictures, so it must not outlive the content. An
// unknown id gives null.
const TutorialPicture* TutorialContent::Picture(const std::string& id) const {
  auto it = pictures.find(id);
  return it == pictures.end() ? nullptr : &it->second;
}

// ---- The cell map ------------------------------------------------------------------------

std::vector<std::string> SplitCellMap(std::string_view map) {
  // Starting with one row means an empty map yields one empty row, and "ab/c" yields "ab" and "c".
  // A separator at the end adds an empty row, which changes no cell in ApplyCellMap.
  std::vector<std::string> rows(1);
  for (char c : map) {
    if (c == '\n' || c == '/')
      rows.emplace_back();
    else if (c != '\r')
      rows.back().push_back(c);
  }
  return rows;
}

// Lays the map over the grid from the top left corner. Rows and characters beyond the grid are
// ignored, and cells the map does not reach keep their values. solid and states must already hold
// size.x * size.y entries.
void ApplyCellMap(std::string_view map, StepGrid& grid) {
  const std::vector<std::string> rows = SplitCellMap(map);
  for (int y = 0; y < grid.size.y && y < static_cast<int>(rows.size()); ++y) {
    const std::string& row = rows[static_cast<size_t>(y)];
    for (int x = 0; x < grid.size.x && x < static_cast<int>(row.size()); ++x) {
      // Cells are stored row by row: in a grid 5 wide, cell (2, 1) is index 7.
      const size_t i = static_cast<size_t>(x + y * grid.size.x);
      // Each character sets two separate things, whether the cell is solid and what state it
      // shows. ':' is a solid cell that is still unchecked, while '*' is a solid one already
      // marked.
      switch (row[static_cast<size_t>(x)]) {
        case '*': grid.solid[i] = true, grid.states[i] = CellState::Marked; break;
        case ':': grid.solid[i] = true, grid.states[i] = CellState::Unchecked; break;
        case 'x': grid.solid[i] = false, grid.states[i] = CellState::Crossed; break;
        case '.': grid.solid[i] = false, grid.states[i] = CellState::Unchecked; break;
        // Any other character, a space for instance, leaves the cell as the base grid had it.
        default: break;
      }
    }
  }
}

// Applies the actions in list order, so where areas overlap the later one wins. An area covers x
// to x + w - 1 and y to y + h - 1.
void ApplyModifications(const std::vector<GridModificator>& actions, StepGrid& grid) {
  for (const GridModificator& m : actions) {
    for (int y = m.area.y; y < m.area.y + m.area.h; ++y) {
      for (int x = m.area.x; x < m.area.x + m.area.w; ++x) {
        // Areas may reach past the grid, so each cell is checked before it is used as an index.
        if (x < 0 || y < 0 || x >= grid.size.x || y >= grid.size.y) continue;
        const size_t i = static_cast<size_t>(x + y * grid.size.x);
        switch (m.action) {
          case EBActionToCell::No: break;
          case EBActionToCell::SetMarked: grid.solid[i] = true, grid.states[i] = CellState::Marked; break;
          case EBActionToCell::SetCrossed: grid.solid[i] = false, grid.states[i] = CellState::Crossed; break;
          // Only solid is cleared here; the state the cell shows stays as it was, unlike with
          // SetCrossed.
          case EBActionToCell::SetCrossButUnmark: grid.solid[i] = false; break;
          // Red cells are collected in a list next to the cell data, so two overlapping SetRed
          // areas enter a shared cell twice.
          case EBActionToCell::SetRed: grid.red.push_back({x, y}); break;
        }
      }
    }
  }
}

// Takes the base grid by value and works at base.size; the step's own gridSize is not read here,
// so the caller has to set the size first.
StepGrid BuildStepGrid(const TutorialStep& step, StepGrid base) {
  // The lower limit of 0 keeps a negative product from turning into a huge unsigned count.
  const size_t n = static_cast<size_t>(std::max(0, base.size.x * base.size.y));
  base.solid.resize(n, false);
  base.states.resize(n, CellState::Unchecked);
  // The map goes first and the modifications second, so an action can override what the map put in
  // a cell. A step without a map builds on the cells of the base.
  if (!step.gridState.empty()) ApplyCellMap(step.gridState, base);
  ApplyModifications(step.customModificationsOnLoad, base);
  return base;
}

// Moves rectangles authored at or beyond kHiddenHighlightColumn back by that amount, so
// kHiddenHighlightColumn + 2 becomes column 2. Order and count are kept, so an index into the
// authored list fits the result too.
std::vector<CellRect> EffectiveHighlights(const std::vector<CellRect>& authored) {
  std::vector<CellRect> out = authored;
  for (CellRect& r : out)
    if (r.x >= kHiddenHighlightColumn) r.x -= kHiddenHighlightColumn;
  return out;
}

// ---- Reading the text ------------------------------------------------------------------------

namespace {

// One non-blank line of the text. The Reader also builds bare ones as {number, 0, {}, {}} just to
// report an error, so the order of the fields matters.
struct Line {
  int number = 0;
  int indent = 0;
  std::vector<std::string> words;
  std::string rest;  // the text after the first word, trimmed
};

// Stripping '\r' as well lets texts with Windows line ends read the same. A string of blanks comes
// back empty.
std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// Cuts the text into lines without comments and drops those left blank, so each Line returned has
// at least one word.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> out;
  int number = 0;
  size_t start = 0;
  // The <= lets the last line be read when it has no newline. After a final newline it gives one
  // more empty piece, which is skipped below.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    // Counted before blank lines are skipped, so the numbers in error messages match the file.
    ++number;
    start = end + 1;
    // A comment runs from " #" (or a leading "#") to the end of the line.
    size_t hash = raw.find('#');
    // Steps over a '#' inside a word: in "title Level#1 # note" the first one stays and the second
    // starts the comment.
    while (hash != std::string_view::npos && hash > 0 && raw[hash - 1] != ' ' && raw[hash - 1] != '\t')
      hash = raw.find('#', hash + 1);
    // Because a '#' after a blank cuts the line, it cannot begin an indented grid row or serve as
    // a palette character.
    if (hash != std::string_view::npos) raw = raw.substr(0, hash);
    const std::string trimmed = Trim(raw);
    if (trimmed.empty()) continue;
    Line line;
    line.number = number;
    // Measured on the untrimmed line, with a tab counting as one, the same as a space. Blocks are
    // told apart by comparing these counts.
    while (line.indent < static_cast<int>(raw.size()) && (raw[line.indent] == ' ' || raw[line.indent] == '\t'))
      ++line.indent;
    std::istringstream words(trimmed);
    for (std::string w; words >> w;) line.words.push_back(w);
    const size_t space = trimmed.find_first_of(" \t");
    // Unlike words, rest keeps the inner spacing, which is why names and message texts are taken
    // from it.
    line.rest = space == std::string::npos ? std::string() : Trim(std::string_view(trimmed).substr(space));
    out.push_back(std::move(line));
  }
  return out;
}

// The whole string has to be a number: "12a" is refused because parsing stops before the end. *out
// may be overwritten even then, so use it only after true.
bool ToInt(const std::string& s, int* out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end;
}

// Accepts 0 up to but not including 1000; the comparisons also turn down NaN.
bool ToFloat(const std::string& s, float* out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end && *out >= 0 && *out < 1000;
}

// Walks the lines once with the cursor at_, handing each to the method for its keyword. Problems
// are added to the error list and reading goes on, so one pass can report several. step_ is the
// step being filled, or null outside a step. Read() moves the content out, so a Reader serves for
// one call.
class Reader {
 public:
  Reader(std::string_view text, std::vector<std::string>* errors) : lines_(SplitLines(text)), errors_(errors) {}

  TutorialContent Read() {
    while (at_ < lines_.size()) {
      // The cursor moves on before the line is handled, so Block() and ReadPicture() begin at the
      // row below it.
      const Line& l = lines_[at_++];
      const std::string& key = l.words[0];
      // 'picture' has two meanings: inside a step it names the picture to load, elsewhere it
      // defines one.
      if (key == "picture" && !step_) ReadPicture(l);
      else if (key == "level") StartLevel(l);
      else if (key == "step") StartStep(l);
      else if (step_) ReadStepKey(l);
      else Error(l, "'" + key + "' outside a step");
    }
    // Runs after the last line, so a step may name a picture that is defined further down.
    CheckReferences();
    return std::move(content_);
  }

 private:
  void Error(const Line& l, const std::string& message) {
    if (errors_) errors_->push_back("line " + std::to_string(l.number) + ": " + message);
  }

  // The indented rows under a block keyword ("grid", "palette").
  std::vector<const Line*> Block(const Line& head) {
    // Takes every following line indented deeper than the head and moves the cursor past them, so
    // Read() does not see them as keywords. The pointers go into lines_, which must not change.
    std::vector<const Line*> rows;
    while (at_ < lines_.size() && lines_[at_].indent > head.indent) rows.push_back(&lines_[at_++]);
    return rows;
  }

  void StartLevel(const Line& l) {
    if (l.rest.empty()) Error(l, "a level needs a name");
    content_.levels.push_back({l.rest, {}});
    // Closes the open step: until the next 'step' line, step keys are errors and 'picture' defines
    // a picture.
    step_ = nullptr;
  }

  void StartStep(const Line& l) {
    if (content_.levels.empty()) {
      Error(l, "a step before any level");
      // An unnamed level takes the stray step, so the lines under it can still be read and
      // checked.
      content_.levels.push_back({"", {}});
    }
    auto& steps = content_.levels.back().steps;
    steps.emplace_back();
    // Taken after emplace_back, which may move the steps and leave an earlier pointer dangling.
    step_ = &steps.back();
    step_->Name = l.rest;
    step_->line = l.number;
  }

  // Reads words 1 to count and ignores later ones, so an action line can carry its name after four
  // numbers. On false, out may be partly filled.
  bool Ints(const Line& l, size_t count, std::vector<int>* out) {
    out->clear();
    if (l.words.size() < count + 1) {
      Error(l, "'" + l.words[0] + "' needs " + std::to_string(count) + " numbers");
      return false;
    }
    for (size_t i = 1; i <= count; ++i) {
      int v = 0;
      // The limit of 1000 either way also keeps sums such as x + w far from overflow.
      if (!ToInt(l.words[i], &v) || v < -1000 || v > 1000) {
        Error(l, "'" + l.words[i] + "' is not a number");
        return false;
      }
      out->push_back(v);
    }
    return true;
  }

  // Leaves *r untouched on failure. It does not compare the rectangle with the grid size;
  // ApplyModifications clips its areas itself.
  bool Rect(const Line& l, CellRect* r) {
    std::vector<int> v;
    if (!Ints(l, 4, &v)) return false;
    if (v[0] < 0 || v[1] < 0 || v[2] < 1 || v[3] < 1) {
      Error(l, "a rectangle needs x, y >= 0 and a width and height of at least 1");
      return false;
    }
    *r = {v[0], v[1], v[2], v[3]};
    return true;
  }

  // Fills the open step from one line. Highlights, actions and animators add up, while for a key
  // such as 'title' or 'picture' a later line replaces the earlier one.
  void ReadStepKey(const Line& l) {
    TutorialStep& s = *step_;
    const std::string& key = l.words[0];
    std::vector<int> v;
    if (key == "mode") {
      auto mode = l.words.size() == 2 ? FinishModeFromName(l.words[1]) : std::nullopt;
      if (!mode) return Error(l, "unknown mode '" + l.rest + "'");
      s.mode = *mode;
    } else if (key == "size") {
      if (Ints(l, 2, &v)) s.gridSize = {v[0], v[1]};
      if (s.gridSize.x > 15 || s.gridSize.y > 15) Error(l, "a tutorial grid is at most 15 x 15");
    } else if (key == "grid") {
      // The map may stand on the same line with '/' between rows, or as an indented block. Block
      // rows are joined with '\n', which SplitCellMap treats the same way.
      if (!l.rest.empty()) {
        s.gridState = l.rest;
      } else {
        std::string map;
        for (const Line* row : Block(l)) {
          // No newline before the first row, since a leading one would push the whole map down by
          // a row.
          if (!map.empty()) map += '\n';
          map += row->words[0];
        }
        s.gridState = map;
      }
    } else if (key == "highlight") {
      CellRect r;
      if (Rect(l, &r)) s.highlights.push_back(r);
    } else if (key == "action") {
      CellRect r;
      auto action = l.words.size() == 6 ? CellActionFromName(l.words[5]) : std::nullopt;
      // Six words are the key, four numbers and the name: 'action 0 2 5 1 SetRed' reddens columns
      // 0 to 4 of row 2.
      if (!action) return Error(l, "an action is 'action X Y W H NAME' with a known NAME");
      if (Rect(l, &r)) s.customModificationsOnLoad.push_back({r, *action});
    } else if (key == "picture") {
      if (l.words.size() != 2) return Error(l, "'picture' names one picture");
      s.pictureToLoad = l.words[1];
    } else if (key == "title") {
      s.Message.title = l.rest;
    } else if (key == "text") {
      s.Message.text = l.rest;
    } else if (key == "button") {
      s.Message.hideButton = l.rest;
    } else if (key == "icon") {
      s.Message.icon = l.rest;
    } else if (key == "finish_text") {
      s.textToFinish = l.rest;
    } else if (key == "show" || key == "block") {
      for (size_t i = 1; i < l.words.size(); ++i) {
        const std::string& w = l.words[i];
        if (key == "show" && w == "hearts") s.Params.showHearts = true;
        else if (key == "show" && w == "hints") s.Params.showHints = true;
        else if (key == "block" && w == "switch") s.Params.blockModeSwitchers = true;
        else Error(l, "unknown '" + key + " " + w + "'");
      }
    } else if (key == "hints") {
      if (Ints(l, 1, &v)) s.giveHints = std::clamp(v[0], 0, 100);
      // The word count decides: 'hints 3' just gives hints, 'hints 3 on' also sets hintModeOn, and
      // any other third word is reported.
      if (l.words.size() == 3 && l.words[2] == "on") s.hintModeOn = true;
      else if (l.words.size() != 2) Error(l, "'hints' is 'hints N' or 'hints N on'");
    } else if (key == "animator") {
      ReadAnimator(l, s);
    } else {
      Error(l, "unknown key '" + key + "'");
    }
  }

  void ReadAnimator(const Line& l, TutorialStep& s) {
    AnimatorSpec a;
    auto mode = l.words.size() >= 2 ? TutorModeFromName(l.words[1]) : std::nullopt;
    if (!mode) return Error(l, "an animator needs a known mode");
    a.mode = *mode;
    // Settings may come in any order. Those with a value consume the next word through ++i: in
    // 'animator TurnDot delay 0.5 lock' the loop goes from 'delay' straight to 'lock'.
    for (size_t i = 2; i < l.words.size(); ++i) {
      const std::string& w = l.words[i];
      // A 'duration', 'delay' or 'highlight' as the last word has no value, so it ends up reported
      // as an unknown setting.
      const bool hasValue = i + 1 < l.words.size();
      if (w == "lock") {
        a.lockUntilFinished = true;
      } else if (w == "duration" && hasValue) {
        if (!ToFloat(l.words[++i], &a.duration)) Error(l, "bad duration");
      } else if (w == "delay" && hasValue) {
        if (!ToFloat(l.words[++i], &a.delay)) Error(l, "bad delay");
      } else if (w == "highlight" && hasValue) {
        if (!ToInt(l.words[++i], &a.customParam)) Error(l, "bad highlight index");
      } else {
        Error(l, "unknown animator setting '" + w + "'");
      }
    }
    s.animators.push_back(a);
  }

  // Gathers palette and rows first and resolves them after the block ends, so the two parts can
  // come in either order. A picture with a bad grid is left out, and steps naming it are then
  // reported too.
  void ReadPicture(const Line& l) {
    if (l.words.size() != 2) return Error(l, "'picture' at the top needs one id");
    const std::string id = l.words[1];
    struct Ink {
      engine::Color color;
      bool filled;
    };
    std::map<char, Ink> palette;
    std::vector<std::string> rows;
    // Errors about the rows point at the 'grid' line once there is one, and at the 'picture' line
    // until then.
    int rowsLine = l.number;
    while (at_ < lines_.size() && lines_[at_].indent > l.indent) {
      const Line& part = lines_[at_++];
      if (part.words[0] == "palette") {
        for (const Line* e : Block(part)) {
          engine::Color c;
          if (e->words.size() != 3 || e->words[0].size() != 1 || !engine::ParseHexRGBA(e->words[1], &c) ||
              (e->words[2] != "filled" && e->words[2] != "empty")) {
            Error(*e, "a palette entry is 'CHAR RRGGBB filled|empty'");
            continue;
          }
          palette[e->words[0][0]] = {c, e->words[2] == "filled"};
        }
      } else if (part.words[0] == "grid") {
        rowsLine = part.number;
        for (const Line* r : Block(part)) rows.push_back(r->words[0]);
      } else {
        Error(part, "a picture has a 'palette' and a 'grid'");
      }
    }
    TutorialPicture pic;
    pic.id = id;
    const int h = static_cast<int>(rows.size());
    // The first row sets the width. Without rows it is 0, which the next check refuses.
    const int w = h ? static_cast<int>(rows[0].size()) : 0;
    if (w < 1 || w > 15 || h > 15) return Error(l, "picture '" + id + "' needs a grid of 1 to 15 rows and columns");
    pic.size = {w, h};
    for (const std::string& row : rows) {
      // Equal row lengths make filled and colors hold exactly w * h entries, row by row.
      if (static_cast<int>(row.size()) != w) {
        Error({rowsLine, 0, {}, {}}, "picture '" + id + "': rows of different lengths");
        return;
      }
      for (char c : row) {
        auto ink = palette.find(c);
        if (ink == palette.end()) {
          Error({rowsLine, 0, {}, {}}, "picture '" + id + "': '" + std::string(1, c) + "' is not in its palette");
          return;
        }
        pic.filled.push_back(ink->second.filled);
        pic.colors.push_back(ink->second.color);
      }
    }
    // emplace does not replace an existing entry, so the first picture with an id stays.
    if (!content_.pictures.emplace(id, std::move(pic)).second) Error(l, "picture '" + id + "' is given twice");
  }

  void CheckReferences() {
    if (content_.levels.empty()) Error({0, 0, {}, {}}, "the tutorial has no level");
    for (const TutorialLevel& level : content_.levels) {
      if (level.steps.empty()) Error({0, 0, {}, {}}, "level '" + level.Name + "' has no step");
      for (const TutorialStep& s : level.steps) {
        const Line at{s.line, 0, {}, {}};
        if (!s.pictureToLoad.empty() && !content_.Picture(s.pictureToLoad))
          Error(at, "step '" + s.Name + "': no picture '" + s.pictureToLoad + "'");
        if (s.mode == EBToFinishStep::FinishPicture && s.pictureToLoad.empty())
          Error(at, "step '" + s.Name + "': a FinishPicture step needs a picture");
        // A ClickNext step may go without button text if it has an animator, since an animator can
        // move the step on through ClickToGoNextStep.
        if (s.mode == EBToFinishStep::ClickNext && s.Message.hideButton.empty() && s.animators.empty())
          Error(at, "step '" + s.Name + "': a ClickNext step needs a button");
      }
    }
  }

  // Not changed after construction, because Block() hands out pointers into it and Read() holds
  // references.
  std::vector<Line> lines_;
  size_t at_ = 0;
  std::vector<std::string>* errors_;
  TutorialContent content_;
  TutorialStep* step_ = nullptr;
};

}  // namespace

// Returns whatever could be read even when there were errors, so the caller has to look at the
// list. With a null list the messages are dropped.
TutorialContent ParseTutorialContent(std::string_view text, std::vector<std::string>* errors) {
  return Reader(text, errors).Read();
}

TutorialContent LoadTutorialContent(const std::filesystem::path& file, std::vector<std::string>* errors) {
  std::string text, error;
  if (!engine::ReadWholeFile(file.string(), &text, nullptr, &error)) {
    if (errors) errors->push_back(file.string() + ": " + error);
    // A file that cannot be read gives content without levels, for which StepAt returns null.
    return {};
  }
  return ParseTutorialContent(text, errors);
}

}  // namespace nonogram
