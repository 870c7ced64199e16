#pragma once

#include "filmstore/FilmStatements.h"

#include <QByteArray>
#include <QList>

#include <array>

// The films an import will add, held as compactly as their texts allow: the
// texts of every film as UTF-8 one after the other in blocks of a megabyte,
// the numbers beside them. A list of 100,000 films then takes about its own
// size in memory rather than several times that as separate strings, and no
// growing buffer is ever copied whole.
class PlannedFilms {
public:
    void append(const NewFilm& film);
    qsizetype size() const { return films_.size(); }
    bool isEmpty() const { return films_.isEmpty(); }
    // The film as it was appended.
    NewFilm at(qsizetype index) const;

private:
    static constexpr int TextCount = 9;
    static constexpr qsizetype BlockBytes = 1024 * 1024;
    struct Packed {
        qsizetype block = 0;
        qsizetype offset = 0;
        std::array<quint32, TextCount> lengths{};
        int erscheinungsjahr = 0;
        int fsk = 0;
        int rating = 0;
        int comRating = 0;
        int laufzeitMs = -1; // -1: no valid time
    };
    QList<QByteArray> blocks_;
    QList<Packed> films_;
};
