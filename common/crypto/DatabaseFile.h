#pragma once

#include <QString>

class FileReplacement;

// In-place encipherment of the database file. The complete result is written
// and flushed to the scratch file "~temp_movies.abs" beside it, which is then
// renamed over the target: a crash leaves the old or the new file, never a
// truncated one. Failures throw FileError naming the file and the cause (the
// database file cannot be read, the scratch file cannot be written).
void EncryptDatabaseFile(const QString& databasePath, const QString& passphrase);
void DecryptDatabaseFile(const QString& databasePath, const QString& passphrase);

enum class CipherDirection { Encipher, Decipher };

// Whether transformFileInto forces the scratch file to the disk before it
// returns, or leaves that to the caller (who may check the file meanwhile, or
// only reads it back and never commits it).
enum class ScratchSync { Now, ByCaller };

// Runs the cipher over the whole source file into the scratch file of
// `target` (handed to the system whole, and with ScratchSync::Now forced to
// the disk); nothing is renamed yet, so the caller may read the result back
// and check it before it commits. Throws FileError.
void transformFileInto(const QString& sourcePath, FileReplacement& target, const QString& passphrase,
                       CipherDirection direction, ScratchSync sync = ScratchSync::Now);

// The name of the scratch file beside a database file.
QString scratchPathFor(const QString& databasePath);
