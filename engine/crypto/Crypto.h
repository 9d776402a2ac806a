#pragma once
// The engine's cryptography and text encoding: DES and PBKDF2 from a crypto library (Cipher.h).
//
//   Pbkdf2HmacSha1   key derivation (RFC 2898, HMAC-SHA1)
//   DesCbcEncrypt    single DES, CBC mode, PKCS#7 padding
//   DesCbcDecrypt
//   Base64Encode     standard alphabet, '=' padding, no line breaks
//   Base64Decode     strict: anything else is refused
//   ToValidUtf8      bytes to text, each invalid sequence as U+FFFD
//
// Nothing here throws: an operation that fails returns its error description, for the caller to
// report.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The bytes of a text as stored (our texts are UTF-8).
inline ByteView BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A value, or the description of why there is none.
template <typename T>
class CryptoResult {
 public:
  static CryptoResult Ok(T value) {
    CryptoResult result;
    result.value_ = std::move(value);
    return result;
  }
  static CryptoResult Fail(const std::string& error) {
    CryptoResult result;
    result.error_ = error;
    return result;
  }

  explicit operator bool() const { return value_.has_value(); }
  const T& Value() const { return *value_; }
  const std::string& Error() const { return error_; }

 private:
  CryptoResult() = default;
  std::optional<T> value_;
  std::string error_;
};

// The first `length` bytes of PBKDF2-HMAC-SHA1. Any salt length is accepted, the empty one too.
CryptoResult<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations,
                                   std::size_t length);

// `key` and `iv` must be 8 bytes each. Decrypting fails on a wrong padding (a wrong key), and on a
// ciphertext that is empty or not a whole number of 8-byte blocks.
CryptoResult<Bytes> DesCbcEncrypt(ByteView key, ByteView iv, ByteView plain);
CryptoResult<Bytes> DesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

std::string Base64Encode(ByteView bytes);
// Refuses whitespace, line breaks, other alphabets and misplaced or missing padding.
CryptoResult<Bytes> Base64Decode(std::string_view text);

std::string ToValidUtf8(ByteView bytes);

}  // namespace engine
