#include "crypto/DatabaseCipher.h"

#include "crypto/CipherContext.h"
#include "crypto/Utf16Le.h"
#include "util/ProgramError.h"

#include <QBuffer>
#include <QIODevice>

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <thread>

namespace {

constexpr qint64 BlockSize = DatabaseCipher::BlockSize;
// Below this many bytes a second thread costs more than it saves.
constexpr qint64 ParallelMinimum = 64 * 1024;
// The share of a decipher window that one thread takes at a time.
constexpr qint64 StretchSize = 32 * 1024;

[[noreturn]] void failCipher()
{
    throw ProgramError(QStringLiteral("Triple DES could not be set up (OpenSSL refused the key)."));
}

// Runs `count` bytes (complete blocks) through a CBC context that carries the
// chain from call to call.
bool runCbc(EVP_CIPHER_CTX* context, const unsigned char* in, unsigned char* out, qint64 count)
{
    while (count > 0) {
        const int step = int(std::min<qint64>(count, INT_MAX - BlockSize + 1));
        int written = 0;
        if (EVP_CipherUpdate(context, out, &written, in, step) != 1 || written != step)
            return false;
        in += step;
        out += step;
        count -= step;
    }
    return true;
}

bool decipherCbc(const unsigned char* key, const unsigned char* iv, const unsigned char* in, unsigned char* out,
                 qint64 count)
{
    const CipherContext context = newCipherContext(EVP_des_ede3_cbc(), key, iv, false);
    return context && runCbc(context.get(), in, out, count);
}

// Deciphers complete blocks chained to `chain`. Each cipher block is the
// vector of the next, so any stretch can be deciphered on its own: two threads
// take stretches in turn, which keeps both busy even when another program
// takes one core for a while.
void decipherBlocks(const unsigned char* key, const unsigned char* chain, const unsigned char* in, unsigned char* out,
                    qint64 count)
{
    if (count < ParallelMinimum) {
        if (!decipherCbc(key, chain, in, out, count))
            failCipher();
        return;
    }
    const qint64 stretches = (count + StretchSize - 1) / StretchSize;
    std::atomic<qint64> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        for (qint64 index = next++; index < stretches; index = next++) {
            const qint64 start = index * StretchSize;
            const unsigned char* vector = start == 0 ? chain : in + start - BlockSize;
            if (!decipherCbc(key, vector, in + start, out + start, std::min(StretchSize, count - start)))
                failed = true;
        }
    };
    {
        const std::jthread helper(work);
        work();
    }
    if (failed)
        failCipher();
}

void readExactly(QIODevice& input, char* data, qint64 count, qint64 done, qint64 length)
{
    qint64 got = 0;
    while (got < count) {
        const qint64 n = input.read(data + got, count - got);
        if (n <= 0)
            throw ProgramError(QStringLiteral("The data to be processed ends after %1 of %2 bytes.")
                                   .arg(done + got)
                                   .arg(length));
        got += n;
    }
}

void writeInPieces(QIODevice& output, const char* data, qint64 count)
{
    for (qint64 offset = 0; offset < count; offset += DatabaseCipher::PieceSize) {
        const qint64 n = std::min(DatabaseCipher::PieceSize, count - offset);
        if (output.write(data + offset, n) != n)
            throw ProgramError(QStringLiteral("The result cannot be written: %1").arg(output.errorString()));
    }
}

// Runs a whole byte array through one of the stream operations.
template <typename StreamOperation>
QByteArray runInMemory(const QByteArray& bytes, StreamOperation operation)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    // Written over in place (not appended), so the result is allocated once.
    QByteArray result(bytes.size(), Qt::Uninitialized);
    QBuffer output(&result);
    output.open(QIODevice::ReadWrite);
    operation(input, output, bytes.size());
    return result;
}

} // namespace

