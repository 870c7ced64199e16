#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;
class Database;

// One statement without parameters read once from its first row to its last,
// the values handed out as SQLite holds them: text as its UTF-8 bytes, numbers
// as numbers. A whole-table export goes through the rows this way without
// turning each value into a QVariant and a QString first; nothing is kept
// behind the current row. The cursor lives within one call: the connection
// stays open while it exists. A failure throws ProgramError with SQLite's message.
class RowCursor {
public:
    enum class Kind { Null, Integer, Float, Text, Blob };

    RowCursor(Database& database, const QString& sql);
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // Steps to the next row; false after the last one.
    bool next();

    int columnCount() const { return columns_; }
    Kind kind(int column) const;
    // The bytes of a text or blob (a number as SQLite writes it as text).
    QByteArrayView bytes(int column) const;
    qint64 integer(int column) const;
    // The value as the statement object gives it (Query::value).
    QVariant value(int column) const;

private:
    Database& database_;
    sqlite3_stmt* statement_ = nullptr;
    int columns_ = 0;
};
