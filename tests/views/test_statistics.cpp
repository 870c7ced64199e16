// Genre statistics on a real movies table: the recount into the start page's
// count labels, the bars and their texts, and the pie chart's slices.

#include "filmstore/FilmStatements.h"
#include "log/LogBook.h"
#include "pages/StartPage.h"
#include "pages/ViewPages.h"
#include "stats/GenreChart.h"
#include "stats/PieDepth.h"
#include "stats/GenrePercentage.h"
#include "stats/StatisticsLabels.h"
#include "stats/StatisticsRecount.h"
#include "stats/TStat.h"
#include "util/ProgramError.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"

#include "support/ScriptedServices.h"

#include <QChartView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QProgressBar>
#include <QTest>
#include <QtMath>

#include <cmath>

// Qt Test runs each private slot below as one test case, in declaration order, and QTEST_MAIN at
// the end of the file starts them.
class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    // Gives percentage its rows, and percentage runs once per row with that row's count, total and
    // expected percent.
    void percentage_data();
    void percentage();
    void recountFillsTheCountLabels();
    void recountOnAnEmptyTable();
    void recountErrorReachesTheCaller();
    void barsShowTheShares();
    void barsWaitForTheNextPrintStats();
    void printStatsIgnoresUnknownGenres();
    void barLabelsFillTheirBars();
    void pieChartSlices();
    void pieChartOfAnEmptyTable();
    void pieShowsItsSideUnderTheFrontSlices();
};

namespace {

// A movies table in a temporary folder with the start page and the chart page
// that show its statistics.
struct StatisticsWorld {
    // Members are built in declaration order, not in initializer order. scripted must come before
    // database because database takes its path, and database must come before statement and films,
    // which take it.
    StatisticsWorld()
        : database(scripted.path(QStringLiteral("movies.abs")), QStringLiteral("movies"),
                   Database::OpenMode::CreateIfMissing),
          statement(database), films(database, statement), log(scripted.clock)
    {
        // The schema is created right away, so addFilms can insert into the movies table from the
        // first call.
        database.open();
        MoviesSchema::create(database);
    }

    // Adds films with the given stored genre values (blank frames included).
    void addFilms(const QString& storedGenre, int count)
    {
        // One prepared insert is reused for every film, and only the bound values change on each
        // pass.
        Query insert(database);
        insert.setSql(QStringLiteral("insert into movies (ID, Hinzugefuegt, Titel, Genre, Plot, archiviert, Qualitaet)"
                                     " values (:id, '01.02.2024', :titel, :genre, ' ', ' ', ' DVD ');"));
        for (int i = 0; i < count; ++i) {
            // Because added grows across calls, ids stay unique. After addFilms(" Action ", 1) the
            // next call starts at id-2.
            insert.bindValue(QStringLiteral("id"), QStringLiteral("id-%1").arg(++added));
            insert.bindValue(QStringLiteral("titel"), QStringLiteral("Film %1").arg(added));
            // A null QString binds an empty QVariant, which is how the example collection gets its
            // film without a genre.
            insert.bindValue(QStringLiteral("genre"), storedGenre.isNull() ? QVariant() : QVariant(storedGenre));
            insert.execute();
        }
    }

    // Counts into the labels that StatisticsLabels::find locates on this world's start page.
    void recount() { updateDatabaseStatistics(films, log, StatisticsLabels::find(&startPage)); }

    // Gives the total label's text first, then each genre count label in list order, the same
    // order the expected lists use.
    QStringList countTexts() const
    {
        QStringList texts{startPage.AdvSmoothLabelGesamtStat->text()};
        for (QLabel* label : startPage.genreCountLabels)
            texts << label->text();
        return texts;
    }

