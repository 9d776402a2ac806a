#include "engine/render/ProgramCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/InputFile.h"

namespace engine {
namespace {

// A file is this line, the key's length and the key, the format, then the binary to its end.
constexpr char kMagic[] = "velmora program binary 1\n";
// Mesa's are a few KiB; anything near this is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

template <class T>
void Append(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool Take(const std::string& in, std::size_t& at, T& value) {
  if (in.size() - at < sizeof value) return false;
  std::memcpy(&value, in.data() + at, sizeof value);
  at += sizeof value;
  return true;
}

}  // namespace

ProgramCache::ProgramCache(std::string folder) : folder_(std::move(folder)) {}

std::string ProgramCache::File(const std::string& key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016zx.bin", std::hash<std::string>{}(key));
  return folder_ + "/" + name;
}

std::optional<ProgramCache::Binary> ProgramCache::Load(const std::string& key) const {
  if (!Enabled()) return std::nullopt;
  std::string text, error;
  if (!ReadInputFile(File(key), kMaxFileBytes, text, error)) return std::nullopt;
  const std::size_t magic = sizeof kMagic - 1;
  if (text.compare(0, magic, kMagic) != 0) return std::nullopt;
  std::size_t at = magic;
  std::uint64_t keySize = 0;
  // Two keys may share a file name: the whole key is compared.
  if (!Take(text, at, keySize) || keySize != key.size() || text.compare(at, keySize, key) != 0)
    return std::nullopt;
  at += keySize;
  Binary binary;
  if (!Take(text, at, binary.format) || at == text.size()) return std::nullopt;
  binary.bytes.assign(text.begin() + static_cast<std::ptrdiff_t>(at), text.end());
  return binary;
}

bool ProgramCache::Store(const std::string& key, const Binary& binary) const {
  if (!Enabled() || binary.bytes.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::string text = kMagic;
  Append(text, static_cast<std::uint64_t>(key.size()));
  text += key;
  Append(text, binary.format);
  text.append(binary.bytes.begin(), binary.bytes.end());
  const std::string file = File(key);
  // Another start may be storing the same program at the same time: each writes a file of its own.
  const std::string aside = file + "." + std::to_string(::getpid());
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(aside, ec);
      return false;
    }
  }
  std::filesystem::rename(aside, file, ec);
  if (!ec) return true;
  std::filesystem::remove(aside, ec);
  return false;
}

}  // namespace engine
