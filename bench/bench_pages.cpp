// Speed of the views: the cover wall with 5,000 covers (time until the wall
// is shown, before its thumbnails; time until every thumbnail is in; peak
// memory) and the statistics recount on 100,000 films, beside the eleven
// separate count statements it replaces.
//
// Every figure is the median of several runs.

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"
#include "Transaction.h"
#include "filmstore/FilmStatements.h"
#include "filmstore/RecordRules.h"
#include "filmstore/ResultSetModel.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "pages/GridSettings.h"
#include "pages/StartPage.h"
#include "session/AppContext.h"
#include "stats/StatisticsLabels.h"
#include "stats/StatisticsRecount.h"
#include "support/BenchMeasure.h"
#include "videoschrank/TVideoSchrank.h"

#include "platform/ClockWait.h"
#include "platform/Services.h"
#include "net/CurlHttpClient.h"
#include "net/CurlHttpClientFactory.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Only CoverVariants distinct pictures are rendered. Cover n reuses picture n % 16, so the 5000
// files cost sixteen JPEG encodes.
constexpr int Covers = 5000;
constexpr int CoverVariants = 16;
// The recount fails the run through qFatal unless the statistics labels end up showing exactly
// this many films.
constexpr int Films = 100000;

// Every figure in this file is printed with one decimal.
void print(const char* name, double value, const char* unit)
{
    printBench(name, value, unit, 1);
}

// VmHWM is a high-water mark, so this value never falls while the process runs. The growth printed
// later is therefore a difference of two peaks, not of current use.
double peakRssMb()
{
    return peakResidentKiB() / 1024.0;
}

// A cover like a scanned one: 300 x 425 with gradients and noise, so the
// JPEG is of ordinary size (tens of kilobytes) and takes ordinary work to decode.
QByteArray coverPicture(int variant)
{
    // Seeding the generator with variant + 1 gives each variant the same noise on every run.
    QImage image(300, 425, QImage::Format_RGB32);
    QRandomGenerator random(quint32(variant + 1));
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 300, 425);
    // The start hue steps by 22 degrees per variant and the end hue lies 120 degrees further on.
    // Variant 3 gives 66 and 186; variant 15 gives 330 and (450 % 360) 90.
    gradient.setColorAt(0, QColor::fromHsv(variant * 22 % 360, 180, 200));
    gradient.setColorAt(1, QColor::fromHsv((variant * 22 + 120) % 360, 200, 60));
    painter.fillRect(image.rect(), gradient);
    for (int dot = 0; dot < 6000; ++dot)
        painter.fillRect(int(random.bounded(300)), int(random.bounded(425)), 3, 3,
                         QColor::fromRgb(random.generate() | 0xFF000000u));
    painter.setFont(QFont(QStringLiteral("Sans"), 28, QFont::Bold));
    painter.setPen(Qt::white);
    // The number drawn on each picture keeps the sixteen variants visibly apart.
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("FILM %1").arg(variant));
    painter.end();
    // The JPEG is encoded into memory through a QBuffer at quality 90, and only its bytes are
    // kept.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// Each prompt returns at once without showing anything. Yes/no answers false, and file and text
// prompts return nothing, so no step of the wall can wait on a box.
class NoDialogs final : public Dialogs {
public:
    void information(const QString&) override {}
    void error(const QString&) override {}
    void messageBox(const QString&, const QString&, Icon) override {}
    bool askYesNo(const QString&, const QString&, Icon, bool) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&) override { return std::nullopt; }
};

// Opens and starts nothing, makes no sound and reports the fixed user name "bench".
class QuietDesktop final : public Desktop {
public:
    void beep() override {}
    bool open(const QString&) override { return false; }
    bool startDetached(const QString&, const QStringList&) override { return false; }
    QString userName() override { return QStringLiteral("bench"); }
    void raiseWindow(QWidget*) override {}
};

class NeverOnline final : public OnlineProbe {
public:
    bool isOnline() override { return false; }
};

// Keeps every service object of the bench in one place for the length of benchCoverWall.
// services() hands them to a Services value together with the default build configuration.
struct BenchServices {
    explicit BenchServices(const QString& root) : folder(root) {}
    Services services() { return Services{dialogs, desktop, clock, random, online, http, httpClients, folder, BuildConfig::defaults()}; }

    NoDialogs dialogs;
    QuietDesktop desktop;
    EndableSystemClock clock;
    SystemRandom random;
    NeverOnline online;
    CurlHttpClient http;
    CurlHttpClientFactory httpClients;
    ProgramFolder folder;
};

