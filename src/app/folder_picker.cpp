/*
 * Asks for a folder while the main loop keeps running. Pick tries the desktop portal first, then
 * starts the program the constructor found as a child process with its output on a pipe. Poll has
 * to be called repeatedly: it drains the pipe, and once that closes Finish collects the child and
 * passes the answer on. An empty answer covers cancelled, failed and refused requests alike.
 */
#include "app/folder_picker.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"

// Handed to posix_spawn so the dialog inherits the game's environment, including its display
// settings.
extern char** environ;

namespace nonogram::app {

namespace {

// The full path of `name` on PATH, or "".
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return "";
  std::string all(path);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    const std::string dir = all.substr(start, end - start);
    // An empty entry, as in "/a::/b", is skipped rather than taken as the current directory.
    if (!dir.empty()) {
      const std::string candidate = dir + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return "";
}

}  // namespace

DesktopFolderPicker::DesktopFolderPicker() {
  // The order is the preference: kdialog is looked for only when zenity is not found.
  for (const char* name : {"zenity", "kdialog"}) {
    program_path_ = FindOnPath(name);
    if (!program_path_.empty()) {
      program_ = name;
      break;
    }
  }
}

DesktopFolderPicker::~DesktopFolderPicker() {
  // The child is waited for after the signal so that it does not remain as a zombie.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (fd_ >= 0) ::close(fd_);
}

void DesktopFolderPicker::Pick(const std::string& title, const std::string& start,
                               std::function<void(std::string)> done) {
  if (Open()) {
    done("");
    return;
  }
  // The callback is not moved here because Spawn still needs it when the portal refuses.
  if (portal_.Available() && portal_.Pick(title, start, done)) return;
  Spawn(title, start, std::move(done));
}

void DesktopFolderPicker::Spawn(const std::string& title, const std::string& start,
                                std::function<void(std::string)> done) {
  if (program_.empty()) {
    done("");
    return;
  }
  // zenity wants a trailing slash to open inside the folder rather than at it.
  std::string folder = start.empty() ? "." : start;
  // An empty start becomes "./", and "/home" becomes "/home/".
  if (folder.back() != '/') folder += '/';
  std::vector<std::string> args;
  if (program_ == "zenity") {
    args = {program_path_, "--file-selection", "--directory", "--title=" + title, "--filename=" + folder};
  } else {
    args = {program_path_, "--getexistingdirectory", folder, "--title", title};
  }
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must not change or go away before
  // posix_spawn returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  // Close-on-exec keeps both pipe ends out of the child, while the copy made on its standard
  // output does not inherit the flag.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    done("");
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  pid_t pid = -1;
  const int status = posix_spawn(&pid, program_path_.c_str(), &actions, nullptr, argv.data(), environ);
  // The parent's own write end must be closed too, or read would never report the end of the
  // output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (status != 0) {
    ::close(pipe_fds[0]);
    engine::LogWarning("folder picker: cannot start " + program_ + ": " + std::to_string(status));
    done("");
    return;
  }
  ::fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
  pid_ = pid;
  fd_ = pipe_fds[0];
  output_.clear();
  done_ = std::move(done);
}

void DesktopFolderPicker::Poll() {
  if (portal_.Open()) portal_.Poll();
  if (pid_ <= 0) return;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      // A folder name is short; anything past a few kilobytes is not an answer.
      if (output_.size() < 8192) output_.append(buffer, static_cast<size_t>(n));
      // Reading goes on past the size limit, since a full pipe would block the child before it
      // could exit.
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;  // still open
    break;                                                      // closed: the dialog is done
  }
  Finish();
}

void DesktopFolderPicker::Finish() {
  int status = 0;
  ::waitpid(pid_, &status, 0);
  ::close(fd_);
  // The state is reset before the callback runs, so the callback can call Pick again.
  pid_ = -1;
  fd_ = -1;
  std::string answer = output_;
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
  // A cancelled dialog exits with a non-zero status.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer.clear();
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(answer);
}

}  // namespace nonogram::app