DatabaseCipher::DatabaseCipher(const QString& passphrase)
{
    QByteArray passphraseBytes = utf16LeBytes(passphrase);
    unsigned char digest[SHA512_DIGEST_LENGTH];
    SHA512(reinterpret_cast<const unsigned char*>(passphraseBytes.constData()), size_t(passphraseBytes.size()),
           digest);
    std::memcpy(key_, digest, sizeof key_);
    OPENSSL_cleanse(digest, sizeof digest);
    OPENSSL_cleanse(passphraseBytes.data(), size_t(passphraseBytes.size()));

    const unsigned char zeroBlock[BlockSize] = {};
    encipherBlock(key_, zeroBlock, iv_);
}

DatabaseCipher::~DatabaseCipher()
{
    OPENSSL_cleanse(key_, sizeof key_);
    OPENSSL_cleanse(iv_, sizeof iv_);
}

void DatabaseCipher::encipherBlock(const unsigned char* key, const unsigned char* block, unsigned char* out)
{
    const CipherContext context = newCipherContext(EVP_des_ede3_ecb(), key, nullptr, true);
    int written = 0;
    if (!context || EVP_CipherUpdate(context.get(), out, &written, block, int(BlockSize)) != 1
        || written != int(BlockSize))
        failCipher();
}

qint64 DatabaseCipher::EncipherStream(QIODevice& input, QIODevice& output, qint64 length) const
{
    return runStream(input, output, length, true);
}

qint64 DatabaseCipher::DecipherStream(QIODevice& input, QIODevice& output, qint64 length) const
{
    return runStream(input, output, length, false);
}

qint64 DatabaseCipher::runStream(QIODevice& input, QIODevice& output, qint64 length, bool encipher) const
{
    if (length < 0)
        throw ProgramError(QStringLiteral("A negative length (%1) cannot be processed.").arg(length));
    if (length == 0)
        return 0;

    // Enciphering is one chain by nature: one context carries it from piece to
    // piece. Deciphering works a whole window at a time (see the header).
    CipherContext encipherContext;
    if (encipher) {
        encipherContext = newCipherContext(EVP_des_ede3_cbc(), key_, iv_, true);
        if (!encipherContext)
            failCipher();
    }
    const qint64 window = std::min(length, encipher ? PieceSize : DecipherWindow);
    QByteArray inBuffer(window, Qt::Uninitialized);
    QByteArray outBuffer(window, Qt::Uninitialized);
    auto* in = reinterpret_cast<unsigned char*>(inBuffer.data());
    auto* out = reinterpret_cast<unsigned char*>(outBuffer.data());

    // The last complete cipher block so far; the initial vector before the first.
    unsigned char chain[BlockSize];
    std::memcpy(chain, iv_, sizeof chain);

    for (qint64 done = 0; done < length;) {
        const qint64 count = std::min(window, length - done);
        readExactly(input, inBuffer.data(), count, done, length);
        const qint64 whole = count / BlockSize * BlockSize;
        if (whole > 0) {
            if (encipher) {
                if (!runCbc(encipherContext.get(), in, out, whole))
                    failCipher();
                std::memcpy(chain, out + whole - BlockSize, sizeof chain);
            } else {
                decipherBlocks(key_, chain, in, out, whole);
                std::memcpy(chain, in + whole - BlockSize, sizeof chain);
            }
        }
        if (count > whole) {
            // The tail (only ever in the last piece, every piece being whole
            // blocks) is the same XOR in both directions.
            unsigned char keystream[BlockSize];
            encipherBlock(key_, chain, keystream);
            for (qint64 i = 0; i < count - whole; ++i)
                out[whole + i] = in[whole + i] ^ keystream[i];
            OPENSSL_cleanse(keystream, sizeof keystream);
        }
        writeInPieces(output, outBuffer.constData(), count);
        done += count;
    }
    return length;
}

QByteArray DatabaseCipher::encipher(const QByteArray& plain) const
{
    return runInMemory(plain, [this](QIODevice& in, QIODevice& out, qint64 n) { EncipherStream(in, out, n); });
}

QByteArray DatabaseCipher::decipher(const QByteArray& cipher) const
{
    return runInMemory(cipher, [this](QIODevice& in, QIODevice& out, qint64 n) { DecipherStream(in, out, n); });
}
