/*
 * Judges whether a file holds an intact film collection of this program. ofEncipheredFile
 * deciphers into a scratch file and hands it to ofPlainFile. ofPlainFile reads the whole file,
 * checks the database header and opens the file with SQLite. It then requires the table movies
 * with exactly MoviesSchema's columns in their order, counts the films and runs an integrity
 * check. A failure becomes Unreadable when access failed, or Damaged with the engine's text, plus
 * layout words in both languages for a foreign table. Only passing every step gives Intact with
 * the film count.
 */
#include "filmstore/CollectionCheck.h"

#include "crypto/DatabaseFile.h"
#include "filmstore/DatabaseHeader.h"
#include "util/FileReplacement.h"

#include "MoviesSchema.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <memory>

namespace {

// The deleter for the connection, so every return from ofPlainFile closes it; sqlite3_close_v2
// does nothing with a null handle.
struct ConnectionClose {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionClose>;

CollectionCheck damaged(const QString& what)
{
    CollectionCheck check;
    check.verdict = CollectionCheck::Verdict::Damaged;
    check.damage = what;
    return check;
}

CollectionCheck unreadable(const FileError& error)
{
    CollectionCheck check;
    check.verdict = CollectionCheck::Verdict::Unreadable;
    check.accessError = error;
    return check;
}

// What a failed engine call means: a lock or an access failure leaves the
// contents unjudged; everything else is the file's own fault.
CollectionCheck engineFailure(const QString& path, sqlite3* connection, int code)
{
    const QString text = QString::fromUtf8(connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code));
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return unreadable(FileError(path, FileAction::Read, FileFault::InUse, text));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
        return unreadable(FileError::of(path, FileAction::Read, connection ? sqlite3_system_errno(connection) : 0,
                                        text));
    default:
        return damaged(text);
    }
}

// Runs a statement that answers with one value in its first row; the value as text.
int firstValue(sqlite3* connection, const char* sql, QString* value)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            *value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            value->clear();
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// The columns of the table movies, in their order; the engine's result code.
int columnsOfMovies(sqlite3* connection, QStringList* names)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(connection, "select name from pragma_table_info('movies') order by cid;", -1,
                                  &statement, nullptr);
    names->clear();
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW)
            *names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// The names, in their order, that others lacks when compared without regard to case.
QStringList notIn(const QStringList& names, const QStringList& others)
{
    QStringList missing;
    for (const QString& name : names)
        if (!others.contains(name, Qt::CaseInsensitive))
            missing << name;
    return missing;
}

// Every statement of the program names the fields of the film record, and
// the grids and exports take them by position: a table without exactly these
// columns in this order is no collection of this program.
CollectionCheck foreignLayout(const QStringList& found)
{
    const QStringList described = MoviesSchema::columnNames();
    const QStringList missing = notIn(described, found);
    const QStringList extra = notIn(found, described);
    CollectionCheck check = damaged(QStringLiteral("table movies has the columns %1").arg(found.join(u',')));
    if (!missing.isEmpty()) {
        check.layoutGerman = QStringLiteral("der Filmtabelle fehlen die Spalten %1").arg(missing.join(QStringLiteral(", ")));
        check.layoutEnglish = QStringLiteral("the film table lacks the columns %1").arg(missing.join(QStringLiteral(", ")));
    } else if (!extra.isEmpty()) {
        check.layoutGerman = QStringLiteral("die Filmtabelle hat fremde Spalten: %1").arg(extra.join(QStringLiteral(", ")));
        check.layoutEnglish = QStringLiteral("the film table has foreign columns: %1").arg(extra.join(QStringLiteral(", ")));
    } else {
        check.layoutGerman = QStringLiteral("die Spalten der Filmtabelle stehen in anderer Reihenfolge");
        check.layoutEnglish = QStringLiteral("the film table's columns are in another order");
    }
    return check;
}

// Equal count first; then each position must name the same column, ignoring case.
bool sameColumns(const QStringList& found)
{
    const QStringList described = MoviesSchema::columnNames();
    if (found.size() != described.size())
        return false;
    for (qsizetype i = 0; i < found.size(); ++i)
        if (found.at(i).compare(described.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

CollectionCheck CollectionCheck::ofPlainFile(const QString& path)
{
    // Read whole first: only a file that can be read may be judged on its contents.
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int errorNumber = errno;
        return unreadable(FileError::of(path, FileAction::Read, errorNumber, file.errorString()));
    }
    // Peeked before reading, so the header comes from the start of the file without moving past
    // it.
    const QByteArray header = file.peek(DatabaseHeader::Length);
    constexpr qint64 PieceSize = 1 << 20;
    // The file is read in 1 MiB pieces. An empty read counts as failure only when the device
    // reports an error, so a short last piece is fine.
    while (!file.atEnd()) {
        errno = 0;
        if (file.read(PieceSize).isEmpty() && file.error() != QFileDevice::NoError) {
            const int errorNumber = errno;
            return unreadable(FileError::of(path, FileAction::Read, errorNumber, file.errorString()));
        }
    }
    file.close();
    // Checked before the engine sees the file, so a file that is not a database, such as one
    // deciphered with another passphrase, is marked noDatabase instead of getting an engine error.
    if (!DatabaseHeader::matches(header)) {
        CollectionCheck check = damaged(QStringLiteral("file is not a database"));
        check.noDatabase = true;
        return check;
    }

    sqlite3* opened = nullptr;
    const int openCode = sqlite3_open_v2(QFile::encodeName(path).constData(), &opened,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Wrapped before the code is tested, because SQLite may hand back a connection even when the
    // open fails; the wrapper closes it in either case.
    Connection connection(opened);
    if (openCode != SQLITE_OK)
        return engineFailure(path, connection.get(), openCode);
    sqlite3_extended_result_codes(connection.get(), 1);

    QString value;
    int code = firstValue(connection.get(),
                          "select count(*) from sqlite_master where type = 'table' and name = 'movies';", &value);
    if (code != SQLITE_OK)
        return engineFailure(path, connection.get(), code);
    // Exactly one table named movies must exist; any other count is damage.
    if (value != QLatin1String("1"))
        return damaged(QStringLiteral("no such table: movies"));

    QStringList columns;
    code = columnsOfMovies(connection.get(), &columns);
    if (code != SQLITE_OK)
        return engineFailure(path, connection.get(), code);
    if (!sameColumns(columns))
        return foreignLayout(columns);

    code = firstValue(connection.get(), "select count(*) from movies;", &value);
    if (code != SQLITE_OK)
        return engineFailure(path, connection.get(), code);
    const qint64 films = value.toLongLong();

    // With the argument 1, at most one problem is reported. The first row reads "ok" for a clean
    // file; otherwise that problem's text becomes the damage.
    code = firstValue(connection.get(), "pragma integrity_check(1);", &value);
    if (code != SQLITE_OK)
        return engineFailure(path, connection.get(), code);
    if (value != QLatin1String("ok"))
        return damaged(value);

    CollectionCheck check;
    check.verdict = Verdict::Intact;
    check.films = films;
    return check;
}

CollectionCheck CollectionCheck::ofEncipheredFile(const QString& path, const QString& scratchPath,
                                                  const QString& passphrase)
{
    try {
        // Never committed: the scratch file goes when the check is done.
        FileReplacement plain(scratchPath, scratchPath);
        // Read back at once and then removed: it never needs to reach the disk.
        transformFileInto(path, plain, passphrase, CipherDirection::Decipher, ScratchSync::ByCaller);
        return ofPlainFile(scratchPath);
    } catch (const FileError& error) {
        return unreadable(error);
    }
}
