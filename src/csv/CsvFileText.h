#pragma once

#include <QByteArray>
#include <QString>

// The text of a CSV file: read whole (within a size a film list can have),
// and decoded as what it is. Spreadsheets write UTF-8 with or without a
// byte-order mark, UTF-16 with one ("Unicode text"), or the Windows code page
// 1252; a file that is valid UTF-8 is read as UTF-8, any other as Windows-1252.
namespace CsvFileText {

// 100,000 films with long plots fill about 60 MB; four times that needs more
// memory than a list of films is worth.
inline constexpr qint64 MaximumBytes = 128LL * 1024 * 1024;

enum class Encoding { Utf8, Utf16, Windows1252 };

struct Decoded {
    QString text;
    Encoding encoding = Encoding::Utf8;
};

// The whole file. Throws CsvRefusal when it cannot be read or is larger than
// MaximumBytes (before reading it).
QByteArray read(const QString& path, bool german);

// A list ready to be read: UTF-8 and Windows-1252 stay the file's bytes
// (without a byte-order mark), to be decoded field by field as they are cut
// out, so that a long list is never held as decoded text besides its bytes;
// UTF-16 is decoded whole.
struct Source {
    QByteArray bytes; // UTF-8 or Windows-1252
    QString text;     // UTF-16 lists only
    Encoding encoding = Encoding::Utf8;

    bool isDecoded() const { return encoding == Encoding::Utf16; }
    QString decodeField(QByteArrayView field) const;
};

// The list of the bytes, checked as decode() checks it: throws CsvRefusal for
// an empty file and for one that is no text (a workbook, a picture, a program).
Source open(QByteArray bytes, bool german);

// The text of the bytes, without a byte-order mark, after the checks of open().
Decoded decode(const QByteArray& bytes, bool german);

QString encodingName(Encoding encoding);

} // namespace CsvFileText
