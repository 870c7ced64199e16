#pragma once

#include <QByteArray>

class RowCursor;

// One film of the dump written straight from the bytes SQLite holds into the
// file's Windows-1252 bytes: the same text as
// Windows1252::encode(SqlDumpText::rowText(values)), without a QString per
// value. A value this cannot write from its bytes alone (a number stored as a
// fraction, text in a number field, bytes that are no valid UTF-8) takes the
// way through SqlDumpText, so every value comes out as it always did.
namespace SqlDumpRow {

// Appends "(" + the row's values separated by ", " + ")".
void append(QByteArray& out, const RowCursor& row);

} // namespace SqlDumpRow
