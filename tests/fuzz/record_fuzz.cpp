// Stored life records as read back from the store: Base64, then DES-CBC with the record's own
// salt. A damaged record decrypts, or comes back as stored with a warning.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "lives/SecurePrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string plain = velmora::SecurePrefs::Decrypt(text, velmora::SecurePrefs::strPassword);
  // Only a record that is Base64 can decrypt to something else than itself.
  const auto decoded = engine::Base64Decode(text);
  if (plain != text && !decoded) __builtin_trap();
  // Decoding what was encoded gives the bytes back.
  if (decoded) {
    const auto again = engine::Base64Decode(engine::Base64Encode(decoded.Value()));
    if (!again || again.Value() != decoded.Value()) __builtin_trap();
  }
  if (size >= 16) {
    const engine::ByteView all(data, size);
    engine::DesCbcDecrypt(all.subspan(0, 8), all.subspan(8, 8), all.subspan(16));
  }
  return 0;
}
