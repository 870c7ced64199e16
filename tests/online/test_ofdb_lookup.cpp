/*
 * Runs TOFDBLookup::fillEntryFields against OnlineWorld's loopback HTTP server, whose mirror paths
 * /m0, /m1 and so on serve gateway XML built by the helpers below or read from fixtures. Each test
 * registers answers per path and scripts the user's Yes and No replies. It then checks the
 * returned rating text, the requests in order, the dialog and log texts, the fields written to the
 * view, the pauses taken, and that no temporary file remains. The return value is nullopt when the
 * search yields no candidate, an empty text when no rating is stored, and otherwise the rounded
 * rating. Gateway failures throw ProgramError, while IMDb-data failures are only logged.
 */
#include "OnlineWorld.h"
#include "lookup/ofdb/TOFDBLookup.h"
#include "util/ProgramError.h"

#include <QtTest>

#include <functional>

using Response = LoopbackHttpServer::Response;
using Setup = std::function<void(OnlineWorld&)>;
// Setup and Response go through QFETCH, so both need metatype registration.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Response)

namespace {

// A gateway answer that carries only a status code and an empty result, used for the ending and
// retry codes.
QByteArray statusAnswer(const QByteArray& code)
{
    return "<ofdbgw><status><rcode>" + code + "</rcode></status><resultat/></ofdbgw>";
}

// A successful search that lists the given ids as candidates, in that order.
QByteArray searchAnswer(const QList<QByteArray>& ids)
{
    QByteArray hits;
    for (const QByteArray& id : ids)
        hits += "<eintrag><id>" + id + "</id></eintrag>";
    return "<ofdbgw><status><rcode>0</rcode></status><resultat>" + hits + "</resultat></ofdbgw>";
}

// The usual film has no IMDb number, so no IMDb request is made; note 7.0 is stored as rating 7,
// genre Drama as index 1, and there are three actors.
struct Movie {
    QByteArray imdbid;
    QByteArray note = "7.0";
    QByteArray genre = "Drama";
    int cast = 3;
    QByteArray plot = "Lang.";
    QByteArray shortPlot = "Kurz.";
};

// The answer for a film that differs from the usual one by `change`.
QByteArray movieAnswer(const std::function<void(Movie&)>& change = {})
{
    Movie movie;
    if (change)
        change(movie);
    QByteArray cast;
    for (int i = 1; i <= movie.cast; ++i)
        cast += "<person><name>A" + QByteArray::number(i) + "</name></person>";
    // The year is always 1999 and the directors are always R1 and R2; the rows expect only R1 to
    // be stored.
    return "<ofdbgw><status><rcode>0</rcode></status><resultat><jahr>1999</jahr><imdbid>" + movie.imdbid
        + "</imdbid><bewertung><note>" + movie.note + "</note></bewertung><genre><titel>" + movie.genre
        + "</titel></genre><regie><person><name>R1</name></person><person><name>R2</name></person></regie>"
        + "<besetzung>" + cast + "</besetzung><beschreibung>" + movie.plot + "</beschreibung><kurzbeschreibung>"
        + movie.shortPlot + "</kurzbeschreibung></resultat></ofdbgw>";
}

// The rows expect this text appended to the status label and as the last red log line when all
// mirrors fail.
const QString GiveUp = QStringLiteral("Alle Server momentan nicht erreichbar. Beende Suche...");

} // namespace

class TestOfdbLookup : public QObject {
    Q_OBJECT

