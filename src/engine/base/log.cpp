/*
 * Hands each message to the installed sink or, without one, prints it to stderr, dropping info
 * messages unless verbose.
 */
#include "engine/base/log.h"

#include <cstdio>

namespace engine {

namespace {
// Built on first use, so logging also works from static initialisers in other source files.
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
bool g_verbose = false;
}  // namespace

void Log(LogLevel level, const std::string& message) {
  if (auto& sink = Sink()) {
    sink(level, message);
    return;
  }
  if (level == LogLevel::Info && !g_verbose) return;
  const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
  std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
}

LogSink SetLogSink(LogSink sink) {
  LogSink old = std::move(Sink());
  Sink() = std::move(sink);
  return old;
}

void SetVerboseLog(bool verbose) { g_verbose = verbose; }

}  // namespace engine
