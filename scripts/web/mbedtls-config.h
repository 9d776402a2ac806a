/* Mbed TLS as the web page builds it (scripts/web/deps), in place of the library's own
 * configuration: the store's single DES in CBC mode and PBKDF2 over HMAC-SHA1, and nothing else
 * (no entropy source, threads, files or self tests). The app's compile reads it too, so both see
 * the same structures. */
#ifndef MBEDTLS_CONFIG_H
#define MBEDTLS_CONFIG_H

#define MBEDTLS_CIPHER_MODE_CBC
#define MBEDTLS_DES_C
#define MBEDTLS_MD_C
#define MBEDTLS_PKCS5_C
#define MBEDTLS_SHA1_C

#include "mbedtls/check_config.h"

#endif /* MBEDTLS_CONFIG_H */
