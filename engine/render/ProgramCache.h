#pragma once
// Linked shader programs kept from one start to the next as the GL driver's own binaries, a file
// each in one folder, found by a key that names the driver and holds the program's sources: a
// later start loads its programs instead of compiling them. Mesa starts its compiler at a
// process's first compile (its library of built-in functions: some 8 ms and 6 MiB, whether or not
// its own shader cache then spares the compile); a program loaded whole needs none of it.
//
// A file that is not there, is from another key, or is cut short is a miss, never an error: the
// program is compiled and stored again. Nothing is ever removed; a key changes only with the
// driver or the shaders.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ProgramCache {
 public:
  struct Binary {
    std::uint32_t format = 0;  // the GL's binary format enum
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const Binary&, const Binary&) = default;
  };

  // An empty folder keeps nothing. The folder is made at the first store.
  explicit ProgramCache(std::string folder = {});

  bool Enabled() const { return !folder_.empty(); }
  // The binary stored under `key`, if any.
  std::optional<Binary> Load(const std::string& key) const;
  // Stores it under `key`, over what was there; false when the folder or file cannot be written.
  // A reader never sees half a file: it is written aside and then renamed into place.
  bool Store(const std::string& key, const Binary& binary) const;
  // The file a key is stored in.
  std::string File(const std::string& key) const;

 private:
  std::string folder_;
};

}  // namespace engine