    // A world whose mirror 0 finds the one film 101 for "Matrix".
    static void oneHit(OnlineWorld& world)
    {
        // Only the search is registered; tests that need details add /m0/movie/101 themselves.
        world.server.on("/m0/search/Matrix", Response::ok(searchAnswer({"101"})));
    }

private slots:
    // The whole round: the search, each candidate's details shown before its
    // question, the user's No and Yes, and a folder as clean as before.
    void detailsAreShownBeforeEachQuestion()
    {
        OnlineWorld world;
        // The title's spaces become '+' in the path while '&' stays as it is, as the recorded
        // targets below confirm.
        world.server.on("/m0/search/The+Matrix+&+Co", Response::ok(OnlineWorld::fixture("ofdb_search_three.xml")));
        world.server.on("/m0/movie/101", Response::ok(OnlineWorld::fixture("ofdb_movie_101.xml")));
        world.server.on("/m0/movie/102", Response::ok(OnlineWorld::fixture("ofdb_movie_102.xml")));
        // Only one IMDb path is registered, and the expected targets show no IMDb request for 102.
        world.server.on("/imdb?id=tt0133093&type=xml", Response::ok(OnlineWorld::fixture("imdb_0133093.xml")));
        // Replies are used in order: No to the first candidate, Yes to the second, so the lookup
        // stops after 102.
        world.answer({false, true});

        TOFDBLookup lookup(world.context, world.view);
        // The second film has no rating, so it gets 5, the same as the empty-rating row of
        // detailReading.
        QCOMPARE(lookup.fillEntryFields(QStringLiteral("The Matrix & Co")),
                 std::optional<QString>(QStringLiteral("5")));

        QStringList targets;
        for (const auto& request : world.server.requests())
            targets << QString::fromLatin1(request.target);
        // The IMDb request sits between the two detail requests, so each candidate's data is
        // completed before its question is asked.
        QCOMPARE(targets,
                 (QStringList{"/m0/search/The+Matrix+&+Co", "/m0/movie/101", "/imdb?id=tt0133093&type=xml",
                              "/m0/movie/102"}));

        const QString question = QStringLiteral("Korrektes Ergebnis für Eingabe \"The Matrix & Co\" ?");
        // The hit count appears both as a dialog and as a yellow log line, followed by one
        // question per candidate.
        QCOMPARE(world.scripted.dialogs.texts(),
                 (QStringList{"Anzahl der Suchtreffer für Eingabe : 3", question, question}));
        QCOMPARE(world.scripted.dialogs.shown.last().icon, Dialogs::Icon::Information);
        QCOMPARE(world.logLines(LogColour::Green).first(),
                 QStringLiteral("Hole Infos zu The Matrix & Co von %1").arg(world.mirror(0)));
        // The two conversion lines appear once, matching the single IMDb request made for 101.
        QCOMPARE(world.logLines(LogColour::Yellow),
                 (QStringList{"Anzahl der Suchtreffer für Eingabe : 3", "Konvertiere US-Rating in FSK Rating.",
                              "Konvertieren der Laufzeit..."}));
        QVERIFY(world.logLines(LogColour::Red).isEmpty());

        // The second film, taken as it stands: no IMDb number, no rating, a German genre.
        FilmDetails expected;
        // Only the accepted film's fields are kept: FSK and running time keep their defaults, so
        // nothing of 101's IMDb data remains.
        expected.year = QStringLiteral("2003");
        // Index 9 is the German genre that the Komödie row of detailReading also expects.
        expected.genreIndex = 9;
        expected.director = QStringLiteral("Lana Wachowski");
        expected.actors = QStringLiteral("Keanu Reeves, Monica Bellucci");
        expected.plot = QStringLiteral("Neo kämpft weiter.");
        expected.communityRating = 5;
        QCOMPARE(world.view.fields, expected);

        // While a request runs its labels are shown and say whom the lookup waits for.
        QVERIFY(world.view.statusHistory.contains(
            QStringLiteral("Mirror Status : Warte auf Antwort von \"%1\"...").arg(world.mirror(0))));
        // The labels are shown at the first visibility change and are hidden again by the end.
        QCOMPARE(world.view.visibilityHistory.first(), true);
        QVERIFY(!world.view.labelsVisible);
        // No retry code came back, so no 3 s pause was taken.
        QVERIFY(world.scripted.clock.pauses.isEmpty());
        // Every temporary file the lookup wrote is gone again.
        QCOMPARE(world.filesLeft(), QStringList());
    }

    void detailReading_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("rating"); // the community rating text to store
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("fsk");
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("actors");
        QTest::addColumn<QString>("plot");

