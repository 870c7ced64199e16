/*
 * Tests the Rotten Tomatoes lookup against a loopback HTTP server, with dialog answers given in
 * advance. Each test builds a fresh OnlineWorld, sets the routes the lookup will request, and
 * queues the Yes/No answers. It then runs fillEntryFields once and checks four things: the request
 * targets, the dialog texts, the coloured log lines and the film fields left on the view. The
 * search answer is one JSON object with "total" and "movies". A film is fetched in detail only
 * after its question is answered Yes. Failures arrive as a thrown ProgramError, and every path
 * must leave no files behind and show the API key nowhere.
 */
#include "OnlineWorld.h"
#include "lookup/rottentomatoes/TRottenTomatoesLookup.h"
#include "util/ProgramError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

using Response = LoopbackHttpServer::Response;
using Setup = std::function<void(OnlineWorld&)>;
// Lets a QTest data column hold a per-row setup function, which failuresEndTheEntry_data uses to
// vary the routes and the configuration.
Q_DECLARE_METATYPE(Setup)

namespace {

// This is only the route path; the lookup adds its query (q, page_limit, page, apikey) on top, as
// noThenYesTakesTheSecondHit shows.
const QString SearchPath = QStringLiteral("/rt/api/public/v1.0/movies.json");
// This is the whole message every transfer failure is expected to throw, whatever the HTTP status
// or network reason; the reason appears only in the red log line.
const QString NoConnection
    = QStringLiteral("Unable to make an internet connection.Unable to find any movie informations.");

// Builds the route for a film's details from its id, for example "16992" gives
// "/rt/api/public/v1.0/movies/16992.json".
QString detailPath(const QString& id)
{
    return QStringLiteral("/rt/api/public/v1.0/movies/%1.json").arg(id);
}

// Serialises the object as the body of a 200 answer, so rows can build their answers from
// QJsonObject values.
Response json(const QJsonObject& object)
{
    return Response::ok(QJsonDocument(object).toJson());
}

// Produces the list-of-objects shape used by "abridged_cast" and "abridged_directors", e.g.
// {"A","B"} becomes [{"name":"A"},{"name":"B"}].
QJsonArray names(const QStringList& list)
{
    QJsonArray array;
    for (const QString& name : list)
        array.append(QJsonObject{{"name", name}});
    return array;
}

// One hit, "Heat" (1995), that differs from the usual by `change`.
QJsonObject searchWithOne(const std::function<void(QJsonObject&)>& change)
{
    // The cast lists four names, but the "usual" row expects only the first three joined, which
    // shows that the lookup takes three.
    QJsonObject movie{{"id", "16992"},
                      {"title", "Heat"},
                      {"year", 1995},
                      {"mpaa_rating", "R"},
                      {"runtime", 170},
                      {"synopsis", "A heist goes wrong."},
                      {"abridged_cast", names({"Al Pacino", "Robert De Niro", "Val Kilmer", "Jon Voight"})}};
    // The change is applied to the film before it is wrapped, so a row can remove or replace any
    // of its keys while "total" stays 1.
    if (change)
        change(movie);
    return QJsonObject{{"total", 1}, {"movies", QJsonArray{movie}}};
}

QJsonObject detailWith(const std::function<void(QJsonObject&)>& change)
{
    // Action is the first genre and maps to index 0; Michael Mann is the only director, so the
    // green director count is 1.
    QJsonObject detail{{"genres", QJsonArray{"Action", "Drama"}}, {"abridged_directors", names({"Michael Mann"})}};
    if (change)
        change(detail);
    return detail;
}

} // namespace

class TestRottenTomatoesLookup : public QObject {
    Q_OBJECT

