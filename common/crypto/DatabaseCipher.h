#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The at-rest format of the database file: Triple DES (EDE, three keys from
// the first 24 bytes of the SHA-512 digest of the passphrase's UTF-16LE bytes),
// CBC over every complete 8-byte block starting from the encipherment of a
// zero block, and the last 1 to 7 bytes combined by XOR with the encipherment
// of the last complete cipher block. Same length in and out; no header.
// An instance is keyed once and wipes its key material when released.
class DatabaseCipher {
public:
    explicit DatabaseCipher(const QString& passphrase);
    ~DatabaseCipher();
    DatabaseCipher(const DatabaseCipher&) = delete;
    DatabaseCipher& operator=(const DatabaseCipher&) = delete;

    // Process `length` bytes of the input from its current position in pieces
    // of 8192 bytes, writing each piece once done; return the number of bytes
    // processed. Throw ProgramError when the input ends early or the output
    // cannot be written. Every call starts its chain from the initial vector.
    //
    // Deciphering CBC needs no chain from the previous block's result, so
    // DecipherStream reads up to DecipherWindow bytes at a time, deciphers
    // that window on two threads, and then writes it out in pieces of 8192
    // bytes.
    qint64 EncipherStream(QIODevice& input, QIODevice& output, qint64 length) const;
    qint64 DecipherStream(QIODevice& input, QIODevice& output, qint64 length) const;

    QByteArray encipher(const QByteArray& plain) const;
    QByteArray decipher(const QByteArray& cipher) const;

    // The Triple DES (EDE) encipherment of one 8-byte block under a 24-byte key
    // K1|K2|K3: the primitive behind the initial vector and the tail.
    static void encipherBlock(const unsigned char* key, const unsigned char* block, unsigned char* out);

    static constexpr qint64 PieceSize = 8192;
    static constexpr qint64 BlockSize = 8;
    static constexpr qint64 DecipherWindow = 512 * PieceSize; // 4 MiB

private:
    qint64 runStream(QIODevice& input, QIODevice& output, qint64 length, bool encipher) const;

    unsigned char key_[24];
    unsigned char iv_[8];
};
