#pragma once

struct sqlite3;

// The record rules as SQL functions, so that a statement can renumber every
// film behind a deleted one in one pass:
// - film_position(ID): the position the ID carries (readPosition), NULL when
//   it carries none;
// - generated_id(Genre, Titel, count): generateID of the stored genre and
//   title for the given count (the target position minus one).
// Returns SQLite's result code.
int registerRecordRuleFunctions(sqlite3* db);
