#pragma once

#include <openssl/evp.h>

#include <memory>

// An OpenSSL cipher context that is freed (and with it the key schedule
// wiped) on every exit path.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// A context keyed for `cipher` in the given direction, without padding;
// null when OpenSSL refuses.
inline CipherContext newCipherContext(const EVP_CIPHER* cipher, const unsigned char* key,
                                      const unsigned char* iv, bool encipher)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key, iv, encipher ? 1 : 0) != 1)
        return nullptr;
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    return context;
}
