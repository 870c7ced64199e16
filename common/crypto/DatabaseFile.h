#pragma once

#include <QString>

// In-place encipherment of the database file. The complete result is written
// and flushed to the scratch file "~temp_movies.abs" beside it, which is then
// renamed over the target: a crash leaves the old or the new file, never a
// truncated one. Failures throw ProgramError with a message naming the file.
void EncryptDatabaseFile(const QString& databasePath, const QString& passphrase);
void DecryptDatabaseFile(const QString& databasePath, const QString& passphrase);

// The name of the scratch file beside a database file.
QString scratchPathFor(const QString& databasePath);
