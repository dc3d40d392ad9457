// The installation's A/B group of the cursor control mode. The group is
// given once at start-up and kept in the game data's store; this build's
// remote configuration has no test for it, so a new installation lands in
// "ab_cursor_out" and the mode is not offered. A tester (the command line's
// --ab-cursor, or "ab_cursor" in the desktop host's configuration) may put
// this data folder into another group; it is kept like an assigned one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nonogram {

class GameData;

class ABCursor {
 public:
  // The groups and their stored names.
  enum class EGroup { ab_cursor_out = 0, ab_cursor_on = 1, ab_cursor_off = 2 };
  static constexpr const char* kGroupKey = "ab_cursor_group";
  static constexpr const char* kPossibleGroupKey = "ab_cursor_possible_group";

  // Stores "ab_cursor_out" when no group is stored yet; a stored group stays
  // and becomes this run's group. Only the first call of a run does anything.
  static void InitAbGroup(GameData& data);
  // Puts this data folder into `group` now (stored, and this run's group from here on).
  static void SetGroupForThisFolder(GameData& data, EGroup group);
  // The group this run plays: the stored one once set up, ab_cursor_out before.
  static EGroup Group() { return group_; }
  // The stored name of a group.
  static const char* GroupName(EGroup group);
  // A group from its stored name ("ab_cursor_on") or its short name ("on", "off", "out").
  static std::optional<EGroup> ParseGroup(std::string_view name);
  // Lets a test run the start-up set-up again (the group goes back to ab_cursor_out).
  static void ResetForTests() {
    initialised_ = false;
    group_ = EGroup::ab_cursor_out;
  }

 private:
  static inline bool initialised_ = false;
  static inline EGroup group_ = EGroup::ab_cursor_out;
};

}  // namespace nonogram
