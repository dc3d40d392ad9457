#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The random part mkstemp fills in.
constexpr const char* kTempSuffix = ".tmp-XXXXXX";

std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " '" + path + "': " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// What a file that is not a regular one is, for messages.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of another kind";
}

// Whether `name` is `base` followed by a temporary suffix (the old fixed one included).
bool IsTempName(const std::string& name, const std::string& base) {
  const std::string stem = base + ".tmp";
  if (name == stem) return true;
  return name.size() == stem.size() + 7 && name.compare(0, stem.size() + 1, stem + "-") == 0;
}

}  // namespace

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

std::vector<std::string> AtomicTempFiles(const std::string& path) {
  std::vector<std::string> found;
  const std::string base = fs::path(path).filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec))
    if (IsTempName(it->path().filename().string(), base)) found.push_back(it->path().string());
  return found;
}

void RemoveAtomicTempFiles(const std::string& path) {
  for (const std::string& tmp : AtomicTempFiles(path)) ::unlink(tmp.c_str());
}

bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error) {
  // Unique per write: two writers never share a temporary file.
  std::string tmp = path + kTempSuffix;
  auto fail = [&](std::string why, bool remove_tmp) {
    if (remove_tmp) ::unlink(tmp.c_str());
    if (error) *error = std::move(why);
    return false;
  };

  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail(ErrnoText("cannot create", path + ".tmp-*"), false);
  // mkstemp makes the file private; the data folder's files are the user's usual kind.
  ::fchmod(fd, 0644);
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
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string* out, bool* missing, std::string* error,
                   size_t max_bytes) {
  if (missing) *missing = false;
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
    if (error) *error = ErrnoText("cannot open", path);
    return false;
  }
  auto fail = [&](std::string why) {
    ::close(fd);
    if (error) *error = std::move(why);
    return false;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(ErrnoText("cannot examine", path));
  if (!S_ISREG(st.st_mode)) return fail("'" + path + "' is " + KindOf(st.st_mode) + ", not a regular file");
  const std::string too_large = "'" + path + "' is larger than " + std::to_string(max_bytes) + " bytes";
  if (static_cast<unsigned long long>(st.st_size) > max_bytes) return fail(too_large);

  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ErrnoText("cannot read", path));
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (data.size() + static_cast<size_t>(n) > max_bytes) return fail(too_large);
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  *out = std::move(data);
  return true;
}

int OpenForAppend(const std::string& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                        0644);
  if (fd < 0) {
    if (error) *error = errno == ELOOP ? "'" + path + "' is a symbolic link; it is not written through"
                                       : ErrnoText("cannot open", path);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = "'" + path + "' is " + KindOf(st.st_mode) + ", not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string SetAsideDamagedFile(const std::string& path, double utc_seconds) {
  const std::time_t t = static_cast<std::time_t>(utc_seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
  const std::string base = path + ".damaged-" + stamp;
  std::error_code ec;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return std::string();
  std::string target = base;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  std::filesystem::rename(path, target, ec);
  return ec ? std::string() : target;
}

}  // namespace engine
