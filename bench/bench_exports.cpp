// Speed and memory of the two exports on realistic film tables: the SQL dump
// of 100,000 films against SQLite's own scan of the same table (every column
// of every row stepped through the engine, as values of the statement object
// and as the bytes SQLite holds), with the number of its INSERT
// statements, and the PDF list of 2,000 and of 10,000 films with the peak
// resident memory after each, so that growth with the number of pages shows.

#include "support/ScriptedServices.h"

#include "exports/SqlDumpExport.h"
#include "exports/TPDF.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "session/AppContext.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"
#include "RowCursor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int DumpFilms = 100000;
constexpr int DumpRuns = 3;
constexpr int SmallPdfFilms = 2000;
constexpr int LargePdfFilms = 10000;

void print(const char* name, double value, const char* unit)
{
    std::printf("BENCH %s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Processor time of this process, in ms: beside the wall time, it shows what
// an export costs when other programs share the machine.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Peak resident set of this process so far, in MiB (VmHWM).
double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// A program folder with movies.abs holding `count` films with the lengths of
// real ones: titles up to 48 characters, a few actors, a plot of some lines.
struct FilmTable {
    explicit FilmTable(int count)
        : database(world.path(QStringLiteral("movies.abs")), QStringLiteral("movies"), Database::OpenMode::CreateIfMissing),
          statement(database), log(world.clock)
    {
        database.open();
        MoviesSchema::create(database);
        const QString plot = QStringLiteral(
            " Ein Raumfrachter empfängt ein Notsignal von einem unbekannten Planeten. Die Crew landet, "
            "findet ein fremdes Wrack und bringt unwissentlich einen Organismus an Bord, der sie einen nach "
            "dem anderen jagt.\r\nNur die Offizierin Ripley erkennt die Gefahr rechtzeitig. ");
        Query insert(database);
        insert.setSql(QStringLiteral("insert into movies values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"));
        database.beginTransaction();
        for (int i = 1; i <= count; ++i) {
            const QString title = QStringLiteral("Film Nummer %1 – Die Rückkehr des Äußersten").arg(i).left(48);
            const QVariantList values{QStringLiteral(" 007-%1-%2").arg(i, 20, 16, QLatin1Char('0')).arg(i % 100000, 5, 10, QLatin1Char('0')),
                                      QStringLiteral("01.02.2024"), title, QStringLiteral(" Horror "), 1970 + i % 50,
                                      QStringLiteral(" 01:52:00"), 16, QStringLiteral(" Ridley Scott "),
                                      QStringLiteral(" Sigourney Weaver, Tom Skerritt, John Hurt, Ian Holm, Yaphet Kotto "),
                                      plot, QStringLiteral(" DVDM%1").arg(i % 100, 2, 10, QLatin1Char('0')),
                                      QStringLiteral(" DVD "), i % 10 + 1, 5};
            for (int column = 0; column < values.size(); ++column)
                insert.bindValue(column, values.at(column));
            insert.execute();
        }
        database.commit();
    }

    ScriptedServices world;
    Database database;
    Query statement;
    LogBook log;
    CurrentLanguage language{true};
    Services services{world.services()};
    AppContext context{services, log, language};
};

// The INSERT statements of a dump, each within the size a server takes; read
// line by line, so that the figure leaves the peak memory alone.
double insertStatements(const QString& dump)
{
    QFile file(dump);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int statements = 0;
    while (!file.atEnd()) {
        if (file.readLine().startsWith("INSERT INTO "))
            ++statements;
    }
    return statements;
}

// SQLite's own reading of the same table through the engine: every column of
// every row, nothing written.
double scanMs(FilmTable& table)
{
    return milliseconds([&] {
        Query all(table.database);
        all.setSql(QStringLiteral("select * from movies order by rowid;"));
        all.open();
        qint64 characters = 0;
        for (; !all.eof(); all.next()) {
            for (int column = 0; column < all.fieldCount(); ++column)
                characters += all.value(column).toString().size();
        }
        if (characters == 0)
            std::printf("empty scan\n");
    });
}

// The same scan without the statement object: every column's bytes as SQLite
// holds them, stepped row by row (the least any export of the table does).
double rawScanMs(FilmTable& table)
{
    return milliseconds([&] {
        RowCursor all(table.database, QStringLiteral("select * from movies order by rowid;"));
        qint64 bytes = 0;
        while (all.next()) {
            for (int column = 0; column < all.columnCount(); ++column)
                bytes += all.bytes(column).size();
        }
        if (bytes == 0)
            std::printf("empty scan\n");
    });
}

void benchDump()
{
    auto table = std::make_unique<FilmTable>(DumpFilms);
    std::vector<double> dumps;
    std::vector<double> dumpCpu;
    std::vector<double> scans;
    std::vector<double> ratios;
    std::vector<double> rawScans;
    std::vector<double> rawRatios;
    for (int run = 0; run < DumpRuns; ++run) {
        const double cpuBefore = cpuMilliseconds();
        const double dump = milliseconds([&] {
            SqlDumpExport(table->context, table->statement).ExportSqlDump();
        });
        dumpCpu.push_back(cpuMilliseconds() - cpuBefore);
        const double scan = scanMs(*table);
        dumps.push_back(dump);
        scans.push_back(scan);
        ratios.push_back(dump / scan);
        rawScans.push_back(rawScanMs(*table));
        rawRatios.push_back(dump / rawScans.back());
    }
    print("sql_dump_100k_ms", median(dumps), "ms");
    print("sql_dump_100k_cpu_ms", median(dumpCpu), "ms");
    print("sqlite_scan_100k_ms", median(scans), "ms");
    print("sql_dump_100k_vs_scan", median(ratios), "x");
    print("sqlite_raw_scan_100k_ms", median(rawScans), "ms");
    print("sql_dump_100k_vs_raw_scan", median(rawRatios), "x");
    const QString dumpFile = table->world.path(QStringLiteral("SQL-DUMP/movies.sql"));
    print("sql_dump_100k_size", QFileInfo(dumpFile).size() / 1048576.0, "MiB");
    print("sql_dump_100k_insert_statements", insertStatements(dumpFile), "statements");
    print("peak_rss_after_dump", peakResidentMiB(), "MiB");
}

// The page count as pdfinfo reads it; 0 without poppler-utils.
int pageCount(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000))
        return 0;
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

void benchPdf(int films, const char* timeName, const char* pagesName, const char* rssName)
{
    FilmTable table(films);
    bool written = false;
    const double cpuBefore = cpuMilliseconds();
    const double ms = milliseconds(
        [&] { written = TPDF(table.context, table.database).ExportToPdf(); });
    const double cpu = cpuMilliseconds() - cpuBefore;
    if (!written)
        std::printf("PDF export failed\n");
    print(timeName, ms, "ms");
    print((QByteArray(timeName).replace("_ms", "_cpu_ms")).constData(), cpu, "ms");
    print(pagesName, pageCount(table.world.path(TPDF::fileName(table.world.clock.moment.date()))), "pages");
    print(rssName, peakResidentMiB(), "MiB");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    print("peak_rss_at_start", peakResidentMiB(), "MiB");
    benchDump();
    benchPdf(SmallPdfFilms, "pdf_list_2k_ms", "pdf_list_2k_pages", "peak_rss_after_pdf_2k");
    benchPdf(LargePdfFilms, "pdf_list_10k_ms", "pdf_list_10k_pages", "peak_rss_after_pdf_10k");
    return 0;
}
