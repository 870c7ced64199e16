#pragma once

#include "Query.h"

#include <QStringList>
#include <QVariant>

class Database;

// Goes once through the table movies in its stored order, without sorting and
// without touching the shared statement object. The rows are read in pieces by
// the engine's lazy result set, so a table of any size is never held whole in
// memory. A failure while reading throws ProgramError with the engine's message.
class FilmTableCursor {
public:
    FilmTableCursor(Database& database, const QStringList& columns);

    // The statement that reads the columns in the stored order.
    static QString statement(const QStringList& columns);

    // Past the last row (at once for an empty table).
    bool atEnd() const { return query_.eof(); }
    void next() { query_.next(); }

    int columnCount() const { return query_.fieldCount(); }
    QVariant value(int column) const { return query_.value(column); }
    QString text(int column) const;

private:
    Query query_;
};
