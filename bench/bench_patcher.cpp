// The converter on a v2 dump whose 150,000 films stand on one line of about
// 100 MB: reading it as SQL (against a bare pass over its bytes that counts
// the quotes) and inserting its films into the template (against SQLite's own
// insert of the same values, bound, in one transaction). Goal: time in
// proportion to the length, a few seconds for the whole line.

#include "support/BenchMeasure.h"

#include "DumpPlan.h"
#include "FilmTransfer.h"

#include "Database.h"
#include "MoviesSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

constexpr int Runs = 3;

// For n = 7 the tuple starts with ID ' 010-7' and title 'Film 7'. The plot repeats fourteen times
// a piece holding backslash-escaped quotes followed by ");", so a reader that loses track of
// quoting would end the tuple early.
QByteArray tuple(int n)
{
    return "(' 010-" + QByteArray::number(n) + "', '01.01.2012', 'Film " + QByteArray::number(n)
           + "', ' Drama ', 1999, ' 01:30:00', 12, ' Regie ', ' A, B, C ', '"
           + QByteArray("Eine Handlung mit \\'Zitat\\'); darin. ").repeated(14) + "', ' Regal 3')";
}

// A header line ending in CRLF, then every tuple on one single line, joined by commas and closed
// by a semicolon. With two films the line ends "VALUES (...),(...);".
QByteArray oneLineDump(int films)
{
    QByteArray dump = "-- Skarnel SQL Dump\r\nINSERT INTO `meine Filmsammlung` (`ID`, `Hinzugefuegt`, `Titel`, "
                      "`Genre`, `Erscheinungsjahr`, `Laufzeit`, `FSK`, `Regisseur`, `Schauspieler`, `Plot`, "
                      "`archiviert`) VALUES ";
    for (int n = 1; n <= films; ++n)
        dump += tuple(n) + (n < films ? "," : ";");
    return dump;
}

// Removes any earlier file and creates the schema. It is used for the template and before each
// bare insert run.
void emptyDatabase(const QString& path)
{
    QFile::remove(path);
    Database database(path, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
    MoviesSchema::create(database);
    database.close();
}

// SQLite's own work for the same films: one prepared insert, fourteen bound values a row.
void bareInsert(const QString& path, int films)
{
    // Every run starts from an empty file, so each run inserts into the same state.
    emptyDatabase(path);
    Database database(path, QStringLiteral("movies"));
    sqlite3* connection = database.connection();
    // BEGIN and COMMIT wrap all rows into a single transaction.
    sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, "INSERT INTO movies VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &statement, nullptr);
    // The plot in its unescaped form, the text the dump's escaped plot stands for.
    const QString plot = QStringLiteral("Eine Handlung mit 'Zitat'); darin. ").repeated(14);
    for (int n = 1; n <= films; ++n) {
        // Texts made for each row are bound SQLITE_TRANSIENT so SQLite copies them before they go
        // out of scope. String literals are bound SQLITE_STATIC because they live for the whole
        // program.
        const QString texts[] = {QStringLiteral(" 010-%1").arg(n), QStringLiteral("01.01.2012"),
                                 QStringLiteral("Film %1").arg(n), QStringLiteral(" Drama ")};
        int column = 1;
        for (const QString& text : texts)
            sqlite3_bind_text16(statement, column++, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, column++, 1999);
        sqlite3_bind_text(statement, column++, " 01:30:00", -1, SQLITE_STATIC);
        sqlite3_bind_int(statement, column++, 12);
        sqlite3_bind_text(statement, column++, " Regie ", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, column++, " A, B, C ", -1, SQLITE_STATIC);
        sqlite3_bind_text16(statement, column++, plot.utf16(), int(plot.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, column++, " Regal 3", -1, SQLITE_STATIC);
        // Columns beyond the dump's eleven get fixed values here.
        sqlite3_bind_text(statement, column++, "Bitte Quali nachtragen", -1, SQLITE_STATIC);
        sqlite3_bind_int(statement, column++, 0);
        sqlite3_bind_int(statement, column++, 0);
        // Reset lets the one prepared statement be reused for the next row.
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    database.close();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // An environment variable can replace the 150,000 films. A value that is not a number reads as
    // 0.
    const int films = qEnvironmentVariableIsSet("KELVORA_BENCH_FILMS") ? qEnvironmentVariableIntValue("KELVORA_BENCH_FILMS")
                                                                        : 150000;
    const QByteArray dump = oneLineDump(films);
    QTemporaryDir folder;
    const QString templatePath = QDir(folder.path()).filePath(QStringLiteral("template.abs"));
    emptyDatabase(templatePath);

    qint64 quotes = 0;
    // The quote count is kept and checked afterwards, so the pass over the bytes has a result that
    // is used.
    const Timing floorRead = medianMs(Runs, [&] { quotes = std::count(dump.cbegin(), dump.cend(), '\''); });
    qint64 planned = 0;
    const Timing read = medianMs(Runs, [&] { planned = planDump(dump).films; });
    // A wrong film count is only printed, and the timings are still reported.
    if (planned != films || quotes == 0)
        std::printf("unexpected plan: %lld films\n", static_cast<long long>(planned));

    // Planned once more outside the timing; every conversion run reuses this plan.
    const DumpPlan plan = planDump(dump);
    FilmTransfer::Files files;
    files.templatePath = templatePath;
    files.workingPath = QDir(folder.path()).filePath(QStringLiteral("~patch_movies.abs"));
    files.resultPath = QDir(folder.path()).filePath(QStringLiteral("movies.abs"));
    files.checkPath = QDir(folder.path()).filePath(QStringLiteral("~check_movies.abs"));
    files.passphrase = QStringLiteral("kapwhemr2916bnvqx");
    files.freshWorkingCopy = true;
    // Never set, so no conversion is cancelled.
    std::atomic_bool cancel = false;
    const Timing floorInsert =
        medianMs(Runs, [&] { bareInsert(QDir(folder.path()).filePath(QStringLiteral("bare.abs")), films); });
    // A failed conversion is printed, but its time still counts in the median.
    const Timing convert = medianMs(Runs, [&] {
        if (FilmTransfer::run(plan, files, cancel).stage != FilmTransfer::Outcome::Stage::Done)
            std::printf("conversion failed\n");
    });

    std::printf("# %d films on one line of %lld bytes\n", films, static_cast<long long>(dump.size()));
    printBench("patcher_long_line_read_ms", read.wallMs, "ms", 0);
    printBench("patcher_long_line_read_floor_byte_scan_ms", floorRead.wallMs, "ms", 0);
    // The floor is clamped at 0.001 ms so a very fast scan cannot divide by zero; 900 ms against
    // 300 ms prints 3.0x.
    printBench("patcher_long_line_read_ratio", read.wallMs / std::max(floorRead.wallMs, 0.001), "x", 1);
    printBench("patcher_long_line_insert_encipher_check_ms", convert.wallMs, "ms", 0);
    printBench("patcher_long_line_insert_floor_sqlite_ms", floorInsert.wallMs, "ms", 0);
    printBench("patcher_long_line_insert_ratio", convert.wallMs / std::max(floorInsert.wallMs, 0.001), "x", 2);
    return 0;
}
