#include "OnlineWorld.h"
#include "online/FilmSourceChoices.h"
#include "online/TOFDBLookup.h"
#include "online/TRottenTomatoesLookup.h"
#include "online/TmdbLookup.h"

#include <QtTest>

class TestFilmSourceChoices : public QObject {
    Q_OBJECT

private slots:
    void itemsCreateTheirSource()
    {
        OnlineWorld world;
        const auto& choices = filmSourceChoices();
        QCOMPARE(choices.size(), size_t(3));
        QCOMPARE(choices[0].itemText, QStringLiteral("OFDB"));
        QCOMPARE(choices[1].itemText, QStringLiteral("RottenTomatoes"));
        QCOMPARE(choices[2].itemText, QStringLiteral("TMDb"));
        QVERIFY(dynamic_cast<TOFDBLookup*>(choices[0].create(world.context, world.view).get()));
        QVERIFY(dynamic_cast<TRottenTomatoesLookup*>(choices[1].create(world.context, world.view).get()));
        QVERIFY(dynamic_cast<TmdbLookup*>(choices[TmdbFilmSource].create(world.context, world.view).get()));
    }

    void pickingAnItem_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("beeps");

        QTest::newRow("OFDB") << 0 << "Verwende OFDB Internet Skarnel." << QStringList() << 0;
        QTest::newRow("RottenTomatoes")
            << 1 << "RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !"
            << QStringList{"RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !\n\r"
                           "(Use \"RottenTomatoes\" Mirror only for english movie search...)"}
            << 1;
        QTest::newRow("TMDb, its key set") << 2 << "Verwende TMDb (The Movie Database) Internet Skarnel."
                                           << QStringList() << 0;
    }

    void pickingAnItem()
    {
        QFETCH(int, index);
        QFETCH(QString, logLine);
        QFETCH(QStringList, boxes);
        QFETCH(int, beeps);

        OnlineWorld world;
        announceFilmSource(index, world.context, nullptr);
        QCOMPARE(world.logLines(LogColour::Yellow), QStringList{logLine});
        QCOMPARE(world.boxTexts(QStringLiteral("box")), boxes);
        QCOMPARE(world.scripted.desktop.beeps, beeps);
        QCOMPARE(world.scripted.desktop.raised, beeps);
        QCOMPARE(world.scripted.dialogs.unansweredQuestions, 0);
    }

    // Without a key, picking TMDb asks for one right away.
    void pickingTmdbWithoutKeyAsksForIt()
    {
        OnlineWorld world;
        world.services.config.tmdbApiKey.clear();
        world.scripted.dialogs.typedTexts.enqueue(QStringLiteral("00112233445566778899aabbccddeeff"));

        announceFilmSource(TmdbFilmSource, world.context, nullptr);

        QCOMPARE(world.scripted.dialogs.shown.size(), 1);
        QCOMPARE(world.scripted.dialogs.shown.first().kind, QStringLiteral("text question"));
        QCOMPARE(world.services.config.tmdbApiKey, QStringLiteral("00112233445566778899aabbccddeeff"));
        QCOMPARE(world.logLines(LogColour::Yellow), QStringList{"Verwende TMDb (The Movie Database) Internet Skarnel."});
    }
};

QTEST_GUILESS_MAIN(TestFilmSourceChoices)
#include "test_film_source_choices.moc"
