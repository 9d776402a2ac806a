/*
 * Runs both primitives on Mbed TLS contexts that live for a single call. Each function initialises
 * its context, does the work, frees it on the one way out and turns the library's status into a
 * bool, zero being success.
 */
#include <mbedtls/des.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

#include <cstring>  // memcpy

#include "engine/crypto/Cipher.h"

namespace engine::cipher {

bool DesCbc(ByteView key, ByteView iv, ByteView input, std::uint8_t* output, bool encrypt) {
  mbedtls_des_context des;
  mbedtls_des_init(&des);
  // Neither setter checks parity or weak keys (mbedtls_des_key_check_weak would).
  if (encrypt) {
    mbedtls_des_setkey_enc(&des, key.data());
  } else {
    mbedtls_des_setkey_dec(&des, key.data());
  }
  unsigned char chain[kDesBlock];  // the library moves the IV along the blocks
  // The chain needs its own storage because `iv` is a read-only view of the caller's bytes.
  std::memcpy(chain, iv.data(), kDesBlock);
  const int status =
      mbedtls_des_crypt_cbc(&des, encrypt ? MBEDTLS_DES_ENCRYPT : MBEDTLS_DES_DECRYPT, input.size(),
                            chain, input.data(), output);
  mbedtls_des_free(&des);
  return status == 0;
}

bool Pbkdf2HmacSha1(ByteView password, ByteView salt, unsigned iterations, std::uint8_t* output,
                    std::size_t length) {
  mbedtls_md_context_t hmac;
  mbedtls_md_init(&hmac);
  // The final 1 asks for HMAC state beside the plain digest. Setup allocates, so it can fail; the
  // derivation is then skipped and the failing status is returned.
  int status = mbedtls_md_setup(&hmac, mbedtls_md_info_from_type(MBEDTLS_MD_SHA1), 1);
  if (status == 0) {
    status =
        mbedtls_pkcs5_pbkdf2_hmac(&hmac, password.data(), password.size(), salt.data(), salt.size(),
                                  iterations, static_cast<std::uint32_t>(length), output);
  }
  mbedtls_md_free(&hmac);
  return status == 0;
}

}  // namespace engine::cipher
