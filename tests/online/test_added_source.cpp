#include "OnlineWorld.h"
#include "entry/LookupRun.h"
#include "lookup/LookupFailures.h"
#include "probesource/ProbeSource.h"
#include "sourcelist/FilmSources.h"

#include <QtTest>

// A new source is its folder and one line in the list: the add's lookup
// reaches it by name, after a source that is down, and takes its film.
class TestAddedSource : public QObject {
    Q_OBJECT

private slots:
    void anAddedSourceTakesOverFromOneThatIsDown()
    {
        OnlineWorld world;
        world.services.config.wikidataApi = LoopbackHttpServer::unreachableUrl(QStringLiteral("/wd")).toString();
        world.server.on(QStringLiteral("/probe"),
                        LoopbackHttpServer::Response::ok(
                            R"({"id": "p-1", "title": "Heat", "year": "1995", "director": "Michael Mann"})"));

        std::vector<FilmSourceChoice> rows = filmSources().rows();
        rows.push_back(probeSource(world.server.address(QStringLiteral("/probe"))));
        const FilmSourceList sources(rows);

        const int wikidata = *sources.named(QStringLiteral("Wikidata"));
        const int probe = *sources.named(QStringLiteral("Probe"));
        world.answer({true, true}); // go on with the probe; its film is the one
        LookupRun run(world.context, sources,
                      [&](int source) -> std::unique_ptr<OnlineLookup> {
                          return sources.create(source, world.context, world.view);
                      },
                      CancelToken());
        const std::optional<LookupRun::Found> found = run.run(wikidata, QStringLiteral("Heat"));

        QVERIFY(found);
        QCOMPARE(found->source, probe);
        QCOMPARE(found->communityRating, QStringLiteral("7"));
        QCOMPARE(world.view.fields.director, QStringLiteral("Michael Mann"));
        QCOMPARE(world.view.fields.year, QStringLiteral("1995"));
        const QStringList questions = world.boxTexts(QStringLiteral("question"));
        QCOMPARE(questions.size(), 2);
        QVERIFY(questions.first().endsWith(QStringLiteral("Mit Probe weitersuchen?")));
        QCOMPARE(questions.last(), QStringLiteral("Heat"));
        QVERIFY(world.logLines(LogColour::Green).contains(QStringLiteral("Filmdaten von Probe übernommen.")));
        QCOMPARE(world.server.requests().size(), 1);
        QVERIFY(world.server.requests().first().path.startsWith(QStringLiteral("/probe")));

        sources.announce(probe, world.context, nullptr);
        QCOMPARE(world.logLines(LogColour::Yellow).last(), QStringLiteral("Probe chosen."));
    }
};

QTEST_MAIN(TestAddedSource)
#include "test_added_source.moc"
