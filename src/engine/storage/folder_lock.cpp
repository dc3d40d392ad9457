/*
 * Holds an exclusive flock on a file in a folder through one open descriptor. Acquire opens and
 * checks the file, takes the lock without waiting and only then stores the descriptor. Closing
 * that descriptor releases the lock, so the destructor and move assignment need no separate
 * unlock.
 */
#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::Acquire(const std::string& folder, std::string* error) {
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  // The lock file is never written; O_NOFOLLOW and the type check keep a planted link or FIFO harmless.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    if (error) *error = "cannot create the lock file '" + path + "': " + std::strerror(errno);
    return Result::Unusable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = "the lock file '" + path + "' is not a regular file";
    return Result::Unusable;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool busy = errno == EWOULDBLOCK;
    if (error)
      *error = busy ? "another nonogram is already using the data folder " + folder
                    : "cannot lock '" + path + "': " + std::strerror(errno);
    ::close(fd);
    return busy ? Result::Busy : Result::Unusable;
  }
  // The old descriptor goes only once the new lock is won, so a failed call keeps the earlier
  // lock. Acquiring the same folder twice gives Busy, as flock counts each open separately.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Result::Locked;
}

}  // namespace engine
