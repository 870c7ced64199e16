#include "Database.h"

#include "Query.h"
#include "RowCollector.h"
#include "SqlFunctions.h"
#include "MySqlScript.h"
#include "util/ProgramError.h"

#include <sqlite3.h>

#include <utility>

Database::Database() = default;

Database::Database(const QString& filePath, const QString& databaseName, OpenMode mode)
    : filePath_(filePath), databaseName_(databaseName), mode_(mode)
{
}

Database::~Database()
{
    close();
}

void Database::setFileName(const QString& filePath)
{
    if (filePath != filePath_)
        close();
    filePath_ = filePath;
}

void Database::open(const QString& filePath, const QString& databaseName)
{
    setFileName(filePath);
    databaseName_ = databaseName;
    open();
}

void Database::open()
{
    if (db_)
        return;
    if (filePath_.isEmpty())
        throw ProgramError(whyNoFile_.isEmpty()
                               ? QStringLiteral("Database '%1': no database file set").arg(databaseName_)
                               : whyNoFile_);

    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode_ == OpenMode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(filePath_.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                       : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(handle);
        throw ProgramError(QStringLiteral("%1: %2").arg(filePath_, message));
    }
    sqlite3_extended_result_codes(handle, 1);
    db_ = handle;
    ++openings_;
    try {
        // SQLite reads the header only on first use: read the schema now, so
        // that a file which is no database (still enciphered, damaged) fails
        // at opening, where the caller can fall back to the backup.
        execLiteral("SELECT count(*) FROM sqlite_master;");
        // Room for the indexes of a large collection, so that adding a film or
        // renumbering does not read the same pages again and again; bounded,
        // so that memory stays flat whatever the table's size.
        execLiteral("PRAGMA cache_size = -16384;");
        registerFunctions();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

void Database::close()
{
    if (!db_)
        return;
    for (Query* query : queries_) {
        query->close();
        query->releaseStatements();
    }
    // Statements prepared elsewhere on this connection (none in the program)
    // would keep it alive; close_v2 then releases it when they are finalised.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3* Database::connection()
{
    if (!db_)
        open();
    return db_;
}

Database::ChangeStamp Database::changeStamp()
{
    sqlite3* db = connection();
    ChangeStamp stamp;
    stamp.opening = openings_;
    stamp.changes = sqlite3_total_changes64(db);
    // The pragma, not the pager's counter: only a statement looks at the file
    // again and so sees what other connections committed meanwhile.
    sqlite3_stmt* version = nullptr;
    const bool read = sqlite3_prepare_v2(db, "PRAGMA data_version;", -1, &version, nullptr) == SQLITE_OK &&
                      sqlite3_step(version) == SQLITE_ROW;
    if (read)
        stamp.fileVersion = sqlite3_column_int64(version, 0);
    sqlite3_finalize(version);
    if (!read)
        fail(QStringLiteral("PRAGMA data_version"));
    return stamp;
}

void Database::registerFunctions()
{
    if (registerUnicodeFunctions(db_) != SQLITE_OK)
        fail(QStringLiteral("upper()"));
    if (registerRowCollector(db_, &collected_) != SQLITE_OK)
        fail(QStringLiteral("collect_rows()"));
    for (const FunctionRegistration registration : std::as_const(addedFunctions_)) {
        if (registration(db_) != SQLITE_OK)
            fail(QStringLiteral("added functions"));
    }
}

void Database::addFunctions(FunctionRegistration registration)
{
    if (addedFunctions_.contains(registration))
        return;
    addedFunctions_.append(registration);
    if (db_ && registration(db_) != SQLITE_OK)
        fail(QStringLiteral("added functions"));
}

std::optional<CollectedRows> Database::takeCollectedRows()
{
    return std::exchange(collected_, std::nullopt);
}

QString Database::errorMessage(const QString& fallback) const
{
    if (!db_)
        return fallback;
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    return message.isEmpty() ? fallback : message;
}

void Database::fail(const QString& context) const
{
    const QString message = errorMessage(QStringLiteral("unknown database error"));
    throw ProgramError(context.isEmpty() ? message : context + QStringLiteral(": ") + message);
}

void Database::execLiteral(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(connection(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        throw ProgramError(message);
    }
}

void Database::executeScript(const QString& script, ScriptDialect dialect)
{
    const QString text = dialect == ScriptDialect::MySql ? mySqlLiteralsToSqlite(script) : script;
    const QByteArray utf8 = text.toUtf8();
    char* error = nullptr;
    if (sqlite3_exec(connection(), utf8.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        throw ProgramError(message);
    }
}

void Database::beginTransaction()
{
    execLiteral("BEGIN IMMEDIATE;");
}

void Database::commit()
{
    execLiteral("COMMIT;");
}

void Database::rollback()
{
    if (db_ && !sqlite3_get_autocommit(db_))
        execLiteral("ROLLBACK;");
}

bool Database::inTransaction() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

void Database::attach(Query* query)
{
    queries_.append(query);
}

void Database::detach(Query* query)
{
    queries_.removeAll(query);
}