    // The key goes into the requests and nowhere the user or the log book can see.
    static void keyNowhere(const OnlineWorld& world, const QString& errorText = {})
    {
        // Searches for the key as it stands in every log line, in the text and title of every
        // dialog, and in the error message when there is one.
        const QString key = QString::fromLatin1(OnlineWorld::Key);
        for (const LogBook::Line& line : world.log.lines())
            QVERIFY2(!line.text.contains(key), qPrintable(line.text));
        for (const ScriptedDialogs::Shown& box : world.scripted.dialogs.shown)
            QVERIFY2(!box.text.contains(key) && !box.title.contains(key), qPrintable(box.text));
        QVERIFY2(!errorText.contains(key), qPrintable(errorText));
    }

private slots:
    // Three hits, No then Yes: the questions name title and year from the
    // list, and only the second film is fetched in detail.
    void noThenYesTakesTheSecondHit()
    {
        OnlineWorld world;
        world.server.on(SearchPath, Response::ok(OnlineWorld::fixture("rt_search_three.json")));
        world.server.on(detailPath("9414"), Response::ok(OnlineWorld::fixture("rt_detail_9414.json")));
        // The first question (Toy Story 3) is answered No and the second (Toy Story 2) Yes, so the
        // third hit is never asked about.
        world.answer({false, true});

        TRottenTomatoesLookup lookup(world.context, world.view);
        // The typed title is percent-encoded in the query: "&" becomes %26 and the blanks become
        // "+", so it cannot split the query string.
        QCOMPARE(lookup.fillEntryFields(QStringLiteral("Toy Story & Co")),
                 std::optional<QString>(QStringLiteral("5.0")));

        const QList<LoopbackHttpServer::Request> requests = world.server.requests();
        // Only two requests are made: the search and the details of the accepted film 9414; the
        // declined hit gets no detail request.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].target,
                 QByteArray("/rt/api/public/v1.0/movies.json?q=Toy+Story+%26+Co&page_limit=10&page=1"
                            "&apikey=rt-KEY-0815-secret"));
        QCOMPARE(requests[1].target, QByteArray("/rt/api/public/v1.0/movies/9414.json?apikey=rt-KEY-0815-secret"));

        // The first dialog shows the answer's "total" (14), not the three films listed, and each
        // question quotes the title and year taken from the search list.
        QCOMPARE(world.scripted.dialogs.texts(),
                 (QStringList{"No. of Results = 14",
                              "Is this the correct result ?\n\r\n\rTitle : Toy Story 3\n\rYear : 2010",
                              "Is this the correct result ?\n\r\n\rTitle : Toy Story 2\n\rYear : 1999"}));
        QCOMPARE(world.logLines(LogColour::Green),
                 (QStringList{"Getting Informations for Toy Story & Co", "No. of Directors : 2"}));
        // "Getting movie infos..." appears once for each question asked, here twice.
        QCOMPARE(world.logLines(LogColour::Yellow),
                 (QStringList{"No. of Results = 14", "Getting movie infos...", "Getting movie infos...",
                              "Konvertiere US-Rating in FSK Rating.", "Konvertieren der Laufzeit..."}));
        QVERIFY(world.logLines(LogColour::Red).isEmpty());

