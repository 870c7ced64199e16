#pragma once

#include "DumpPlan.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// One statement of the dump, read token by token without keeping the tokens:
// whether it is an insert of films into the old film table (and then its
// columns, tuples and the places the rewrite changes), a statement that
// changes no film (SET, LOCK TABLES, UNLOCK TABLES, transaction control),
// or anything else, which the converter refuses.
class DumpStatement {
public:
    enum class Kind { Empty, FilmInsert, Harmless, Foreign, Malformed };

    // A place the rewrite changes: the table name, a column list's or a tuple's ")".
    struct Edit {
        enum class What { TableName, ColumnListEnd, TupleEnd };
        qsizetype at = 0;
        qsizetype length = 0;
        What what = What::TupleEnd;
    };

    DumpStatement(QByteArrayView dump, int number) : dump_(dump), number_(number) {}

    // Takes the next token that is neither a blank nor a comment.
    void take(const DumpToken& token);
    // The statement ended (its ";" or the dump's end).
    void finish();

    Kind kind() const { return kind_; }
    bool isInsert() const { return startsWithInsert_; }
    int number() const { return number_; }
    int line() const { return line_; }
    qsizetype begin() const { return begin_; }
    // The statement's first words, as the log names it.
    QString shownName() const;
    // Why a malformed insert is refused.
    const QString& fault() const { return fault_; }
    const QList<Edit>& edits() const { return edits_; }
    // The films it inserts (FilmInsert only).
    DumpInsert& insert() { return insert_; }

private:
    enum class Step {
        First, Into, Table, AfterTable, Column, AfterColumn, Values, TupleStart, Value, AfterValue, AfterTuple, Ignore
    };
    void fail(const QString& why);
    void takeValue(const DumpToken& token);
    QByteArrayView view(const DumpToken& token) const;
    QByteArray text(const DumpToken& token) const;

    QByteArrayView dump_;
    int number_ = 0;
    int line_ = 0;
    qsizetype begin_ = -1;
    Kind kind_ = Kind::Empty;
    Step step_ = Step::First;
    bool startsWithInsert_ = false;
    bool pendingSign_ = false;
    bool negative_ = false;
    int tupleWidth_ = 0;
    QList<QByteArray> firstWords_;
    QString fault_;
    QList<Edit> edits_;
    DumpInsert insert_;
};
