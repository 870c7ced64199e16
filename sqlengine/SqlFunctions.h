#pragma once

struct sqlite3;

// Registers what the film store needs beyond plain SQLite:
// - upper(text), replacing SQLite's, which folds only ASCII: folds all of
//   Unicode the way QString::toUpper does ("ä" -> "Ä", "ß" -> "SS");
// - contains_folded(text, value), the searches' case-folded substring test:
//   the same answer as upper(text) LIKE '%' || upper(value) || '%' (with the
//   value's % and _ as wildcards), without building a folded copy of every row.
// Returns SQLite's result code.
int registerUnicodeFunctions(sqlite3* db);
