/*
 * Sends each message to the current context's sink, or to standard error when that sink is empty.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

#include "engine/core/Context.h"

namespace engine {
namespace {

LogSink& Sink() {
  return Context::Current().logSink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "info";
}

LogSink SetLogSink(LogSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

void Log(LogLevel level, std::string_view message) {
  if (Sink()) {
    Sink()(level, message);
    return;
  }
  // A string_view need not end in a null character, so the precision bounds what is printed.
  std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
               message.data());
}

}  // namespace engine
