// Whole-file writes that a crash or a full disk cannot tear: the new contents
// go to a temporary file in the same folder, which is flushed to the disk and
// then renamed over the old file, and the folder itself is flushed so the
// rename survives a power cut. At every moment the path names either the
// complete old file or the complete new one.
#pragma once

#include <string>

namespace engine {

// The temporary file a write of `path` uses (same folder, so the rename is atomic).
std::string AtomicTempPath(const std::string& path);

// Replaces the file at `path` with `contents`. On failure the old file is
// untouched, the temporary file is removed and `error` says why.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error);

// Reads a whole file. False with `error` set when it cannot be opened or read;
// `missing` (may be null) tells that it simply does not exist.
bool ReadWholeFile(const std::string& path, std::string* out, bool* missing, std::string* error);

}  // namespace engine
