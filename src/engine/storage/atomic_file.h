// Files of the player's data folder, written so that a crash, a full disk or
// a planted link cannot hurt them, and read so that an odd file cannot hang
// or swamp the game.
//
// Whole-file writes go to a temporary file of their own (mkstemp, same
// folder), which is flushed to the disk and then renamed over the old file;
// the folder itself is flushed so the rename survives a power cut. At every
// moment the path names either the complete old file or the complete new
// one. A rename replaces a symbolic link at the path instead of writing
// through it.
//
// Reads open with O_NONBLOCK (a FIFO cannot block start-up), accept only a
// regular file (fstat after open, so a link to a device is refused too) and
// stop at a size limit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The most a data or content file may hold; far above anything the game writes.
inline constexpr size_t kMaxReadBytes = size_t{16} << 20;

// Temporary files a write of `path` left behind (a save cut short by a crash).
std::vector<std::string> AtomicTempFiles(const std::string& path);
// Removes them; only one writer uses a data folder at a time, so none is in use.
void RemoveAtomicTempFiles(const std::string& path);

// Replaces the file at `path` with `contents`. On failure the old file is
// untouched, the temporary file is removed and `error` says why.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error);

// Reads a whole regular file of at most `max_bytes`. False with `error` set
// when it cannot be opened or read, is not a regular file or is too large;
// `missing` (may be null) tells that it simply does not exist.
bool ReadWholeFile(const std::string& path, std::string* out, bool* missing, std::string* error,
                   size_t max_bytes = kMaxReadBytes);

// Renames a file that could not be used to "<path>.damaged-<UTC time>"
// (with "-2", "-3", … when that exists), so the player's data is kept for a
// look and the game starts over with defaults. Returns the new name, or ""
// when nothing was moved (a folder under the name is never moved).
std::string SetAsideDamagedFile(const std::string& path, double utc_seconds);

// Opens `path` for appending, creating it when missing, never through a
// symbolic link and only when it is a regular file. Returns the descriptor,
// or -1 with `error` set.
int OpenForAppend(const std::string& path, std::string* error);

// Writes all of `data` to `fd`, resuming after short writes and interruptions.
bool WriteAll(int fd, const std::string& data);

}  // namespace engine
