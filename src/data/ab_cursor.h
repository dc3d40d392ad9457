// The installation's A/B group of the cursor control mode. The group is
// given once at start-up and kept in the game data's store; this build's
// remote configuration has no test for it, so a new installation always
// lands in "ab_cursor_out" and the mode is not offered.
#pragma once

#include <string>

namespace nonogram {

class GameData;

class ABCursor {
 public:
  // The groups and their stored names.
  enum class EGroup { ab_cursor_out = 0, ab_cursor_on = 1, ab_cursor_off = 2 };
  static constexpr const char* kGroupKey = "ab_cursor_group";
  static constexpr const char* kPossibleGroupKey = "ab_cursor_possible_group";

  // Stores "ab_cursor_out" when no group is stored yet; a stored group stays.
  // Only the first call of a run does anything.
  static void InitAbGroup(GameData& data);
  // The group this build plays: always ab_cursor_out.
  static EGroup Group() { return EGroup::ab_cursor_out; }
  // The stored name of a group.
  static const char* GroupName(EGroup group);
  // Lets a test run the start-up set-up again.
  static void ResetForTests() { initialised_ = false; }

 private:
  static inline bool initialised_ = false;
};

}  // namespace nonogram
