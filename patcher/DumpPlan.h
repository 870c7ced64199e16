#pragma once

#include "DumpTokenizer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One value of a film tuple as it stands in the dump: a quoted text, a number
// (with its sign) or NULL. Read out only when the film is inserted.
struct DumpValue {
    DumpToken token;
    bool negative = false;
};

// An insert of films into the old film table: its position, the columns it
// names (none: the table's order) and its tuples, each `width` values long.
struct DumpInsert {
    int statement = 0;
    int line = 0;
    QList<QByteArray> columns;
    int width = 0;
    QList<DumpValue> values;

    int tuples() const { return width > 0 ? int(values.size() / width) : 0; }
};

// What the converter makes of a v2 dump before it touches a database: where
// the first insert begins (1-based, 0 for none; the header before it is left
// out), the script from there on with the table name, the column lists and
// the tuple ends rewritten for the current table (never inside a quoted
// value), the film inserts to run, and every statement it passes over or
// refuses. One refusal means no result at all.
struct DumpPlan {
    static constexpr const char* OldTable = "meine Filmsammlung";

    QByteArray dump; // the dump the values are read from
    qsizetype index = 0;
    QByteArray script;
    QList<DumpInsert> inserts;
    QStringList passedOver;
    QStringList refusals;
    qint64 films = 0;
};

DumpPlan planDump(const QByteArray& dump);
