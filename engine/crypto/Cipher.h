#pragma once
// The two primitives the store's records take from a crypto library; Crypto.cpp builds the rest
// (padding, checks, Base64) on them. The desktop links GNU Nettle (CipherNettle.cpp), shared, as
// Debian packages it; the web page, whose libraries are linked in statically, Mbed TLS
// (CipherMbedTls.cpp), whose Apache licence asks only for its notice there. Both give the same
// bytes: the web tests compare the page's stored records with the desktop's.

#include <cstddef>
#include <cstdint>

#include "engine/crypto/Crypto.h"

namespace engine::cipher {

constexpr std::size_t kDesBlock = 8;

// Single DES in CBC mode over whole blocks, from `input` to `output` (of the same size); `key`
// and `iv` are 8 bytes. The parity bits are ignored, and the weak and semi-weak keys are used like
// any other: a derived key is one of them once in 2^52, and its records must read and write as
// they always have. False only if the library refuses.
bool DesCbc(ByteView key, ByteView iv, ByteView input, std::uint8_t* output, bool encrypt);

// `length` bytes of PBKDF2-HMAC-SHA1 into `output`; `iterations` is at least 1. False only if the
// library refuses (out of memory).
bool Pbkdf2HmacSha1(ByteView password, ByteView salt, unsigned iterations, std::uint8_t* output,
                    std::size_t length);

}  // namespace engine::cipher
