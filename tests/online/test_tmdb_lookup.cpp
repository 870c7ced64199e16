// The TMDb lookup against a loopback stand-in for its interface: what goes
// on the wire, the question per hit, the taken film's fields, and every
// failure a user meets ending the entry with a clear text, no working file
// left and no trace of the key.

#include "OnlineWorld.h"
#include "lookup/tmdb/TmdbAccess.h"
#include "lookup/tmdb/TmdbLookup.h"
#include "util/ProgramError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QtTest>

#include <functional>

using Response = LoopbackHttpServer::Response;
using Setup = std::function<void(OnlineWorld&)>;
// A per-row callable that prepares the world, so one column can hold a different server setup or
// configuration for each failure row.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(QList<LoopbackHttpServer::Response>)

namespace {

const QString SearchPath = QStringLiteral("/tmdb/3/search/movie");
// 604 is the id of the second Matrix hit, which reloadedTaken answers Yes to.
const QString DetailPath = QStringLiteral("/tmdb/3/movie/604");
// A valid search answer with an empty "results" list. It is used where a row cares only about the
// request sent or about the no-hit path.
const QByteArray NoHits = R"({"page": 1, "results": [], "total_pages": 0, "total_results": 0})";

QString germanQuestion(const QString& typed, const QString& title, const QString& original, const QString& year)
{
    // The "\n\r" pairs are part of the question text the lookup shows, so they must match exactly.
    return QStringLiteral("Korrektes Ergebnis für Eingabe \"%1\" ?\n\r\n\rTitel : %2\n\rOriginaltitel : %3\n\rJahr : %4")
        .arg(typed, title, original, year);
}

QJsonObject fixtureObject(const QString& name)
{
    return QJsonDocument::fromJson(OnlineWorld::fixture(name)).object();
}

Response json(const QJsonObject& object)
{
    return Response::ok(QJsonDocument(object).toJson());
}

// The film of tmdb_movie_604.json, changed by `change`.
QJsonObject reloadedWith(const std::function<void(QJsonObject&)>& change)
{
    // Parses the fixture afresh on every call, so one row's change never reaches another row.
    QJsonObject film = fixtureObject(QStringLiteral("tmdb_movie_604.json"));
    if (change)
        change(film);
    return film;
}

// A search answer with `count` hits, ids firstId, firstId + 1, ...
QByteArray hits(int count, int firstId = 1)
{
    QJsonArray results;
    // For example, count 12 with firstId 1 gives ids 1 through 12, all dated 2001-01-01, with
    // total_results set to 12.
    for (int i = firstId; i < firstId + count; ++i)
        results.append(QJsonObject{{"id", i}, {"title", QStringLiteral("Film %1").arg(i)},
                                   {"original_title", QStringLiteral("Movie %1").arg(i)}, {"release_date", "2001-01-01"}});
    return QJsonDocument(QJsonObject{{"page", 1}, {"results", results}, {"total_results", count}}).toJson();
}

// The search finds the three Matrix films; the user takes the second.
void reloadedTaken(OnlineWorld& world, const QJsonObject& details)
{
    world.server.on(SearchPath, Response::file(QStringLiteral(KELVORA_FIXTURES "/online/tmdb_search_matrix.json")));
    world.server.on(DetailPath, json(details));
    // Answers No to the first question and Yes to the second, so film 604 is the one taken.
    world.answer({false, true});
}

// The text, or its beginning when the pattern ends with "*".
// "*" in the pattern stands for any text (a port, the rest of a reason).
bool matches(const QString& text, const QString& pattern)
{
    // Splits at each "*". A pattern ending in "*" leaves an empty last part, and since every text
    // ends with "", only the beginning is checked. Example: "a*b*c" needs a text that starts with
    // "a", ends with "c" and has "b" somewhere between them.
    const QStringList parts = pattern.split(u'*');
    if (parts.size() == 1)
        return text == pattern;
    if (!text.startsWith(parts.first()) || !text.endsWith(parts.last()))
        return false;
    qsizetype at = parts.first().size();
    // Each middle part is searched for from where the previous one ended, so the parts must appear
    // in order and must not overlap.
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        at = text.indexOf(parts[i], at);
        if (at < 0)
            return false;
        at += parts[i].size();
    }
    // Keeps the matched parts from running into the suffix. For text "abc" and pattern "ab*bc",
    // both ends match, but at is 2 and 3 - 2 is 1, so it is rejected because the two ends would
    // have to share the "b".
    return at <= text.size() - parts.last().size();
}

} // namespace