    ScriptedServices scripted;
    Database database;
    Query statement;
    FilmStatements films;
    LogBook log;
    StartPage startPage;
    // Log lines already present after construction. It must stay declared after log so that log is
    // built when this is read. Tests compare against it to count the lines a recount adds.
    const qsizetype headerLines = log.lines().size();
    int added = 0;
};

// The collection of the description's example: 8 films, 1 Action, 3 Drama,
// plus a genre outside the ten, a genre in other case and one without genre.
void addExampleCollection(StatisticsWorld& world)
{
    world.addFilms(QStringLiteral(" Action "), 1);
    world.addFilms(QStringLiteral(" Drama "), 3);
    // Neither " Komödie " nor the lower-case " horror " matches a stored genre the recount asks
    // for, so like the null genre they raise only the total, which makes 8.
    world.addFilms(QStringLiteral(" Komödie "), 1);
    world.addFilms(QStringLiteral(" horror "), 1);
    world.addFilms(QStringLiteral(" Other "), 1);
    world.addFilms(QString(), 1);
}

} // namespace

void TestStatistics::percentage_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("percent");

    // Exact halves go to the even neighbour: 1/8 = 12.5 gives 12, 3/8 = 37.5 gives 38.
    QTest::newRow("12.5 goes down to the even 12") << 1 << 8 << 12;
    QTest::newRow("37.5 goes up to the even 38") << 3 << 8 << 38;
    QTest::newRow("2.5 goes down to 2") << 1 << 40 << 2;
    QTest::newRow("3.5 goes up to 4") << 7 << 200 << 4;
    QTest::newRow("one of three") << 1 << 3 << 33;
    QTest::newRow("two of three") << 2 << 3 << 67;
    QTest::newRow("all") << 5 << 5 << 100;
    QTest::newRow("empty bucket") << 0 << 8 << 0;
    // A zero total must give 0 and not divide.
    QTest::newRow("empty table: no division") << 0 << 0 << 0;
    // 1 of 100000 is 0.001 %, which rounds to 0.
    QTest::newRow("one of 100,000") << 1 << 100000 << 0;
    QTest::newRow("half of 100,000") << 50000 << 100000 << 50;
}

void TestStatistics::percentage()
{
    QFETCH(int, count);
    QFETCH(int, total);
    QFETCH(int, percent);
    QCOMPARE(genrePercentage(count, total), percent);
}

void TestStatistics::recountFillsTheCountLabels()
{
    StatisticsWorld world;
    addExampleCollection(world);
    // These make the total 8 + 2 + 1 = 11, with Science-Fiction third and Documentation ninth
    // among the counts.
    world.addFilms(QStringLiteral(" Science-Fiction "), 2);
    world.addFilms(QStringLiteral(" Documentation "), 1);

    world.recount();

    // Total, then Action ... Other; ' Komödie ', ' horror ' and the film
    // without genre count in the total only.
    QCOMPARE(world.countTexts(),
             QStringList({"11", "1", "3", "2", "0", "0", "0", "0", "0", "1", "1"}));
    // A recount writes exactly one log line.
    QCOMPARE(world.log.lines().size(), world.headerLines + 1);
    QVERIFY(world.log.lines().last().text.endsWith(QStringLiteral("] : Aktualisiere die Datenbank-Statistik.")));
    QCOMPARE(world.log.lines().last().colour, LogColour::Yellow);
    // The shared statement stays open on the Other count.
    QVERIFY(world.statement.isActive());
    QCOMPARE(world.statement.sql(), QStringLiteral("select count (*) as GenreOther from movies where Genre = ' Other ';"));
    QCOMPARE(world.statement.integer(QStringLiteral("GenreOther")), 1);
}

void TestStatistics::recountOnAnEmptyTable()
{
    StatisticsWorld world;
    world.addFilms(QStringLiteral(" Drama "), 2);
    world.recount();
    // The second recount must overwrite the earlier Drama 2 and total 2 with zeros, not keep them.
    world.films.deleteEverything();

    world.recount();

    // This QStringList constructor makes 11 copies of "0".
    QCOMPARE(world.countTexts(), QStringList(11, QStringLiteral("0")));
}

