/*
 * Wraps one prepared SQLite statement. The constructor prepares it and records its column count,
 * next() steps it one row at a time, and the column readers take the current row's values straight
 * from the statement. Column reads are only meaningful after next() has returned true. A view from
 * bytes() follows SQLite's lifetime rules for column pointers and ends at the next step.
 */
#include "RowCursor.h"

#include "Database.h"
#include "util/ProgramError.h"

#include <sqlite3.h>

RowCursor::RowCursor(Database& database, const QString& sql) : database_(database)
{
    const QByteArray utf8 = sql.toUtf8();
    // The byte length is passed, so the UTF-8 copy needs no terminator; the tail pointer is null,
    // so only the first statement in the text is prepared.
    if (sqlite3_prepare_v3(database_.connection(), utf8.constData(), int(utf8.size()), 0, &statement_, nullptr) !=
        SQLITE_OK)
        database_.fail();
    // SQLite reports success with a null statement when the text holds only whitespace or
    // comments.
    if (!statement_)
        throw ProgramError(QStringLiteral("No SQL statement to run"));
    columns_ = sqlite3_column_count(statement_);
}

RowCursor::~RowCursor()
{
    sqlite3_finalize(statement_);
}

bool RowCursor::next()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other code, such as SQLITE_BUSY, becomes a ProgramError.
    throw ProgramError(database_.errorMessage(QString::fromUtf8(sqlite3_errstr(rc))));
}

RowCursor::Kind RowCursor::kind(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Float;
    case SQLITE_TEXT:
        return Kind::Text;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Null;
    }
}

QByteArrayView RowCursor::bytes(int column) const
{
    // The pointer first, then the length: SQLite's order for a value that it converts.
    const auto* data = sqlite3_column_type(statement_, column) == SQLITE_BLOB
                           ? static_cast<const char*>(sqlite3_column_blob(statement_, column))
                           : reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QByteArrayView(data, sqlite3_column_bytes(statement_, column));
}

qint64 RowCursor::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

QVariant RowCursor::value(int column) const
{
    switch (kind(column)) {
    case Kind::Integer:
        return QVariant(qlonglong(integer(column)));
    case Kind::Float:
        return QVariant(sqlite3_column_double(statement_, column));
    case Kind::Text: {
        const QByteArrayView text = bytes(column);
        return QVariant(QString::fromUtf8(text.data(), text.size()));
    }
    case Kind::Blob: {
        const QByteArrayView blob = bytes(column);
        // The blob is copied, so the QVariant outlives the next step.
        return QVariant(QByteArray(blob.data(), blob.size()));
    }
    case Kind::Null:
        break;
    }
    return QVariant();
}
