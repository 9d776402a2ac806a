/*
 * Runs both primitives on Nettle, whose calls report nothing that should stop the caller, so both
 * functions return true. Contexts live on the stack and need no release.
 */
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/pbkdf2.h>

#include <cstring>  // memcpy, in CBC_SET_IV

#include "engine/crypto/Cipher.h"

namespace engine::cipher {

// Crypto.cpp checks key and IV sizes against kDesBlock, while CBC_SET_IV copies DES_BLOCK_SIZE
// bytes.
static_assert(kDesBlock == DES_BLOCK_SIZE);

bool DesCbc(ByteView key, ByteView iv, ByteView input, std::uint8_t* output, bool encrypt) {
  struct CBC_CTX(struct des_ctx, DES_BLOCK_SIZE) des;
  // des_set_key reports a weak key, and schedules it all the same.
  (void)des_set_key(&des.ctx, key.data());
  CBC_SET_IV(&des, iv.data());
  // One key schedule serves both directions; only the block function and the chaining differ.
  if (encrypt) {
    CBC_ENCRYPT(&des, des_encrypt, input.size(), output, input.data());
  } else {
    CBC_DECRYPT(&des, des_decrypt, input.size(), output, input.data());
  }
  return true;
}

bool Pbkdf2HmacSha1(ByteView password, ByteView salt, unsigned iterations, std::uint8_t* output,
                    std::size_t length) {
  pbkdf2_hmac_sha1(password.size(), password.data(), iterations, salt.size(), salt.data(), length,
                   output);
  return true;
}

}  // namespace engine::cipher
