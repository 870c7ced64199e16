#pragma once

#include "CollectedRows.h"

#include <QList>
#include <QString>

#include <optional>

struct sqlite3;
class Query;

// How a script given to Database::executeScript writes its string literals.
enum class ScriptDialect {
    Sqlite, // standard SQL: a quote inside a literal is doubled
    MySql   // the dump form of the old version: backslash escapes (\' \\ \n ...) inside literals
};

// One database file of the embedded SQL engine (a thin layer over SQLite).
// The connection is addressed by its file name and its database name; after
// close() the next statement run through it opens the file again. Every
// failure throws ProgramError carrying SQLite's own message.
//
// Opening registers what the film store needs beyond plain SQLite:
// upper(text) folds all of Unicode (QString::toUpper, "ä" -> "Ä"), not only ASCII,
// and contains_folded(text, value) is the searches' case-folded substring test
// (SqlFunctions.h).
// Exact-case substring tests use the built-in instr(); the text-width rule lives
// in the schema's triggers (MoviesSchema), so it holds for every program that
// opens the file.
class Database {
public:
    enum class OpenMode {
        ExistingFile,    // the program only opens a delivered database
        CreateIfMissing  // the build tool that makes the empty database
    };

    Database();
    Database(const QString& filePath, const QString& databaseName,
             OpenMode mode = OpenMode::ExistingFile);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void setFileName(const QString& filePath);
    QString fileName() const { return filePath_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    QString databaseName() const { return databaseName_; }
    void setOpenMode(OpenMode mode) { mode_ = mode; }
    // Why no file is set: the error of every statement until one is, in the
    // words the program chose for the user (a collection that could not be
    // used at the start), instead of the engine's bare "no file set".
    void setWhyNoFile(const QString& reason) { whyNoFile_ = reason; }

    // Opens the file and checks that it is a readable database (a file that is
    // not one, such as one still enciphered, fails here and not later).
    void open();
    void open(const QString& filePath, const QString& databaseName);
    // Closes every result set of the queries on this connection, then the file.
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs a script of any number of statements without parameters (the
    // converter's rewritten dump: backtick-quoted names, multi-tuple INSERTs).
    void executeScript(const QString& script, ScriptDialect dialect = ScriptDialect::Sqlite);

    // Transactions; prefer the scope object Transaction.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // The open connection; opens the file again after a close().
    sqlite3* connection();

    // Where the data stands as seen from this connection: which opening of the
    // file, the rows changed through it, and the file's version (which moves
    // with commits of other connections). Equal stamps mean unchanged data.
    struct ChangeStamp {
        quint64 opening = 0;
        qint64 changes = 0;
        qint64 fileVersion = 0;
        bool operator==(const ChangeStamp&) const = default;
    };
    ChangeStamp changeStamp();

    // Functions of a layer above the engine (the record rules of the film
    // store), registered now when the file is open and again at every later
    // opening. The same registration given twice is kept once.
    using FunctionRegistration = int (*)(sqlite3* db);
    void addFunctions(FunctionRegistration registration);

    // What the last statement that ran collect_rows(rowid, key) kept
    // (RowCollector.h), handed over once; nothing when none ran since.
    std::optional<CollectedRows> takeCollectedRows();

    // SQLite's message for the last failure of this connection, or `fallback`.
    QString errorMessage(const QString& fallback = {}) const;
    [[noreturn]] void fail(const QString& context = {}) const;

private:
    friend class Query;
    void attach(Query* query);
    void detach(Query* query);
    void execLiteral(const char* sql);
    void registerFunctions();

    QString filePath_;
    QString databaseName_;
    QString whyNoFile_;
    OpenMode mode_ = OpenMode::ExistingFile;
    sqlite3* db_ = nullptr;
    quint64 openings_ = 0;
    QList<Query*> queries_;
    QList<FunctionRegistration> addedFunctions_;
    std::optional<CollectedRows> collected_;
};
