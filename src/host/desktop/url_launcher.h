// Opening the publisher's pages in the desktop's browser or mail program.
// The address goes to xdg-open as one argv entry, never through a shell, and
// only web and mail addresses are opened at all.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {

// Starts a program: argv[0] is looked up on PATH; true when it was started.
using UrlLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Whether `url` is an http, https or mailto address without spaces or control characters.
bool IsOpenableUrl(const std::string& url);

// The real launcher: starts argv with posix_spawnp and reaps it in the
// background, so the game neither waits for it nor leaves a zombie.
bool SpawnDetached(const std::vector<std::string>& argv);

// Opens `url` with xdg-open through `launcher`; refuses (and logs) any other
// kind of address. `what` names the page in the log ("terms", "help", ...).
bool OpenUrl(const UrlLauncher& launcher, const std::string& url, const std::string& what = "page");

}  // namespace host