class TestTmdbLookup : public QObject {
    Q_OBJECT

    static QString run(OnlineWorld& world, const QString& title, std::optional<QString>* rating = nullptr)
    {
        TmdbLookup lookup(world.context, world.view);
        // A ProgramError ends the entry, and its message is returned; an empty string means no
        // failure. The rating is written only on a normal return, so a preset value reveals
        // whether fillEntryFields returned at all.
        try {
            const std::optional<QString> result = lookup.fillEntryFields(title);
            if (rating)
                *rating = result;
        } catch (const ProgramError& failure) {
            return failure.message();
        }
        return {};
    }

private slots:
    // No, then Yes: the questions name title, original title and year from
    // the list; only the taken film is fetched, and its answer fills every field.
    void theTakenFilmFillsTheFields()
    {
        OnlineWorld world;
        reloadedTaken(world, fixtureObject(QStringLiteral("tmdb_movie_604.json")));

        TmdbLookup lookup(world.context, world.view);
        // The rating comes back as text, "8", while communityRating in the filled fields is the
        // number 8.
        QCOMPARE(lookup.fillEntryFields(QStringLiteral("Matrix")), std::optional<QString>(QStringLiteral("8")));

        const QList<LoopbackHttpServer::Request> requests = world.server.requests();
        // One search and one detail request: the declined first hit is never fetched.
        QCOMPARE(requests.size(), 2);
        // The detail request asks in de-DE, appends credits, release_dates and videos, and puts
        // the v3 key as api_key at the very end.
        QCOMPARE(requests[1].target, QByteArray("/tmdb/3/movie/604?language=de-DE&append_to_response=credits,"
                                                "release_dates,videos&api_key=0fabf4db4fc9e28984e52b5d08b5f9df"));
        QCOMPARE(world.scripted.dialogs.texts(),
                 (QStringList{"Anzahl der Suchtreffer für Eingabe : 3",
                              germanQuestion("Matrix", "Matrix", "The Matrix", "1999"),
                              germanQuestion("Matrix", "Matrix Reloaded", "The Matrix Reloaded", "2003")}));
        QCOMPARE(world.logLines(LogColour::Green), QStringList{"Hole Infos zu Matrix von TMDb"});
        // "Hole Filminfos..." is logged once per question shown, so it appears twice here.
        QCOMPARE(world.logLines(LogColour::Yellow),
                 (QStringList{"Anzahl der Suchtreffer für Eingabe : 3", "Hole Filminfos...", "Hole Filminfos...",
                              "Konvertieren der Laufzeit..."}));
        QCOMPARE(world.logLines(LogColour::Red), QStringList());

        FilmDetails expected = FilmDetails::cleared(0); // Abenteuer has no genre of ours, Action comes next
        expected.year = QStringLiteral("2003");
        expected.fsk = QStringLiteral("16");
        expected.runningTime = QStringLiteral("02:18:00");
        expected.director = QStringLiteral("Lana Wachowski");
        expected.actors = QStringLiteral("Keanu Reeves, Laurence Fishburne, Carrie-Anne Moss");
        expected.plot = QStringLiteral("Neo und die Rebellen verteidigen Zion.");
        expected.communityRating = 8;
        expected.tmdbId = 604;
        expected.posterPath = QStringLiteral("/9TGHDvWrqKBzwDxDodHYXEmOE6J.jpg");
        QCOMPARE(world.view.fields, expected);
        // What the cover search of the same entry gets.
        QCOMPARE(lookup.filledDetails(), expected);
        // The poster address is built from the configured image base. On the loopback server that
        // is the /tmdbimg path with size w500 in front of posterPath.
        QCOMPARE(TmdbAccess::posterAddress(world.services.config, expected.posterPath),
                 world.server.address(QStringLiteral("/tmdbimg/t/p/w500/9TGHDvWrqKBzwDxDodHYXEmOE6J.jpg")));
        // No working file may remain after a successful entry.
        QCOMPARE(world.filesLeft(), QStringList());
        world.keyNowhere(QString::fromLatin1(OnlineWorld::TmdbKey));
    }

