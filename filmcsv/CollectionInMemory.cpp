/*
 * Holds the film collection as an in-memory SQLite database. The constructor reads the file whole
 * and opens it directly when DatabaseHeader::matches accepts the stored bytes; otherwise it
 * deciphers them with the passphrase first. save serializes the database and always enciphers it,
 * even when the file was stored plain. It writes the result through FileReplacement, reads the
 * scratch file back, reopens it and compares the film count before the rename. Any failure throws
 * before the original file is replaced.
 */
#include "CollectionInMemory.h"

#include "crypto/DatabaseCipher.h"
#include "crypto/DatabaseFile.h"
#include "filmstore/DatabaseHeader.h"
#include "util/FileReplacement.h"
#include "util/ProgramError.h"

#include "Query.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstring>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("%1: %2").arg(shown(path), file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ProgramError(QStringLiteral("%1: %2").arg(shown(path), file.errorString()));
    return bytes;
}

// Opens the plain database bytes as an in-memory database and checks that
// they hold an intact table movies.
void openInMemory(Database& database, const QByteArray& plain, const QString& shownPath)
{
    database.open(QStringLiteral(":memory:"), QStringLiteral("movies"));
    const auto size = sqlite3_int64(plain.size());
    // The buffer comes from sqlite3_malloc64 because FREEONCLOSE makes SQLite free it with
    // sqlite3_free. RESIZEABLE lets the database grow beyond its loaded size.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(size)));
    if (!copy)
        throw ProgramError(QStringLiteral("%1: out of memory").arg(shownPath));
    std::memcpy(copy, plain.constData(), size_t(size));
    const int rc = sqlite3_deserialize(database.connection(), "main", copy, size, size,
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK)
        throw ProgramError(QStringLiteral("%1: %2").arg(shownPath, QString::fromUtf8(sqlite3_errstr(rc))));

    Query check(database);
    check.setSql(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = 'movies';"));
    check.open();
    // Exactly one table named movies must exist; a count of 0 means the bytes hold some other
    // database.
    if (check.integer(0) != 1)
        throw ProgramError(QStringLiteral("%1 holds no table movies.").arg(shownPath));
    // quick_check(1) reports at most one problem, and "ok" is its answer for an intact database.
    check.setSql(QStringLiteral("pragma quick_check(1);"));
    check.open();
    if (check.text(0) != QLatin1String("ok"))
        throw ProgramError(QStringLiteral("%1 is damaged: %2").arg(shownPath, check.text(0)));
}

int countFilms(Database& database)
{
    Query count(database);
    count.setSql(QStringLiteral("select count(*) from movies;"));
    count.open();
    return int(count.integer(0));
}

QByteArray serialized(Database& database)
{
    sqlite3_int64 size = 0;
    // The buffer from sqlite3_serialize with flags 0 belongs to the caller, so it is freed with
    // sqlite3_free once copied.
    unsigned char* bytes = sqlite3_serialize(database.connection(), "main", &size, 0);
    if (!bytes)
        throw ProgramError(QStringLiteral("The collection cannot be written out of memory."));
    QByteArray copy(reinterpret_cast<const char*>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    return copy;
}

} // namespace

CollectionInMemory::CollectionInMemory(const QString& databasePath, const QString& passphrase)
    : path_(databasePath), passphrase_(passphrase)
{
    const QByteArray stored = readWhole(path_);
    // Stored bytes that already pass the header check are taken as plain and are never deciphered.
    if (DatabaseHeader::matches(stored)) {
        openInMemory(database_, stored, shown(path_));
        return;
    }
    const QByteArray plain = DatabaseCipher(passphrase_).decipher(stored);
    // A wrong passphrase yields bytes without the header, and that is how a failed decipher is
    // told from a good one.
    if (!DatabaseHeader::matches(plain))
        throw ProgramError(QStringLiteral("%1 cannot be deciphered: it was written under another "
                                          "DatabasePassphrase (kelvora.ini, [Keys]) or is damaged.")
                               .arg(shown(path_)));
    openInMemory(database_, plain, shown(path_));
}

int CollectionInMemory::filmCount()
{
    return countFilms(database_);
}

void CollectionInMemory::save()
{
    // The films are counted before writing, so the read-back check compares against the collection
    // as it stands in memory.
    const int films = filmCount();
    const DatabaseCipher cipher(passphrase_);
    const QString scratchPath = scratchPathFor(path_);
    FileReplacement replacement(path_, scratchPath);
    {
        const QByteArray enciphered = cipher.encipher(serialized(database_));
        // A flush is enough here: the read-back below goes through the system by path, and commit
        // syncs later. The block ends the enciphered copy's life before the read-back holds
        // another one.
        if (replacement.scratch().write(enciphered) != enciphered.size() || !replacement.scratch().flush())
            throw ProgramError(
                QStringLiteral("%1: %2").arg(shown(scratchPath), replacement.scratch().errorString()));
    }
    // What replaces the collection is read back from the disk and checked whole first.
    Database check;
    openInMemory(check, cipher.decipher(readWhole(scratchPath)), shown(scratchPath));
    if (countFilms(check) != films)
        throw ProgramError(QStringLiteral("%1 does not hold the %2 films it should.").arg(shown(scratchPath)).arg(films));
    // Closing releases the second in-memory copy before the rename.
    check.close();
    // A throw anywhere above leaves the original file as it was, because the replacement's
    // destructor removes the scratch.
    replacement.commit();
}
