/*
 * Builds the SQL for the movies table from the Columns array: one CREATE TABLE with a definition
 * per column, two indexes, and an AFTER INSERT and an AFTER UPDATE trigger that cut texts that are
 * too wide. statements() returns these in the order they must run, because the indexes and
 * triggers need the table to exist first. create() joins them into one script and runs it inside a
 * Transaction, and reaches commit() only if the whole script ran without throwing.
 */
#include "MoviesSchema.h"

#include "Database.h"
#include "Transaction.h"

namespace MoviesSchema {

QStringList columnNames()
{
    QStringList names;
    for (const Column& column : Columns)
        names << QString::fromLatin1(column.name);
    return names;
}

namespace {

// Each column gives a line such as "  Titel VARCHAR(48) NOT NULL". A column whose constraints
// string is empty gets no trailing space, because *column.constraints is then the terminating
// zero.
QString createTable()
{
    QStringList definitions;
    for (const Column& column : Columns) {
        QString definition = QStringLiteral("  %1 %2").arg(QLatin1String(column.name), QLatin1String(column.type));
        if (*column.constraints)
            definition += u' ' + QLatin1String(column.constraints);
        definitions << definition;
    }
    return QStringLiteral("CREATE TABLE %1 (\n%2\n);").arg(QLatin1String(TableName), definitions.join(QStringLiteral(",\n")));
}

// A text longer than its field's width is cut to the width when stored.
// SQLite has no column widths, so triggers cut the row right after an insert
// or an update; recursive triggers are off, so the cut does not fire again.
QString widthTrigger(const QString& event)
{
    QStringList tooLong;
    QStringList cuts;
    QStringList columns;
    for (const Column& column : Columns) {
        // Columns of width 0 (the INTEGER, SMALLINT and TEXT ones here) are left out of the WHEN
        // check, the cut and the UPDATE OF list.
        if (column.width == 0)
            continue;
        const QLatin1String name(column.name);
        tooLong << QStringLiteral("length(NEW.%1) > %2").arg(name).arg(column.width);
        cuts << QStringLiteral("%1 = substr(%1, 1, %2)").arg(name).arg(column.width);
        columns << name;
    }
    // The update trigger fires only when the UPDATE names a width-limited column, as in UPDATE OF
    // ID, Hinzugefuegt, Titel, Genre, Laufzeit. The insert trigger fires on every insert. In both,
    // WHEN runs the inner UPDATE only when some text is too long.
    const QString on = event == QLatin1String("INSERT")
                           ? QStringLiteral("INSERT")
                           : QStringLiteral("UPDATE OF ") + columns.join(QStringLiteral(", "));
    // The trigger names come out as movies_width_insert and movies_width_update. The inner UPDATE
    // finds the new row by rowid.
    return QStringLiteral("CREATE TRIGGER %1_width_%2 AFTER %3 ON %1\n"
                          "WHEN %4\n"
                          "BEGIN\n"
                          "  UPDATE %1 SET %5 WHERE rowid = NEW.rowid;\n"
                          "END;")
        .arg(QLatin1String(TableName), event.toLower(), on, tooLong.join(QStringLiteral(" OR ")),
             cuts.join(QStringLiteral(", ")));
}

} // namespace

QStringList statements()
{
    return {
        createTable(),
        QStringLiteral("CREATE INDEX movies_Titel ON movies (Titel);"),
        QStringLiteral("CREATE INDEX movies_Genre ON movies (Genre);"),
        widthTrigger(QStringLiteral("INSERT")),
        widthTrigger(QStringLiteral("UPDATE")),
    };
}

// commit() is reached only after executeScript has run every statement without throwing.
void create(Database& database)
{
    Transaction transaction(database);
    database.executeScript(statements().join(u'\n'));
    transaction.commit();
}

} // namespace MoviesSchema
