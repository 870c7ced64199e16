/*
 * Reads at most the first Length bytes of a file and compares them with the plain SQLite header,
 * either as read or after deciphering them under a passphrase. A file that cannot be opened, or is
 * shorter than the header, yields too few bytes and so never matches.
 */
#include "filmstore/DatabaseHeader.h"

#include "crypto/DatabaseCipher.h"

#include <QFile>

namespace {

QByteArray firstBytesOf(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(DatabaseHeader::Length);
}

} // namespace

bool DatabaseHeader::matches(const QByteArray& firstBytes)
{
    // The length argument keeps the trailing zero byte as part of the header; built from the
    // literal alone, the array would stop before it.
    static const QByteArray header("SQLite format 3\0", Length);
    return firstBytes.size() >= Length && firstBytes.first(Length) == header;
}

bool DatabaseHeader::fileStartsWithIt(const QString& filePath)
{
    return matches(firstBytesOf(filePath));
}

bool DatabaseHeader::encipheredFileStartsWithIt(const QString& filePath, const QString& passphrase)
{
    const QByteArray first = firstBytesOf(filePath);
    // A file shorter than the header is turned away before any deciphering.
    if (first.size() < Length)
        return false;
    return matches(DatabaseCipher(passphrase).decipher(first));
}
