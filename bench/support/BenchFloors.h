#pragma once

// What the machine itself can do, measured beside a figure in the same run:
// plain SQLite and plain file work on the same data, nothing of ours between.

#include "support/BenchMeasure.h"

#include <QString>

// One UPDATE that lowers the position at the end of every film's ID by one,
// committed, on a copy of the plain database file (so the collection itself
// stays as it is); the copy is removed afterwards.
Timing sqliteUpdateEveryPosition(const QString& databasePath);

// The enciphered database file deciphered into a new file beside it, forced
// to the disk (the new file is removed afterwards): the least a start must do.
Timing decipherIntoSyncedFile(const QString& encipheredPath, const QString& passphrase);
