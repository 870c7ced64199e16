/*
 * Fills the working copy with the films of a planned dump, then enciphers it and checks it before
 * the result file is replaced. fill() copies the template if asked, then runs every insert in one
 * transaction and compares the film count against the plan. run() enciphers into the scratch file
 * of the result, has confirm() decipher and check that scratch file, and only then commits it.
 * Each failure becomes a stage and a cause in the Outcome. Cancelling throws Cancelled out of the
 * insert loop, and run() catches it.
 */
#include "FilmTransfer.h"

#include "Database.h"
#include "DumpValueText.h"
#include "Query.h"
#include "Transaction.h"
#include "crypto/DatabaseFile.h"
#include "util/FileError.h"
#include "util/FileReplacement.h"
#include "util/ProgramError.h"

#include <QFile>
#include <QSaveFile>

#include <optional>

#include <sqlite3.h>

namespace {

// The name handed to Database when opening the working copy and the check copy.
const char* const DatabaseName = "movies";

// The three columns the old table lacked, with the values every converted film gets.
const char* const NewColumns = ", `Qualitaet`, `Bewertung`, `CommunityBewertung`";
// Bound to `Qualitaet` for every converted film. `Bewertung` and `CommunityBewertung` get 0.
const char* const NewQuality = "Bitte Quali nachtragen";
// Placeholders added to each tuple, one for each name in NewColumns.
constexpr int NewValueCount = 3;

// Thrown between tuples when the cancel flag is set. fill() does not catch it, so it reaches
// run().
class Cancelled {};

// QSaveFile writes to a temporary file and renames it on commit, so the working path is replaced
// only by a complete copy.
void copyTemplate(const FilmTransfer::Files& files)
{
    QFile source(files.templatePath);
    if (!source.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("%1: %2").arg(files.templatePath, source.errorString()));
    const QByteArray bytes = source.readAll();
    QSaveFile file(files.workingPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ProgramError(QStringLiteral("%1: %2").arg(files.workingPath, file.errorString()));
}

qint64 countFilms(Database& database)
{
    Query query(database);
    query.setSql(QStringLiteral("select count(*) from movies;"));
    query.open();
    const qint64 count = query.integer(0);
    query.close();
    return count;
}

// Backticks inside the name are doubled. For example, a`b becomes `a``b`.
QByteArray quotedName(const QByteArray& name)
{
    return '`' + QByteArray(name).replace("`", "``") + '`';
}

// The statement one insert of the dump runs for each of its tuples.
QByteArray insertSql(const DumpInsert& insert)
{
    // With columns a and b and width 2, this gives INSERT INTO `movies` (`a`, `b`, `Qualitaet`,
    // `Bewertung`, `CommunityBewertung`) VALUES (?, ?, ?, ?, ?). Without a column list, the five
    // placeholders fill the table's columns in their declared order.
    QByteArray sql = "INSERT INTO `movies` ";
    if (!insert.columns.isEmpty()) {
        sql += '(';
        for (qsizetype i = 0; i < insert.columns.size(); ++i)
            sql += (i > 0 ? ", " : "") + quotedName(insert.columns.at(i));
        sql += QByteArray(NewColumns) + ") ";
    }
    sql += "VALUES (";
    for (int i = 0; i < insert.width + NewValueCount; ++i)
        sql += i > 0 ? ", ?" : "?";
    return sql + ')';
}

// Binds one value by its token kind. A quoted text is decoded and bound as UTF-16, with its length
// in bytes (characters × 2). The word NULL, in any case, binds null. Any other token binds as a
// 64-bit integer if it parses whole, otherwise as a double. The sign that was parsed separately is
// applied last.
int bindValue(sqlite3_stmt* statement, int column, const DumpValue& value, QByteArrayView dump)
{
    const QByteArrayView token = dump.sliced(value.token.begin, value.token.end - value.token.begin);
    if (value.token.kind == DumpToken::Kind::Text) {
        const QString text = dumpValueText(token);
        // SQLITE_TRANSIENT makes SQLite copy the text, because `text` is gone once this function
        // returns.
        return sqlite3_bind_text16(statement, column, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    if (value.token.kind == DumpToken::Kind::Word && token.compare("NULL", Qt::CaseInsensitive) == 0)
        return sqlite3_bind_null(statement, column);
    bool whole = false;
    const qint64 integer = token.toLongLong(&whole);
    if (whole)
        return sqlite3_bind_int64(statement, column, value.negative ? -integer : integer);
    const double real = token.toDouble();
    return sqlite3_bind_double(statement, column, value.negative ? -real : real);
}

// Runs one insert of the dump tuple by tuple; a failure names the statement and the line of its tuple.
void insertFilms(Database& database, const DumpInsert& insert, QByteArrayView dump, const std::atomic_bool& cancel)
{
    sqlite3* connection = database.connection();
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = insertSql(insert);
    // Reads SQLite's message before finalising the statement, so the thrown error carries it. If
    // prepare failed, the statement is still null.
    const auto failure = [&](int line) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(connection));
        sqlite3_finalize(statement);
        return ProgramError(message + QStringLiteral(" (Anweisung %1, Zeile %2)").arg(insert.statement).arg(line));
    };
    if (sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw failure(insert.line);
    // One prepared statement serves every tuple of this insert.
    for (int tuple = 0; tuple < insert.tuples(); ++tuple) {
        if (cancel.load()) {
            sqlite3_finalize(statement);
            throw Cancelled();
        }
        // Values are stored tuple after tuple, `width` per tuple. With width 5, tuple 2 starts at
        // value 10.
        const DumpValue* values = insert.values.constData() + qsizetype(tuple) * insert.width;
        // SQLite numbers its parameters from 1.
        int column = 1;
        int result = SQLITE_OK;
        // Binding stops at the first failure, and that result code skips the remaining binds and
        // the step.
        for (int i = 0; i < insert.width && result == SQLITE_OK; ++i)
            result = bindValue(statement, column++, values[i], dump);
        if (result == SQLITE_OK)
            result = sqlite3_bind_text(statement, column++, NewQuality, -1, SQLITE_STATIC);
        if (result == SQLITE_OK)
            result = sqlite3_bind_int(statement, column++, 0);
        if (result == SQLITE_OK)
            result = sqlite3_bind_int(statement, column++, 0);
        if (result != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE)
            throw failure(values[0].token.line);
        // The reset lets the statement run again. Every parameter is bound anew for the next
        // tuple.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

// The films of the dump in the working copy: the count it holds afterwards.
qint64 fill(const DumpPlan& plan, const FilmTransfer::Files& files, const std::atomic_bool& cancel,
            FilmTransfer::Outcome& outcome)
{
    // Returns the film count on success. On failure it returns -1, with the stage and cause
    // already written into `outcome`.
    Database database;
    try {
        // The working copy serves one conversion: after an earlier run it is
        // enciphered (or holds that run's films), so a new run starts from a
        // fresh copy of the template.
        if (files.freshWorkingCopy)
            copyTemplate(files);
        database.open(files.workingPath, QLatin1String(DatabaseName));
    } catch (const ProgramError& error) {
        // Closes whatever the failed open or copy left behind before reporting NotInitialised.
        database.close();
        outcome.stage = FilmTransfer::Outcome::Stage::NotInitialised;
        outcome.cause = error.message();
        return -1;
    }
    try {
        // One transaction: a dump that fails part-way leaves the working
        // copy as empty as the template, never half filled.
        Transaction transaction(database);
        const qint64 before = countFilms(database);
        for (const DumpInsert& insert : plan.inserts)
            insertFilms(database, insert, plan.dump, cancel);
        const qint64 after = countFilms(database);
        // For example, a template that already holds 0 films and a plan of 120 films must give
        // 120. Any other count is an error, and the transaction is not committed.
        if (after != before + plan.films)
            throw ProgramError(QStringLiteral("Die Tabelle hält %1 Filme statt %2.").arg(after).arg(before + plan.films));
        transaction.commit();
        database.close();
        return after;
    } catch (const ProgramError& error) {
        database.close();
        outcome.stage = FilmTransfer::Outcome::Stage::NotTransferred;
        outcome.cause = error.message();
        return -1;
    }
}

// The enciphered result, deciphered again, is a whole database whose film
// table holds exactly the films the working copy holds.
void confirm(const FileReplacement& result, const FilmTransfer::Files& files, qint64 films)
{
    // The deciphered check copy goes to the scratch path of this replacement and is never
    // committed over anything.
    FileReplacement check(files.checkPath, files.checkPath);
    // Reads the result's scratch file, which has not been renamed yet, so movies.abs is untouched
    // while the check runs.
    transformFileInto(result.scratchPath(), check, files.passphrase, CipherDirection::Decipher);
    Database database(check.scratchPath(), QLatin1String(DatabaseName));
    try {
        Query query(database);
        // quick_check returns the single row "ok" when the file is sound. Otherwise its first row
        // describes a problem, and that row becomes the error.
        query.setSql(QStringLiteral("pragma quick_check;"));
        query.open();
        const QString verdict = query.text(0);
        query.close();
        if (verdict != QLatin1String("ok"))
            throw ProgramError(verdict);
        const qint64 counted = countFilms(database);
        if (counted != films)
            throw ProgramError(QStringLiteral("Sie hält %1 Filme statt %2.").arg(counted).arg(films));
    } catch (...) {
        database.close();
        throw;
    }
    database.close();
}

} // namespace

// The stages run in order: fill, encipher, confirm, commit. The first one that fails sets the
// stage and returns, so an earlier movies.abs stays until the commit.
FilmTransfer::Outcome FilmTransfer::run(const DumpPlan& plan, const Files& files, const std::atomic_bool& cancel)
{
    Outcome outcome;
    qint64 films = -1;
    try {
        // Only Cancelled escapes fill(). fill() catches its own ProgramErrors and turns them into
        // a stage.
        films = fill(plan, files, cancel, outcome);
    } catch (const Cancelled&) {
        outcome.stage = Outcome::Stage::Cancelled;
        return outcome;
    }
    if (films < 0)
        return outcome;

    // The enciphered result replaces movies.abs in one rename once it is
    // complete and read back: a failure leaves an earlier result as it was.
    std::optional<FileReplacement> result;
    try {
        result.emplace(files.resultPath, scratchPathFor(files.resultPath));
        transformFileInto(files.workingPath, *result, files.passphrase, CipherDirection::Encipher);
    } catch (const FileError& error) {
        outcome.stage = Outcome::Stage::NotEnciphered;
        outcome.cause = error.describe(true);
        return outcome;
    }
    try {
        confirm(*result, files, films);
    } catch (const FileError& error) {
        outcome.stage = Outcome::Stage::NotConfirmed;
        outcome.cause = error.describe(true);
        return outcome;
    } catch (const ProgramError& error) {
        outcome.stage = Outcome::Stage::NotConfirmed;
        outcome.cause = error.message();
        return outcome;
    }
    try {
        // The rename of the checked scratch file over movies.abs. If it fails, this is reported as
        // NotEnciphered.
        result->commit();
    } catch (const FileError& error) {
        outcome.stage = Outcome::Stage::NotEnciphered;
        outcome.cause = error.describe(true);
        return outcome;
    }
    outcome.stage = Outcome::Stage::Done;
    // `films` is filled in only for Done.
    outcome.films = films;
    return outcome;
}
