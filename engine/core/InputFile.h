#pragma once
// Input files that a user names (a scenario, a layout, a preference store) are checked before
// they are read: a directory, a device such as /dev/zero or a file past its size cap is refused
// with a message instead of being read as empty or until memory runs out.

#include <cstdint>
#include <string>

namespace engine {

// "" when `path` is a regular file of at most `maxBytes`; otherwise why not ("cannot open the
// file", "is a directory, not a file", "is larger than 4 MiB").
std::string CheckInputFile(const std::string& path, std::uintmax_t maxBytes);

// Reads such a file whole; false with `error` set as above.
bool ReadInputFile(const std::string& path, std::uintmax_t maxBytes, std::string& text,
                   std::string& error);

// "4 MiB", "512 KiB", "100 bytes".
std::string SizeText(std::uintmax_t bytes);

}  // namespace engine
