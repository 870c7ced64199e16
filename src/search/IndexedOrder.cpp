#include "search/IndexedOrder.h"

#include "MoviesSchema.h"
#include "search/TableFilter.h"
#include "search/TableFilterFields.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

std::optional<int> indexedField(int column)
{
    const QLatin1String name(MoviesSchema::Columns.at(size_t(column)).name);
    for (size_t field = 0; field < TableFilterFields.size(); ++field) {
        if (name == QLatin1String(TableFilterFields[field]))
            return int(field);
    }
    return std::nullopt;
}

bool isWholeNumberColumn(int column)
{
    const QLatin1String type(MoviesSchema::Columns.at(size_t(column)).type);
    return type == QLatin1String("INTEGER") || type == QLatin1String("SMALLINT");
}

// SQLite's trim(): blanks off both ends, nothing else.
QByteArrayView trimmedBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

// A whole number exactly as SQLite writes an INTEGER as text; anything else
// (a fraction, a text kept in the field) leaves the order to SQLite.
std::optional<qint64> storedInteger(QByteArrayView digits)
{
    bool ok = false;
    const qint64 number = digits.toByteArray().toLongLong(&ok);
    if (!ok || QByteArray::number(number) != digits)
        return std::nullopt;
    return number;
}

QVector<qint64> rowidsInOrder(const FilmTextIndex& index, const QVector<int>& films)
{
    QVector<qint64> rowids;
    rowids.reserve(films.size());
    for (const int film : films)
        rowids.append(index.rowidOf(film));
    return rowids;
}

} // namespace

std::optional<QVector<qint64>> orderFromIndex(const FilmTextIndex& index, const TableSort& sort)
{
    const std::optional<int> field = indexedField(sort.column);
    if (!field || !index.isComplete() || !index.holdsEveryValueWhole())
        return std::nullopt;
    // The films stand in rowid order: a stable sort leaves equal keys in it,
    // as the statement's second key does, in either direction.
    QVector<int> films(index.filmCount());
    std::iota(films.begin(), films.end(), 0);
    const bool descending = sort.descending;
    if (isWholeNumberColumn(sort.column)) {
        QVector<qint64> numbers(films.size());
        for (const int film : films) {
            const std::optional<qint64> number = storedInteger(index.field(film, *field));
            if (!number)
                return std::nullopt;
            numbers[film] = *number;
        }
        std::stable_sort(films.begin(), films.end(), [&numbers, descending](int a, int b) {
            return descending ? numbers[a] > numbers[b] : numbers[a] < numbers[b];
        });
        return rowidsInOrder(index, films);
    }
    QVector<QByteArrayView> keys(films.size());
    for (const int film : films)
        keys[film] = trimmedBlanks(index.field(film, *field));
    // Texts compare as SQLite's BINARY collation compares them: bytes, then the shorter first.
    std::stable_sort(films.begin(), films.end(), [&keys, descending](int a, int b) {
        const QByteArrayView left = keys[a];
        const QByteArrayView right = keys[b];
        int compared = std::memcmp(left.data(), right.data(), size_t(std::min(left.size(), right.size())));
        if (compared == 0)
            compared = left.size() < right.size() ? -1 : left.size() > right.size() ? 1 : 0;
        return descending ? compared > 0 : compared < 0;
    });
    return rowidsInOrder(index, films);
}
