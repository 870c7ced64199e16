#include "FilmStatements.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"
#include "RecordRuleFunctions.h"
#include "RecordRules.h"
#include "Transaction.h"
#include "util/ConversionErrors.h"
#include "util/ProgramError.h"

#include <QVector>

#include <algorithm>

namespace {

constexpr std::array<const char*, 12> UpdatableColumns{
    "ID", "Titel", "Genre", "Erscheinungsjahr", "Laufzeit", "FSK",
    "Regisseur", "Schauspieler", "Plot", "archiviert", "Qualitaet", "Bewertung"};

int wholeNumber(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        throw ProgramError(ConversionErrors::notAnInteger(text));
    return number;
}

// Rows whose condition reads only an indexed column (Titel, ID): the
// condition is tested on the much smaller index and only the matching rows
// are read from the table.
QString selectWhere(const QString& condition, const char* orderBy)
{
    return QStringLiteral("SELECT * FROM movies WHERE rowid IN (SELECT rowid FROM movies WHERE %1) %2;")
        .arg(condition, QLatin1String(orderBy));
}

// The condition of a search and its one bound value.
QString searchCondition(SearchField field)
{
    const SearchFieldEntry& rule = searchFieldEntry(field);
    if (rule.numeric)
        return QStringLiteral("%1 = :value").arg(QLatin1String(rule.column));
    // The same rows as upper(<column>) LIKE '%' || upper(:value) || '%', found
    // without folding a copy of every row (SqlFunctions.h).
    return QStringLiteral("contains_folded(%1, :value)").arg(QLatin1String(rule.column));
}

QVariant searchValue(SearchField field, const QString& text)
{
    return searchFieldEntry(field).numeric ? QVariant(wholeNumber(text)) : QVariant(text);
}

QString framed(const QString& value)
{
    return u' ' + value + u' ';
}

QString positionSuffix(int position)
{
    return QStringLiteral("-%1").arg(position, PositionDigits, 10, QLatin1Char('0'));
}

} // namespace

FilmStatements::FilmStatements(Database& database, Query& statement)
    : database_(database), statement_(statement)
{
}

QString FilmStatements::columnName(FilmColumn column)
{
    return QLatin1String(UpdatableColumns.at(static_cast<size_t>(column)));
}

void FilmStatements::run(const QString& sql)
{
    statement_.setSql(sql);
}

int FilmStatements::wholeTable()
{
    run(QStringLiteral("select * from movies;"));
    statement_.open();
    return statement_.recordCount();
}

void FilmStatements::deleteEverything()
{
    run(QStringLiteral("delete from movies;"));
    statement_.execute();
}

int FilmStatements::titleCount(const QString& title)
{
    run(QStringLiteral("SELECT count(*) AS TitelCheck FROM movies WHERE Titel = :title;"));
    statement_.bindValue(QStringLiteral("title"), title);
    statement_.open();
    return int(statement_.integer(QStringLiteral("TitelCheck")));
}

int FilmStatements::searchCount(SearchField field, const QString& text)
{
    const QVariant value = searchValue(field, text);
    counted_.reset();
    const SearchFieldEntry& rule = searchFieldEntry(field);
    // A text search keeps its hits while it counts them (collect_rows counts
    // like count(*)), with the field's value, by which the hits may be shown
    // sorted: showing them then needs no second pass over the table.
    const QString counting = rule.numeric ? QStringLiteral("count(*)")
                                          : QStringLiteral("collect_rows(rowid, %1)").arg(QLatin1String(rule.column));
    run(QStringLiteral("SELECT %1 AS Anzahl FROM movies WHERE %2;").arg(counting, searchCondition(field)));
    statement_.bindValue(QStringLiteral("value"), value);
    database_.takeCollectedRows();
    statement_.open();
    const int count = int(statement_.integer(QStringLiteral("Anzahl")));
    counted_ = CountedSearch{field, text, count, database_.changeStamp(), database_.takeCollectedRows()};
    return count;
}

std::optional<QVector<qint64>> FilmStatements::hitsInOrder(SearchField field, const char* orderBy) const
{
    const CollectedRows& hits = *counted_->hits;
    if (orderBy == TableOrder)
        return hits.inRowidOrder();
    const SearchFieldEntry& rule = searchFieldEntry(field);
    if (field == SearchField::Titel) {
        // A title order walks the title index: equal titles stand in rowid
        // order, and the descending order walks it backwards, equal titles too.
        QVector<qint64> rows = hits.inKeyOrder(false);
        if (rows.size() != hits.size())
            return std::nullopt;
        if (orderBy == rule.descending)
            std::reverse(rows.begin(), rows.end());
        return rows;
    }
    // The other fields' descending order sorts a table scan by the field itself.
    if (field != SearchField::Titel && orderBy == rule.descending) {
        QVector<qint64> rows = hits.inKeyOrder(true);
        if (rows.size() == hits.size())
            return rows;
    }
    return std::nullopt;
}

