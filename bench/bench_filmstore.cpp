// Speed of the film store's data layer on a collection of 100,000 films.
//
// Each figure is the median of several runs; beside it stands its ratio to
// SQLite's own plain scan of the same table (every row's title read through
// the C interface), measured in the same run, so a busy machine shows in both.

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"
#include "Transaction.h"
#include "filmstore/FilmStatements.h"
#include "filmstore/RecordRules.h"
#include "filmstore/ResultSetModel.h"
#include "support/BenchCollection.h"
#include "support/BenchFloors.h"
#include "support/BenchMeasure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Films = 100000;

void print(const QByteArray& name, double value, const char* unit)
{
    printBench(name, value, unit);
}

// SQLite's own scan of the table on a connection of its own: every title read.
Timing sqliteScan(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const Timing timing = measure([db] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT Titel FROM movies", -1, &statement, nullptr);
        qint64 bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            bytes += sqlite3_column_bytes(statement, 0);
        sqlite3_finalize(statement);
        if (bytes == 0)
            std::printf("no titles read\n");
    });
    sqlite3_close(db);
    return timing;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QElapsedTimer total;
    total.start();

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("movies.abs"));
    Database database(path, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
    database.open();
    MoviesSchema::create(database);
    Query statement(database);
    FilmStatements films(database, statement);

    QRandomGenerator random(20240101);
    // KELVORA_BENCH_KEEP=<file> keeps a copy of the generated collection;
    // KELVORA_BENCH_DB=<file> starts from such a copy instead of generating.
    if (qEnvironmentVariableIsSet("KELVORA_BENCH_DB")) {
        database.close();
        QFile::remove(path);
        QFile::copy(qEnvironmentVariable("KELVORA_BENCH_DB"), path);
        database.open();
        for (int position = 1; position <= Films; ++position)
            randomFilm(random, position);
    } else {
        const Timing fill = measure([&] { fillCollection(database, random, Films); });
        print("fill_100k_films_ms", fill.wallMs, "ms");
        print("fill_100k_films_cpu_ms", fill.cpuMs, "ms");
    }
    if (qEnvironmentVariableIsSet("KELVORA_BENCH_KEEP"))
        QFile::copy(path, qEnvironmentVariable("KELVORA_BENCH_KEEP"));
    print("database_file_mib", QFileInfo(path).size() / 1048576.0, "MiB");

    std::vector<Timing> scans;
    auto scanReference = [&] {
        scans.push_back(sqliteScan(path));
        return medianOf(scans);
    };
    scanReference();
    auto report = [&](const char* name, Timing timing) {
        const Timing scan = scanReference();
        const QByteArray base(name);
        print(base + "_ms", timing.wallMs, "ms");
        print(base + "_cpu_ms", timing.cpuMs, "ms");
        print(base + "_ratio_to_sqlite_scan", timing.wallMs / scan.wallMs, "x");
    };

    // Adding a film: duplicate check, count, insert (committed on its own).
    int added = Films;
    report("add_film", medianMs(9, [&] {
        NewFilm film = randomFilm(random, ++added);
        if (films.titleCount(padTitle(film.titel)) != 0)
            std::printf("unexpected duplicate\n");
        film.id = generateID(film.genre, film.titel, films.wholeTable());
        films.insertFilm(film);
    }));

    // The search page with a title part: count, then the ordered select and its first film.
    int found = 0;
    report("search_title", medianMs(9, [&] {
        found = films.searchCount(SearchField::Titel, QStringLiteral("ärger mond"));
        films.searchSelect(SearchField::Titel, QStringLiteral("ärger mond"), SortChoice::Ascending);
        statement.text(QStringLiteral("Titel"));
    }));
    print("search_title_found", found, "films");

    // The edit page's jump by position.
    report("jump_position", medianMs(9, [&] {
        films.selectPosition(1 + random.bounded(Films));
        statement.text(QStringLiteral("Titel"));
    }));

    // The statistics' eleven counts.
    report("statistics_11_counts", medianMs(9, [&] {
        films.wholeTable();
        for (int genre = 1; genre <= 10; ++genre)
            films.genreCount(genre);
    }));

    // The whole table opened and its first 100 rows read, as the grid shows them.
    report("open_whole_table_first_100_rows", medianMs(9, [&] {
        films.wholeTable();
        for (int row = 0; row < 100 && !statement.eof(); ++row, statement.next()) {
            for (int column = 0; column < statement.fieldCount(); ++column)
                statement.text(column);
        }
    }));

    // Memory of holding the whole table open in the grid's model and scrolling
    // it from the first row to the last.
    statement.close();
    const qint64 before = residentKiB();
    qint64 peak = before;
    {
        ResultSetModel model(statement);
        films.wholeTable();
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column)
                model.data(model.index(row, column));
            if (row % 5000 == 0)
                peak = std::max(peak, residentKiB());
        }
        model.last();
        peak = std::max(peak, residentKiB());
        statement.close();
    }
    print("whole_table_open_rss_growth_kib", double(peak - before), "KiB");
    print("whole_table_open_peak_rss_kib", double(peak), "KiB"); // the whole process, page cache included
    print("whole_table_open_rss_growth_ratio_to_file", (peak - before) / (QFileInfo(path).size() / 1024.0), "x");

    // Deleting the first film renumbers every film behind it.
    std::vector<Timing> deletes;
    int renumbered = 0;
    for (int run = 0; run < 3; ++run) {
        films.selectExactPosition(1);
        const QString id = statement.text(QStringLiteral("ID"));
        deletes.push_back(measure([&] { renumbered = films.deleteAndRenumber(id).renumbered; }));
        if (total.elapsed() > 90000)
            break;
    }
    report("delete_renumber_100k", medianOf(deletes));
    print("delete_renumber_films", renumbered, "films");
    std::vector<Timing> updates;
    for (int run = 0; run < 3; ++run)
        updates.push_back(sqliteUpdateEveryPosition(path));
    const Timing update = medianOf(updates);
    print("sqlite_update_every_position_ms", update.wallMs, "ms");
    print("delete_renumber_100k_ratio_to_update", medianOf(deletes).wallMs / update.wallMs, "x");

    print("sqlite_scan_ms", medianOf(scans).wallMs, "ms");
    print("sqlite_scan_cpu_ms", medianOf(scans).cpuMs, "ms");
    print("total_s", total.elapsed() / 1000.0, "s");
    return 0;
}