        // Genre index 1 and the one-hour-thirty-two-minute running time come from the fixtures.
        // The director is the first of the two counted in the green line.
        FilmDetails expected = FilmDetails::cleared(1);
        expected.year = QStringLiteral("1999");
        expected.fsk = QStringLiteral("12");
        expected.runningTime = QStringLiteral("01:32:00");
        expected.director = QStringLiteral("John Lasseter");
        expected.actors = QStringLiteral("Tom Hanks, Tim Allen, Joan Cusack");
        expected.plot = QStringLiteral("Woody is stolen by a collector.");
        QCOMPARE(world.view.fields, expected);
        QCOMPARE(world.filesLeft(), QStringList());
        keyNowhere(world);
    }

    // What the search answer alone decides: whether the entry goes on, and
    // with which fields.
    void searchOutcomes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QStringList>("boxes");

        const QString question = QStringLiteral("Is this the correct result ?\n\r\n\rTitle : %1\n\rYear : %2");
        // A total of 0 and an empty total both count as no results: the entry stops with two
        // dialogs. A non-numeric total throws instead (see failuresEndTheEntry).
        QTest::newRow("total 0") << QByteArray(R"({"total": 0, "movies": []})") << QList<bool>{} << false
                                 << QStringList{"No. of Results = 0", "Operation aborted. No movies were found"};
        QTest::newRow("empty total") << QByteArray(R"({"total": "", "movies": []})") << QList<bool>{} << false
                                     << QStringList{"No. of Results = 0", "Operation aborted. No movies were found"};
        // A non-zero total with no "movies" key does not stop the entry; no question is asked, and
        // the entry still goes on.
        QTest::newRow("a total without movies")
            << QByteArray(R"({"total": 3})") << QList<bool>{} << true << QStringList{"No. of Results = 3"};
        // Declining every hit still lets the entry go on, with nothing filled in.
        QTest::newRow("all declined") << OnlineWorld::fixture("rt_search_three.json")
                                      << QList<bool>{false, false, false} << true
                                      << QStringList{"No. of Results = 14", question.arg("Toy Story 3", "2010"),
                                                     question.arg("Toy Story 2", "1999"),
                                                     question.arg("Toy Story", "1995")};
    }

    void searchOutcomes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, goesOn);
        QFETCH(QStringList, boxes);

        OnlineWorld world;
        // Only the search route exists, so a detail request would fail the test through its error
        // path; the request count below confirms none is made.
        world.server.on(SearchPath, Response::ok(answer));
        for (const bool yes : answers)
            world.scripted.dialogs.answers.enqueue(yes);

        TRottenTomatoesLookup lookup(world.context, world.view);
        const std::optional<QString> rating = lookup.fillEntryFields(QStringLiteral("Toy Story"));
        // When the entry goes on, the lookup still returns "5.0" even though no film was taken;
        // when it stops, it returns nullopt.
        QCOMPARE(rating, goesOn ? std::optional<QString>(QStringLiteral("5.0")) : std::nullopt);
        QCOMPARE(world.scripted.dialogs.texts(), boxes);
        // The red log line ends with a full stop, unlike the dialog text with the same words.
        QCOMPARE(world.logLines(LogColour::Red),
                 goesOn ? QStringList() : QStringList{"Operation aborted. No movies were found."});
        QCOMPARE(world.logLines(LogColour::Yellow).count(QStringLiteral("Getting movie infos...")), answers.size());
        // Nothing taken: the fields stay as the lookup reset them, genre at its first entry.
        QCOMPARE(world.view.fields, FilmDetails::cleared(0));
        // Only the search is requested, because no question is ever answered Yes.
        QCOMPARE(world.server.requests().size(), 1);
        QCOMPARE(world.filesLeft(), QStringList());
    }

    void takenFilm_data()
    {
        QTest::addColumn<QJsonObject>("search");
        QTest::addColumn<QJsonObject>("detail");
        QTest::addColumn<QString>("actors");
        QTest::addColumn<QString>("director");
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QStringList>("red");
        QTest::addColumn<QStringList>("green");

        const QString heatCast = QStringLiteral("Al Pacino, Robert De Niro, Val Kilmer");
        const QStringList oneDirector{"Getting Informations for Heat", "No. of Directors : 1"};
        // In every row the accepted film has mpaa_rating R, which must become FSK "16", and
        // runtime 170, which becomes 2 h 50 min, i.e. "02:50:00".
        QTest::newRow("usual") << searchWithOne({}) << detailWith({}) << heatCast << "Michael Mann" << 0 << "02:50:00"
                               << QStringList() << oneDirector;
        // With fewer than three cast members no actors are taken; the red line names the count
        // found and the three required.
        QTest::newRow("two actors") << searchWithOne([](QJsonObject& m) {
            m["abridged_cast"] = names({"A", "B"});
        }) << detailWith({}) << "No Actors found !"
                                    << "Michael Mann" << 0 << "02:50:00"
                                    << QStringList{"\"abridged_cast\" lists 2 actors, 3 are needed"} << oneDirector;
        QTest::newRow("no cast") << searchWithOne([](QJsonObject& m) { m.remove("abridged_cast"); }) << detailWith({})
                                 << "No Actors found !"
                                 << "Michael Mann" << 0 << "02:50:00" << QStringList{"Key \"abridged_cast\" not found"}
                                 << oneDirector;
        // An empty director list is logged as a count of 0 and gives "No Director Found". A
        // missing key gives a red line instead, and the count line is left out.
        QTest::newRow("no directors") << searchWithOne({})
                                      << detailWith([](QJsonObject& d) { d["abridged_directors"] = QJsonArray(); })
                                      << heatCast << "No Director Found" << 0 << "02:50:00" << QStringList()
                                      << QStringList{"Getting Informations for Heat", "No. of Directors : 0"};
        QTest::newRow("two directors, the first taken")
            << searchWithOne({}) << detailWith([](QJsonObject& d) {
                   d["abridged_directors"] = names({"X", "Y"});
               })
            << heatCast << "X" << 0 << "02:50:00" << QStringList()
            << QStringList{"Getting Informations for Heat", "No. of Directors : 2"};
        QTest::newRow("directors missing")
            << searchWithOne({}) << detailWith([](QJsonObject& d) { d.remove("abridged_directors"); }) << heatCast
            << "No Director Found" << 0 << "02:50:00" << QStringList{"Key \"abridged_directors\" not found"}
            << QStringList{"Getting Informations for Heat"};
        // Genres are matched regardless of case: "drama" gives index 1, the same as "Drama".
        QTest::newRow("genre in lower case")
            << searchWithOne({}) << detailWith([](QJsonObject& d) { d["genres"] = QJsonArray{"drama"}; }) << heatCast
            << "Michael Mann" << 1 << "02:50:00" << QStringList() << oneDirector;
        // Only the first genre decides. "Animation" is unknown, so the index is 9 even though
        // "Drama" follows.
        QTest::newRow("unknown genre") << searchWithOne({}) << detailWith([](QJsonObject& d) {
            d["genres"] = QJsonArray{"Animation", "Drama"};
        }) << heatCast << "Michael Mann"
                                       << 9 << "02:50:00" << QStringList() << oneDirector;
        // An empty runtime counts as zero minutes, whereas a runtime that is not a number throws
        // (see "runtime no number").
        QTest::newRow("empty runtime") << searchWithOne([](QJsonObject& m) { m["runtime"] = ""; }) << detailWith({})
                                       << heatCast << "Michael Mann" << 0 << "00:00:00" << QStringList() << oneDirector;
    }

    void takenFilm()
    {
        QFETCH(QJsonObject, search);
        QFETCH(QJsonObject, detail);
        QFETCH(QString, actors);
        QFETCH(QString, director);
        QFETCH(int, genre);
        QFETCH(QString, runtime);
        QFETCH(QStringList, red);
        QFETCH(QStringList, green);

        OnlineWorld world;
        world.server.on(SearchPath, json(search));
        world.server.on(detailPath("16992"), json(detail));
        // One Yes answer: the single hit, Heat, is accepted, so its details are fetched from
        // detailPath("16992").
        world.answer({true});

        TRottenTomatoesLookup lookup(world.context, world.view);
        QCOMPARE(lookup.fillEntryFields(QStringLiteral("Heat")), std::optional<QString>(QStringLiteral("5.0")));
        const FilmDetails& fields = world.view.fields;
        QCOMPARE(fields.year, QStringLiteral("1995"));
        QCOMPARE(fields.fsk, QStringLiteral("16"));
        QCOMPARE(fields.plot, QStringLiteral("A heist goes wrong."));
        QCOMPARE(fields.actors, actors);
        QCOMPARE(fields.director, director);
        QCOMPARE(fields.genreIndex, genre);
        QCOMPARE(fields.runningTime, runtime);
        QCOMPARE(world.logLines(LogColour::Red), red);
        QCOMPARE(world.logLines(LogColour::Green), green);
        QCOMPARE(world.filesLeft(), QStringList());
    }

    void failuresEndTheEntry_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("error");
        // The reason is matched as a wildcard pattern because the server's port and network texts
        // vary; an empty pattern means the red log is not checked.
        QTest::addColumn<QString>("redLine"); // a wildcard of the transfer's reason, empty when none

        const auto searchAnswers = [](const Response& response) {
            // The response is captured by value, so each setup stays valid after the data function
            // returns and can run later in the test.
            return Setup([response](OnlineWorld& w) { w.server.on(SearchPath, response); });
        };
        const auto detailAnswers = [](const Response& response) {
            return Setup([response](OnlineWorld& w) {
                // Routes a one-hit search as well, so the accepted film reaches the detail request
                // that this row makes fail.
                w.server.on(SearchPath, json(searchWithOne({})));
                w.server.on(detailPath("16992"), response);
            });
        };
        const Setup unreachable = [](OnlineWorld& w) {
            w.services.config.rottenTomatoesApi = LoopbackHttpServer::unreachableUrl(QStringLiteral("/rt")).toString();
        };
        // The redirect target carries the key, so keyNowhere checks that the red line cites the
        // target only up to its query.
        const Setup redirectQuotingTheKey = searchAnswers(Response::redirect(
            QStringLiteral("ftp://127.0.0.1/movies.json?apikey=") + QString::fromLatin1(OnlineWorld::Key)));

        QTest::newRow("search refused") << searchAnswers(Response::status(403)) << NoConnection
                                        << "RottenTomatoes refused the key (HTTP 403): http://127.0.0.1:*/rt/api/public/v1.0/movies.json";
        QTest::newRow("interface unreachable") << unreachable << NoConnection << "No connection to RottenTomatoes: *";
        QTest::newRow("redirect quoting the key")
            << redirectQuotingTheKey << NoConnection
            << "No connection to RottenTomatoes: Redirect not followed to ftp://127.0.0.1/movies.json*";
        QTest::newRow("detail fails") << detailAnswers(Response::status(500)) << NoConnection
                                      << "RottenTomatoes is disturbed right now (HTTP 500): http://127.0.0.1:*";
        QTest::newRow("search no JSON") << searchAnswers(Response::ok("<html>busy</html>"))
                                        << "rottentomatoes.json is no valid JSON (at character 1): illegal value"
                                        << "";
        QTest::newRow("search no object")
            << searchAnswers(Response::ok("[1, 2]")) << "rottentomatoes.json is no JSON object."
            << "";
        // Missing "total" and non-numeric "total" are errors, unlike an empty "total", which
        // counts as 0 in searchOutcomes.
        QTest::newRow("no total") << searchAnswers(Response::ok(R"({"movies": []})"))
                                  << "The search answer has no \"total\"."
                                  << "";
        QTest::newRow("total no integer")
            << searchAnswers(Response::ok(R"({"total": "many"})")) << "'many' is not a valid integer value"
            << "";
        QTest::newRow("detail no object")
            << detailAnswers(Response::ok("[\"Heat\"]")) << "rottentomatoes_detail.json is no JSON object."
            << "";
        QTest::newRow("genres missing") << detailAnswers(json(detailWith([](QJsonObject& d) { d.remove("genres"); })))
                                        << "The movie details name no \"genres\"."
                                        << "";
        // An empty genre list fails the same way as a missing one, since no first genre exists to
        // map.
        QTest::newRow("genres empty") << detailAnswers(
            json(detailWith([](QJsonObject& d) { d["genres"] = QJsonArray(); })))
                                      << "The movie details name no \"genres\"."
                                      << "";
        QTest::newRow("runtime no number") << Setup([](OnlineWorld& w) {
            // Only the search is routed, yet the error expected is about the runtime, not the
            // detail transfer.
            w.server.on(SearchPath, json(searchWithOne([](QJsonObject& m) { m["runtime"] = "lang"; })));
        }) << "'lang' is not a valid integer value"
                                           << "";
    }

    void failuresEndTheEntry()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, error);
        QFETCH(QString, redLine);

        OnlineWorld world;
        setup(world);
        // One Yes is queued so that every row reaches the detail step, if its search gets that
        // far.
        world.answer({true});

        TRottenTomatoesLookup lookup(world.context, world.view);
        QString message;
        try {
            lookup.fillEntryFields(QStringLiteral("Heat"));
            // QFAIL ends the test if fillEntryFields returns normally; every row here must throw a
            // ProgramError.
            QFAIL("the lookup did not fail");
        } catch (const ProgramError& failure) {
            message = failure.message();
        }
        QCOMPARE(message, error);
        const QStringList red = world.logLines(LogColour::Red);
        if (!redLine.isEmpty()) {
            // A transfer failure must log exactly one red line, which carries its reason.
            QCOMPARE(red.size(), 1);
            const QRegularExpression reason(QRegularExpression::wildcardToRegularExpression(
                redLine, QRegularExpression::UnanchoredWildcardConversion));
            QVERIFY2(reason.match(red.first()).hasMatch(), qPrintable(red.first()));
        }
        // Even after a thrown failure, no files may be left behind, and neither the log nor the
        // message may contain the key.
        QCOMPARE(world.filesLeft(), QStringList());
        keyNowhere(world, message);
    }
};

QTEST_GUILESS_MAIN(TestRottenTomatoesLookup)
#include "test_rotten_tomatoes_lookup.moc"
