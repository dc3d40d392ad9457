#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " '" + path + "': " + std::strerror(errno);
}

// write(2) may write less than asked or be interrupted; keep going until done.
bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

std::string AtomicTempPath(const std::string& path) { return path + ".tmp"; }

bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error) {
  const std::string tmp = AtomicTempPath(path);
  auto fail = [&](std::string why, bool remove_tmp) {
    if (remove_tmp) ::unlink(tmp.c_str());
    if (error) *error = std::move(why);
    return false;
  };

  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(ErrnoText("cannot create", tmp), false);
  if (!WriteAll(fd, contents)) {
    std::string why = ErrnoText("cannot write", tmp);
    ::close(fd);
    return fail(why, true);
  }
  // Without this the rename could reach the disk before the data does, and a
  // power cut would leave an empty file under the real name.
  if (::fsync(fd) != 0) {
    std::string why = ErrnoText("cannot flush", tmp);
    ::close(fd);
    return fail(why, true);
  }
  // close can report a delayed write error (network and some full file systems).
  if (::close(fd) != 0) return fail(ErrnoText("cannot close", tmp), true);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(ErrnoText("cannot replace", path), true);

  // The new file is in place now; flushing the folder only makes the rename
  // durable. If that fails the data is still there, so the write counts.
  const std::string folder = FolderOf(path);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string* out, bool* missing, std::string* error) {
  if (missing) *missing = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
    if (error) *error = ErrnoText("cannot open", path);
    return false;
  }
  std::string data;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = ErrnoText("cannot read", path);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  *out = std::move(data);
  return true;
}

}  // namespace engine