void benchCoverWall()
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("cover"));
    std::vector<QByteArray> pictures;
    for (int variant = 0; variant < CoverVariants; ++variant)
        pictures.push_back(coverPicture(variant));
    qint64 coverBytes = 0;
    for (int cover = 0; cover < Covers; ++cover) {
        // Names are padded to five digits, so cover 42 is written as "cover/Film 00042.jpg".
        QFile file(QDir(root.path()).filePath(QStringLiteral("cover/Film %1.jpg").arg(cover, 5, 10, QLatin1Char('0'))));
        const QByteArray& bytes = pictures[size_t(cover % CoverVariants)];
        // A failed open or short write aborts, so the wall is never measured over an incomplete
        // folder.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the covers");
        coverBytes += bytes.size();
    }
    // Total bytes / 5000 / 1024 gives the average file size; 200 MB of covers would print 40 kB.
    print("cover_wall_cover_size_kb", double(coverBytes) / Covers / 1024.0, "kB");
    // Taken before the window and wall exist, so the growth printed at the end belongs to them and
    // their thumbnails.
    const double rssBefore = peakRssMb();

    BenchServices bench(root.path());
    Services services = bench.services();
    LogBook log(bench.clock);
    CurrentLanguage language(true);
    const AppContext context{services, log, language};
    QListWidget grid;
    // The fixed size gives every run the same layout and number of visible items.
    grid.resize(1480, 640);
    TVideoSchrank wall(&grid, context);
    grid.show();
    // Lets the show and first layout finish before any timer starts.
    QApplication::processEvents();

    std::vector<double> shown;
    std::vector<double> complete;
    for (int run = 0; run < 3; ++run) {
        QEventLoop untilFinished;
        // The loop and its connection are new in each run. Connecting before LoadImages means a
        // finish signal sent during the first processEvents still reaches the loop.
        QObject::connect(&wall, &TVideoSchrank::thumbnailsFinished, &untilFinished, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        wall.LoadImages();
        // The wall is drawn once with its items and the information box.
        grid.viewport()->repaint();
        QApplication::processEvents();
        // "Shown" covers LoadImages, one forced repaint and the events pending after it.
        shown.push_back(timer.nsecsElapsed() / 1e6);
        // Waits only while loading is still going on. If the signal had already been sent, exec
        // would have nothing left to end it.
        if (wall.thumbnailsLoading())
            untilFinished.exec();
        complete.push_back(timer.nsecsElapsed() / 1e6);
        // Every run must end with all 5000 thumbnails loaded; otherwise the run aborts.
        if (wall.thumbnails().loadedCount() != Covers)
            qFatal("only %d thumbnails", wall.thumbnails().loadedCount());
    }
    print("cover_wall_5000_shown_ms", median(shown), "ms");
    print("cover_wall_5000_all_thumbnails_ms", median(complete), "ms");
    // Median total divided by the cover count: 2500 ms over 5000 covers prints 0.5 ms.
    print("cover_wall_5000_per_thumbnail_ms", median(complete) / Covers, "ms");
    // The compressed thumbnail bytes the wall holds after the last run, in MB.
    print("cover_wall_5000_thumbnails_kept_mb", double(wall.thumbnails().compressedBytes()) / (1024.0 * 1024.0), "MB");
    print("cover_wall_5000_peak_rss_mb", peakRssMb(), "MB");
    print("cover_wall_5000_peak_rss_growth_mb", peakRssMb() - rssBefore, "MB");
}

// The eleven statements one after another on the shared statement object.
void elevenStatements(FilmStatements& films)
{
    // One whole-table statement plus genre counts 1 to 10 make the eleven statements.
    films.wholeTable();
    for (int genre = 1; genre <= 10; ++genre)
        films.genreCount(genre);
}

void benchRecount()
{
    QTemporaryDir root;
    // A new file in the temporary folder, so each run of the program starts from an empty
    // collection.
    Database database(QDir(root.path()).filePath(QStringLiteral("movies.abs")), QStringLiteral("movies"),
                      Database::OpenMode::CreateIfMissing);
    database.open();
    MoviesSchema::create(database);
    {
        // All 100,000 inserts run in one transaction and are committed once.
        Transaction transaction(database);
        Query insert(database);
        // Date, plot, archive and quality are fixed in the SQL. Only ID, title and genre are bound
        // per row.
        insert.setSql(QStringLiteral("insert into movies (ID, Hinzugefuegt, Titel, Genre, Plot, archiviert, Qualitaet)"
                                     " values (?, '01.02.2024', ?, ?, ' ', ' ', ' DVD ');"));
        // The fixed seed gives the same genre mix on every run.
        QRandomGenerator random(7);
        for (int film = 0; film < Films; ++film) {
            const QString title = QStringLiteral("Film %1").arg(film);
            const QString genre = QLatin1String(Genres[random.bounded(int(Genres.size()))].value);
            insert.bindValue(0, generateID(genre, title, film));
            insert.bindValue(1, title);
            // The genre is stored with a space on each side, as in the other fixed fields.
            insert.bindValue(2, QLatin1Char(' ') + genre + QLatin1Char(' '));
            insert.execute();
        }
        transaction.commit();
    }
    Query statement(database);
    // The statements and the grid's data source share the one Query.
    FilmStatements films(database, statement);
    // As in the window: the shared statement is shown by a grid, which
    // starts over with every result set the statement opens.
    ResultSetModel dataSource(statement);
    QTableView grid;
    GridSettings::bindToResultSet(&grid, &dataSource);
    grid.resize(1200, 400);
    grid.show();
    QApplication::processEvents();
    EndableSystemClock clock;
    LogBook log(clock);
    StartPage page;
    // The recount writes into these labels, and totalCount is read back after the last run.
    const StatisticsLabels labels = StatisticsLabels::find(&page);

    std::vector<double> recount;
    std::vector<double> eleven;
    // Seven runs, each timing the recount and then the eleven statements in turn on the same
    // database.
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        updateDatabaseStatistics(films, log, labels);
        // Processing events inside the timing counts the grid's reset after each result set as
        // part of the figure.
        QApplication::processEvents();
        recount.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        elevenStatements(films);
        QApplication::processEvents();
        eleven.push_back(timer.nsecsElapsed() / 1e6);
    }
    if (labels.totalCount() != Films)
        qFatal("recount gave %d films", labels.totalCount());
    print("statistics_recount_100k_ms", median(recount), "ms");
    print("statistics_eleven_statements_100k_ms", median(eleven), "ms");
    // Recount median over eleven-statement median: 40 ms against 80 ms prints 0.5x.
    print("statistics_recount_ratio_to_eleven", median(recount) / median(eleven), "x");
}

} // namespace

int main(int argc, char* argv[])
{
    // Falls back to the offscreen platform unless one is set, so the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchRecount();
    benchCoverWall();
    return 0;
}
