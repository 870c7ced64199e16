/*
 * Measures two floors beside the program's own figures. One is a single SQLite UPDATE on a
 * throwaway copy of the database, timed by itself. The other is deciphering the enciphered file
 * into a replacement that is never committed. Each leaves no file behind.
 */
#include "support/BenchFloors.h"

#include "crypto/DatabaseFile.h"
#include "util/FileReplacement.h"

#include <QFile>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Errors are printed with SQLite's message and freed; the caller goes on either way.
void run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "floor statement failed: %s\n", error ? error : "?");
        sqlite3_free(error);
    }
}

} // namespace

Timing sqliteUpdateEveryPosition(const QString& databasePath)
{
    const QString copy = databasePath + QStringLiteral(".floor");
    // QFile::copy does not overwrite, so a leftover copy is removed first.
    QFile::remove(copy);
    QFile::copy(databasePath, copy);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // A negative cache_size counts in KiB: a page cache of 16 MiB.
    run(db, "PRAGMA cache_size = -16384;");
    // Only the transaction is timed, not the copy or the open.
    const Timing timing = measure([db] {
        run(db, "BEGIN IMMEDIATE;");
        // An ID ending "-00042" becomes "-00041": its last five characters are read as a number,
        // lowered by one and padded back to five digits.
        run(db, "UPDATE movies SET ID = substr(ID, 1, length(ID) - 5) || printf('%05d', substr(ID, -5) - 1) "
                "WHERE instr(ID, '-') > 0;");
        run(db, "COMMIT;");
    });
    sqlite3_close(db);
    QFile::remove(copy);
    return timing;
}

Timing decipherIntoSyncedFile(const QString& encipheredPath, const QString& passphrase)
{
    const QString copy = encipheredPath + QStringLiteral(".floor");
    return measure([&] {
        // Never committed: the new file goes again when this ends.
        FileReplacement plain(copy, copy);
        transformFileInto(encipheredPath, plain, passphrase, CipherDirection::Decipher, ScratchSync::Now);
    });
}
