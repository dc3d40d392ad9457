// The fixed table of difficulties. 0, 1 and 2 share the 10x10 set, its
// progress counter and its saved game; 3 is the 15x15 set, 4 the 5x5 basics
// that follow the tutorial. Any other value behaves as 10x10 with empty names.
#pragma once

#include <string>

namespace nonogram {

// Which of the three level sets a difficulty plays.
enum class LevelSetKind { Set10, Set15, Set5 };

// The number of difficulties with a row of their own in the table.
inline constexpr int kDifficultyCount = 5;
// The difficulty of the 15x15 set.
inline constexpr int kDifficultyExtra = 3;
// The difficulty of the 5x5 basics.
inline constexpr int kDifficultyBasic = 4;

// The level set of difficulty `d`.
LevelSetKind DifficultySet(int d);
// The size name of difficulty `d`: "10x10", "15x15" or "5x5".
std::string DifficultySize(int d);
// The stored key of the progress of difficulty `d` ("currentlvl", "currentlvlextr", "currentlvlbasic").
std::string DifficultyProgressKey(int d);
// The localisation key of the difficulty's name; "" outside 0..4 and for 2.
std::string DifficultyName(int d);
// The localisation key of the difficulty's name with its size; "" outside 0..4 and for 2.
std::string DifficultyNameAndSize(int d);
// The fraction of empty cells crossed when a level starts; 0 outside 0..4.
float DifficultyPerc(int d);

}  // namespace nonogram
