// The engine's debug log: one line per message on stderr, and an optional
// sink that tests use to assert on what was logged.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Writes one line to the log.
void Log(LogLevel level, const std::string& message);
inline void LogInfo(const std::string& m) { Log(LogLevel::Info, m); }
inline void LogWarning(const std::string& m) { Log(LogLevel::Warning, m); }
inline void LogError(const std::string& m) { Log(LogLevel::Error, m); }

// Replaces the sink (nullptr restores stderr); returns the previous one.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink SetLogSink(LogSink sink);
// Info lines are dropped unless verbose logging is on (warnings and errors always pass).
void SetVerboseLog(bool verbose);

}  // namespace engine
