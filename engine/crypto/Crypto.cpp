#include "engine/crypto/Crypto.h"

#include <openssl/asn1.h>  // UTF8_getc
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/provider.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace engine {
namespace {

// The description of the most recent OpenSSL failure, prefixed with what we were doing. Clears the
// queue so the next operation starts clean.
std::string OpenSslError(std::string_view what) {
  std::string message(what);
  if (const unsigned long code = ERR_peek_last_error()) {
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    message += ": ";
    message += text;
  }
  ERR_clear_error();
  return message;
}

// Our private OpenSSL context with the algorithms we fetch from it, loaded once per process.
struct OpenSsl {
  OSSL_LIB_CTX* context = nullptr;
  OSSL_PROVIDER* legacy = nullptr;
  OSSL_PROVIDER* defaults = nullptr;
  EVP_CIPHER* desCbc = nullptr;
  EVP_KDF* pbkdf2 = nullptr;
  std::string loadError;  // why a member above is missing

  OpenSsl() {
    context = OSSL_LIB_CTX_new();
    if (!context) {
      loadError = OpenSslError("OpenSSL: cannot create a library context");
      return;
    }
    legacy = OSSL_PROVIDER_load(context, "legacy");
    defaults = OSSL_PROVIDER_load(context, "default");
    if (!legacy || !defaults) {
      loadError = OpenSslError(
          "OpenSSL: cannot load the \"legacy\" and \"default\" providers (legacy.so ships in "
          "libssl3; OPENSSL_MODULES may point elsewhere)");
      return;
    }
    desCbc = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
    pbkdf2 = EVP_KDF_fetch(context, "PBKDF2", nullptr);
    if (!desCbc || !pbkdf2) loadError = OpenSslError("OpenSSL: cannot fetch DES-CBC and PBKDF2");
  }

  ~OpenSsl() {
    EVP_KDF_free(pbkdf2);
    EVP_CIPHER_free(desCbc);
    if (defaults) OSSL_PROVIDER_unload(defaults);
    if (legacy) OSSL_PROVIDER_unload(legacy);
    OSSL_LIB_CTX_free(context);
  }

  OpenSsl(const OpenSsl&) = delete;
  OpenSsl& operator=(const OpenSsl&) = delete;
};

const OpenSsl& Backend() {
  static const OpenSsl backend;
  return backend;
}

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct KdfContextFree {
  void operator()(EVP_KDF_CTX* context) const { EVP_KDF_CTX_free(context); }
};

constexpr std::size_t kDesBlock = 8;

CryptoResult<Bytes> DesCbc(ByteView key, ByteView iv, ByteView input, bool encrypt) {
  const char* what = encrypt ? "DES-CBC encrypt" : "DES-CBC decrypt";
  if (key.size() != kDesBlock || iv.size() != kDesBlock) {
    return CryptoResult<Bytes>::Fail(std::string(what) + ": key and IV must be 8 bytes each (got " +
                                     std::to_string(key.size()) + " and " +
                                     std::to_string(iv.size()) + ")");
  }
  if (input.size() > static_cast<std::size_t>(INT_MAX) - kDesBlock) {
    return CryptoResult<Bytes>::Fail(std::string(what) + ": input too long");
  }
  const OpenSsl& ssl = Backend();
  if (!ssl.desCbc) return CryptoResult<Bytes>::Fail(ssl.loadError);

  ERR_clear_error();
  const std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
  Bytes output(input.size() + kDesBlock);
  int written = 0;
  int finalWritten = 0;
  if (!context ||
      !EVP_CipherInit_ex2(context.get(), ssl.desCbc, key.data(), iv.data(), encrypt, nullptr) ||
      !EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                        static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten)) {
    return CryptoResult<Bytes>::Fail(OpenSslError(what));
  }
  output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
  return CryptoResult<Bytes>::Ok(std::move(output));
}

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

CryptoResult<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations,
                                   std::size_t length) {
  if (iterations < 1 || length == 0) {
    return CryptoResult<Bytes>::Fail("PBKDF2: needs at least one iteration and one output byte");
  }
  const OpenSsl& ssl = Backend();
  if (!ssl.pbkdf2) return CryptoResult<Bytes>::Fail(ssl.loadError);

  ERR_clear_error();
  const std::unique_ptr<EVP_KDF_CTX, KdfContextFree> context(EVP_KDF_CTX_new(ssl.pbkdf2));
  std::uint64_t iterationCount = static_cast<std::uint64_t>(iterations);
  int pkcs5Mode = 1;  // plain RFC 2898: no minimum salt length, iteration count or key length
  char digest[] = "SHA1";
  const OSSL_PARAM params[] = {
      OSSL_PARAM_construct_octet_string(
          OSSL_KDF_PARAM_PASSWORD, const_cast<std::uint8_t*>(password.data()), password.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<std::uint8_t*>(salt.data()),
                                        salt.size()),
      OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_ITER, &iterationCount),
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5Mode),
      OSSL_PARAM_construct_end(),
  };
  Bytes output(length);
  if (!context || EVP_KDF_derive(context.get(), output.data(), output.size(), params) != 1) {
    return CryptoResult<Bytes>::Fail(OpenSslError("PBKDF2"));
  }
  return CryptoResult<Bytes>::Ok(std::move(output));
}

CryptoResult<Bytes> DesCbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
  return DesCbc(key, iv, plain, true);
}

CryptoResult<Bytes> DesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
  return DesCbc(key, iv, cipher, false);
}

std::string Base64Encode(ByteView bytes) {
  // EVP_EncodeBlock writes 4 letters per 3 bytes and a terminating NUL.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

CryptoResult<Bytes> Base64Decode(std::string_view text) {
  // EVP_DecodeBlock trims whitespace and would let a stray '=' through, so check the text first.
  if (text.size() % 4 != 0) {
    return CryptoResult<Bytes>::Fail("not Base64: length " + std::to_string(text.size()) +
                                     " is not a multiple of 4");
  }
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsBase64Letter(text[i])) {
      return CryptoResult<Bytes>::Fail("not Base64: unexpected character code " +
                                       std::to_string(static_cast<unsigned char>(text[i])) +
                                       " at offset " + std::to_string(i));
    }
  }
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    return CryptoResult<Bytes>::Fail("not Base64: text too long");
  }
  Bytes bytes(text.size() / 4 * 3);
  const int decoded =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
  if (decoded < 0) return CryptoResult<Bytes>::Fail(OpenSslError("not Base64"));
  // DecodeBlock counts each '=' as a decoded zero byte.
  bytes.resize(static_cast<std::size_t>(decoded) - padding);
  return CryptoResult<Bytes>::Ok(std::move(bytes));
}

std::string ToValidUtf8(ByteView bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    unsigned long codePoint = 0;
    const int rest = static_cast<int>(std::min<std::size_t>(bytes.size() - at, 4));
    const int length = UTF8_getc(bytes.data() + at, rest, &codePoint);
    if (length > 0 && codePoint <= 0x10FFFF) {
      text.append(reinterpret_cast<const char*>(bytes.data() + at),
                  static_cast<std::size_t>(length));
      at += static_cast<std::size_t>(length);
    } else {
      text += kReplacement;
      ++at;
    }
  }
  return text;
}

}  // namespace engine