        // Without IMDb data the FSK stays empty and the running time keeps the hh:mm:ss text.
        const QString noFsk;
        const QString noRuntime = QStringLiteral("hh:mm:ss");
        // Rounding is half to even: 7.5 gives 8, 6.5 gives 6 and 7.43 gives 7.
        QTest::newRow("rating 7.5 rounds up to even")
            << movieAnswer([](Movie& m) { m.note = "7.5"; }) << "8" << 1 << noFsk << noRuntime << "A1, A2, A3"
            << "Lang.";
        QTest::newRow("rating 6.5 rounds down to even")
            << movieAnswer([](Movie& m) { m.note = "6.5"; }) << "6" << 1 << noFsk << noRuntime << "A1, A2, A3"
            << "Lang.";
        QTest::newRow("rating 7.43") << movieAnswer([](Movie& m) { m.note = "7.43"; }) << "7" << 1 << noFsk << noRuntime
                                     << "A1, A2, A3"
                                     << "Lang.";
        // An empty note counts as rating 5.
        QTest::newRow("empty rating counts 5")
            << movieAnswer([](Movie& m) { m.note = ""; }) << "5" << 1 << noFsk << noRuntime << "A1, A2, A3"
            << "Lang.";
        // 0.4 rounds to 0, and a rating of 0 is stored as an empty text.
        QTest::newRow("rating rounding to 0 stores none")
            << movieAnswer([](Movie& m) { m.note = "0.4"; }) << "" << 1 << noFsk << noRuntime << "A1, A2, A3"
            << "Lang.";
        // Only the first three cast names are kept, joined with a comma and a space.
        QTest::newRow("five actors, three shown")
            << movieAnswer([](Movie& m) { m.cast = 5; }) << "7" << 1 << noFsk << noRuntime << "A1, A2, A3"
            << "Lang.";
        QTest::newRow("two actors") << movieAnswer([](Movie& m) { m.cast = 2; }) << "7" << 1 << noFsk << noRuntime
                                    << "A1, A2"
                                    << "Lang.";
        QTest::newRow("no cast") << movieAnswer([](Movie& m) { m.cast = 0; }) << "7" << 1 << noFsk << noRuntime << ""
                                 << "Lang.";
        // An empty long description falls back to the short one.
        QTest::newRow("short description as plot")
            << movieAnswer([](Movie& m) { m.plot = ""; }) << "7" << 1 << noFsk << noRuntime << "A1, A2, A3"
            << "Kurz.";
        // Lower-case "action" maps to index 0, while the default Drama maps to 1.
        QTest::newRow("genre in lower case")
            << movieAnswer([](Movie& m) { m.genre = "action"; }) << "7" << 0 << noFsk << noRuntime << "A1, A2, A3"
            << "Lang.";
        QTest::newRow("German genre") << movieAnswer([](Movie& m) { m.genre = "Komödie"; }) << "7" << 9 << noFsk
                                      << noRuntime << "A1, A2, A3"
                                      << "Lang.";
        // With IMDb number 0133093 the lookup asks /imdb?id=tt0133093&type=xml, whose fixture
        // yields FSK 16 and a running time of 02:16:00.
        QTest::newRow("IMDb data") << movieAnswer([](Movie& m) { m.imdbid = "0133093"; }) << "7" << 1 << "16"
                                   << "02:16:00"
                                   << "A1, A2, A3"
                                   << "Lang.";
        // An IMDb answer with neither rating nor runtime gives FSK 0 and a zero running time
        // instead of the empty defaults.
        QTest::newRow("IMDb data without rating and runtime")
            << movieAnswer([](Movie& m) { m.imdbid = "0000001"; }) << "7" << 1 << "0"
            << "00:00:00"
            << "A1, A2, A3"
            << "Lang.";
    }

    void detailReading()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, rating);
        QFETCH(int, genre);
        QFETCH(QString, fsk);
        QFETCH(QString, runtime);
        QFETCH(QString, actors);
        QFETCH(QString, plot);

        OnlineWorld world;
        oneHit(world);
        // Registered after oneHit, so each row's own detail answer is served for film 101.
        world.server.on("/m0/movie/101", Response::ok(answer));
        world.server.on("/imdb?id=tt0133093&type=xml", Response::ok(OnlineWorld::fixture("imdb_0133093.xml")));
        // Both IMDb paths are registered for every row; rows without an IMDb number must leave
        // them unused.
        world.server.on("/imdb?id=tt0000001&type=xml",
                        Response::ok("<?xml version=\"1.0\"?><root><title>x</title></root>"));
        // A single Yes accepts the single candidate.
        world.answer({true});

        TOFDBLookup lookup(world.context, world.view);
        QCOMPARE(lookup.fillEntryFields(QStringLiteral("Matrix")), std::optional<QString>(rating));
        const FilmDetails& fields = world.view.fields;
        QCOMPARE(fields.year, QStringLiteral("1999"));
        QCOMPARE(fields.genreIndex, genre);
        QCOMPARE(fields.fsk, fsk);
        QCOMPARE(fields.runningTime, runtime);
        // Only the first of the two directors is kept.
        QCOMPARE(fields.director, QStringLiteral("R1"));
        QCOMPARE(fields.actors, actors);
        QCOMPARE(fields.plot, plot);
        // Without an IMDb number the IMDb-data service is not asked.
        QCOMPARE(world.server.requestsTo(QStringLiteral("/imdb")).isEmpty(), fsk.isEmpty());
        QCOMPARE(world.filesLeft(), QStringList());
    }

    // Codes 1, 3 and 4 end the request; 4 is logged only for a detail request.
    void endingCodes_data()
    {
        QTest::addColumn<bool>("inSearch");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("logged");
        const QString unknown = QStringLiteral("Mirror Status :  1 (Unbekannter Fehler). Breche ab...");
        const QString wrongInput = QStringLiteral("Mirror Status : 3 (Falsche oder keine Eingabe. Breche ab...)");
        const QString nothingFound = QStringLiteral("Mirror Status : Kein Suchergebnis. Breche ab...");
        QTest::newRow("search, 1") << true << QByteArray("1") << unknown << true;
        QTest::newRow("search, 3") << true << QByteArray("3") << wrongInput << true;
        QTest::newRow("search, 4") << true << QByteArray("4") << nothingFound << false;
        QTest::newRow("detail, 1") << false << QByteArray("1") << unknown << true;
        QTest::newRow("detail, 3") << false << QByteArray("3") << wrongInput << true;
        QTest::newRow("detail, 4") << false << QByteArray("4") << nothingFound << true;
    }

    void endingCodes()
    {
        QFETCH(bool, inSearch);
        QFETCH(QByteArray, code);
        QFETCH(QString, label);
        QFETCH(bool, logged);

        OnlineWorld world;
        // In a search row the search itself gets the code; in a detail row the search succeeds and
        // the detail answer carries the code.
        if (inSearch)
            world.server.on("/m0/search/Matrix", Response::ok(statusAnswer(code)));
        else
            oneHit(world);
        // Registered in both cases; a search that ended never requests it, as the request count
        // shows.
        world.server.on("/m0/movie/101", Response::ok(statusAnswer(code)));
        world.answer({true});

        TOFDBLookup lookup(world.context, world.view);
        const std::optional<QString> rating = lookup.fillEntryFields(QStringLiteral("Matrix"));
        QCOMPARE(world.view.status, label);
        // Logged codes appear in red with exactly the status label's text.
        QCOMPARE(world.logLines(LogColour::Red), logged ? QStringList{label} : QStringList());
        QCOMPARE(world.server.requests().size(), inSearch ? 1 : 2);
        if (inSearch) {
            // No candidate: the entry ends without storing, the fields untouched.
            QCOMPARE(rating, std::nullopt);
            QVERIFY(world.scripted.dialogs.shown.isEmpty());
            QCOMPARE(world.view.fields, RecordingView::untouched());
        } else {
            // The question still comes, over the emptied fields.
            QCOMPARE(rating, std::optional<QString>(QString()));
            // The empty rating text, rather than nullopt, shows that a candidate existed, and its
            // question is still asked.
            QCOMPARE(world.scripted.dialogs.shown.last().kind, QStringLiteral("question"));
            QCOMPARE(world.view.fields, FilmDetails::cleared(-1));
        }
        // Ending codes stop at once, so no 3 s pause is taken.
        QVERIFY(world.scripted.clock.pauses.isEmpty());
        QVERIFY(!world.view.labelsVisible);
    }

    // Every mirror keeps answering a retry code: the search changes mirrors,
    // waits 3 s between the answers and gives up without a hit.
    void retryRunsGiveUp_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QList<int>>("requestsPerMirror");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("retries");
        QTest::addColumn<int>("redCodeLines");

        // TIMEOUT switches mirrors during answers 3 and 8, so mirrors 0, 1 and 2 get 3, 5 and 4 of
        // the 12 requests; the last answer shows 23 retries, and no code line is logged.
        QTest::newRow("TIMEOUT") << QByteArray("2") << QList<int>{3, 5, 4}
                                 << QStringLiteral("Mirror Status : 2 (TIMEOUT)") + GiveUp << "Retries : 23" << 0;
        // Code 9 switches during answers 6, 11, 16 and 21, which splits 23 requests as 6, 5, 5, 5
        // and 2 over mirrors 0 to 4; the label shows 22, the count after the last retry, and every
        // answer logs its code in red.
        QTest::newRow("WARTUNGSARBEITEN")
            << QByteArray("9") << QList<int>{6, 5, 5, 5, 2}
            << QStringLiteral("Mirror Status : 9 (WARTUNGSARBEITEN)") + GiveUp << "Retries : 22" << 23;
    }

    void retryRunsGiveUp()
    {
        QFETCH(QByteArray, code);
        QFETCH(QList<int>, requestsPerMirror);
        QFETCH(QString, label);
        QFETCH(QString, retries);
        QFETCH(int, redCodeLines);

        OnlineWorld world;
        // Every mirror answers the same code, so no mirror change can help.
        world.onEveryMirror(QStringLiteral("/search/Matrix"), Response::ok(statusAnswer(code)));

        TOFDBLookup lookup(world.context, world.view);
        // With no hit the entry ends with nullopt and no question is asked.
        QCOMPARE(lookup.fillEntryFields(QStringLiteral("Matrix")), std::nullopt);

        QCOMPARE(world.requestsPerMirror(), requestsPerMirror);
        const int answers = int(world.server.requests().size());
        // A 3000 ms pause comes before each repeated request and none after the giving-up answer:
        // 11 pauses for TIMEOUT and 22 for code 9.
        QCOMPARE(world.scripted.clock.pauses, QList<int>(answers - 1, 3000));
        QCOMPARE(world.view.status, label);
        QCOMPARE(world.view.retries, retries);
        QStringList changes;
        for (int i = 1; i < requestsPerMirror.size(); ++i)
            changes << QStringLiteral("Mirror Status : Wechsele Mirror zu \"%1\".").arg(world.mirror(i));
        // The first green line is the "Hole Infos" line, and each later one announces the switch
        // to mirror i.
        QCOMPARE(world.logLines(LogColour::Green).mid(1), changes);
        const QStringList red = world.logLines(LogColour::Red);
        // There is one red line per logged code answer, plus the give-up line.
        QCOMPARE(red.size(), redCodeLines + 1);
        QCOMPARE(red.last(), GiveUp);
        QVERIFY(world.scripted.dialogs.shown.isEmpty());
        QCOMPARE(world.filesLeft(), QStringList());
    }

    // A mirror change during the search holds for the details; the status-0
    // answer clears the counter, so the detail request starts afresh.
    void theSearchsMirrorServesTheDetails()
    {
        OnlineWorld world;
        // Mirror 0 answers 9 six times; the switch then moves the search to m1, where it finds
        // film 101.
        world.server.on("/m0/search/Matrix", Response::ok(statusAnswer("9")));
        world.server.on("/m1/search/Matrix", Response::ok(searchAnswer({"101"})));
        // Answers are served in list order: status 5 first, which forces one retry, then the film
        // with note 8.2, stored as 8.
        world.server.on("/m1/movie/101",
                        QList<Response>{Response::ok(statusAnswer("5")),
                                        Response::ok(movieAnswer([](Movie& m) { m.note = "8.2"; }))});
        world.answer({true});

        TOFDBLookup lookup(world.context, world.view);
        QCOMPARE(lookup.fillEntryFields(QStringLiteral("Matrix")), std::optional<QString>(QStringLiteral("8")));
        // m1 takes the search and both detail requests, so the split is 6 and 3.
        QCOMPARE(world.requestsPerMirror(), (QList<int>{6, 3}));
        // Six pauses follow the code-9 answers and one follows the status-5 answer.
        QCOMPARE(world.scripted.clock.pauses.size(), 7);
        // Code 5 is logged in red for a detail request, in line with the policy's table.
        QCOMPARE(world.logLines(LogColour::Red).last(),
                 QStringLiteral("Mirror Status : 5 (FEHLER BEI DATENVERARBEITUNG)"));
        QCOMPARE(world.view.fields.year, QStringLiteral("1999"));
    }

    void failuresEndTheEntryAndLeaveNothingBehind_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("errorPart");

        // Each setup breaks one step, and the row's text must appear in the thrown ProgramError's
        // message.
        const Setup searchAnswers404 = [](OnlineWorld& w) { w.server.on("/m0/search/Matrix", Response::status(404)); };
        const Setup mirrorUnreachable = [](OnlineWorld& w) {
            // Mirror 0 is replaced by an address that nothing listens on.
            w.services.config.ofdbMirrors[0] = LoopbackHttpServer::unreachableUrl(QStringLiteral("/gw")).toString();
        };
        const Setup searchNotXml
            = [](OnlineWorld& w) { w.server.on("/m0/search/Matrix", Response::ok("<html><p>busy</html>")); };
        const Setup codeNotNumber
            = [](OnlineWorld& w) { w.server.on("/m0/search/Matrix", Response::ok(statusAnswer("abc"))); };
        // The search succeeds and the detail request answers 503, which has its own wording apart
        // from 404.
        const Setup detail404 = [](OnlineWorld& w) {
            oneHit(w);
            w.server.on("/m0/movie/101", Response::status(503));
        };
        const Setup searchWebPage = [](OnlineWorld& w) {
            w.server.on("/m0/search/Matrix", Response::ok("<html><body><p>Wartungsarbeiten</p></body></html>"));
        };
        // A rating text that is not a number fails the entry, unlike an empty one, which counts as
        // 5.
        const Setup ratingNotNumber = [](OnlineWorld& w) {
            oneHit(w);
            w.server.on("/m0/movie/101", Response::ok(movieAnswer([](Movie& m) { m.note = "gut"; })));
        };

        // The message also carries the requested address, which begins with the loopback host.
        QTest::newRow("search transfer fails") << searchAnswers404
                                               << "OFDB hat unter dieser Adresse nichts gefunden (HTTP 404): http://127.0.0.1";
        QTest::newRow("mirror unreachable") << mirrorUnreachable << "Keine Verbindung zu OFDB: ";
        QTest::newRow("search answer no XML")
            << searchNotXml << "/m0/search/Matrix ist keine OFDB-Antwort: Ungültiges XML in temp.ofdb.xml";
        QTest::newRow("search answer a web page")
            << searchWebPage << "/m0/search/Matrix ist keine OFDB-Antwort (ohne status/rcode)";
        QTest::newRow("status code no number") << codeNotNumber << "'abc' is not a valid integer value";
        QTest::newRow("detail transfer fails") << detail404 << "OFDB ist gerade gestört (HTTP 503): http://127.0.0.1";
        QTest::newRow("rating no number") << ratingNotNumber << "'gut' is not a valid floating point value";
    }

    void failuresEndTheEntryAndLeaveNothingBehind()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, errorPart);

        OnlineWorld world;
        setup(world);
        // Left-overs of an earlier run that ended hard.
        for (const char* name : {TOFDBLookup::GatewayFile, TOFDBLookup::ImdbFile}) {
            QFile stale(world.scripted.path(QString::fromLatin1(name)));
            QVERIFY(stale.open(QIODevice::WriteOnly));
            // The stale files hold a well-formed status-0 answer, and after the failure they must
            // be gone as well.
            stale.write("<ofdbgw><status><rcode>0</rcode></status></ofdbgw>");
        }
        world.answer({true});

        TOFDBLookup lookup(world.context, world.view);
        // fillEntryFields must throw; reaching QFAIL means it returned normally.
        try {
            lookup.fillEntryFields(QStringLiteral("Matrix"));
            QFAIL("the lookup did not fail");
        } catch (const ProgramError& error) {
            // QVERIFY2 prints the whole message when the expected part is missing.
            QVERIFY2(error.message().contains(errorPart), qPrintable(error.message()));
        }
        // Even after a throw, no temporary file remains, old or new, the labels are hidden and no
        // question was asked.
        QCOMPARE(world.filesLeft(), QStringList());
        QVERIFY(!world.view.labelsVisible);
        QVERIFY(world.boxTexts(QStringLiteral("question")).isEmpty());
    }

    void failedImdbSupplementKeepsWhatOfdbDelivered_data()
    {
        QTest::addColumn<Response>("imdbAnswer");
        QTest::addColumn<QString>("reason");
        // Each row breaks the IMDb answer in a different way, and reason is a piece that the red
        // line must contain.
        QTest::newRow("not found") << Response::status(404)
                                   << "IMDb-Datendienst hat unter dieser Adresse nichts gefunden (HTTP 404)";
        QTest::newRow("no XML") << Response::ok("{\"Rated\": \"R\"}") << "Ungültiges XML in temp.imdb.xml";
        // A cut-off body sent through Response::broken with 500; the reason only has to mention
        // IMDb.
        QTest::newRow("cut off") << Response::broken("<root><rated>R</rated><runtime><item>1", 500) << "IMDb";
        // A document with an external DTD and an entity nothing defines; the reason must name the
        // temporary IMDb file.
        QTest::newRow("an entity nothing resolves")
            << Response::ok("<!DOCTYPE r SYSTEM \"x.dtd\"><r><rated>&rating;</rated></r>") << "temp.imdb.xml";
    }

    // The IMDb data service adds only the age rating and the running time:
    // when it fails, OFDB's film is still shown and asked about, and the log
    // book says why and which fields the user fills in.
    void failedImdbSupplementKeepsWhatOfdbDelivered()
    {
        QFETCH(Response, imdbAnswer);
        QFETCH(QString, reason);
        OnlineWorld world;
        oneHit(world);
        // The film has IMDb number 0133093, so the /imdb request is made and fails in the row's
        // way.
        world.server.on("/m0/movie/101", Response::ok(movieAnswer([](Movie& m) { m.imdbid = "0133093"; })));
        world.server.on("/imdb", imdbAnswer);
        world.answer({true});

        TOFDBLookup lookup(world.context, world.view);
        // The OFDB rating 7.0 still comes back as 7, because the IMDb failure does not end the
        // entry.
        QCOMPARE(lookup.fillEntryFields(QStringLiteral("Matrix")), std::optional<QString>(QStringLiteral("7")));

        QCOMPARE(world.view.fields.year, QStringLiteral("1999"));
        QCOMPARE(world.view.fields.director, QStringLiteral("R1"));
        QCOMPARE(world.view.fields.actors, QStringLiteral("A1, A2, A3"));
        QCOMPARE(world.view.fields.plot, QStringLiteral("Lang."));
        // FSK keeps FilmDetails' default, since only the IMDb data could supply it.
        QCOMPARE(world.view.fields.fsk, FilmDetails().fsk);
        QCOMPARE(world.boxTexts(QStringLiteral("question")).size(), 1);
        const QStringList red = world.logLines(LogColour::Red);
        // Exactly one red line is logged: the IMDb failure, naming the tt number, the reason and
        // the fields to fill in by hand.
        QCOMPARE(red.size(), 1);
        QVERIFY2(red.first().startsWith(QStringLiteral("Keine IMDb-Daten zu tt0133093 (")), qPrintable(red.first()));
        QVERIFY2(red.first().contains(reason), qPrintable(red.first()));
        QVERIFY2(red.first().endsWith(QStringLiteral("bitte selbst eintragen: FSK, Laufzeit")), qPrintable(red.first()));
        // The temporary IMDb file is removed even when its content could not be read.
        QCOMPARE(world.filesLeft(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestOfdbLookup)
#include "test_ofdb_lookup.moc"
