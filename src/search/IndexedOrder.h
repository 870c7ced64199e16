#pragma once

#include "search/FilmTextIndex.h"

#include <QVector>

#include <optional>

struct TableSort;

// The table page's order of a field taken from the folded texts the filter
// holds in memory, instead of a pass over the table and SQLite's sorter: the
// same rowids in the same order as
//   SELECT rowid FROM movies ORDER BY <key> ASC|DESC, rowid
// where the key is upper(trim(field)) for a text field and the number itself
// for the year. Nothing when the texts cannot tell that order exactly (the
// field is not among them, a value was NULL or held a zero byte, a year is
// no whole number), so that the caller asks SQLite.
std::optional<QVector<qint64>> orderFromIndex(const FilmTextIndex& index, const TableSort& sort);