void TestStatistics::recountErrorReachesTheCaller()
{
    StatisticsWorld world;
    world.addFilms(QStringLiteral(" Drama "), 2);
    world.recount();
    world.statement.close();
    // Dropping the table makes the next recount's query fail.
    world.database.executeScript(QStringLiteral("drop table movies;"));

    QVERIFY_THROWS_EXCEPTION(ProgramError, world.recount());
    // The failed recount leaves the labels from the first one in place: total 2 and Drama 2.
    QCOMPARE(world.countTexts(), QStringList({"2", "0", "2", "0", "0", "0", "0", "0", "0", "0", "0"}));
}

void TestStatistics::barsShowTheShares()
{
    StatisticsWorld world;
    addExampleCollection(world);
    world.recount();
    // TStat takes its counts from the start page's labels, so the recount has to come first.
    TStat stat(&world.startPage);

    stat.printAllGenres();

    // Action 1 of 8 gives 12.5, which rounds to 12. Drama 3 of 8 gives 37.5, which rounds to 38.
    // Other also gets 12, because the total of 8 includes the films outside the matched genres.
    QCOMPARE(stat.bar(1)->value(), 12);
    QCOMPARE(stat.LbAction->text(), QStringLiteral("Action 12 %"));
    QCOMPARE(stat.bar(2)->value(), 38);
    QCOMPARE(stat.LbDrama->text(), QStringLiteral("Drama 38 %"));
    QCOMPARE(stat.LbSciFi->text(), QStringLiteral("Science-Fiction 0 %"));
    QCOMPARE(stat.LbDocu->text(), QStringLiteral("Dokumentationen 0 %"));
    QCOMPARE(stat.LbOther->text(), QStringLiteral("Other 12 %"));
    // The bars are the start page's own, in genre order.
    QCOMPARE(stat.bar(1), world.startPage.genreBars[0]);
    QCOMPARE(stat.bar(10)->objectName(), QStringLiteral("AdvProgressOther"));
}

void TestStatistics::barsWaitForTheNextPrintStats()
{
    StatisticsWorld world;
    world.addFilms(QStringLiteral(" Action "), 1);
    world.addFilms(QStringLiteral(" Drama "), 1);
    world.recount();
    TStat stat(&world.startPage);
    stat.printAllGenres();
    QCOMPARE(stat.LbAction->text(), QStringLiteral("Action 50 %"));

    world.addFilms(QStringLiteral(" Drama "), 2);
    // The recount changes only the count labels. The bars and their texts keep 50 % until
    // printAllGenres runs again.
    world.recount();
    QCOMPARE(world.startPage.AdvSmoothLabelGesamtStat->text(), QStringLiteral("4"));
    QCOMPARE(stat.LbAction->text(), QStringLiteral("Action 50 %"));
    QCOMPARE(stat.bar(1)->value(), 50);

    stat.printAllGenres();
    // Now Action is 1 of 4 = 25 and Drama is 3 of 4 = 75.
    QCOMPARE(stat.LbAction->text(), QStringLiteral("Action 25 %"));
    QCOMPARE(stat.LbDrama->text(), QStringLiteral("Drama 75 %"));

    // An empty collection: every bar at 0, no division.
    world.films.deleteEverything();
    world.recount();
    stat.printAllGenres();
    for (int genre = 1; genre <= 10; ++genre) {
        QCOMPARE(stat.bar(genre)->value(), 0);
        QVERIFY(stat.label(genre)->text().endsWith(QStringLiteral(" 0 %")));
    }
}

