// The film list as CSV at 100,000 films: the export (against SQLite's own
// scan of the same columns) and the import of that list into an empty
// table, read, checked and stored in one transaction. Goals: export at most
// 1.5 s, import at most 6 s.

#include "support/BenchCollection.h"
#include "support/BenchMeasure.h"

#include "csv/FilmCsvColumns.h"
#include "csv/FilmCsvExport.h"
#include "csv/FilmCsvImport.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// Each timed figure below is taken over this many runs.
constexpr int Runs = 3;

// Every column the export reads, stepped through the engine, nothing written.
void scan(Database& database)
{
    Query films(database);
    // The column list is the one the export stores, joined with commas and read in rowid order, so
    // the scan reads the same values as the export.
    films.setSql(QStringLiteral("select %1 from movies order by rowid;").arg(csvStoredFields().join(u',')));
    films.open();
    qint64 characters = 0;
    for (; !films.eof(); films.next()) {
        for (int column = 0; column < films.fieldCount(); ++column)
            characters += films.value(column).toString().size();
    }
    // Summing the lengths gives the loop a result that is used; a sum of 0 means the scan read no
    // text at all.
    if (characters == 0)
        std::printf("empty scan\n");
}

// SQLite inserting the same films into an empty table of the same layout
// (indexes and triggers included): one prepared statement, every value bound
// from memory, one transaction. The values are read beforehand, untimed.
Timing bulkInsert(Database& collection, const QString& targetPath)
{
    // One stored value: `text` holds its UTF-8 bytes unless `isNumber` is set, in which case
    // `number` is bound instead.
    struct Value {
        QByteArray text;
        qint64 number = 0;
        bool isNumber = false;
    };
    std::vector<std::vector<Value>> rows;
    {
        Query all(collection);
        all.setSql(QStringLiteral("select * from movies order by rowid;"));
        all.open();
        for (; !all.eof(); all.next()) {
            std::vector<Value> row;
            for (int column = 0; column < all.fieldCount(); ++column) {
                const QVariant value = all.value(column);
                // Only Int and LongLong count as numbers; anything else, a double or a null
                // included, goes through toString and is bound as text.
                const bool isNumber = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
                row.push_back({isNumber ? QByteArray() : value.toString().toUtf8(), value.toLongLong(), isNumber});
            }
            rows.push_back(std::move(row));
        }
    }
    QFile::remove(targetPath);
    {
        // The block ends this object's life before the raw connection below opens the same file,
        // which MoviesSchema has just laid out.
        Database target(targetPath, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
        target.open();
        MoviesSchema::create(target);
    }
    sqlite3* db = nullptr;
    // The file is opened without SQLITE_OPEN_CREATE, so it must already exist from the block
    // above.
    sqlite3_open_v2(QFile::encodeName(targetPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // A negative cache_size is in KiB: -16384 gives a 16 MiB page cache.
    sqlite3_exec(db, "PRAGMA cache_size = -16384;", nullptr, nullptr, nullptr);
    const Timing timing = measure([&] {
        sqlite3_stmt* insert = nullptr;
        // Fourteen placeholders, one for each value in a row of `select *`; parameters are
        // 1-based, hence `column + 1` below.
        sqlite3_prepare_v2(db, "INSERT INTO movies VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);", -1, &insert,
                           nullptr);
        // BEGIN IMMEDIATE takes the write lock at once, and every row goes into this one
        // transaction with a single COMMIT.
        sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        for (const std::vector<Value>& row : rows) {
            for (int column = 0; column < int(row.size()); ++column) {
                const Value& value = row[size_t(column)];
                if (value.isNumber)
                    sqlite3_bind_int64(insert, column + 1, value.number);
                else
                    sqlite3_bind_text(insert, column + 1, value.text.constData(), int(value.text.size()), SQLITE_STATIC);
            }
            // A failed row is reported and the loop goes on with the next one.
            if (sqlite3_step(insert) != SQLITE_DONE)
                std::printf("bulk insert failed: %s\n", sqlite3_errmsg(db));
            // Reset makes the statement ready for the next row; every column is bound again, so no
            // value carries over from the row before.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_finalize(insert);
    });
    sqlite3_close(db);
    // Removing the file lets the next run create it afresh.
    QFile::remove(targetPath);
    return timing;
}

int count(Database& database)
{
    Query films(database);
    films.setSql(QStringLiteral("select count(*) from movies;"));
    films.open();
    return int(films.integer(0));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // Another size for a quick look: KELVORA_BENCH_FILMS=<n> (the figures keep their names).
    const int Films = qEnvironmentVariableIsSet("KELVORA_BENCH_FILMS") ? qEnvironmentVariableIntValue("KELVORA_BENCH_FILMS")
                                                                         : 100000;
    QTemporaryDir folder;
    const QString list = QDir(folder.path()).filePath(QStringLiteral("movies.csv"));

    Database collection(QDir(folder.path()).filePath(QStringLiteral("movies.abs")), QStringLiteral("movies"),
                        Database::OpenMode::CreateIfMissing);
    collection.open();
    MoviesSchema::create(collection);
    // The fixed seed gives the same sequence of random numbers every time the program runs.
    QRandomGenerator random(20261217);
    fillCollection(collection, random, Films);

    // Each run writes the list to the same path, and the import below reads the last one written.
    const Timing exportTime = medianMs(Runs, [&] { FilmCsvExport::write(collection, list, false); });
    const Timing scanTime = medianMs(Runs, [&] { scan(collection); });
    printBench("csv_export_100k_ms", exportTime.wallMs, "ms", 1);
    printBench("csv_export_100k_cpu_ms", exportTime.cpuMs, "ms", 1);
    printBench("sqlite_scan_100k_ms", scanTime.wallMs, "ms", 1);
    // For example, a 900 ms export over a 300 ms scan prints 3.00 x.
    printBench("csv_export_100k_vs_scan", exportTime.wallMs / scanTime.wallMs, "x", 2);
    printBench("csv_100k_size", QFileInfo(list).size() / 1048576.0, "MiB", 1);

    Database target(QDir(folder.path()).filePath(QStringLiteral("target.abs")), QStringLiteral("movies"),
                    Database::OpenMode::CreateIfMissing);
    target.open();
    MoviesSchema::create(target);
    // This is the baseline for the growth figures after the import.
    const qint64 residentBeforeImport = residentKiB();
    std::vector<Timing> imports;
    std::vector<Timing> plans;
    std::vector<Timing> stores;
    for (int run = 0; run < Runs; ++run) {
        Query empty(target);
        empty.setSql(QStringLiteral("delete from movies;"));
        // Emptying the table first lets the count check below expect exactly `Films` rows in every
        // run.
        empty.execute();
        CsvImportPlan plan;
        plans.push_back(measure([&] { plan = FilmCsvImport::planFile(target, list, QDate(2026, 12, 17), true); }));
        stores.push_back(measure([&] { FilmCsvImport::store(target, plan); }));
        // An import's time is reading and checking plus storing, with wall and processor time
        // summed separately: 2000 ms plus 3000 ms gives 5000 ms.
        imports.push_back({plans.back().wallMs + stores.back().wallMs, plans.back().cpuMs + stores.back().cpuMs});
        // Every film must be stored and none skipped; otherwise both numbers are printed.
        if (count(target) != Films || !plan.skipped.isEmpty())
            std::printf("import lost films: %d stored, %lld skipped\n", count(target), qlonglong(plan.skipped.size()));
    }
    printBench("csv_import_100k_ms", medianOf(imports).wallMs, "ms", 1);
    printBench("csv_import_100k_cpu_ms", medianOf(imports).cpuMs, "ms", 1);
    printBench("csv_import_100k_read_and_check_ms", medianOf(plans).wallMs, "ms", 1);
    printBench("csv_import_100k_read_and_check_cpu_ms", medianOf(plans).cpuMs, "ms", 1);
    printBench("csv_import_100k_store_ms", medianOf(stores).wallMs, "ms", 1);
    printBench("csv_import_100k_store_cpu_ms", medianOf(stores).cpuMs, "ms", 1);
    printBench("peak_rss_after_csv_import", peakResidentKiB() / 1024.0, "MiB", 1);
    const double listMiB = QFileInfo(list).size() / 1048576.0;
    // Growth is the peak minus the baseline, in MiB: 60 MiB of growth over a 30 MiB list prints
    // 2.00 x below.
    const double importGrowthMiB = (peakResidentKiB() - residentBeforeImport) / 1024.0;
    printBench("csv_import_100k_peak_rss_growth_mib", importGrowthMiB, "MiB", 1);
    printBench("csv_import_100k_peak_rss_growth_ratio_to_list", importGrowthMiB / listMiB, "x", 2);

    std::vector<Timing> bulks;
    for (int run = 0; run < Runs; ++run)
        bulks.push_back(bulkInsert(collection, QDir(folder.path()).filePath(QStringLiteral("bulk.abs"))));
    printBench("sqlite_bulk_insert_100k_ms", medianOf(bulks).wallMs, "ms", 1);
    printBench("csv_import_100k_ratio_to_bulk_insert", medianOf(imports).wallMs / medianOf(bulks).wallMs, "x", 2);
    printBench("csv_import_100k_store_ratio_to_bulk_insert", medianOf(stores).wallMs / medianOf(bulks).wallMs, "x",
               2);
    return 0;
}
