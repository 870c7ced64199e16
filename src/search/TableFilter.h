#pragma once

#include "Database.h"
#include "Query.h"
#include "search/FilmTextIndex.h"

#include <QString>
#include <QVector>

#include <optional>

// The order the table page shows: one field of the film record (its position
// in the table) either way. Films with equal values keep their table order.
struct TableSort {
    int column = 0;
    bool descending = false;
    bool operator==(const TableSort&) const = default;
};

// The table page's statement: the films that contain a text in any field a
// user looks in (title, genre, year, storage, director, actors or plot), in
// the order of one field. The text is folded as the searches fold it (upper
// case of all Unicode, so "ärger" finds "Ärger"); % and _ are the searches'
// wildcards here too.
//
// The films are found beside the shared statement object (in the films'
// folded texts held in memory, or for a text with wildcards by the searches'
// test in one pass over the table) and then opened on it by their rowids: the
// grids see one new result set whose count is known and whose rows are read
// as they are shown. A text that extends the last one (the user typed on)
// only looks at the last hits again.
class TableFilter {
public:
    TableFilter(Database& database, Query& statement);

    // Opens the films on the shared statement object and returns how many
    // there are. An empty text shows the whole table; without a sort the
    // statement is then exactly "select * from movies".
    int open(const QString& text, std::optional<TableSort> sort);

    // The number of films in the table.
    int filmCount();

    // Reads up to `films` more of the texts the filter looks through, ahead
    // of the first keystroke; true once they are all read and current.
    bool prepare(int films);
    // Forgets the texts, hits and orders kept (the table page was left).
    void release();

private:
    struct Hits {
        QString text;
        Database::ChangeStamp stamp;
        QVector<qint64> rowids; // in table order
        std::optional<QVector<int>> films; // their places in the text index, when found there
    };
    struct Order {
        TableSort sort;
        Database::ChangeStamp stamp;
        QVector<qint64> rowids;
    };
    const Hits& findHits(const QString& text);
    QVector<qint64> scanTable(const QString& text);
    const QVector<qint64>& ordered(const TableSort& sort);
    void openRowids(const QVector<qint64>& rowids);

    Database& database_;
    Query& statement_;
    Query scan_;
    FilmTextIndex index_;
    std::optional<Hits> last_;
    std::optional<Order> order_;
};
