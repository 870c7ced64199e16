/*
 * Computes the at-rest bytes of movies.abs with Triple DES. A SHA-512 digest of the passphrase
 * keys two ECB contexts, the IV is the zero block enciphered under that key, and run chains whole
 * blocks in CBC by hand. A tail shorter than eight bytes is XORed with a keystream block, so the
 * output is always as long as the input. Construct once, then call encipher or decipher as often
 * as needed; each call starts again from the IV.
 */
#pragma once

// The at-rest format of movies.abs computed independently of the program's
// cipher, for tests that read what the program wrote.

#include <QByteArray>
#include <QString>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstring>

// The format computed the long way, one Triple DES block at a time through
// OpenSSL's ECB mode: CBC chaining and the tail rule written out by hand.
class ReferenceCipher {
public:
    explicit ReferenceCipher(const QString& passphrase)
    {
        QByteArray units;
        // Each UTF-16 unit goes in low byte first, so "ab" hashes the bytes 61 00 62 00.
        for (const QChar c : passphrase)
            units.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        unsigned char digest[SHA512_DIGEST_LENGTH];
        SHA512(reinterpret_cast<const unsigned char*>(units.constData()), size_t(units.size()), digest);
        // Three-key Triple DES reads only the first 24 of the 64 digest bytes.
        encipherBlocks_ = ecbContext(digest, true);
        decipherBlocks_ = ecbContext(digest, false);
        const unsigned char zero[8] = {};
        block(encipherBlocks_, zero, iv_);
    }

    ~ReferenceCipher()
    {
        EVP_CIPHER_CTX_free(encipherBlocks_);
        EVP_CIPHER_CTX_free(decipherBlocks_);
    }

    // One block with no chaining; key needs at least 24 bytes and in at least 8.
    static QByteArray blockUnder(const QByteArray& key, const QByteArray& in, bool encipher)
    {
        EVP_CIPHER_CTX* context = ecbContext(reinterpret_cast<const unsigned char*>(key.constData()), encipher);
        QByteArray out(8, '\0');
        block(context, reinterpret_cast<const unsigned char*>(in.constData()),
              reinterpret_cast<unsigned char*>(out.data()));
        EVP_CIPHER_CTX_free(context);
        return out;
    }

    QByteArray encipher(const QByteArray& plain) const { return run(plain, true); }
    QByteArray decipher(const QByteArray& cipher) const { return run(cipher, false); }

private:
    static EVP_CIPHER_CTX* ecbContext(const unsigned char* key, bool encipher)
    {
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        EVP_CipherInit_ex(context, EVP_des_ede3_ecb(), nullptr, key, nullptr, encipher ? 1 : 0);
        // With padding off, each eight-byte update yields its eight output bytes at once, which
        // block relies on.
        EVP_CIPHER_CTX_set_padding(context, 0);
        return context;
    }

    static void block(EVP_CIPHER_CTX* context, const unsigned char* in, unsigned char* out)
    {
        int written = 0;
        EVP_CipherUpdate(context, out, &written, in, 8);
    }

    QByteArray run(const QByteArray& input, bool encipher) const
    {
        const auto* in = reinterpret_cast<const unsigned char*>(input.constData());
        QByteArray output(input.size(), '\0');
        auto* out = reinterpret_cast<unsigned char*>(output.data());
        unsigned char previous[8];
        std::memcpy(previous, iv_, 8);
        qsizetype at = 0;
        // Leaves at on the largest multiple of 8, where the tail begins.
        for (; at + 8 <= input.size(); at += 8) {
            unsigned char work[8];
            if (encipher) {
                for (int i = 0; i < 8; ++i)
                    work[i] = in[at + i] ^ previous[i];
                block(encipherBlocks_, work, out + at);
                std::memcpy(previous, out + at, 8);
            } else {
                block(decipherBlocks_, in + at, work);
                for (int i = 0; i < 8; ++i)
                    out[at + i] = work[i] ^ previous[i];
                // Decryption chains on the ciphertext block, as encryption does, so both
                // directions track the same previous.
                std::memcpy(previous, in + at, 8);
            }
        }
        unsigned char keystream[8];
        // The tail uses encipherment in both directions, so the same XOR undoes itself. For 13
        // bytes, at is 8 and bytes 8 to 12 take keystream 0 to 4. Under 8 bytes, previous is still
        // the IV.
        block(encipherBlocks_, previous, keystream);
        for (qsizetype i = at; i < input.size(); ++i)
            out[i] = in[i] ^ keystream[i - at];
        return output;
    }

    EVP_CIPHER_CTX* encipherBlocks_ = nullptr;
    EVP_CIPHER_CTX* decipherBlocks_ = nullptr;
    unsigned char iv_[8];
};
