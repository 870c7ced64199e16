#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page: the programs' 8-bit "ANSI" text on every
// platform (server answers, the v2 dump). Qt's own decoders lack it.
namespace Windows1252 {
// Every byte decodes; the five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same value,
// as Windows itself decodes them.
QString decode(const QByteArray& bytes);
// A character the code page cannot hold becomes '?' (one per character, also
// for characters outside the Basic Multilingual Plane).
QByteArray encode(const QString& text);
// The byte of one character of the Basic Multilingual Plane; '?' when the
// code page cannot hold it.
char encodeCharacter(char16_t character);
}
