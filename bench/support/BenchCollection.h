#pragma once

// A generated collection like a collector's: word titles (some with
// umlauts) numbered so they stay unique, every genre, long cast lists and plots.

#include "filmstore/FilmStatements.h"

#include <QRandomGenerator>

class Database;

// The film at the given position (1, 2, ...), its ID generated from it.
NewFilm randomFilm(QRandomGenerator& random, int position);

// Inserts films 1..count in one transaction into the open database.
void fillCollection(Database& database, QRandomGenerator& random, int count);