void TestStatistics::printStatsIgnoresUnknownGenres()
{
    StatisticsWorld world;
    world.addFilms(QStringLiteral(" Action "), 1);
    world.recount();
    TStat stat(&world.startPage);
    // 1 of 1 puts the Action bar at 100.
    stat.PrintStats(stat.bar(1), QStringLiteral("Action"), 1);

    // With the genre name "Nichts", neither count 0 nor count 11 changes bar 1. No other label was
    // ever printed, so those stay empty.
    stat.PrintStats(stat.bar(1), QStringLiteral("Nichts"), 0);
    stat.PrintStats(stat.bar(1), QStringLiteral("Nichts"), 11);

    QCOMPARE(stat.bar(1)->value(), 100);
    QCOMPARE(stat.LbAction->text(), QStringLiteral("Action 100 %"));
    for (int genre = 2; genre <= 10; ++genre)
        QVERIFY(stat.label(genre)->text().isEmpty());
}

void TestStatistics::barLabelsFillTheirBars()
{
    StatisticsWorld world;
    TStat stat(&world.startPage);
    // The page is shown and exposed first, so the bars have their final size when each label's
    // geometry is compared with its bar's rect.
    world.startPage.resize(1400, 800);
    world.startPage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.startPage));

    const QStringList names{"LbAction", "LbDrama", "LbSciFi", "LbComedy", "LbRomance",
                            "LbThriller", "LbHorror", "LbPorn", "LbDocu", "LbOther"};
    for (int genre = 1; genre <= 10; ++genre) {
        QLabel* label = stat.label(genre);
        // The names list is in genre order, so entry genre - 1 belongs to bar genre.
        QCOMPARE(label->objectName(), names[genre - 1]);
        QCOMPARE(label->parentWidget(), stat.bar(genre));
        QCOMPARE(label->geometry(), stat.bar(genre)->rect());
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSize(), 12);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    }
}

void TestStatistics::pieChartSlices()
{
    StatisticsWorld world;
    addExampleCollection(world);
    world.addFilms(QStringLiteral(" Horror "), 2);
    world.recount();
    GraphPage graphPage;
    // The chart reads the start page's counts, takes its colours from the scripted random source
    // and writes to the world's log.
    GenreChart chart(graphPage.DBChartGENRE, graphPage.Series1, &world.startPage, world.scripted.random, world.log);
    // Three draws per randomly coloured slice, red, green, blue, in genre order.
    for (int draw = 0; draw < 24; ++draw)
        world.scripted.random.values.enqueue(draw * 10);

    chart.rebuild();

    QList<QPieSlice*> slices = graphPage.Series1->slices();
    QCOMPARE(slices.size(), 10);
    QStringList labels;
    QList<qreal> values;
    for (QPieSlice* slice : slices) {
        labels << slice->label();
        values << slice->value();
    }
    QCOMPARE(labels, QStringList({"Action", "Drama", "Sci-Fi", "Comedy", "Romance", "Thriller", "Horror", "Porn",
                                  "Documentation", "Other"}));
    // The upper-case " Horror " films count 2. The lower-case " horror " from the example does
    // not.
    QCOMPARE(values, QList<qreal>({1, 3, 0, 0, 0, 0, 2, 0, 0, 1}));
    QCOMPARE(slices[0]->color(), QColor(166, 202, 240));
    QCOMPARE(slices[1]->color(), QColor(0, 10, 20));
    QCOMPARE(slices[2]->color(), QColor(30, 40, 50));
    QCOMPARE(slices[6]->color(), QColor(128, 0, 0));
    // Porn is the sixth randomly coloured slice, so it gets draws 15 to 17: 150, 160, 170.
    QCOMPARE(slices[7]->color(), QColor(150, 160, 170));
    QCOMPARE(slices[9]->color(), QColor(210, 220, 230));
    // Marks on the slices that have an area; the empty genres only in the legend.
    for (QPieSlice* slice : slices)
        QCOMPARE(slice->isLabelVisible(), slice->value() > 0);
    QCOMPARE(world.log.lines().last().colour, LogColour::Green);
    QVERIFY(world.log.lines().last().text.endsWith(QStringLiteral("Erstelle Kreisdiagramm der Genre-Verteilung.")));
    QCOMPARE(graphPage.DBChartGENRE->chart()->title(), QStringLiteral("Genres"));
    QCOMPARE(graphPage.Series1->name(), QStringLiteral("Genreverteilung"));

    // Opened again: the same values, new random colours, Action and Horror kept;
    // each colour component is drawn below 255.
    world.scripted.random.fallback = 300;
    chart.rebuild();
    slices = graphPage.Series1->slices();
    QCOMPARE(slices.size(), 10);
    QCOMPARE(slices[1]->value(), 3.0);
    QCOMPARE(slices[0]->color(), QColor(166, 202, 240));
    QCOMPARE(slices[6]->color(), QColor(128, 0, 0));
    QCOMPARE(slices[1]->color(), QColor(254, 254, 254));
}

