#include "exports/FilmTableCursor.h"

#include "MoviesSchema.h"

FilmTableCursor::FilmTableCursor(Database& database, const QStringList& columns) : query_(database)
{
    query_.setSql(statement(columns));
    query_.open();
}

QString FilmTableCursor::statement(const QStringList& columns)
{
    // The stored order is the order of the rows' keys; naming it keeps SQLite
    // from walking an index instead when the asked columns happen to be indexed.
    // The column names come from the schema, never from input.
    return QStringLiteral("select %1 from %2 order by rowid;")
        .arg(columns.join(QStringLiteral(", ")), QLatin1String(MoviesSchema::TableName));
}

QString FilmTableCursor::text(int column) const
{
    return query_.text(column);
}
