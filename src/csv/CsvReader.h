#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One record of a CSV text and the line of the file on which it begins.
struct CsvRecord {
    int line = 0; // counted from 1; a record spanning lines counts each of them
    QStringList fields;
};

// Reads CSV text as RFC 4180 describes it and as spreadsheets write it:
// comma, semicolon or tab between fields, CR LF, LF or CR after a record,
// double quotes around a field that holds separators or line breaks, and
// doubled double quotes inside. Lenient where spreadsheets are: a double
// quote inside an unquoted field is kept, and text right after a closing
// quote belongs to the same field.
namespace CsvReader {

// Turns the bytes of one field into its text.
using FieldDecoder = std::function<QString(QByteArrayView)>;

// The separator of a list: comma, semicolon or tab, whichever its first
// record holds most often outside double quotes; a comma when it holds none.
QChar detectSeparator(QStringView text);
QChar detectSeparator(QByteArrayView bytes);

// Every record of the text; blank lines are left out. Throws CsvRefusal when
// a quoted field is never closed (naming the line where it begins).
QList<CsvRecord> read(QStringView text, QChar separator, bool german);

// The same records handed over one at a time, in order, so that a long list
// need not be held as records besides its text. The callback may throw; the
// reading ends there.
void forEachRecord(QStringView text, QChar separator, bool german, const std::function<void(CsvRecord&&)>& take);
// The same reading of a list's bytes in UTF-8 or Windows-1252, where quotes,
// separators and line breaks are single bytes that no other character
// contains: each field is cut out of the bytes and decoded alone, so the list
// is never held as decoded text besides its bytes.
void forEachRecord(QByteArrayView bytes, QChar separator, bool german, const FieldDecoder& decode,
                   const std::function<void(CsvRecord&&)>& take);

} // namespace CsvReader
