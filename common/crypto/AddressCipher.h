#pragma once

#include <QByteArray>
#include <QString>

// The in-process cipher of update-server addresses: AES-192 in CFB mode with
// 8-bit feedback, keyed from the SHA-1 digest of the passphrase's UTF-16LE
// bytes plus four zero bytes, the initial vector being the encryption of a
// zero block, and Base64 around the cipher bytes. An instance is keyed once
// and wipes its key material when it is released.
class AddressCipher {
public:
    explicit AddressCipher(const QString& passphrase);
    ~AddressCipher();
    AddressCipher(const AddressCipher&) = delete;
    AddressCipher& operator=(const AddressCipher&) = delete;

    QString encipher(const QString& address) const;
    // The address again; the empty text for cipher text that is not Base64.
    QString decipher(const QString& cipherText) const;

private:
    unsigned char key_[24];
    unsigned char iv_[16];
    bool keyed_ = false; // false only when OpenSSL refused the key: every call then gives the empty text
};

// Each call keys a fresh instance, as the programs require.
QString EncipherAddress(const QString& address, const QString& passphrase);
QString DecipherAddress(const QString& cipherText, const QString& passphrase);
