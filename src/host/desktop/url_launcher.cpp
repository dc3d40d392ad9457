/*
 * Checks an address and hands it to a launcher as an argument list; SpawnDetached is the launcher
 * that starts a real process. OpenUrl logs and refuses an empty or unacceptable address before the
 * launcher is reached. Its result is the launcher's own, so true does not mean that a page has
 * loaded.
 */
#include "host/desktop/url_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/base/log.h"

extern char** environ;

namespace host {

bool IsOpenableUrl(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string rest = url.substr(colon + 1);
  bool web = scheme == "http" || scheme == "https";
  if (web) {
    // "//" and at least one character of host.
    if (rest.size() < 3 || rest.compare(0, 2, "//") != 0) return false;
  } else if (scheme == "mailto") {
    if (rest.empty()) return false;
  } else {
    return false;
  }
  // Spaces and control characters have no place in an address and could be
  // read as a second argument by the opener's own scripts.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> cargv;
  cargv.reserve(argv.size() + 1);
  // The pointers borrow argv's strings, which live through the spawn call; the list must end with
  // a null.
  for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
  cargv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, cargv[0], nullptr, nullptr, cargv.data(), environ);
  // posix_spawnp returns the error number instead of setting errno.
  if (rc != 0) {
    engine::LogWarning("Cannot start " + argv[0] + ": " + std::strerror(rc));
    return false;
  }
  // The thread copies only the pid, so it needs nothing from this call after it returns. A wait
  // interrupted by a signal is repeated.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool OpenUrl(const UrlLauncher& launcher, const std::string& url, const std::string& what) {
  if (url.empty()) {
    engine::LogWarning("No address is configured for the " + what + " page");
    return false;
  }
  if (!IsOpenableUrl(url)) {
    engine::LogWarning("Refused to open the " + what + " page \"" + url +
                       "\": only http, https and mailto addresses are opened");
    return false;
  }
  if (!launcher) return false;
  return launcher({"xdg-open", url});
}

}  // namespace host
