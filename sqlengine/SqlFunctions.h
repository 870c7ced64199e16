#pragma once

struct sqlite3;

// Replaces SQLite's upper(), which folds only ASCII, by one that folds all of
// Unicode the way QString::toUpper does ("ä" -> "Ä", "ß" -> "SS").
// Returns SQLite's result code.
int registerUnicodeFunctions(sqlite3* db);