    // The search as it reaches the server: the title only ever as the value
    // of "query", the language of the user, and the key in its form.
    void searchOnTheWire_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("authorization");

        const QString key = QString::fromLatin1(OnlineWorld::TmdbKey);
        const QString token = QString::fromLatin1(OnlineWorld::TmdbToken);
        // A v3 key travels as the last query item, api_key, with no Authorization value expected.
        // A v4 token is left out of the query and sent as a Bearer header instead.
        QTest::newRow("v3 key as api_key, German")
            << key << true << "Matrix"
            << QByteArray("/tmdb/3/search/movie?query=Matrix&language=de-DE&include_adult=false&page=1"
                          "&api_key=0fabf4db4fc9e28984e52b5d08b5f9df")
            << QByteArray();
        QTest::newRow("v4 token as bearer, English")
            << token << false << "Matrix"
            << QByteArray("/tmdb/3/search/movie?query=Matrix&language=en-US&include_adult=false&page=1")
            << ("Bearer " + token.toLatin1());
        // Each character that could end the value or start a new item ("&", "+", "/", "?", "=",
        // "#") is percent-encoded, and é becomes its UTF-8 bytes %C3%A9. So "api_key=x" stays
        // inside the query value.
        QTest::newRow("a title that tries to add query keys")
            << token << true << "Amélie & Co+1/2?api_key=x#y"
            << QByteArray("/tmdb/3/search/movie?query=Am%C3%A9lie%20%26%20Co%2B1%2F2%3Fapi_key%3Dx%23y"
                          "&language=de-DE&include_adult=false&page=1")
            << ("Bearer " + token.toLatin1());
    }
    void searchOnTheWire()
    {
        QFETCH(QString, key);
        QFETCH(bool, german);
        QFETCH(QString, title);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, authorization);

        OnlineWorld world;
        world.language.setGerman(german);
        world.services.config.tmdbApiKey = key;
        world.server.on(SearchPath, Response::ok(NoHits));

        std::optional<QString> rating;
        // An empty message together with an empty rating: a search without hits ends the entry
        // without an error.
        QCOMPARE(run(world, title, &rating), QString());
        QCOMPARE(rating, std::optional<QString>());
        const QList<LoopbackHttpServer::Request> requests = world.server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].target, target);
        QCOMPARE(requests[0].header("Authorization"), authorization);
        world.keyNowhere(key);
    }

    // What the search answer alone decides: how many questions, and that
    // nothing is stored unless a film is taken.
    void searchOutcomes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("german");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("otherBoxes");
        QTest::addColumn<QStringList>("red");

        // Without hits, a count box and then an abort text are shown, and the abort text is also
        // the only red line.
        QTest::newRow("no hits") << NoHits << true << 0
                                 << QStringList{"Anzahl der Suchtreffer für Eingabe : 0",
                                                "Keine Filme gefunden. Breche ab..."}
                                 << QStringList{"Keine Filme gefunden. Breche ab..."};
        QTest::newRow("no hits, in English")
            << NoHits << false << 0
            << QStringList{"No. of Results = 0", "Operation aborted. No movies were found."}
            << QStringList{"Operation aborted. No movies were found."};
        QTest::newRow("three hits, all declined")
            << OnlineWorld::fixture("tmdb_search_matrix.json") << true << 3
            << QStringList{"Anzahl der Suchtreffer für Eingabe : 3"} << QStringList();
        // Twelve hits, but only ten questions. Exactly ten No answers are queued and no question
        // may be left unanswered, which proves the eleventh and twelfth hits are never offered.
        QTest::newRow("twelve hits: ten offered") << hits(12) << true << 10
                                                  << QStringList{"Anzahl der Suchtreffer für Eingabe : 12"}
                                                  << QStringList();
    }
    void searchOutcomes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, german);
        QFETCH(int, questions);
        QFETCH(QStringList, otherBoxes);
        QFETCH(QStringList, red);

        OnlineWorld world;
        world.language.setGerman(german);
        world.server.on(SearchPath, Response::ok(answer));
        for (int i = 0; i < questions; ++i)
            world.scripted.dialogs.answers.enqueue(false);

        // Preset so that comparing against an empty optional proves fillEntryFields returned, and
        // returned no rating.
        std::optional<QString> rating = QStringLiteral("not run");
        QCOMPARE(run(world, QStringLiteral("Matrix"), &rating), QString());
        QCOMPARE(rating, std::optional<QString>());
        // Exactly as many question boxes as queued answers, and no other question is asked.
        QCOMPARE(world.boxTexts(QStringLiteral("question")).size(), questions);
        QCOMPARE(world.scripted.dialogs.unansweredQuestions, 0);
        QCOMPARE(world.boxTexts(QStringLiteral("box")) + world.boxTexts(QStringLiteral("information")), otherBoxes);
        QCOMPARE(world.logLines(LogColour::Red), red);
        QCOMPARE(world.server.requests().size(), 1);
        // With no film taken, the fields must equal FilmDetails::cleared(-1). A taken film starts
        // from cleared(0) instead.
        QCOMPARE(world.view.fields, FilmDetails::cleared(-1));
        QCOMPARE(world.filesLeft(), QStringList());
    }

    // An empty German overview is asked for once more in English; in
    // English there is nothing more to ask.
    void emptyOverview_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("plot");
        QTest::addColumn<QByteArrayList>("targets");
        // Every expected detail target ends with the v3 key as api_key.
        const QByteArray key = "&api_key=0fabf4db4fc9e28984e52b5d08b5f9df";
        const QByteArray details = "/tmdb/3/movie/604?language=%1&append_to_response=credits,release_dates,videos" + key;
        QTest::newRow("German: the English one")
            << true << "Neo and the rebels defend Zion."
            << QByteArrayList{QByteArray(details).replace("%1", "de-DE"), "/tmdb/3/movie/604?language=en-US" + key};
        QTest::newRow("English: none")
            << false << "" << QByteArrayList{QByteArray(details).replace("%1", "en-US")};
    }
    void emptyOverview()
    {
        QFETCH(bool, german);
        QFETCH(QString, plot);
        QFETCH(QByteArrayList, targets);

        OnlineWorld world;
        world.language.setGerman(german);
        world.server.on(SearchPath, Response::ok(hits(1, 604)));
        const QByteArray withoutOverview = QJsonDocument(reloadedWith([](QJsonObject& f) { f["overview"] = ""; })).toJson();
        const QByteArray english = R"({"id": 604, "overview": "Neo and the rebels defend Zion."})";
        world.server.on(DetailPath, [withoutOverview, english](const LoopbackHttpServer::Request& request) {
            // The server tells the two detail requests apart by append_to_response: the full
            // request gets the film with an empty overview, the bare one gets the English
            // overview.
            return Response::ok(request.query.contains(QLatin1String("append_to_response")) ? withoutOverview : english);
        });
        // The single hit, 604, is answered Yes.
        world.answer({true});

        QCOMPARE(run(world, QStringLiteral("Matrix")), QString());
        QCOMPARE(world.view.fields.plot, plot);
        QByteArrayList sent;
        for (const LoopbackHttpServer::Request& request : world.server.requestsTo(DetailPath))
            sent << request.target;
        QCOMPARE(sent, targets);
        QCOMPARE(world.filesLeft(), QStringList());
    }

    void failuresEndTheEntry_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("redLine"); // "*" at the end: its beginning
        QTest::addColumn<bool>("keyKept");

        // Rows that fail at the search register only the search answer.
        const auto searchAnswers = [](const Response& response) {
            return Setup([response](OnlineWorld& w) { w.server.on(SearchPath, response); });
        };
        const auto detailsAnswer = [](const Response& response) {
            // Rows that fail at the details first set up the Matrix search with the second hit
            // taken, then register the row's own response for DetailPath, which is the response
            // the detail request is expected to meet.
            return Setup([response](OnlineWorld& w) {
                reloadedTaken(w, {});
                w.server.on(DetailPath, response);
            });
        };
        const Setup inEnglish = [](OnlineWorld& w) {
            w.language.setGerman(false);
            w.server.on(SearchPath, Response::status(401, OnlineWorld::fixture("tmdb_error_401.json")));
        };
        const Setup unreachable = [](OnlineWorld& w) {
            // Points tmdbApi at an address from unreachableUrl under /tmdb, so the connection
            // itself fails and no HTTP status ever arrives.
            w.services.config.tmdbApi = LoopbackHttpServer::unreachableUrl(QStringLiteral("/tmdb")).toString();
        };
        const QString unexpected = QStringLiteral("TMDb hat unerwartet geantwortet: ");
        const QString refused = QStringLiteral(
            "TMDb hat den API-Schlüssel abgelehnt (HTTP 401).\n\rBeim nächsten Hinzufügen mit TMDb (oder wenn du "
            "TMDb wieder wählst) fragt das Programm nach einem neuen Schlüssel und speichert ihn in kelvora.ini; "
            "dort steht er unter [Keys] bei TmdbApiKey.");

        // Only the rows for a refused key have keyKept false; every other failure leaves the key
        // in place.
        QTest::newRow("key refused")
            << searchAnswers(Response::status(401, OnlineWorld::fixture("tmdb_error_401.json"))) << refused
            << "TMDb hat den Schlüssel abgelehnt (HTTP 401): http://127.0.0.1:*/tmdb/3/search/movie" << false;
        QTest::newRow("key refused, in English")
            << inEnglish
            << "TMDb refused the API key (HTTP 401).\n\rThe next time you add a film with TMDb (or choose TMDb "
               "again) the program asks for a new key and stores it in kelvora.ini, where it is TmdbApiKey in "
               "section [Keys]."
            << "TMDb refused the key (HTTP 401): http://127.0.0.1:*/tmdb/3/search/movie" << false;
        QTest::newRow("film not found")
            << detailsAnswer(Response::status(404, OnlineWorld::fixture("tmdb_error_404.json")))
            << "TMDb hat unter dieser Adresse nichts gefunden (HTTP 404): Der Film ist dort nicht (mehr) bekannt, "
               "oder [Servers] TmdbApi in kelvora.ini stimmt nicht."
            << "TMDb hat unter dieser Adresse nichts gefunden (HTTP 404): http://127.0.0.1:*/tmdb/3/movie/604" << true;
        QTest::newRow("service disturbed")
            << searchAnswers(Response::status(503))
            << "TMDb ist gerade gestört (HTTP 503). Bitte später noch einmal versuchen."
            << "TMDb ist gerade gestört (HTTP 503): http://127.0.0.1:*" << true;
        QTest::newRow("details disturbed")
            << detailsAnswer(Response::status(500))
            << "TMDb ist gerade gestört (HTTP 500). Bitte später noch einmal versuchen."
            << "TMDb ist gerade gestört (HTTP 500): http://127.0.0.1:*" << true;
        QTest::newRow("unreachable") << unreachable << "Keine Verbindung zu TMDb: Connection refused: http://127.0.0.1:*"
                                     << "Keine Verbindung zu TMDb: Connection refused*" << true;
        // The redirect target carries the key in its query. The expected message names the target
        // without that query, and the message is later handed to keyNowhere as well.
        QTest::newRow("a redirect quoting the key")
            << searchAnswers(Response::redirect(QStringLiteral("ftp://127.0.0.1/x?api_key=")
                                                + QString::fromLatin1(OnlineWorld::TmdbKey)))
            << "Keine Verbindung zu TMDb: Redirect not followed to ftp://127.0.0.1/x: http://127.0.0.1:*"
            << "Keine Verbindung zu TMDb: Redirect not followed*" << true;
        QTest::newRow("search no JSON")
            << searchAnswers(Response::ok("<html>busy</html>"))
            << unexpected + "tmdb_search.json is no valid JSON (at character 1): illegal value"
            << "TMDb: tmdb_search.json is no valid JSON*" << true;
        // A JSON array where an object is required is a failure of its own, distinct from invalid
        // JSON.
        QTest::newRow("search no object") << searchAnswers(Response::ok("[603]"))
                                          << unexpected + "tmdb_search.json is no JSON object."
                                          << "TMDb: tmdb_search.json is no JSON object." << true;
        QTest::newRow("search without results")
            << searchAnswers(Response::ok(R"({"page": 1, "total_results": 3})"))
            << unexpected + "the search answer has no \"results\"" << "TMDb: the search answer has no*" << true;
        QTest::newRow("an id that is no number")
            << searchAnswers(Response::ok(R"({"results": [{"id": "603/videos?api_key=x", "title": "Matrix"}]})"))
            << unexpected + "search result 1 has no number as its \"id\"" << "TMDb: search result 1*" << true;
        // A fractional id such as 6.5 gets the same message as a string id: only a whole number
        // counts as an id.
        QTest::newRow("an id that is no whole number")
            << searchAnswers(Response::ok(R"({"results": [{"id": 6.5, "title": "Matrix"}]})"))
            << unexpected + "search result 1 has no number as its \"id\"" << "TMDb: search result 1*" << true;
        QTest::newRow("details without credits")
            << detailsAnswer(json(reloadedWith([](QJsonObject& f) { f.remove("credits"); })))
            << unexpected + "the film's details have no \"credits\"" << "TMDb: the film's details*" << true;
        QTest::newRow("details with release dates as a list")
            << detailsAnswer(json(reloadedWith([](QJsonObject& f) { f["release_dates"] = QJsonArray(); })))
            << unexpected + "the film's details have no \"release_dates\"" << "TMDb: the film's details*" << true;
        QTest::newRow("details no JSON")
            << detailsAnswer(Response::ok("{\"id\": 604,"))
            << unexpected + "tmdb_detail.json is no valid JSON*"
            << "TMDb: tmdb_detail.json*" << true;
        // The only row without the "TMDb hat unerwartet geantwortet: " prefix, and its empty
        // redLine expects no red log line at all.
        QTest::newRow("running time no number")
            << detailsAnswer(json(reloadedWith([](QJsonObject& f) { f["runtime"] = "lang"; })))
            << "'lang' is not a valid integer value" << "" << true;
    }
    void failuresEndTheEntry()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, error);
        QFETCH(QString, redLine);
        QFETCH(bool, keyKept);

        OnlineWorld world;
        setup(world);

        const QString message = run(world, QStringLiteral("Matrix"));
        QVERIFY2(matches(message, error), qPrintable(message));
        const QStringList red = world.logLines(LogColour::Red);
        // An empty redLine means no red line is expected at all; otherwise exactly one, matched
        // with the same "*" rule as the message.
        if (redLine.isEmpty()) {
            QCOMPARE(red, QStringList());
        } else {
            QCOMPARE(red.size(), 1);
            QVERIFY2(matches(red.first(), redLine), qPrintable(red.first()));
        }
        // A refused key is dropped, so the next use asks for a new one.
        QCOMPARE(world.services.config.tmdbApiKey.isEmpty(), !keyKept);
        QCOMPARE(world.filesLeft(), QStringList());
        // The message is passed as well, so the key is looked for in the failure text too,
        // including the one quoting a redirect.
        world.keyNowhere(QString::fromLatin1(OnlineWorld::TmdbKey), message);
    }

    // A busy TMDb (429) is asked again after the wait it names, at most
    // twice; the waits show in the status labels and go through the clock.
    void busyService_data()
    {
        QTest::addColumn<QList<Response>>("answers");
        QTest::addColumn<QList<int>>("pauses");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("error");

        // Retry-After "3" is expected to become a pause of 3000 ms on the scripted clock.
        const Response busy = Response::status(429).withHeader("Retry-After", "3");
        const QString giveUp = QStringLiteral("TMDb ist ausgelastet (HTTP 429). Bitte in einer Minute noch einmal versuchen.");
        QTest::newRow("one wait") << QList<Response>{busy, Response::ok(NoHits)} << QList<int>{3000} << 2 << "";
        QTest::newRow("two waits") << QList<Response>{busy, busy, Response::ok(NoHits)} << QList<int>{3000, 3000}
                                   << 3 << "";
        // A single busy answer serves all three requests of this row. After the second wait the
        // lookup gives up with the fixed text.
        QTest::newRow("busy after two waits") << QList<Response>{busy} << QList<int>{3000, 3000} << 3 << giveUp;
        // Without Retry-After, a wait of 1000 ms is expected.
        QTest::newRow("without Retry-After") << QList<Response>{Response::status(429), Response::ok(NoHits)}
                                             << QList<int>{1000} << 2 << "";
        QTest::newRow("Retry-After 0")
            << QList<Response>{Response::status(429).withHeader("Retry-After", "0"), Response::ok(NoHits)}
            << QList<int>{0} << 2 << "";
        // A wait of 3600 s is not taken at all: there is no pause, only the one request, and the
        // entry ends with the give-up text.
        QTest::newRow("a wait too long for the window")
            << QList<Response>{Response::status(429).withHeader("Retry-After", "3600")} << QList<int>() << 1 << giveUp;
    }
    void busyService()
    {
        QFETCH(QList<Response>, answers);
        QFETCH(QList<int>, pauses);
        QFETCH(int, requests);
        QFETCH(QString, error);

        OnlineWorld world;
        world.server.on(SearchPath, answers);

        QCOMPARE(run(world, QStringLiteral("Matrix")), error);
        QCOMPARE(world.scripted.clock.pauses, pauses);
        QCOMPARE(world.server.requests().size(), requests);
        QStringList shown;
        // Builds the expected label history. For example, pauses {3000, 3000} give "warte 3 s (1.
        // Wartezeit von 2)..." and then "(2. Wartezeit von 2)...". After any wait, an empty
        // "Mirror Status : " follows.
        for (qsizetype i = 0; i < pauses.size(); ++i)
            shown << QStringLiteral("Mirror Status : TMDb ist ausgelastet (HTTP 429), warte %1 s (%2. Wartezeit von 2)...")
                         .arg(pauses[i] / 1000)
                         .arg(i + 1);
        if (!pauses.isEmpty())
            shown << QStringLiteral("Mirror Status : ");
        QCOMPARE(world.view.statusHistory, shown);
        // After the waits, the labels are hidden again and the retries label is back to its bare
        // text.
        QVERIFY(!world.view.labelsVisible);
        QCOMPARE(world.view.retries, QStringLiteral("Retries : "));
        QCOMPARE(world.filesLeft(), QStringList());
    }

    // Retry-After may name the moment instead of the seconds.
    void retryAfterAsADate()
    {
        OnlineWorld world;
        // Five seconds ahead of the scripted clock, in UTC. The C locale gives the English day and
        // month names that an HTTP date needs, and the expected pause is 5000 ms.
        const QDateTime when = world.scripted.clock.now().addSecs(5).toUTC();
        const QByteArray httpDate = QLocale::c().toString(when, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
        world.server.on(SearchPath, QList<Response>{Response::status(429).withHeader("Retry-After", httpDate),
                                                    Response::ok(NoHits)});

        QCOMPARE(run(world, QStringLiteral("Matrix")), QString());
        QCOMPARE(world.scripted.clock.pauses, QList<int>{5000});
    }

    // Without a key the lookup asks for one first; a key entered there is
    // the one sent, and without one nothing is asked of TMDb.
    void missingKey_data()
    {
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("red");
        // The spaces around the entered key are trimmed, and that bare key is the one that ends
        // the search query.
        QTest::newRow("entered") << std::optional<QString>(QStringLiteral(" 00112233445566778899aabbccddeeff "))
                                 << 1 << QStringList{"Keine Filme gefunden. Breche ab..."};
        // Cancelling the key question ends the lookup before any request is made, without an error
        // message and without a rating.
        QTest::newRow("cancelled") << std::optional<QString>() << 0
                                   << QStringList{"Kein TMDb API-Schlüssel eingegeben."};
    }
    void missingKey()
    {
        QFETCH(std::optional<QString>, typed);
        QFETCH(int, requests);
        QFETCH(QStringList, red);

        OnlineWorld world;
        world.services.config.tmdbApiKey.clear();
        world.scripted.dialogs.typedTexts.enqueue(typed);
        world.server.on(SearchPath, Response::ok(NoHits));

        std::optional<QString> rating = QStringLiteral("not run");
        QCOMPARE(run(world, QStringLiteral("Matrix"), &rating), QString());
        QCOMPARE(rating, std::optional<QString>());
        // Whatever follows, the first dialog is always the question for the key.
        QCOMPARE(world.scripted.dialogs.shown.first().kind, QStringLiteral("text question"));
        QCOMPARE(world.logLines(LogColour::Red), red);
        QCOMPARE(world.server.requests().size(), requests);
        if (requests > 0)
            QVERIFY(world.server.requests().first().query.endsWith(
                QLatin1String("&api_key=00112233445566778899aabbccddeeff")));
        // Checked for both rows; in the cancelled row the key was never typed, so it can appear
        // nowhere.
        world.keyNowhere(QStringLiteral("00112233445566778899aabbccddeeff"));
    }
};

QTEST_GUILESS_MAIN(TestTmdbLookup)
#include "test_tmdb_lookup.moc"
