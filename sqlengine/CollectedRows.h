#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

struct sqlite3_value;

// The rows a statement handed to collect_rows(rowid, key) (RowCollector.h),
// in the order it handed them: their rowids and one value each to order them
// by, kept as SQLite compares values (type class first, then the bytes, as
// the BINARY collation does).
class CollectedRows {
public:
    void add(qint64 rowid, sqlite3_value* key);

    qsizetype size() const { return rowids_.size(); }
    bool isEmpty() const { return rowids_.isEmpty(); }

    // The rowids in ascending order: the order of a table scan ("ORDER BY rowid").
    QVector<qint64> inRowidOrder() const;
    // The rowids ordered by their keys as SQLite's sorter orders them for
    // "ORDER BY key" or "ORDER BY key DESC" over a table scan: rows with
    // equal keys keep the order of the scan, that is of their rowids. Empty
    // when a key is a number, whose order against texts is left to SQLite.
    QVector<qint64> inKeyOrder(bool descending) const;

    // The rowids as a JSON array, the list json_each() reads in its order.
    static QString jsonList(const QVector<qint64>& rowids);

private:
    enum class KeyClass : quint8 { Null, Number, Text, Blob };
    struct Key {
        KeyClass kind = KeyClass::Null;
        qsizetype offset = 0;
        qsizetype length = 0;
    };
    int compareKeys(const Key& a, const Key& b) const;

    QVector<qint64> rowids_;
    QVector<Key> keys_;
    QByteArray keyBytes_; // the keys' bytes, one after the other
};
