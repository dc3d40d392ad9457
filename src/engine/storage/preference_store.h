// The player's stored preferences: integers, floats and texts by key, kept in
// one file that is read on first use and written only by an explicit Save().
//
// File format (JSON, UTF-8):
//   {"format": "nonogram-preferences", "version": 1,
//    "int": {"key": 3}, "float": {"key": 0.5}, "text": {"key": "words"}}
// Floats that are not finite are written as the texts "nan", "inf", "-inf".
// Bytes that are not valid UTF-8 in keys or texts are saved as U+FFFD.
//
// A save never tears the file (see atomic_file.h); a failed save keeps the old
// file, logs an error (once while it keeps failing for the same reason) and
// returns false. A file that cannot be read or parsed
// is logged, renamed aside as "<file>.damaged-<UTC time>" and the store starts
// empty, so the game goes on with defaults. Only a regular file of at most
// kMaxReadBytes is read: a FIFO, a device or a huge file counts as damaged.
//
// A file that is a symbolic link is read through, but the first save replaces
// the link by a regular file (a save never writes through a link) and logs a
// warning saying so.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
 public:
  // Reads the calendar time (UTC seconds) for naming damaged files.
  using UtcSource = std::function<double()>;

  // A store kept at `path`; the folder is created on the first save if missing.
  // Without `utc_now` the system calendar names damaged files.
  explicit PreferenceStore(std::string path, UtcSource utc_now = nullptr);

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The file the store lives in.
  const std::string& path() const { return path_; }

  // The value under `key`, or `fallback` when there is none or it has another type.
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;

  // Stores a value under `key`, replacing a value of any type.
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // Whether `key` holds a value of any type.
  bool HasKey(const std::string& key) const;
  // Removes one key; removing a missing key does nothing.
  void DeleteKey(const std::string& key);
  // Removes every key.
  void DeleteAll();
  // All keys, sorted (for diagnostics and tests).
  std::vector<std::string> Keys() const;

  // Writes the file if anything changed since the last good save. False when
  // the write failed; the old file then stays and a later Save() tries again.
  bool Save();
  // Reads the file now unless it was read already (every accessor does this on first use).
  void Load() const;
  // Whether there are changes that are not on disk yet.
  bool dirty() const { return dirty_; }
  // Called with the reason after every failed save (the app tells the player once).
  void SetSaveFailedHandler(std::function<void(const std::string& why)> handler) {
    on_save_failed_ = std::move(handler);
  }
  // How many times this object wrote the file (tests check that saves are batched).
  int saves() const { return saves_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;

  void Touch();
  // Moves a damaged file out of the way; returns the new name ("" when that failed).
  std::string SetAside() const;

  std::string path_;
  UtcSource utc_now_;
  mutable std::map<std::string, Value> values_;
  mutable bool loaded_ = false;
  bool dirty_ = false;
  int saves_ = 0;
  bool warned_link_ = false;
  std::string last_save_error_;  // the last failed save's reason, logged once
  std::function<void(const std::string&)> on_save_failed_;
};

}  // namespace engine
