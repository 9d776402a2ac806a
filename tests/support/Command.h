#pragma once
// Runs a shell command line to its end (under `timeout`, so a hung run fails instead of hanging
// the suite), with its standard output and error together.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct CommandResult {
  int status = -1;     // the exit status, or 128 + the signal that ended it
  std::string output;  // standard output and error together
};

inline CommandResult RunCommand(const std::string& commandLine) {
  CommandResult run;
  FILE* pipe = popen(("timeout 120 " + commandLine + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
    run.output.append(buffer, got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace testing_support
