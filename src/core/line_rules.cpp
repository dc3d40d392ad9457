/*
 * Judges one board line from its text of marks and builds the text of its clue label. MatchLine
 * first compares the dot runs with the clue; when they differ it falls back on MarkFromBothEnds,
 * which shortens the row data number by number through FindSequence. The label side is separate:
 * BuildClueText fills the templates in tags_mp by slot number. No state is kept between calls.
 */
#include "core/line_rules.h"

namespace nonogram {

namespace {

// Fills "{n}" slots of a template; the templates here are tiny and fixed.
std::string FillTemplate(std::string_view tmpl, const std::array<std::string, 4>& args) {
  std::string out;
  for (size_t i = 0; i < tmpl.size(); ++i) {
    // The length is tested before the look-ahead reads, so a brace near the end is copied as plain
    // text. Inserted arguments are not scanned for slots again.
    if (tmpl[i] == '{' && i + 2 < tmpl.size() && tmpl[i + 2] == '}' && tmpl[i + 1] >= '0' && tmpl[i + 1] <= '3') {
      out += args[static_cast<size_t>(tmpl[i + 1] - '0')];
      i += 2;
    } else {
      out += tmpl[i];
    }
  }
  return out;
}

}  // namespace

const char* DirectionName(Direction dir) { return dir == Direction::Column ? "Column" : "Row"; }

std::vector<int> RunLengths(const std::vector<bool>& filled) {
  std::vector<int> runs;
  int run = 0;
  for (bool f : filled) {
    if (f) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  // A run that touches the end of the line has no false entry after it to close it.
  if (run > 0) runs.push_back(run);
  return runs;
}

std::vector<int> DotRuns(std::string_view rowData) {
  std::vector<bool> dots(rowData.size());
  for (size_t i = 0; i < rowData.size(); ++i) dots[i] = rowData[i] == 'O';
  return RunLengths(dots);
}

int FindSequence(int count, std::string_view dataPart, bool frBg) {
  const int len = static_cast<int>(dataPart.size());
  if (len == 0 || len < count) return 0;
  auto at = [&](int scanned) { return dataPart[static_cast<size_t>(frBg ? scanned : len - 1 - scanned)]; };
  int found = 0, consumed = 0;
  bool ok = true;
  // With count 2 on "xOO?" from the front, the cross and both dots are consumed and the result is
  // 3; on "xOOO" the third dot makes it 0. An unchecked cell before the dots also gives 0.
  while (ok && consumed < len && found < count) {
    const char c = at(consumed++);
    if (found == 0 && c == 'x') continue;  // crosses before the run are allowed
    ok = c == 'O';
    if (c == 'O') ++found;
  }
  if (found != count || !ok) return 0;
  if (consumed == len) return consumed;
  return at(consumed) == 'O' ? 0 : consumed;  // a dot just beyond means the run is longer
}

std::vector<bool> MarkFromBothEnds(std::string_view rowData, const std::vector<int>& clue) {
  const size_t count = clue.size();
  std::vector<bool> marked(count, false);
  std::string_view data = rowData;
  size_t reached = 0;
  for (; reached < count; ++reached) {
    const int n = FindSequence(clue[reached], data, true);
    if (n <= 0) break;
    marked[reached] = true;
    data.remove_prefix(static_cast<size_t>(n));
  }
  // The numbers the front could not reach are tried from the back; after the
  // first miss the rest stay unsatisfied, since their place is then unknown.
  bool searching = true;
  for (size_t j = count; j-- > reached;) {
    const int n = searching ? FindSequence(clue[j], data, false) : 0;
    if (n > 0) {
      marked[j] = true;
      data.remove_suffix(static_cast<size_t>(n));
    } else {
      marked[j] = false;
      searching = false;
    }
  }
  return marked;
}

LineMatch MatchLine(std::string_view rowData, const std::vector<int>& clue) {
  // Runs equal to the clue finish the line even with cells still unchecked.
  if (DotRuns(rowData) == clue) return {true, std::vector<bool>(clue.size(), true)};
  return {false, MarkFromBothEnds(rowData, clue)};
}

std::string BuildClueText(const std::vector<IndicatorState>& indicators, Direction dir, bool complete,
                          std::string_view satisfiedColorHex) {
  const std::string open = FillTemplate(tags_mp[1], {std::string(satisfiedColorHex), "", "", ""});
  const std::string separator(dir == Direction::Column ? tags_mp[3] : tags_mp[4]);
  std::string text;
  for (size_t i = 0; i < indicators.size(); ++i) {
    const bool tinted = indicators[i].marked && !complete;
    // The separator goes in front of each number but the first, outside the colour tags.
    text += FillTemplate(tags_mp[0], {std::to_string(indicators[i].digit), tinted ? open : "",
                                      tinted ? std::string(tags_mp[2]) : "", i > 0 ? separator : ""});
  }
  return text;
}

std::string LineToString(Direction dir, const std::vector<IndicatorState>& indicators) {
  std::string numbers;
  for (const auto& ind : indicators) numbers += std::to_string(ind.digit) + " ";
  while (!numbers.empty() && numbers.back() == ' ') numbers.pop_back();
  return std::string(DirectionName(dir)) + ":" + numbers;
}

}  // namespace nonogram
