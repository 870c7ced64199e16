#include "OnlineWorld.h"
#include "online/FilmSourceChoices.h"
#include "online/TOFDBLookup.h"
#include "online/TRottenTomatoesLookup.h"

#include <QtTest>

class TestFilmSourceChoices : public QObject {
    Q_OBJECT

private slots:
    void itemsCreateTheirSource()
    {
        OnlineWorld world;
        const auto& choices = filmSourceChoices();
        QCOMPARE(choices.size(), size_t(2));
        QCOMPARE(choices[0].itemText, QStringLiteral("OFDB"));
        QCOMPARE(choices[1].itemText, QStringLiteral("RottenTomatoes"));
        QVERIFY(dynamic_cast<TOFDBLookup*>(choices[0].create(world.context, world.view).get()));
        QVERIFY(dynamic_cast<TRottenTomatoesLookup*>(choices[1].create(world.context, world.view).get()));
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
    }
};

QTEST_GUILESS_MAIN(TestFilmSourceChoices)
#include "test_film_source_choices.moc"
