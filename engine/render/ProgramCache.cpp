#include "engine/render/ProgramCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/core/InputFile.h"
#include "engine/core/NewFile.h"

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

// Creates `path` afresh (never through a link or over a file) and writes `bytes` to it.
bool WriteNew(const std::string& path, const std::string& bytes) {
  std::string ignored;  // a program not kept is compiled again at the next start
  return WriteNewFile(path, bytes, 0600, ignored) == NewFile::Written;
}

// "" when `folder` is a directory of this user's, mode 0700 (made so where it is missing, its
// mode repaired where it is wider); otherwise why it cannot be used.
std::string OwnFolder(const std::string& folder, std::string& note) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(folder).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return std::string("cannot make it: ") + std::strerror(errno);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0)
    return std::string("cannot read it: ") + std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return "it is a link, not a folder";
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != ::geteuid()) return "it belongs to another user";
  if ((st.st_mode & 0777) != 0700) {
    if (::chmod(folder.c_str(), 0700) != 0)
      return std::string("cannot make it private (mode 0700): ") + std::strerror(errno);
    note = "made private (mode 0700)";
  }
  return "";
}

}  // namespace

ProgramCache::ProgramCache(std::string folder) : folder_(std::move(folder)) {}

std::string ProgramCache::File(const std::string& key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016zx.bin", std::hash<std::string>{}(key));
  return folder_ + "/" + name;
}

bool ProgramCache::Open(std::string& note) {
  note.clear();
  if (!Enabled()) return false;
  if (const std::string why = OwnFolder(folder_, note); !why.empty()) {
    note = "program cache " + folder_ + ": " + why + "; programs are compiled at every start";
    folder_.clear();
    return false;
  }
  if (!note.empty()) note = "program cache " + folder_ + ": " + note;
  struct stat st {};
  if (::lstat(Marker().c_str(), &st) != 0) return true;
  // The last start died while the GL took one of these: none of them is trusted again.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (entry.path().extension() == ".bin") std::filesystem::remove(entry.path(), ec);
  ::unlink(Marker().c_str());
  note = "program cache " + folder_ +
         ": the last start ended while loading a kept program; they are built again";
  return true;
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

bool ProgramCache::BeginTrial() const {
  return Enabled() && WriteNew(Marker(), std::to_string(::getpid()) + '\n');
}

void ProgramCache::EndTrial() const {
  ::unlink(Marker().c_str());
}

bool ProgramCache::Store(const std::string& key, const Binary& binary) const {
  if (!Enabled() || binary.bytes.empty()) return false;
  std::string text = kMagic;
  Append(text, static_cast<std::uint64_t>(key.size()));
  text += key;
  Append(text, binary.format);
  text.append(binary.bytes.begin(), binary.bytes.end());
  const std::string file = File(key);
  // Another start may be storing the same program at the same time: each writes a file of its own.
  // One left by an earlier process of the same number is removed (a link, not what it points to).
  const std::string aside = file + "." + std::to_string(::getpid());
  ::unlink(aside.c_str());
  if (!WriteNew(aside, text)) return false;
  if (::rename(aside.c_str(), file.c_str()) == 0) return true;
  ::unlink(aside.c_str());
  return false;
}

}  // namespace engine
