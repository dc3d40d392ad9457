/*
 * Answers questions about a difficulty number in two ways. The size name and progress key follow
 * from the level set that DifficultySet picks, so difficulties sharing a set share both. The names
 * and the fraction come from a table indexed by the number itself, behind a range check.
 */
#include "data/difficulties.h"

#include <array>

namespace nonogram {

namespace {

struct Row {
  const char* name;
  const char* name_and_size;
  float perc;
};

// The row's position is the difficulty, and the digit in a key need not match it: 3 has
// "game_difficulty_3", but 4 has "game_difficulty_0".
constexpr std::array<Row, kDifficultyCount> kRows{{
    {"game_difficulty_1", "action_bar_difficulty_1", 0.5f},
    {"game_difficulty_2", "action_bar_difficulty_2", 0.f},
    {"", "", 0.f},
    {"game_difficulty_3", "action_bar_difficulty_3", 0.f},
    {"game_difficulty_0", "start_screen_progr_basic", 0.f},
}};

bool InTable(int d) { return d >= 0 && d < kDifficultyCount; }

}  // namespace

LevelSetKind DifficultySet(int d) {
  if (d == kDifficultyExtra) return LevelSetKind::Set15;
  if (d == kDifficultyBasic) return LevelSetKind::Set5;
  return LevelSetKind::Set10;
}

std::string DifficultySize(int d) {
  switch (DifficultySet(d)) {
    case LevelSetKind::Set15: return "15x15";
    case LevelSetKind::Set5: return "5x5";
    case LevelSetKind::Set10: break;
  }
  return "10x10";
}

std::string DifficultyProgressKey(int d) {
  switch (DifficultySet(d)) {
    case LevelSetKind::Set15: return "currentlvlextr";
    case LevelSetKind::Set5: return "currentlvlbasic";
    case LevelSetKind::Set10: break;
  }
  return "currentlvl";
}

std::string DifficultyName(int d) { return InTable(d) ? kRows[static_cast<size_t>(d)].name : ""; }

std::string DifficultyNameAndSize(int d) {
  return InTable(d) ? kRows[static_cast<size_t>(d)].name_and_size : "";
}

float DifficultyPerc(int d) { return InTable(d) ? kRows[static_cast<size_t>(d)].perc : 0.f; }

}  // namespace nonogram