void FilmStatements::searchSelect(SearchField field, const QString& text, std::optional<SortChoice> order)
{
    const QVariant value = searchValue(field, text);
    const SearchFieldEntry& rule = searchFieldEntry(field);
    const char* orderBy = !order ? TableOrder
                          : *order == SortChoice::Ascending ? rule.ascending
                                                            : rule.descending;
    const bool counted =
        counted_ && counted_->field == field && counted_->text == text && counted_->stamp == database_.changeStamp();
    if (counted && counted_->hits) {
        if (const std::optional<QVector<qint64>> rows = hitsInOrder(field, orderBy)) {
            // The counted hits in the search's order, read from the table
            // by rowid: the outer side of a CROSS JOIN is its outer loop, so
            // the rows come in the order of the list.
            run(QStringLiteral("SELECT movies.* FROM json_each(:rows) AS hit CROSS JOIN movies "
                               "ON movies.rowid = hit.value;"));
            statement_.bindValue(QStringLiteral("rows"), CollectedRows::jsonList(*rows));
            statement_.open(counted_->count);
            return;
        }
    }
    // Sorted by title, the title index gives the order and tests the condition itself.
    run(field == SearchField::Titel && orderBy == TableOrder
            ? selectWhere(searchCondition(field), orderBy)
            : QStringLiteral("SELECT * FROM movies WHERE %1 %2;").arg(searchCondition(field), QLatin1String(orderBy)));
    statement_.bindValue(QStringLiteral("value"), value);
    statement_.open(counted ? counted_->count : -1);
}

void FilmStatements::insertFilm(const NewFilm& film)
{
    // The same text every time, so that a run of inserts (an import) reuses
    // the prepared statement; the values by position, in column order.
    static const QString insert = [] {
        const QStringList columns = MoviesSchema::columnNames();
        return QStringLiteral("INSERT INTO movies (%1) VALUES (?%2);")
            .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size() - 1));
    }();
    run(insert);
    const QVariantList stored{
        u' ' + film.id,
        film.added,
        film.titel,
        framed(film.genre),
        film.erscheinungsjahr,
        u' ' + film.laufzeit.toString(QStringLiteral("hh:mm:ss")),
        film.fsk,
        framed(film.regisseur),
        framed(film.schauspieler),
        framed(film.plot),
        u' ' + film.archiv,
        framed(film.quali),
        film.rating,
        film.comRating,
    };
    for (int i = 0; i < int(stored.size()); ++i)
        statement_.bindValue(i, stored.at(i));
    statement_.execute();
}

void FilmStatements::updateField(FilmColumn column, const QVariant& value, const QString& id)
{
    run(QStringLiteral("UPDATE movies SET %1 = :value WHERE ID = :id;").arg(columnName(column)));
    statement_.bindValue(QStringLiteral("value"), value);
    statement_.bindValue(QStringLiteral("id"), id);
    statement_.execute();
}

void FilmStatements::selectTitle(const QString& title)
{
    // instr compares exactly; SQLite's LIKE would ignore the case of ASCII letters.
    run(selectWhere(QStringLiteral("instr(Titel, :title) > 0"), TableOrder));
    statement_.bindValue(QStringLiteral("title"), title);
    statement_.open();
}

void FilmStatements::selectPosition(int n)
{
    run(selectWhere(QStringLiteral("instr(ID, '-') > 0 AND substr(ID, -length(:digits)) = :digits"), TableOrder));
    statement_.bindValue(QStringLiteral("digits"), QString::number(n));
    statement_.open();
}

void FilmStatements::selectExactPosition(int position)
{
    run(selectWhere(QStringLiteral("substr(ID, -length(:suffix)) = :suffix"), TableOrder));
    statement_.bindValue(QStringLiteral("suffix"), positionSuffix(position));
    statement_.open();
}

void FilmStatements::deleteFilm(const QString& id)
{
    run(QStringLiteral("DELETE FROM movies WHERE ID = :id;"));
    statement_.bindValue(QStringLiteral("id"), id);
    statement_.execute();
}

int FilmStatements::genreCount(int genreNumber)
{
    if (genreNumber < 1 || genreNumber > int(GenreCountStatements.size()))
        throw ProgramError(QStringLiteral("No genre number %1").arg(genreNumber));
    const GenreCountStatement& genre = GenreCountStatements.at(size_t(genreNumber - 1));
    run(QString::fromUtf8(genre.sql));
    statement_.open();
    return int(statement_.integer(QLatin1String(genre.column)));
}

FilmStatements::DeleteResult FilmStatements::deleteAndRenumber(const QString& id)
{
    const int position = positionOfID(id);
    Transaction transaction(database_);
    deleteFilm(id);
    DeleteResult result;
    result.remaining = wholeTable();
    // The renumbering writes the table the whole-table result reads from.
    statement_.close();
    result.renumbered = renumberBehind(position, result.remaining);
    transaction.commit();
    return result;
}

int FilmStatements::renumberBehind(int deletedPosition, int count)
{
    const int firstPosition = deletedPosition + 1;
    const int lastPosition = count + 1;
    if (lastPosition < firstPosition)
        return 0;

    // For every position behind the deleted film, the first film in table
    // order whose ID ends with that position gets the ID of the position one
    // lower, title and genre codes made afresh. Films that get a new ID carry
    // lower positions than any still to come, so the films chosen up front are
    // the same that a position-by-position loop would find. A position that
    // no film carries (a gap left by an older program) renumbers nothing.
    database_.addFunctions(&registerRecordRuleFunctions);
    Query update(database_);
    update.setSql(QStringLiteral(
        "UPDATE movies SET ID = generated_id(Genre, Titel, film_position(ID) - 2) "
        "WHERE rowid IN (SELECT min(rowid) FROM movies "
        "WHERE instr(ID, '-') > 0 AND film_position(ID) BETWEEN :first AND :last GROUP BY film_position(ID));"));
    update.bindValue(QStringLiteral("first"), firstPosition);
    update.bindValue(QStringLiteral("last"), lastPosition);
    return update.execute();
}