void TestStatistics::pieChartOfAnEmptyTable()
{
    StatisticsWorld world;
    world.recount();
    GraphPage graphPage;
    GenreChart chart(graphPage.DBChartGENRE, graphPage.Series1, &world.startPage, world.scripted.random, world.log);

    chart.rebuild();

    // An empty table still gives all ten slices, each with value 0.
    QCOMPARE(graphPage.Series1->count(), 10);
    for (QPieSlice* slice : graphPage.Series1->slices())
        QCOMPARE(slice->value(), 0.0);
}

void TestStatistics::pieShowsItsSideUnderTheFrontSlices()
{
    StatisticsWorld world;
    world.addFilms(QStringLiteral(" Action "), 1);
    world.addFilms(QStringLiteral(" Horror "), 1);
    world.recount();
    GraphPage graphPage;
    GenreChart chart(graphPage.DBChartGENRE, graphPage.Series1, &world.startPage, world.scripted.random, world.log);
    graphPage.resize(900, 700);
    graphPage.show();
    chart.rebuild();
    // Lets the shown chart lay itself out before its depth and geometry are read.
    QCoreApplication::processEvents();

    // Action fills the right half of the pie, Horror the left one.
    const PieDepth* side = chart.depth();
    // A radius above 50 keeps the sampled points well inside the pie's drawn area.
    QVERIFY(side && side->radius() > 50);
    QChartView* view = graphPage.DBChartGENRE;
    // The view is grabbed once, and every sample reads from that one image.
    const QImage picture = view->viewport()->grab().toImage();
    // Angles run clockwise from the top: sin gives x and -cos gives y. A positive below moves the
    // point down onto the side band under the rim, and a negative one moves it up off the pie.
    const auto colourAt = [&](qreal degrees, qreal below) {
        const qreal radians = qDegreesToRadians(degrees);
        const QPointF rim = side->centre() + QPointF(side->radius() * std::sin(radians),
                                                     -side->radius() * std::cos(radians) + below);
        // Maps a chart point through the scene to viewport pixels, so it can index the grabbed
        // image.
        const QPoint shown = view->mapFromScene(view->chart()->mapToScene(rim));
        return picture.pixelColor(shown);
    };
    const auto near = [](const QColor& a, const QColor& b) {
        // The summed channel difference is allowed to stay under 24, which tolerates antialiasing
        // at the sampled pixel.
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
    };
    // The front shows each slice's side in its darker shade; behind the pie there is none.
    QVERIFY(near(colourAt(135, side->depth() / 2), QColor(166, 202, 240).darker(150)));
    QVERIFY(near(colourAt(225, side->depth() / 2), QColor(128, 0, 0).darker(150)));
    // Above the rim at 315° and 45° no side is drawn, so the darker shades must not appear there.
    QVERIFY(!near(colourAt(315, -side->depth() / 2), QColor(128, 0, 0).darker(150)));
    QVERIFY(!near(colourAt(45, -side->depth() / 2), QColor(166, 202, 240).darker(150)));
}

// Creates the application object and runs every test slot. The moc include supplies the
// meta-object code for this Q_OBJECT class, which is defined in a .cpp file.
QTEST_MAIN(TestStatistics)
#include "test_statistics.moc"
