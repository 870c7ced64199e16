/*
 * Checks the film-source list that filmSources() returns: its four rows in box order, that each
 * index builds its own lookup class and maps back by name, which source comes next after one
 * fails, and what announcing a pick writes to the log, boxes and dialogs. Each test that needs a
 * context builds a fresh OnlineWorld, so its log, view and scripted desktop start empty. next()
 * needs only a BuildConfig, so that test runs without a world. The indices 0 to 3 used throughout
 * are the row order checked first.
 */
#include "OnlineWorld.h"
#include "sourcelist/FilmSources.h"
#include "lookup/ofdb/TOFDBLookup.h"
#include "lookup/rottentomatoes/TRottenTomatoesLookup.h"
#include "lookup/tmdb/TmdbLookup.h"
#include "lookup/wikidata/WikidataLookup.h"

#include <QtTest>

class TestFilmSourceChoices : public QObject {
    Q_OBJECT

private slots:
    void itemsCreateTheirSource()
    {
        OnlineWorld world;
        // The row order is what the other calls rely on: create(), named() and next() all take the
        // same indices, so the text checks below pin index 0 to OFDB up to 3 to Wikidata.
        const auto& choices = filmSources().rows();
        QCOMPARE(choices.size(), size_t(4));
        QCOMPARE(choices[0].itemText, QStringLiteral("OFDB"));
        QCOMPARE(choices[1].itemText, QStringLiteral("RottenTomatoes"));
        QCOMPARE(choices[2].itemText, QStringLiteral("TMDb"));
        QCOMPARE(choices[3].itemText, QStringLiteral("Wikidata"));
        // dynamic_cast yields null for any other lookup type, so each QVERIFY proves the index
        // builds exactly that class; the object create() returns is a temporary that lives only
        // for the statement.
        QVERIFY(dynamic_cast<TOFDBLookup*>(filmSources().create(0, world.context, world.view).get()));
        QVERIFY(dynamic_cast<TRottenTomatoesLookup*>(filmSources().create(1, world.context, world.view).get()));
        QVERIFY(dynamic_cast<TmdbLookup*>(filmSources().create(2, world.context, world.view).get()));
        QVERIFY(dynamic_cast<WikidataLookup*>(filmSources().create(3, world.context, world.view).get()));
        // Every row text must map back to its own index through named(), so renaming a row also
        // changes lookup by name.
        for (size_t i = 0; i < choices.size(); ++i)
            QCOMPARE(filmSources().named(choices[i].itemText), std::optional<int>(int(i)));
        // A name with no row gives nullopt, not an index.
        QCOMPARE(filmSources().named(QStringLiteral("IMDb")), std::nullopt);
    }

    // After a source that is down: the next in box order, TMDb only with a key.
    void nextSourceAfterAFailedOne_data()
    {
        QTest::addColumn<int>("failed");
        QTest::addColumn<QList<int>>("tried");
        QTest::addColumn<bool>("tmdbKey");
        QTest::addColumn<int>("next"); // -1: none
        // failed is the source that went down and tried holds the indices already used, in any
        // order; the search runs on in box order and wraps, so from 3 it starts again at 0.
        QTest::newRow("OFDB -> Rotten Tomatoes") << 0 << QList<int>{0} << false << 1;
        QTest::newRow("Rotten Tomatoes -> TMDb with a key") << 1 << QList<int>{0, 1} << true << 2;
        QTest::newRow("Rotten Tomatoes -> Wikidata without a TMDb key") << 1 << QList<int>{0, 1} << false << 3;
        QTest::newRow("Wikidata -> OFDB, the first again") << 3 << QList<int>{3} << false << 0;
        QTest::newRow("TMDb -> Wikidata") << 2 << QList<int>{2} << true << 3;
        QTest::newRow("all tried") << 3 << QList<int>{0, 1, 2, 3} << true << -1;
        // TMDb is skipped for lack of a key, so the three tried rows are all that remain and the
        // result is none, although index 2 was never tried.
        QTest::newRow("all tried but TMDb, which has no key") << 1 << QList<int>{3, 0, 1} << false << -1;
    }

