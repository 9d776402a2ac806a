#pragma once
// Where a desktop keeps the pictures a user makes, and new files written there without ever
// replacing one.

#include <string>
#include <string_view>

namespace engine {

// The user's pictures folder as `xdg-user-dir PICTURES` finds it: XDG_PICTURES_DIR in
// user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), an absolute path or one under $HOME; else
// ~/Pictures. Empty when there is no home folder.
std::string PicturesFolder();
// The same, from a user-dirs.dirs text and a home folder.
std::string PicturesFolderFrom(std::string_view userDirs, const std::string& home);

// `name`, or the first of name-2, name-3, ... (before its extension) that is free in `folder`.
std::string FreeFileName(const std::string& folder, std::string_view name);
// Writes `bytes` as a new file in `folder` (made when missing) under FreeFileName's name, created
// exclusively (WriteNewFile: never through a link, never over a file another writer made
// meanwhile). Returns its path, or empty with `error` naming the path and the reason.
std::string WriteUnderFreeName(const std::string& folder, std::string_view name,
                               std::string_view bytes, std::string& error);

}  // namespace engine
