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

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Films = 100000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Processor time of this process: on a machine shared with other work the
// wall time grows with the load, the processor time does not.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

Timing measure(const std::function<void()>& work)
{
    QElapsedTimer timer;
    const double cpuBefore = cpuMs();
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, cpuMs() - cpuBefore};
}

Timing medianOf(const std::vector<Timing>& timings)
{
    std::vector<double> walls;
    std::vector<double> cpus;
    for (const Timing& timing : timings) {
        walls.push_back(timing.wallMs);
        cpus.push_back(timing.cpuMs);
    }
    return {median(walls), median(cpus)};
}

Timing medianMs(int runs, const std::function<void()>& work)
{
    std::vector<Timing> timings;
    for (int run = 0; run < runs; ++run)
        timings.push_back(measure(work));
    return medianOf(timings);
}

void print(const QByteArray& name, double value, const char* unit)
{
    std::printf("BENCH %s %.3f %s\n", name.constData(), value, unit);
    std::fflush(stdout);
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Words for titles and texts, some with umlauts so that the Unicode folding is exercised.
const QStringList Words{
    "Der", "die", "das", "Nacht", "Tag", "Rückkehr", "Ärger", "Größe", "König", "Stadt", "Himmel", "Feuer",
    "Wasser", "Jäger", "letzte", "erste", "Schatten", "Mond", "Stern", "Krieg", "Frieden", "Liebe", "Tod",
    "Leben", "Geheimnis", "Insel", "Reise", "Zeit", "Welt", "Blut", "Eis", "Sturm", "Straße", "Haus",
    "Alien", "Matrix", "Terminator", "Predator", "Memento", "Inception", "Brazil", "Zulu", "Heat",
};

QString words(QRandomGenerator& random, int count)
{
    QStringList chosen;
    for (int i = 0; i < count; ++i)
        chosen << Words.at(random.bounded(int(Words.size())));
    return chosen.join(u' ');
}

NewFilm randomFilm(QRandomGenerator& random, int position)
{
    NewFilm film;
    film.genre = QLatin1String(Genres.at(random.bounded(int(Genres.size()))).value);
    // Numbered titles stay unique, as the add operation keeps them.
    film.titel = padTitle((words(random, 1 + random.bounded(4)) + QStringLiteral(" %1").arg(position)).left(48));
    film.id = generateID(film.genre, film.titel, position - 1);
    film.added = QStringLiteral("%1.%2.20%3").arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'))
                     .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0')).arg(10 + random.bounded(14));
    film.erscheinungsjahr = 1930 + random.bounded(94);
    film.laufzeit = QTime(random.bounded(3), random.bounded(60), 0);
    film.fsk = std::array{0, 6, 12, 16, 18}[random.bounded(5)];
    film.regisseur = words(random, 2);
    film.schauspieler = words(random, 6 + random.bounded(6)).replace(u' ', QStringLiteral(", "));
    film.plot = words(random, 30 + random.bounded(60));
    film.archiv = QStringLiteral("DVDM%1").arg(random.bounded(100), 2, 10, QLatin1Char('0'));
    film.quali = QLatin1String(Qualities.at(random.bounded(int(Qualities.size()))).value);
    film.rating = 1 + random.bounded(10);
    film.comRating = random.bounded(11);
    return film;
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
        const Timing fill = measure([&] {
            Transaction transaction(database);
            for (int position = 1; position <= Films; ++position)
                films.insertFilm(randomFilm(random, position));
            transaction.commit();
        });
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

    print("sqlite_scan_ms", medianOf(scans).wallMs, "ms");
    print("sqlite_scan_cpu_ms", medianOf(scans).cpuMs, "ms");
    print("total_s", total.elapsed() / 1000.0, "s");
    return 0;
}
