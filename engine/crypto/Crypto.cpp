/*
 * Wraps the raw cipher calls in argument checks, padding and error texts, and converts bytes to
 * and from Base64 and UTF-8. Sizes are checked here first, because the cipher layer takes bare
 * views and pointers and checks none itself. Encryption pads and then ciphers in place; decryption
 * ciphers into a new buffer, then verifies and strips the padding. Failures come back as a
 * CryptoResult holding a description. No state is kept between calls.
 */
#include "engine/crypto/Crypto.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Utf8.h"
#include "engine/crypto/Cipher.h"

namespace engine {
namespace {

using cipher::kDesBlock;
// A letter's position is its 6-bit value, for encoding and decoding alike, so the order must not
// change.
constexpr std::string_view kBase64Letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string SizeError(const char* what, ByteView key, ByteView iv) {
  return std::string(what) + ": key and IV must be 8 bytes each (got " +
         std::to_string(key.size()) + " and " + std::to_string(iv.size()) + ")";
}

// The 6-bit value of a Base64 letter, or -1.
int Base64Value(char c) {
  const std::size_t at = kBase64Letters.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

CryptoResult<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations,
                                   std::size_t length) {
  // Checked before the cast to unsigned below, which would turn a negative count into a huge one.
  if (iterations < 1 || length == 0) {
    return CryptoResult<Bytes>::Fail("PBKDF2: needs at least one iteration and one output byte");
  }
  Bytes output(length);
  if (!cipher::Pbkdf2HmacSha1(password, salt, static_cast<unsigned>(iterations), output.data(),
                              output.size())) {
    return CryptoResult<Bytes>::Fail("PBKDF2: the crypto library refused (out of memory?)");
  }
  return CryptoResult<Bytes>::Ok(std::move(output));
}

CryptoResult<Bytes> DesCbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
  if (key.size() != kDesBlock || iv.size() != kDesBlock) {
    return CryptoResult<Bytes>::Fail(SizeError("DES-CBC encrypt", key, iv));
  }
  // PKCS#7: 1 to 8 bytes, each holding their count, so that a whole last block is one too.
  const std::size_t padding = kDesBlock - plain.size() % kDesBlock;
  Bytes output(plain.begin(), plain.end());
  // With 5 bytes of text, three bytes of 3 are added; with 16, eight bytes of 8, giving 24.
  output.resize(plain.size() + padding, static_cast<std::uint8_t>(padding));
  // Input and output are the same buffer, so any cipher backend must support working in place.
  if (!cipher::DesCbc(key, iv, output, output.data(), true)) {
    return CryptoResult<Bytes>::Fail("DES-CBC encrypt: the crypto library refused");
  }
  return CryptoResult<Bytes>::Ok(std::move(output));
}

CryptoResult<Bytes> DesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
  if (key.size() != kDesBlock || iv.size() != kDesBlock) {
    return CryptoResult<Bytes>::Fail(SizeError("DES-CBC decrypt", key, iv));
  }
  // Refusing empty input also keeps `output.back()` below valid.
  if (cipher.empty() || cipher.size() % kDesBlock != 0) {
    return CryptoResult<Bytes>::Fail("DES-CBC decrypt: " + std::to_string(cipher.size()) +
                                     " bytes are not a whole number of 8-byte blocks");
  }
  Bytes output(cipher.size());
  if (!cipher::DesCbc(key, iv, cipher, output.data(), false)) {
    return CryptoResult<Bytes>::Fail("DES-CBC decrypt: the crypto library refused");
  }
  // A wrong key almost always leaves something else than 1 to 8 equal counts at the end.
  const std::uint8_t padding = output.back();
  bool padded = padding >= 1 && padding <= kDesBlock;
  // The range check comes first, so `padding` is at most 8 and the index stays inside the buffer,
  // which holds at least one block. An ending of 3 3 3 passes and loses three bytes; 2 3 3 fails.
  for (std::size_t i = 0; padded && i < padding; ++i) {
    padded = output[output.size() - 1 - i] == padding;
  }
  if (!padded) return CryptoResult<Bytes>::Fail("DES-CBC decrypt: bad padding (a wrong key?)");
  output.resize(output.size() - padding);
  return CryptoResult<Bytes>::Ok(std::move(output));
}

std::string Base64Encode(ByteView bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t count = std::min<std::size_t>(bytes.size() - at, 3);
    // Three bytes fill 24 bits from the top, and missing ones stay zero. The bytes 4D 61 make
    // 4D6100, whose 6-bit parts are 19, 22, 4 and 0.
    std::uint32_t group = std::uint32_t{bytes[at]} << 16;
    if (count > 1) group |= std::uint32_t{bytes[at + 1]} << 8;
    if (count > 2) group |= bytes[at + 2];
    for (std::size_t i = 0; i < 4; ++i) {
      // `count` bytes need `count` + 1 letters and the rest is '=', so the two bytes above become
      // "TWE=".
      text += i <= count ? kBase64Letters[(group >> (18 - 6 * i)) & 0x3F] : '=';
    }
  }
  return text;
}

CryptoResult<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    return CryptoResult<Bytes>::Fail("not Base64: length " + std::to_string(text.size()) +
                                     " is not a multiple of 4");
  }
  std::size_t padding = 0;
  // A non-empty text has at least 4 characters by now, so looking at the last but one stays in
  // range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int value = 0;  // the padding's letters count as zero bits
    // Only the final one or two '=' are exempt from the lookup. In "T===" the one at offset 1 is
    // looked up, is no letter, and fails.
    if (i < text.size() - padding && (value = Base64Value(text[i])) < 0) {
      return CryptoResult<Bytes>::Fail("not Base64: unexpected character code " +
                                       std::to_string(static_cast<unsigned char>(text[i])) +
                                       " at offset " + std::to_string(i));
    }
    // `group` is not reset between quartets: four shifts move the older bits above the low 24, and
    // the byte casts below drop them.
    group = group << 6 | static_cast<std::uint32_t>(value);
    if (i % 4 == 3) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
    }
  }
  // Bits left over beside the padding are dropped, not checked, as records have always been read.
  bytes.resize(bytes.size() - padding);
  return CryptoResult<Bytes>::Ok(std::move(bytes));
}

std::string ToValidUtf8(ByteView bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string valid;
  valid.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t codepoint;
    if (const std::size_t length = ReadUtf8Sequence(text, at, codepoint)) {
      valid.append(text.substr(at, length));
      at += length;
    } else {
      // A zero length means no valid sequence starts here. Skipping a single byte lets reading
      // resume at the next one, and the mark's three bytes can make the result longer than the
      // input.
      valid += kReplacement;
      ++at;
    }
  }
  return valid;
}

}  // namespace engine
