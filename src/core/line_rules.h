// The rules of one board line as pure functions: clue runs, the run matcher,
// which clue numbers the player's marks satisfy, and the clue label's text.
// The line component (cross_column.h) applies them to its cells and label.
//
// Sections: line types · runs · matching · label text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>


namespace nonogram {

// --- Line types.

// Whether a line is a column (numbers stacked) or a row (numbers side by side).
enum class Direction : int32_t { Column = 0, Row = 1 };

// "Column" or "Row".
const char* DirectionName(Direction dir);

// One clue number and whether the player's dots already satisfy it.
struct IndicatorState {
  int32_t digit = 0;    // the clue number
  bool marked = false;  // satisfied: drawn in the satisfied colour
  bool operator==(const IndicatorState&) const = default;
};

// --- Runs.

// Lengths of the maximal runs of true entries, in order; empty when none.
std::vector<int> RunLengths(const std::vector<bool>& filled);
// Lengths of the maximal runs of dots ("O") in a row-data text.
std::vector<int> DotRuns(std::string_view rowData);

// --- Matching.

// How many characters of `dataPart` one clue number consumes at one end
// (the front when `frBg`, else the back), or 0 when it does not match there:
// any crosses, then exactly `count` dots, then the end or a non-dot.
int FindSequence(int count, std::string_view dataPart, bool frBg = true);

// The verdict on a line: complete, and which clue numbers are satisfied.
struct LineMatch {
  bool complete = false;
  std::vector<bool> marked;  // one per clue number
  bool operator==(const LineMatch&) const = default;
};

// The two matching passes alone: which clue numbers are satisfied at the
// ends of the row data, first from the front, then the rest from the back.
std::vector<bool> MarkFromBothEnds(std::string_view rowData, const std::vector<int>& clue);

// Evaluates a line from its row data ("?Ox" per cell) and its clue. Complete
// when the dot runs equal the clue (every number marked); otherwise numbers
// are satisfied by matching from the front, then the rest from the back.
LineMatch MatchLine(std::string_view rowData, const std::vector<int>& clue);

// --- Label text.

// The label's text pieces, in this order: the template of one number
// (separator, colour-open tag, number, colour-close tag), the colour-open tag
// with a RRGGBBAA slot, the colour-close tag, and the separators of a column
// and of a row.
inline constexpr std::array<std::string_view, 5> tags_mp = {"{3}{1}{0}{2}", "<color=#{0}>", "</color>", "\n",
                                                            " "};

// The rich text of a clue label: numbers split by a line break (column) or a
// space (row); satisfied numbers of an incomplete line are wrapped in a colour
// tag of `satisfiedColorHex` ("RRGGBBAA"). A complete line gets plain numbers
// (its label colour says it all).
std::string BuildClueText(const std::vector<IndicatorState>& indicators, Direction dir, bool complete,
                          std::string_view satisfiedColorHex);

// "Row:3 1" — the direction's name and the clue numbers.
std::string LineToString(Direction dir, const std::vector<IndicatorState>& indicators);

}  // namespace nonogram
