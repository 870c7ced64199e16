#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The data part of the dump as INSERT statements that a MySQL or MariaDB
// server takes at its default packet size, which refuses one statement
// holding a large collection whole ("server has gone away"). Rows go into
// the current statement, one line each ending with ","; when the next row
// would make the statement longer than the limit, the current one ends with
// ";" instead and the next starts with the INSERT line again. A collection
// within the limit is one statement, as the dump always wrote it.
class SqlDumpStatements {
public:
    // About a megabyte: far below MariaDB's default packet (16 MiB) and below
    // the 1 MiB of older MySQL servers, whatever the client adds.
    static constexpr qsizetype StatementBytes = 1000 * 1000;

    // Appends to `out` (which the caller may empty into the file between
    // rows); `insertLine` is the encoded INSERT ... VALUES line.
    SqlDumpStatements(QByteArray& out, QByteArray insertLine, qsizetype limit = StatementBytes);

    // One encoded row "(...)", without its "," or ";" and line end.
    void addRow(QByteArrayView row);
    // Ends the last statement; nothing when no row came.
    void finish();

private:
    void writePending(char ending);

    QByteArray& out_;
    QByteArray insertLine_;
    qsizetype limit_;
    QByteArray pending_;       // the last row, until its ending is known
    bool hasPending_ = false;
    qsizetype statementBytes_ = 0; // the current statement so far, line ends included
};
