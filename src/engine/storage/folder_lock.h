// One writer per data folder: an advisory lock (flock) on a lock file in the
// folder, held for as long as the FolderLock lives. A second game started on
// the same folder would otherwise write back what it read at its start over
// the first one's progress. The lock goes with the process, so a crash never
// leaves a stale lock behind.
#pragma once

#include <string>

namespace engine {

class FolderLock {
 public:
  enum class Result {
    Locked,    // this process is the folder's writer
    Busy,      // another process holds the lock
    Unusable,  // no lock file can be made (a read-only folder): nothing can be saved anyway
  };

  // The lock file's name inside the folder.
  static constexpr const char* kFileName = ".lock";

  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&& other) noexcept;
  ~FolderLock();

  // Tries once, without waiting; `error` explains Busy and Unusable.
  Result Acquire(const std::string& folder, std::string* error);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
