/*
 * Finds the user's pictures folder and gives new files unused names in a folder. PicturesFolder
 * gathers the environment and the config text, and PicturesFolderFrom parses them as plain
 * strings; a config file that cannot be opened counts as empty text, which leads to the default.
 * FreeFileName only looks, so its answer may be outdated when used, whereas WriteUnderFreeName
 * lets each exclusive create decide.
 */
#include "engine/core/PicturesFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/NewFile.h"

namespace engine {
namespace {

// Names tried before giving up on a folder that holds every one of them.
constexpr int kMaxNumbered = 1000;

std::string Home() {
  const char* home = std::getenv("HOME");
  // A relative HOME counts as none.
  return home && home[0] == '/' ? std::string(home) : std::string();
}

std::string Numbered(std::string_view name, int n) {
  if (n == 1) return std::string(name);
  const std::size_t dot = name.rfind('.');
  // The number goes before the last dot: "a.png" with 2 gives "a-2.png". A name whose only dot
  // comes first has no extension, so ".png" gives ".png-2".
  const std::size_t stem = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
  return std::string(name.substr(0, stem)) + "-" + std::to_string(n) +
         std::string(name.substr(stem));
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  // Does not follow links, so a dangling link counts as taken, and so does a path whose status
  // cannot be read.
  return std::filesystem::symlink_status(path, ignored).type() !=
         std::filesystem::file_type::not_found;
}

}  // namespace

std::string PicturesFolderFrom(std::string_view userDirs, const std::string& home) {
  if (home.empty()) return {};
  std::string found;
  std::istringstream lines{std::string(userDirs)};
  // Later valid lines replace earlier ones; malformed lines are skipped and leave `found` alone.
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 17, "XDG_PICTURES_DIR=") != 0) continue;
    std::string_view value(line);
    value.remove_prefix(start + 17);
    if (value.size() < 2 || value.front() != '"') continue;
    const std::size_t close = value.find('"', 1);
    if (close == std::string_view::npos) continue;
    // For "$HOME/Pics" the cut after five characters keeps the slash, so a home of /home/u gives
    // /home/u/Pics.
    value = value.substr(1, close - 1);
    // The file's own two forms; xdg-user-dirs writes no other.
    if (value.starts_with("$HOME/"))
      found = home + std::string(value.substr(5));
    else if (value == "$HOME")
      found = home;
    else if (value.starts_with("/"))
      found = std::string(value);
  }
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  return found.empty() ? home + "/Pictures" : found;
}

std::string PicturesFolder() {
  const std::string home = Home();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string dirs =
      (config && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  std::ifstream in(dirs);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return PicturesFolderFrom(text.str(), home);
}

std::string FreeFileName(const std::string& folder, std::string_view name) {
  for (int n = 1; n <= kMaxNumbered; ++n) {
    std::string candidate = Numbered(name, n);
    std::string path = folder;
    path.append("/").append(candidate);
    if (!Exists(path)) return candidate;
  }
  return std::string(name);
}

std::string WriteUnderFreeName(const std::string& folder, std::string_view name,
                               std::string_view bytes, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // A folder that already exists sets no error.
  if (made) {
    error = "cannot make the folder " + folder + ": " + made.message();
    return {};
  }
  for (int n = 1; n <= kMaxNumbered; ++n) {
    std::string path = folder;
    path.append("/").append(Numbered(name, n));
    std::string why;
    switch (WriteNewFile(path, bytes, 0644, why)) {
      case NewFile::Written:
        return path;
      case NewFile::Taken:
        // Continues the for loop with the next number.
        continue;
      case NewFile::Failed:
        // Another number would not cure a failure such as a full disk, so the search ends here.
        error = why;
        return {};
    }
  }
  error = "every name from " + std::string(name) + " to " + Numbered(name, kMaxNumbered) +
          " is taken in " + folder;
  return {};
}

}  // namespace engine