    void nextSourceAfterAFailedOne()
    {
        QFETCH(int, failed);
        QFETCH(QList<int>, tried);
        QFETCH(bool, tmdbKey);
        QFETCH(int, next);
        BuildConfig config = BuildConfig::defaults();
        // An empty QString means no key; the rows expect TMDb to be offered only when this text is
        // non-empty.
        config.tmdbApiKey = tmdbKey ? QStringLiteral("0fabf4db4fc9e28984e52b5d08b5f9df") : QString();
        // A row's -1 becomes nullopt, any other value that index.
        QCOMPARE(filmSources().next(failed, tried, config), next < 0 ? std::nullopt : std::optional<int>(next));
    }

    void pickingAnItem_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("beeps");

        // Only the RottenTomatoes row adds a box, which repeats its log line followed by an
        // English hint, and only it expects a beep.
        QTest::newRow("OFDB") << 0 << "Verwende OFDB Internet Skarnel." << QStringList() << 0;
        QTest::newRow("RottenTomatoes")
            << 1 << "RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !"
            << QStringList{"RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !\n\r"
                           "(Use \"RottenTomatoes\" Mirror only for english movie search...)"}
            << 1;
        // The row name says the key is set, so no question is expected; the test further down
        // clears the key and gets one.
        QTest::newRow("TMDb, its key set") << 2 << "Verwende TMDb (The Movie Database) Internet Skarnel."
                                           << QStringList() << 0;
        QTest::newRow("Wikidata") << 3 << "Verwende Wikidata (ohne Schlüssel) Internet Skarnel." << QStringList() << 0;
    }

    void pickingAnItem()
    {
        QFETCH(int, index);
        QFETCH(QString, logLine);
        QFETCH(QStringList, boxes);
        QFETCH(int, beeps);

        OnlineWorld world;
        // The third argument is null; everything the pick does is read back from the world's log,
        // box and desktop recorders.
        filmSources().announce(index, world.context, nullptr);
        QCOMPARE(world.logLines(LogColour::Yellow), QStringList{logLine});
        QCOMPARE(world.boxTexts(QStringLiteral("box")), boxes);
        QCOMPARE(world.scripted.desktop.beeps, beeps);
        // Raising the window goes with the beep: both counts equal the number of boxes, 1 for
        // RottenTomatoes and 0 for the rest.
        QCOMPARE(world.scripted.desktop.raised, beeps);
        // The count must stay 0 for every row, TMDb included, since its key is set.
        QCOMPARE(world.scripted.dialogs.unansweredQuestions, 0);
    }

    // Without a key, picking TMDb asks for one right away.
    void pickingTmdbWithoutKeyAsksForIt()
    {
        OnlineWorld world;
        world.services.config.tmdbApiKey.clear();
        // The queued text is what the scripted text question returns, and the test expects it to
        // end up as the configured key.
        world.scripted.dialogs.typedTexts.enqueue(QStringLiteral("00112233445566778899aabbccddeeff"));

        // The index comes from named() rather than a literal 2, so the test follows the TMDb row
        // wherever it sits.
        filmSources().announce(*filmSources().named(QStringLiteral("TMDb")), world.context, nullptr);

        QCOMPARE(world.scripted.dialogs.shown.size(), 1);
        QCOMPARE(world.scripted.dialogs.shown.first().kind, QStringLiteral("text question"));
        QCOMPARE(world.services.config.tmdbApiKey, QStringLiteral("00112233445566778899aabbccddeeff"));
        // Once the key is entered, the same yellow line follows as when a key was already set.
        QCOMPARE(world.logLines(LogColour::Yellow), QStringList{"Verwende TMDb (The Movie Database) Internet Skarnel."});
    }
};

QTEST_GUILESS_MAIN(TestFilmSourceChoices)
#include "test_film_source_choices.moc"
