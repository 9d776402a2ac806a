#include "engine/prefs/DatabaseImage.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Empty if it cannot be read. libstdc++'s file buffer throws on a read error (a folder at the
// path reads as EISDIR): that is one more file we cannot read, not a reason to stop the app.
std::string ReadWhole(const std::string& path) {
  try {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  } catch (const std::ios_base::failure&) {
    return {};
  }
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::string DatabaseImage(const std::string& path) {
  std::string image = ReadWhole(path);
  if (image.size() < 100) return {};
  const std::string wal = ReadWhole(path + "-wal");
  constexpr std::size_t kWalHeader = 32, kFrameHeader = 24;
  if (wal.size() >= kWalHeader) {
    const std::uint32_t magic = BigEndian32(wal, 0);
    const std::size_t pageSize = BigEndian32(wal, 8);
    const bool bigEndianSums = magic == 0x377f0683;
    // The log's running checksum (its own algorithm: pairs of 32-bit words in the header's
    // byte order) tells the frames of this log, complete, from stale or torn ones.
    std::uint32_t s0 = 0, s1 = 0;
    auto sum = [&](std::size_t at, std::size_t length) {
      for (std::size_t i = at; i + 8 <= at + length; i += 8) {
        std::uint32_t x0 = BigEndian32(wal, i), x1 = BigEndian32(wal, i + 4);
        if (!bigEndianSums) {
          x0 = __builtin_bswap32(x0);
          x1 = __builtin_bswap32(x1);
        }
        s0 += x0 + s1;
        s1 += x1 + s0;
      }
    };
    sum(0, 24);
    if ((magic == 0x377f0682 || bigEndianSums) && pageSize >= 512 &&
        (pageSize & (pageSize - 1)) == 0 && BigEndian32(wal, 24) == s0 &&
        BigEndian32(wal, 28) == s1) {
      std::string pending = image;
      for (std::size_t at = kWalHeader; at + kFrameHeader + pageSize <= wal.size();
           at += kFrameHeader + pageSize) {
        if (wal.compare(at + 8, 8, wal, 16, 8) != 0) break;  // salts of an older log
        sum(at, 8);
        sum(at + kFrameHeader, pageSize);
        if (BigEndian32(wal, at + 16) != s0 || BigEndian32(wal, at + 20) != s1) break;
        const std::size_t page = BigEndian32(wal, at);
        if (page == 0) break;
        if (pending.size() < page * pageSize) pending.resize(page * pageSize);
        pending.replace((page - 1) * pageSize, pageSize, wal, at + kFrameHeader, pageSize);
        if (const std::size_t pages = BigEndian32(wal, at + 4); pages != 0) {  // a commit
          pending.resize(pages * pageSize);
          image = pending;
        }
      }
    }
  }
  // Read in memory as a plain database, not one with a log.
  image[18] = image[19] = 1;
  return image;
}

}  // namespace engine
