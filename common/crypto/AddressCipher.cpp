/*
 * Enciphers and deciphers address text with AES-192 in CFB-8 mode. The constructor derives the key
 * and the initial vector once, and both directions pass the text's UTF-16LE bytes through runCfb8
 * with that key and vector. CFB-8 is a stream mode, so the cipher bytes match the plain bytes in
 * number: two per code unit. Failures give the empty text, not an exception.
 */
#include "crypto/AddressCipher.h"

#include "crypto/CipherContext.h"
#include "crypto/Utf16Le.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <climits>
#include <cstring>

namespace {

// Runs the whole of `input` through an AES-192 CFB-8 context; empty on failure.
QByteArray runCfb8(const unsigned char* key, const unsigned char* iv, const QByteArray& input, bool encipher)
{
    // The length parameter of EVP_CipherUpdate is an int, so larger input cannot go through the
    // single call below.
    if (input.isEmpty() || input.size() > INT_MAX)
        return QByteArray();
    const CipherContext context = newCipherContext(EVP_aes_192_cfb8(), key, iv, encipher);
    if (!context)
        return QByteArray();
    QByteArray output(input.size(), Qt::Uninitialized);
    int written = 0;
    // In CFB-8 one update writes as many bytes as it reads; any other count is treated as a
    // failure.
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.constData()), int(input.size()))
            != 1
        || written != input.size())
        return QByteArray();
    return output;
}

} // namespace

AddressCipher::AddressCipher(const QString& passphrase)
{
    QByteArray passphraseBytes = utf16LeBytes(passphrase);
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(passphraseBytes.constData()), size_t(passphraseBytes.size()), digest);
    // SHA-1 gives 20 bytes, so the last 4 bytes of the 24-byte key are zero.
    std::memcpy(key_, digest, sizeof digest);
    std::memset(key_ + sizeof digest, 0, sizeof key_ - sizeof digest);
    OPENSSL_cleanse(digest, sizeof digest);
    OPENSSL_cleanse(passphraseBytes.data(), size_t(passphraseBytes.size()));

    // The initial vector is the encryption of a zero block under the key.
    std::memset(iv_, 0, sizeof iv_);
    const unsigned char zeroBlock[sizeof iv_] = {};
    int written = 0;
    // If OpenSSL refuses the ECB context or the update, keyed_ stays false.
    if (const CipherContext context = newCipherContext(EVP_aes_192_ecb(), key_, nullptr, true))
        keyed_ = EVP_CipherUpdate(context.get(), iv_, &written, zeroBlock, sizeof zeroBlock) == 1
            && written == int(sizeof iv_);
}

AddressCipher::~AddressCipher()
{
    OPENSSL_cleanse(key_, sizeof key_);
    OPENSSL_cleanse(iv_, sizeof iv_);
}

QString AddressCipher::encipher(const QString& address) const
{
    if (!keyed_)
        return QString();
    const QByteArray cipherBytes = runCfb8(key_, iv_, utf16LeBytes(address), true);
    return QString::fromLatin1(cipherBytes.toBase64(QByteArray::Base64Encoding));
}

QString AddressCipher::decipher(const QString& cipherText) const
{
    // Anything but strict, padded standard Base64 of whole UTF-16 code units
    // is not a cipher text of ours: the empty text, never a guess.
    if (!keyed_)
        return QString();
    // Non-ASCII characters are rejected before toLatin1 can turn them into bytes.
    for (const QChar c : cipherText) {
        if (c.unicode() > 0x7F)
            return QString();
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        cipherText.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // An odd byte count cannot be whole UTF-16 units: 5 decoded bytes give the empty text.
    if (!decoded || decoded.decoded.size() % 2 != 0)
        return QString();
    return utf16LeText(runCfb8(key_, iv_, decoded.decoded, false));
}

QString EncipherAddress(const QString& address, const QString& passphrase)
{
    // The instance wipes its key and vector when it leaves scope at the return.
    const AddressCipher cipher(passphrase);
    return cipher.encipher(address);
}

QString DecipherAddress(const QString& cipherText, const QString& passphrase)
{
    const AddressCipher cipher(passphrase);
    return cipher.decipher(cipherText);
}
