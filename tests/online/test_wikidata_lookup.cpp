// The Wikidata source against loopback stand-ins for the action API and the
// two Wikipedias, serving answers shaped like the real ones: what goes on
// the wire, which items are offered, the taken film's fields, the plot's
// way from the German to the English article, a lagging service, and
// answers that are broken or hostile.

#include "OnlineWorld.h"
#include "lookup/wikidata/WikidataLookup.h"
#include "util/ProgramError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

using Response = LoopbackHttpServer::Response;
using Request = LoopbackHttpServer::Request;
using Setup = std::function<void(struct WikidataWorld&)>;
// Registers the std::function type so that a setup lambda can be a column in a QtTest data table.
Q_DECLARE_METATYPE(Setup)

namespace {

// The constructor gives the lookup the base addresses "/wd", "/de" and "/en". These are the full
// paths its requests end up at.
const QString ApiPath = QStringLiteral("/wd/w/api.php");
const QString GermanSummary = QStringLiteral("/de/api/rest_v1/page/summary/Heat_(1995)");
const QString EnglishSummary = QStringLiteral("/en/api/rest_v1/page/summary/Heat_(1995_film)");

QJsonObject fixtureObject(const QString& name)
{
    // An unparseable fixture yields an empty object, because QJsonDocument::fromJson returns a
    // null document then.
    return QJsonDocument::fromJson(OnlineWorld::fixture(QStringLiteral("wikidata/") + name)).object();
}

Response json(const QJsonObject& object)
{
    return Response::ok(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Tells the three API calls apart by their query. action=query is the search. Otherwise a props
// value that contains "claims" is the film items fetch, and anything else is the labels fetch.
// props is fully decoded because its "|" separators arrive percent-encoded.
QString actionOf(const Request& request)
{
    const QUrlQuery query(request.query);
    if (query.queryItemValue(QStringLiteral("action")) == QLatin1String("query"))
        return QStringLiteral("search");
    return query.queryItemValue(QStringLiteral("props"), QUrl::FullyDecoded).contains(QLatin1String("claims"))
               ? QStringLiteral("entities")
               : QStringLiteral("labels");
}

} // namespace

// The Heat of the fixtures on every address; `answers` replaces the answer
// of the search, the film items or the labels.
struct WikidataWorld : OnlineWorld {
    // These are the fixture answers. A test may edit them before lookUp, which serves them only
    // then.
    QJsonObject search = fixtureObject(QStringLiteral("search_heat.json"));
    QJsonObject entities = fixtureObject(QStringLiteral("entities_heat.json"));
    QJsonObject labels = fixtureObject(QStringLiteral("labels_heat.json"));
    // Holds raw responses keyed "search", "entities" or "labels". They take precedence over the
    // JSON above, e.g. a body that is no JSON at all.
    QHash<QString, Response> replaced;

    WikidataWorld()
    {
        // All three services point at the one loopback server and are told apart only by their
        // path prefix.
        services.config.wikidataApi = server.address(QStringLiteral("/wd"));
        services.config.wikipediaDe = server.address(QStringLiteral("/de"));
        services.config.wikipediaEn = server.address(QStringLiteral("/en"));
        // The summaries are fixed here. A setup that registers GermanSummary again expects its
        // later answer to be the one served.
        server.on(GermanSummary, Response::file(QStringLiteral(KELVORA_FIXTURES "/online/wikidata/summary_heat_de.json")));
        server.on(EnglishSummary, Response::file(QStringLiteral(KELVORA_FIXTURES "/online/wikidata/summary_heat_en.json")));
    }

    // Routes the action API; call after changing the answers.
    void serve()
    {
        // The answers are copied into the handler when it is built, so edits made after serve()
        // are not seen until serve() runs again.
        const QHash<QString, Response> answers{{QStringLiteral("search"), replaced.value(QStringLiteral("search"), json(search))},
                                               {QStringLiteral("entities"), replaced.value(QStringLiteral("entities"), json(entities))},
                                               {QStringLiteral("labels"), replaced.value(QStringLiteral("labels"), json(labels))}};
        server.on(ApiPath, [answers](const Request& request) { return answers.value(actionOf(request)); });
    }

    // Changes the claims of Heat's item.
    void changeHeat(const std::function<void(QJsonObject& claims)>& change)
    {
        // QJsonObject values come out as copies. Each nested level is read out, changed and then
        // inserted back from the inside out. Changing `claims` alone would leave `entities` as it
        // was.
        QJsonObject all = entities.value(QLatin1String("entities")).toObject();
        QJsonObject film = all.value(QLatin1String("Q208108")).toObject();
        QJsonObject claims = film.value(QLatin1String("claims")).toObject();
        change(claims);
        film.insert(QLatin1String("claims"), claims);
        all.insert(QLatin1String("Q208108"), film);
        entities.insert(QLatin1String("entities"), all);
    }
    // Like changeHeat, but hands over the whole item, e.g. to change its sitelinks rather than its
    // claims.
    void changeHeatItem(const std::function<void(QJsonObject& film)>& change)
    {
        QJsonObject all = entities.value(QLatin1String("entities")).toObject();
        QJsonObject film = all.value(QLatin1String("Q208108")).toObject();
        change(film);
        all.insert(QLatin1String("Q208108"), film);
        entities.insert(QLatin1String("entities"), all);
    }
    // Replaces the item's whole label entry with a German-only one, which drops any English label
    // it had.
    void relabel(const QString& id, const QString& german)
    {
        QJsonObject all = labels.value(QLatin1String("entities")).toObject();
        all.insert(id, QJsonObject{{"type", "item"}, {"id", id},
                                   {"labels", QJsonObject{{"de", QJsonObject{{"language", "de"}, {"value", german}}}}}});
        labels.insert(QLatin1String("entities"), all);
    }

    // Serves the current answers first, then runs a fresh lookup. The request count is read before
    // the lookup object is destroyed.
    std::optional<QString> lookUp(const QString& title = QStringLiteral("Heat"))
    {
        serve();
        WikidataLookup lookup(context, view);
        const std::optional<QString> rating = lookup.fillEntryFields(title);
        requestsMade = lookup.requestCount();
        return rating;
    }

    int requestsMade = 0;
};

class TestWikidataLookup : public QObject {
    Q_OBJECT
private slots:
    void takenFilmFillsEveryFieldInFourRequests();
    void onlyFilmsAreOffered();
    void plotComesFromTheGermanArticleElseTheEnglish_data();
    void plotComesFromTheGermanArticleElseTheEnglish();
    void laggingServiceIsWaitedFor();
    void badAnswers_data();
    void badAnswers();
    void declinedFilmStoresNothing();
};

void TestWikidataLookup::takenFilmFillsEveryFieldInFourRequests()
{
    WikidataWorld world;
    // Scripts the yes answer to the question that offers the film.
    world.answer({true});
    QCOMPARE(world.lookUp(), std::optional<QString>(QStringLiteral("5")));

    FilmDetails expected = FilmDetails::cleared(5); // "Kriminalfilm" is a thriller
    expected.year = QStringLiteral("1995");         // the earliest of three dates
    expected.fsk = QStringLiteral("16");
    // The running time is written as hours, minutes and seconds: 170 minutes is 02:50:00.
    expected.runningTime = QStringLiteral("02:50:00");
    expected.director = QStringLiteral("Michael Mann");
    // The first three in statement order; Val Kilmer has an English label only.
    expected.actors = QStringLiteral("Robert De Niro, Al Pacino, Val Kilmer");
    expected.plot = QStringLiteral("Heat ist ein US-amerikanischer Kriminalfilm von Michael Mann aus dem Jahr 1995.\n"
                                   "Ein Meisterdieb und ein Polizist jagen einander durch Los Angeles.");
    expected.communityRating = 5;
    QCOMPARE(world.view.fields, expected);

    // The four requests are the search, the film items, the labels and the German summary.
    QCOMPARE(world.requestsMade, 4);
    const QList<Request> requests = world.server.requests();
    QCOMPARE(requests.size(), 4);
    for (const Request& request : requests) {
        // Every request must identify the program by a User-Agent that carries its name, its
        // version and the configured home page.
        QVERIFY2(request.header("User-Agent").startsWith("Kelvorav3/3."), request.header("User-Agent").constData());
        QVERIFY(request.header("User-Agent").contains(world.services.config.homePage.toUtf8()));
    }
    const QUrlQuery search(requests.at(0).query);
    // The search narrows the hits to film classes itself: the title is followed by a
    // haswbstatement filter on P31 whose classes are joined by "|".
    QVERIFY(search.queryItemValue(QStringLiteral("srsearch"), QUrl::FullyDecoded)
                .startsWith(QStringLiteral("Heat haswbstatement:P31=Q11424|")));
    // maxlag=5 asks the API to refuse the request while replication lags by more than 5 seconds.
    QCOMPARE(search.queryItemValue(QStringLiteral("maxlag")), QStringLiteral("5"));
    // One request for all labels, German with English beside it.
    const QUrlQuery labels(requests.at(2).query);
    QCOMPARE(labels.queryItemValue(QStringLiteral("languages"), QUrl::FullyDecoded), QStringLiteral("de|en"));
    // Every id the film refers to goes into this one request, eight of them for the fixture film.
    QCOMPARE(labels.queryItemValue(QStringLiteral("ids"), QUrl::FullyDecoded).split(u'|').size(), 8);
    QCOMPARE(requests.at(3).path, GermanSummary);
    QVERIFY(world.filesLeft().isEmpty());
}

void TestWikidataLookup::onlyFilmsAreOffered()
{
    // The search names a television series and a person called Heat besides the film.
    WikidataWorld world;
    // The film is declined here; this test only checks what was offered.
    world.answer({false});
    QCOMPARE(world.lookUp(), std::nullopt);
    const QStringList questions = world.boxTexts(QStringLiteral("question"));
    // Of the series, the person and the film in the search answer, only the film makes a question.
    QCOMPARE(questions.size(), 1);
    // The question puts its lines together with "\n\r" and doubles that separator after the first
    // line.
    QCOMPARE(questions.first(), QStringLiteral("Korrektes Ergebnis für Eingabe \"Heat\" ?\n\r\n\rTitel : Heat\n\r"
                                               "Jahr : 1995\n\rRegie : Michael Mann"));
    // The hit count shows only what is offered, 1, not every raw search hit.
    QVERIFY(world.boxTexts(QStringLiteral("box")).contains(QStringLiteral("Anzahl der Suchtreffer für Eingabe : 1")));
}

void TestWikidataLookup::plotComesFromTheGermanArticleElseTheEnglish_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("plot");
    QTest::addColumn<int>("requests");
    const QString english = QStringLiteral("Heat is a 1995 American crime film written and directed by Michael Mann.");
    // Without a German sitelink the English summary is asked for straight away. That makes four
    // requests, as with the German one.
    QTest::newRow("no German article") << Setup([](WikidataWorld& world) {
        world.changeHeatItem([](QJsonObject& film) {
            QJsonObject links = film.value(QLatin1String("sitelinks")).toObject();
            links.remove(QLatin1String("dewiki"));
            film.insert(QLatin1String("sitelinks"), links);
        });
    }) << english << 4;
    // A 404 with a problem document counts as a missing article, not as a failure. The English
    // summary follows, which makes five requests.
    QTest::newRow("German article gone (404 problem document)") << Setup([](WikidataWorld& world) {
        world.server.on(GermanSummary,
                        Response::status(404, OnlineWorld::fixture(QStringLiteral("wikidata/summary_not_found.json")))
                            .withHeader("Content-Type", "application/problem+json"));
    }) << english << 5;
    // With no sitelinks no summary is asked for: three requests, and the plot stays empty.
    QTest::newRow("no article at all") << Setup([](WikidataWorld& world) {
        world.changeHeatItem([](QJsonObject& film) { film.insert(QLatin1String("sitelinks"), QJsonObject()); });
    }) << QString() << 3;
    // A summary that parses but has no extract also falls back to the English article.
    QTest::newRow("German summary without extract") << Setup([](WikidataWorld& world) {
        world.server.on(GermanSummary, Response::ok(R"json({"type":"standard","title":"Heat (1995)"})json"));
    }) << english << 5;
}

void TestWikidataLookup::plotComesFromTheGermanArticleElseTheEnglish()
{
    QFETCH(Setup, setup);
    QFETCH(QString, plot);
    QFETCH(int, requests);
    WikidataWorld world;
    setup(world);
    world.answer({true});
    QVERIFY(world.lookUp());
    QCOMPARE(world.view.fields.plot, plot);
    // The director is checked so that each setup is shown to leave the rest of the film untouched.
    QCOMPARE(world.view.fields.director, QStringLiteral("Michael Mann"));
    QCOMPARE(world.requestsMade, requests);
}

void TestWikidataLookup::laggingServiceIsWaitedFor()
{
    WikidataWorld world;
    world.serve();
    // The answer a lagging API gives: the maxlag fixture along with a Retry-After of 3 seconds.
    const Response lagging =
        Response::ok(OnlineWorld::fixture(QStringLiteral("wikidata/maxlag.json"))).withHeader("Retry-After", "3");
    const QJsonObject search = world.search;
    // The counter sits behind a shared_ptr because the server keeps copies of the lambda. Only the
    // first search lags, and the second gets the real hits. `world` is captured by reference, so
    // its current entities and labels are served.
    world.server.on(ApiPath, [&, lagging, search, calls = std::make_shared<int>(0)](const Request& request) {
        if (actionOf(request) == QLatin1String("search"))
            return ++*calls == 1 ? lagging : json(search);
        return actionOf(request) == QLatin1String("entities") ? json(world.entities) : json(world.labels);
    });
    world.answer({true});
    WikidataLookup lookup(world.context, world.view);
    QVERIFY(lookup.fillEntryFields(QStringLiteral("Heat")));
    // The wait goes through the scripted clock: Retry-After 3 becomes one pause of 3000 ms and no
    // real delay.
    QCOMPARE(world.scripted.clock.pauses, QList<int>{3000});
    QCOMPARE(world.view.fields.year, QStringLiteral("1995"));
    QVERIFY(!world.view.labelsVisible);
}

void TestWikidataLookup::badAnswers_data()
{
    QTest::addColumn<Setup>("setup");
    // The beginning of the error the entry ends with; empty when the film is taken.
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("director");

    QTest::newRow("search is no JSON") << Setup([](WikidataWorld& world) {
        // A raw body in place of the JSON search answer, as a maintenance page would be.
        world.replaced.insert(QStringLiteral("search"), Response::ok("<html>Wartungsarbeiten</html>"));
    }) << QStringLiteral("Wikidata hat unerwartet geantwortet: the search is no valid JSON") << QString();
    QTest::newRow("search without query") << Setup([](WikidataWorld& world) {
        world.search = QJsonObject{{"batchcomplete", true}};
    }) << QStringLiteral("Wikidata hat unerwartet geantwortet: the search answer has no") << QString();
    QTest::newRow("items without entities") << Setup([](WikidataWorld& world) {
        world.entities = QJsonObject{{"success", 1}};
    }) << QStringLiteral("Wikidata hat unerwartet geantwortet: the film items have no") << QString();
    QTest::newRow("API error answer") << Setup([](WikidataWorld& world) {
        world.entities = QJsonObject{{"error", QJsonObject{{"code", "no-such-entity"}, {"info", "Could not find"}}}};
    }) << QStringLiteral("Wikidata hat unerwartet geantwortet: the film items answered the error") << QString();
    QTest::newRow("item does not exist") << Setup([](WikidataWorld& world) {
        // Wikidata marks an unknown id with a "missing" key instead of an error, so nothing is
        // left to offer.
        world.entities = QJsonObject{{"entities", QJsonObject{{"Q208108", QJsonObject{{"id", "Q208108"}, {"missing", ""}}}}},
                                     {"success", 1}};
    }) << QStringLiteral("-") << QString();
    // The film is the first of 10,000 hits. It must still be taken, and the ids sent in any
    // request must stay within WikidataAccess::MaxIds.
    QTest::newRow("10,000 hits") << Setup([](WikidataWorld& world) {
        QJsonArray hits;
        hits.append(QJsonObject{{"ns", 0}, {"title", "Q208108"}});
        for (int i = 1; i < 10000; ++i)
            hits.append(QJsonObject{{"ns", 0}, {"title", QStringLiteral("Q%1").arg(900000 + i)}});
        world.search = QJsonObject{{"query", QJsonObject{{"searchinfo", QJsonObject{{"totalhits", 10000}}}, {"search", hits}}}};
    }) << QString() << QStringLiteral("Michael Mann");
    QTest::newRow("5 MB summary") << Setup([](WikidataWorld& world) {
        // The German summary is 5 MiB of one extract, and the English one fails with 503. The film
        // is still taken, and only the director and year are checked.
        world.server.on(GermanSummary, Response::ok("{\"extract\":\"" + QByteArray(5 << 20, 'x') + "\"}"));
        world.server.on(EnglishSummary, Response::status(503));
    }) << QString() << QStringLiteral("Michael Mann");
    QTest::newRow("markup and control characters in a label") << Setup([](WikidataWorld& world) {
        // The expected director keeps the markup as plain text but drops the right-to-left
        // override and the escape character, so "[31m" stays.
        world.relabel(QStringLiteral("Q270700"), QStringLiteral("<b>Michael</b>\u202E \x1b[31mMann<img src=x>"));
    }) << QString() << QStringLiteral("<b>Michael</b> [31mMann<img src=x>");
    // A label this long is not used: the director ends up empty, but the film is still taken.
    QTest::newRow("a 'label' of 100,000 characters") << Setup([](WikidataWorld& world) {
        world.relabel(QStringLiteral("Q270700"), QString(100000, u'M'));
    }) << QString() << QString();
    QTest::newRow("ids that are no item ids") << Setup([](WikidataWorld& world) {
        // Neither title is a plain item id. The first would smuggle extra query parameters and the
        // second names a property.
        world.search = QJsonObject{{"query", QJsonObject{{"search", QJsonArray{QJsonObject{{"title", "Q1|Q2&x=1"}},
                                                                               QJsonObject{{"title", "Property:P31"}}}}}}};
    }) << QStringLiteral("-") << QString();
}

void TestWikidataLookup::badAnswers()
{
    QFETCH(Setup, setup);
    QFETCH(QString, error);
    QFETCH(QString, director);
    WikidataWorld world;
    setup(world);
    world.answer({true});
    if (error.isEmpty()) {
        QCOMPARE(world.lookUp(), std::optional<QString>(QStringLiteral("5")));
        QCOMPARE(world.view.fields.director, director);
        QCOMPARE(world.view.fields.year, QStringLiteral("1995"));
        // No more than the offered films is ever asked for.
        for (const Request& request : world.server.requestsTo(ApiPath))
            QVERIFY(QUrlQuery(request.query).queryItemValue(QStringLiteral("ids"), QUrl::FullyDecoded).split(u'|').size()
                    <= WikidataAccess::MaxIds);
    } else if (error == QLatin1String("-")) {
        // Nothing to offer: the entry ends without storing.
        QCOMPARE(world.lookUp(), std::nullopt);
        QVERIFY(world.boxTexts(QStringLiteral("question")).isEmpty());
        // Ids that are no item ids are never sent on.
        QCOMPARE(world.server.requestsTo(ApiPath).size(), world.entities.value(QLatin1String("entities")).toObject().size() == 1 ? 2 : 1);
    } else {
        try {
            world.lookUp();
            QFAIL("the entry goes on");
        } catch (const ProgramError& failure) {
            // Only the start of the message is fixed, because the rest quotes whatever the answer
            // said.
            QVERIFY2(failure.message().startsWith(error), qPrintable(failure.message()));
        }
        QVERIFY(world.boxTexts(QStringLiteral("question")).isEmpty());
    }
    QVERIFY(world.filesLeft().isEmpty());
}

void TestWikidataLookup::declinedFilmStoresNothing()
{
    WikidataWorld world;
    world.answer({false});
    QCOMPARE(world.lookUp(), std::nullopt);
    // A declined film ends the entry with this yellow log line and stores nothing.
    QCOMPARE(world.logLines(LogColour::Yellow).last(), QStringLiteral("Kein Suchtreffer übernommen. Breche ab..."));
    // The summary is asked for the taken film only.
    QCOMPARE(world.server.requests().size(), 3);
}

QTEST_MAIN(TestWikidataLookup)
#include "test_wikidata_lookup.moc"
