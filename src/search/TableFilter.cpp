#include "search/TableFilter.h"

#include "CollectedRows.h"
#include "MoviesSchema.h"
#include "UpperCaseFold.h"
#include "search/IndexedOrder.h"
#include "search/TableFilterFields.h"

#include <algorithm>

namespace {

// Each searched field of the film m contains :value as the searches test it.
QString filterCondition()
{
    return eachTableFilterField(QStringLiteral("contains_folded(m.%1, :value)"), QStringLiteral(" OR "));
}

// The searches' wildcards and a zero byte (which ends the searches' pattern)
// need the searches' own test; any other text is looked up in the texts.
bool isPlainText(const QString& text)
{
    return !text.contains(u'%') && !text.contains(u'_') && !text.contains(QChar(0));
}

// The value a field sorts by: numbers as numbers, the date of adding
// ("dd.mm.yyyy") as year, month, day, texts folded and without their
// framing blanks, so that "alien" stands beside "Alien".
QString sortKey(int column)
{
    const MoviesSchema::Column& field = MoviesSchema::Columns.at(size_t(column));
    const QString name = QStringLiteral("m.") + QLatin1String(field.name);
    const QLatin1String type(field.type);
    if (type == QLatin1String("INTEGER") || type == QLatin1String("SMALLINT"))
        return name;
    if (QLatin1String(field.name) == QLatin1String("Hinzugefuegt"))
        return QStringLiteral("substr(%1, 7, 4) || substr(%1, 4, 2) || substr(%1, 1, 2)").arg(name);
    return QStringLiteral("upper(trim(%1))").arg(name);
}

} // namespace

TableFilter::TableFilter(Database& database, Query& statement)
    : database_(database), statement_(statement), scan_(database), index_(database)
{
}

bool TableFilter::prepare(int films)
{
    return index_.readMore(films) && index_.isCurrent();
}

int TableFilter::filmCount()
{
    if (index_.isCurrent())
        return index_.filmCount();
    scan_.setSql(QStringLiteral("SELECT count(*) FROM movies;"));
    scan_.open();
    const int count = int(scan_.integer(0));
    scan_.close();
    return count;
}

void TableFilter::release()
{
    index_.clear();
    last_.reset();
    order_.reset();
}

int TableFilter::open(const QString& text, std::optional<TableSort> sort)
{
    if (sort && (sort->column < 0 || sort->column >= int(MoviesSchema::Columns.size())))
        sort.reset();
    if (text.isEmpty() && !sort) {
        statement_.setSql(QStringLiteral("select * from movies"));
        statement_.open();
        return statement_.recordCount();
    }
    if (text.isEmpty()) {
        openRowids(ordered(*sort));
        return statement_.recordCount();
    }
    const Hits& hits = findHits(text);
    if (!sort) {
        openRowids(hits.rowids);
        return statement_.recordCount();
    }
    // The films in the field's order, kept from the click on its title,
    // that are among the hits.
    QVector<qint64> sortedHits;
    sortedHits.reserve(hits.rowids.size());
    for (const qint64 rowid : ordered(*sort)) {
        if (std::binary_search(hits.rowids.cbegin(), hits.rowids.cend(), rowid))
            sortedHits.append(rowid);
    }
    openRowids(sortedHits);
    return statement_.recordCount();
}

void TableFilter::openRowids(const QVector<qint64>& rowids)
{
    // The outer side of a CROSS JOIN is its outer loop: the films come in the list's order.
    statement_.setSql(QStringLiteral("SELECT movies.* FROM json_each(:rows) AS hit CROSS JOIN movies "
                                     "ON movies.rowid = hit.value;"));
    statement_.bindValue(QStringLiteral("rows"), CollectedRows::jsonList(rowids));
    statement_.open(int(rowids.size()));
}

const TableFilter::Hits& TableFilter::findHits(const QString& text)
{
    const Database::ChangeStamp stamp = database_.changeStamp();
    // Every film that contains the longer text contains the shorter one.
    const bool typedOn = last_ && last_->stamp == stamp && text.startsWith(last_->text);
    if (typedOn && last_->text == text)
        return *last_;

    Hits hits{text, stamp, {}, std::nullopt};
    // The texts in memory answer once they are read; until then (and for
    // the wildcards) the table is searched itself.
    if (isPlainText(text) && index_.isCurrent()) {
        QByteArray buffer;
        const QByteArray needle = text.toUtf8();
        const QByteArrayView folded =
            foldUpperCase(reinterpret_cast<const unsigned char*>(needle.constData()), needle.size(), buffer);
        // Typed on from a few hits, only they are looked at again; from many,
        // one pass over all texts is quicker than hopping from film to film.
        const bool fewHits = typedOn && last_->films && last_->films->size() < index_.filmCount() / 4;
        hits.films = index_.find(folded, fewHits ? &*last_->films : nullptr);
        hits.rowids.reserve(hits.films->size());
        for (const int film : *hits.films)
            hits.rowids.append(index_.rowidOf(film));
    } else {
        hits.rowids = scanTable(text);
    }
    last_ = std::move(hits);
    return *last_;
}

QVector<qint64> TableFilter::scanTable(const QString& text)
{
    // One pass: collect_rows counts like count(*) and keeps the rowids.
    last_.reset();
    scan_.setSql(QStringLiteral("SELECT collect_rows(m.rowid, NULL) FROM movies AS m WHERE %1;").arg(filterCondition()));
    scan_.bindValue(QStringLiteral("value"), text);
    database_.takeCollectedRows();
    scan_.open();
    scan_.close();
    const std::optional<CollectedRows> collected = database_.takeCollectedRows();
    return collected ? collected->inRowidOrder() : QVector<qint64>();
}

const QVector<qint64>& TableFilter::ordered(const TableSort& sort)
{
    const Database::ChangeStamp stamp = database_.changeStamp();
    if (order_ && order_->sort == sort && order_->stamp == stamp)
        return order_->rowids;
    order_.reset();
    if (index_.isCurrent()) {
        if (std::optional<QVector<qint64>> rowids = orderFromIndex(index_, sort)) {
            order_ = Order{sort, stamp, std::move(*rowids)};
            return order_->rowids;
        }
    }
    scan_.setSql(QStringLiteral("SELECT m.rowid FROM movies AS m ORDER BY %1 %2, m.rowid;")
                     .arg(sortKey(sort.column), sort.descending ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    scan_.open();
    QVector<qint64> rowids;
    for (; !scan_.eof(); scan_.next())
        rowids.append(scan_.integer(0));
    scan_.close();
    order_ = Order{sort, stamp, std::move(rowids)};
    return order_->rowids;
}
