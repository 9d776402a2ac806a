#pragma once
// The app's pictures, each drawn into a PNG at `path`; false (said on stderr) when it cannot be
// made.

#include <string>

namespace imagegen {

// Title.cpp: the night sky behind every panel, and the title logo (its letters from `fontPath`).
bool Background(const std::string& path);
bool Logo(const std::string& path, const std::string& fontPath);
// Sprites.cpp: the particles' white sprites.
bool Spark(const std::string& path);
bool Heart(const std::string& path);
bool Smoke(const std::string& path);
// Icon.cpp: the window's icon at `size` pixels square; `maskable` for a phone's home screen.
bool Icon(const std::string& path, int size, bool maskable = false);

}  // namespace imagegen
