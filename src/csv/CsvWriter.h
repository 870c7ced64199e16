#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// CSV text as RFC 4180 writes it: fields separated by commas, every record
// ended by CR LF, and a field that holds a comma, a double quote or a line
// break enclosed in double quotes, its double quotes doubled. Line breaks
// inside a field are kept as they are.
namespace CsvWriter {

// The byte-order mark that makes spreadsheets read the file as UTF-8.
inline constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

// A text a spreadsheet would take for a formula (it begins with =, +, -, @,
// a tab or a carriage return) gets a leading apostrophe, which spreadsheets
// read as "this cell is text" and do not show. The reader removes it again.
QString guardFormula(const QString& text);
// The reader's side: the apostrophe in front of such a text is dropped.
QString withoutFormulaGuard(const QString& text);

// One field, quoted when it must be.
QString field(const QString& text);
// One record, UTF-8, with its CR LF.
void appendRecord(QByteArray& out, const QStringList& fields);

} // namespace CsvWriter
