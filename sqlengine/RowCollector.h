#pragma once

#include "CollectedRows.h"

#include <optional>

struct sqlite3;

// Registers the aggregate collect_rows(rowid, key): the number of rows it was
// given, like count(*), while it keeps each row's rowid and key in `slot` for
// the caller (the last statement that ran it fills the slot when it ends).
// With it one pass over the table both counts a search's hits and remembers
// them, so that showing them needs no second pass. Returns SQLite's result code.
int registerRowCollector(sqlite3* db, std::optional<CollectedRows>* slot);
