#pragma once

#include "Database.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVector>

#include <optional>

// The searched fields of every film (title, genre, year, storage, director,
// actors, plot) in upper case, as the searches fold them, held in memory while
// the table page filters: a keystroke then looks through these bytes instead
// of reading the table again.
//
// It is read in portions (readMore), each one statement that ends, so that no
// read stays open between two of them and the window keeps answering while a
// large collection is read. It describes the films as they were when reading
// began: any change to the data makes it stale (isCurrent).
class FilmTextIndex {
public:
    explicit FilmTextIndex(Database& database);

    // Reads up to `films` more films; true when every film has been read.
    // Data that changed since reading began starts the reading over.
    bool readMore(int films);
    bool isComplete() const { return complete_; }
    // Complete and describing the data as it is now.
    bool isCurrent();
    // Forgets everything read (the memory goes back).
    void clear();

    int filmCount() const { return int(rowids_.size()); }
    qint64 rowidOf(int film) const { return rowids_.at(film); }

    // The folded text of one searched field of a film (its place in
    // TableFilterFields), as upper() gives it.
    QByteArrayView field(int film, int field) const;
    // No field was NULL or held a zero byte: every folded text here is the
    // whole of upper() of its field, and no value differs from an empty one
    // only by being NULL.
    bool holdsEveryValueWhole() const { return whole_; }

    // The films (their places in the index, ascending) whose folded text
    // contains `needle` in one field; only the given films when `among` is set.
    // The needle must be folded already and hold no zero byte.
    QVector<int> find(QByteArrayView needle, const QVector<int>* among = nullptr) const;

private:
    bool containsAt(int film, QByteArrayView needle) const;

    Database& database_;
    std::optional<Database::ChangeStamp> readFrom_;
    bool complete_ = false;
    bool whole_ = true;
    QVector<qint64> rowids_;
    // The films' texts one after the other, each field ended by a zero byte;
    // film i's text begins at starts_[i] and ends where film i + 1's begins.
    QByteArray texts_;
    QVector<qsizetype> starts_;
};
