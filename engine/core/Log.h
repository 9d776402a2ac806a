#pragma once
// The platform log. Backends install a sink (the headless runner prints every line, the window
// backend writes to stderr); tests install one that records.

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error": the word the headless output prints after "log ".
const char* LogLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink and returns the previous one; an empty sink restores the stderr default.
LogSink SetLogSink(LogSink sink);

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) {
  Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
  Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
  Log(LogLevel::Error, message);
}

}  // namespace engine
