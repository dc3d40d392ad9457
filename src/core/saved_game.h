// The saved game's record: one line of text per size, six fields separated
// by "," — "level,lives,seconds,session hints,states map,classic". The map
// holds one of "?Ox" per cell, rows from the top, so it has no comma.
// Stored under a version key that must read 7.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nonogram {

struct SavedGame {
  // The version the record key's "_v" companion holds.
  static constexpr int kVersion = 7;
  // Values a field that is not a whole number reads as.
  static constexpr int kDefaultLevel = 0, kDefaultLives = 3, kDefaultSeconds = 0, kDefaultHints = 3;
  // Largest session hint balance and time kept from a record (larger values are clamped).
  static constexpr int kMaxHints = 9999, kMaxSeconds = 100 * 24 * 3600;

  // How the record's classic flag reads.
  enum class ClassicFlag {
    Missing,  // a record from before the flag: the lives mode
    On,       // "1": the classic mode
    Other,    // anything else: the stored classic-mode setting decides
  };

  int level = kDefaultLevel;      // the picture's index in the level set
  int lives = kDefaultLives;      // 1..3 (a record is never written without a life)
  int seconds = kDefaultSeconds;  // time spent on the puzzle
  int hints = kDefaultHints;      // the session hint balance
  std::string statesMap;          // one of "?Ox" per cell
  ClassicFlag classic = ClassicFlag::Missing;

  // The record's text; the classic flag is written as 1 or 0.
  std::string ToRecord() const;
  // Reads a record: nothing when it is empty or has fewer than five fields.
  // Fields 0 to 3 that are not whole numbers take their defaults; lives,
  // hints and seconds out of range are clamped (`clamped` is then set).
  static std::optional<SavedGame> FromRecord(std::string_view record, bool* clamped = nullptr);

  // Whether the restored game plays in the classic mode, given the stored setting.
  bool PlaysClassic(bool classicSetting) const {
    return classic == ClassicFlag::On || (classic == ClassicFlag::Other && classicSetting);
  }
  bool operator==(const SavedGame&) const = default;
};

}  // namespace nonogram
