/*
 * Records each row a statement hands over with a value to order it by, then rebuilds the order
 * SQLite would give those rows. add fills rowids_, keys_ and the byte pool keyBytes_ index for
 * index. The ordering methods only read them, and jsonList writes either result as text.
 */
#include "CollectedRows.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <numeric>

// Text and blob bytes are copied into the pool at once, because the sqlite3_value lives only
// during the call; nulls and numbers keep offset and length at 0.
void CollectedRows::add(qint64 rowid, sqlite3_value* key)
{
    Key entry;
    switch (sqlite3_value_type(key)) {
    case SQLITE_NULL:
        entry.kind = KeyClass::Null;
        break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        entry.kind = KeyClass::Number;
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const bool text = sqlite3_value_type(key) == SQLITE_TEXT;
        entry.kind = text ? KeyClass::Text : KeyClass::Blob;
        const void* data = text ? static_cast<const void*>(sqlite3_value_text(key)) : sqlite3_value_blob(key);
        entry.offset = keyBytes_.size();
        entry.length = sqlite3_value_bytes(key);
        keyBytes_.append(static_cast<const char*>(data), entry.length);
        break;
    }
    }
    rowids_.append(rowid);
    keys_.append(entry);
}

QVector<qint64> CollectedRows::inRowidOrder() const
{
    QVector<qint64> ordered = rowids_;
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

int CollectedRows::compareKeys(const Key& a, const Key& b) const
{
    // Classes compare in the enum's order (Null, Number, Text, Blob) before any bytes, so a text
    // always precedes a blob. "AB" against "ABC" compares 2 equal bytes, and the shorter comes
    // first.
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    // Texts in the BINARY collation and blobs alike: bytes, then the shorter first.
    const int bytes = std::memcmp(keyBytes_.constData() + a.offset, keyBytes_.constData() + b.offset,
                                  size_t(std::min(a.length, b.length)));
    if (bytes != 0)
        return bytes;
    return a.length == b.length ? 0 : a.length < b.length ? -1 : 1;
}

QVector<qint64> CollectedRows::inKeyOrder(bool descending) const
{
    // A single number key empties the whole result.
    if (std::any_of(keys_.cbegin(), keys_.cend(), [](const Key& key) { return key.kind == KeyClass::Number; }))
        return {};
    QVector<qsizetype> order(rowids_.size());
    std::iota(order.begin(), order.end(), 0);
    // The scan's order first, so that the stable sort leaves equal keys in it.
    std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) { return rowids_[a] < rowids_[b]; });
    // Rowids 7 "B", 3 "A", 5 "B" become 3, 5, 7. Ascending keys give 3, 5, 7 and descending give
    // 5, 7, 3, with the two "B" rows kept in rowid order.
    std::stable_sort(order.begin(), order.end(), [this, descending](qsizetype a, qsizetype b) {
        const int compared = compareKeys(keys_[a], keys_[b]);
        return descending ? compared > 0 : compared < 0;
    });
    QVector<qint64> ordered;
    ordered.reserve(order.size());
    for (const qsizetype index : order)
        ordered.append(rowids_[index]);
    return ordered;
}

QString CollectedRows::jsonList(const QVector<qint64>& rowids)
{
    QByteArray json;
    // Eight characters per rowid is only a starting capacity. An empty list gives "[]".
    json.reserve(rowids.size() * 8 + 2);
    json += '[';
    for (qsizetype i = 0; i < rowids.size(); ++i) {
        if (i > 0)
            json += ',';
        json += QByteArray::number(rowids[i]);
    }
    json += ']';
    return QString::fromLatin1(json);
}
