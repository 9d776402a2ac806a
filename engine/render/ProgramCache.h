#pragma once
// Linked shader programs kept from one start to the next as the GL driver's own binaries, a file
// each in one folder, found by a key that names the build and the driver and holds the program's
// sources: a later start loads its programs instead of compiling them. Mesa starts its compiler
// at a process's first compile (its library of built-in functions: some 8 ms and 6 MiB, whether
// or not its own shader cache then spares the compile); a program loaded whole needs none of it.
//
// The cache can never keep the app from starting:
// - a file that is not there, is from another key, or is cut short is a miss, never an error:
//   the program is compiled and stored again;
// - a driver may crash on a binary it does not like: a marker is written before each binary is
//   handed to the GL and removed after, and a start that finds it (the last one died there)
//   drops every kept program and builds them again;
// - the folder is the user's own, mode 0700 (made so, or repaired); one that is another's, or
//   a link, keeps nothing; files are written with O_CREAT|O_EXCL|O_NOFOLLOW and renamed into
//   place, so nothing planted at a name is written through.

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

  // An empty folder keeps nothing. Nothing is touched until Open.
  explicit ProgramCache(std::string folder = {});

  // Makes the folder or checks it, and drops every kept program if the last start died while
  // loading one. False (nothing kept from then on) when the folder cannot be used. `note` says
  // what was done or why it cannot be used ("" when there is nothing to say).
  bool Open(std::string& note);
  bool Enabled() const { return !folder_.empty(); }
  // The binary stored under `key`, if any.
  std::optional<Binary> Load(const std::string& key) const;
  // Around handing a loaded binary to the GL: false when the marker cannot be written (then the
  // binary must not be used).
  bool BeginTrial() const;
  void EndTrial() const;
  // Stores it under `key`, over what was there; false when the file cannot be written. A reader
  // never sees half a file: it is written aside and then renamed into place.
  bool Store(const std::string& key, const Binary& binary) const;
  // The file a key is stored in.
  std::string File(const std::string& key) const;
  // The marker of a binary being tried.
  std::string Marker() const { return folder_ + "/loading"; }

 private:
  std::string folder_;
};

}  // namespace engine
