#pragma once

#include <QByteArray>
#include <QString>

// Both ciphers work on the UTF-16LE form of their texts: two bytes per code
// unit, low byte first, no byte-order mark and no terminator, whatever the
// byte order of the machine.
QByteArray utf16LeBytes(const QString& text);
// The text of UTF-16LE bytes; an odd byte count is not such a text and gives
// the empty text.
QString utf16LeText(const QByteArray& bytes);
