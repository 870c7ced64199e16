#pragma once

#include <QByteArray>
#include <QString>

// Every plain SQLite database file begins with these 16 bytes; an enciphered
// file does so only by a chance of one in 2^128. This tells a database file
// that an abnormal end left plain from one that is enciphered at rest.
namespace DatabaseHeader {

inline constexpr int Length = 16;

bool matches(const QByteArray& firstBytes);
// False also when the file cannot be read.
bool fileStartsWithIt(const QString& filePath);
// True when the first bytes of an enciphered file decipher to the header
// under the passphrase (the chain of the first two blocks needs nothing else).
bool encipheredFileStartsWithIt(const QString& filePath, const QString& passphrase);

} // namespace DatabaseHeader
