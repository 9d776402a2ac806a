#pragma once
// Where assets live: the folder beside the executable (build tree), the install prefix's share
// folder, or VELMORA_ASSETS when set. Never only the current directory.

#include <string>
#include <string_view>

namespace engine {

struct Assets {
  // Picks the root from the environment and the executable's path (argv[0] or /proc/self/exe).
  static void Locate(std::string_view executablePath);
  static void SetRoot(std::string root);
  static const std::string& Root();
  // The full path of an asset given relative to the root.
  static std::string Path(std::string_view relative);
};

}  // namespace engine
