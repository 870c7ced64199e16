// The trailer search against a loopback video site: the search words and the
// result page's address, the first video link of the page, and the failures.

#include "log/LogBook.h"
#include "session/AppContext.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedServices.h"
#include "trailer/TYoutubePlayer.h"

#include <QTest>

namespace {

using Response = LoopbackHttpServer::Response;

// The path the search requests under the configured video search site; each test registers its
// answer here.
const QString ResultPagePath = QStringLiteral("/results");
// Fixed parameters appended after the search words in every result-page query.
const QString QueryTail = QStringLiteral("&gbv=2&um=1&ie=UTF-8&gl=DE&sa=N&tab=v1");

// Passes every request on to the real client and keeps it with its result.
class RecordingHttpClient final : public HttpClient {
public:
    explicit RecordingHttpClient(HttpClient& real) : real_(real) {}
    // requests and results each grow by one entry per call, so the same index pairs a request with
    // its result.
    QList<HttpRequest> requests;
    QList<HttpResult> results;

    // The value handed back is the one just recorded, so a test sees exactly what the caller got.
    HttpResult get(const HttpRequest& request) override
    {
        requests << request;
        results << real_.get(request);
        return results.last();
    }
    HttpResult getToFile(const HttpRequest& request, const QString& filePath) override
    {
        requests << request;
        results << real_.getToFile(request, filePath);
        return results.last();
    }

private:
    HttpClient& real_;
};

// Members are initialized in declaration order, which the references need: http wraps the scripted
// client, services use http, the log uses the scripted clock, and context takes services, log and
// language.
struct SearchWorld {
    ScriptedServices scripted;
    RecordingHttpClient http{scripted.http};
    Services services = scripted.services(http);
    LogBook log{scripted.clock};
    CurrentLanguage language{true};
    AppContext context{services, log, language};
    LoopbackHttpServer server;

    // Counted once the members above exist, so it holds the lines the log book starts with;
    // logUntouched compares against it.
    const qsizetype headerLines = log.lines().size();

    // Points the video search at the loopback server's root, so every search in these tests
    // reaches it.
    SearchWorld() { services.config.videoSearch = site(); }

    // The search itself writes nothing to the log book.
    bool logUntouched() const { return log.lines().size() == headerLines; }

    QString site() const { return server.address(QString()); }
    QString trailerOf(const QString& videoId) const
    {
        // The expected link is built on the configured site, with &amp; kept literally rather than
        // as a plain ampersand.
        return site() + QStringLiteral("/watch?v=") + videoId + QStringLiteral("?version=3&amp;autohide=1");
    }
    // One search, as the search page makes it: a player made for it and dropped.
    QString search(const QString& title)
    {
        // startGoogleTrailerQuery returns only after the page is fetched and read, so TrailerLink
        // is final when read; the player is dropped as the function returns.
        TYoutubePlayer youtube(context);
        youtube.startGoogleTrailerQuery(title);
        return youtube.TrailerLink;
    }
};

} // namespace

class TestTrailerSearch : public QObject {
    Q_OBJECT

private slots:
    void searchWordsAndResultPage_data();
    void searchWordsAndResultPage();
    void trailerFromResultPage_data();
    void trailerFromResultPage();
    void failedResultPage_data();
    void failedResultPage();
    void resultPageHasAShortTimeLimit();
};

void TestTrailerSearch::searchWordsAndResultPage_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("words");
    // Each blank becomes a plus: seven trailing blanks give eight pluses before Trailer, seven
    // from the blanks and one separator; an empty title leaves only the leading separator.
    QTest::newRow("one word") << QStringLiteral("Heat") << QStringLiteral("Heat+Trailer+deutsch");
    QTest::newRow("stored title with trailing blanks")
        << QStringLiteral("Heat       ") << QStringLiteral("Heat++++++++Trailer+deutsch");
    QTest::newRow("nothing found (empty title)") << QString() << QStringLiteral("+Trailer+deutsch");
    // & and # are percent-encoded as %26 and %23, so they stay inside the q value instead of
    // starting a parameter or a fragment.
    QTest::newRow("an ampersand adds no parameter")
        << QStringLiteral("Tom & Jerry") << QStringLiteral("Tom+%26+Jerry+Trailer+deutsch");
    QTest::newRow("a hash ends nothing") << QStringLiteral("Se7en #2") << QStringLiteral("Se7en+%232+Trailer+deutsch");
}

void TestTrailerSearch::searchWordsAndResultPage()
{
    QFETCH(QString, title);
    QFETCH(QString, words);
    SearchWorld world;
    world.server.on(ResultPagePath, Response::ok("<html>no videos</html>"));

    TYoutubePlayer youtube(world.context);
    youtube.startGoogleTrailerQuery(title);

    QCOMPARE(youtube.Title, words);
    // Fixed language and window-size parameters, then q with the words, then QueryTail.
    const QString pathAndQuery = ResultPagePath + QStringLiteral("?hl=de&biw=1600&bih=686&q=") + words + QueryTail;
    QCOMPARE(youtube.SearchQuery, world.site() + pathAndQuery);
    const QList<LoopbackHttpServer::Request> requests = world.server.requestsTo(ResultPagePath);
    QCOMPARE(requests.size(), 1);
    // The server saw the same target, so the query is sent without being re-encoded.
    QCOMPARE(QString::fromLatin1(requests.first().target), pathAndQuery);
    // TS keeps the raw body of the result page.
    QCOMPARE(youtube.TS, QByteArray("<html>no videos</html>"));
}

void TestTrailerSearch::trailerFromResultPage_data()
{
    // An identifier is exactly eleven letters, digits, dashes or underscores after the first
    // /watch?v=, followed by the page's end or a character outside that set; otherwise there is no
    // trailer, with no fallback to later links.
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("videoId"); // empty: no trailer
    QTest::newRow("first of two links")
        << QByteArray(R"(<a href="/watch?v=AAAAAAAAAAA">one</a><a href="/watch?v=BBBBBBBBBBB">two</a>)")
        << QStringLiteral("AAAAAAAAAAA");
    QTest::newRow("letters, digits, dash, underscore")
        << QByteArray(R"(x <a href="/watch?v=a-B_c1D2e3F">)") << QStringLiteral("a-B_c1D2e3F");
    QTest::newRow("followed by further parameters")
        << QByteArray("href=\"/watch?v=dQw4w9WgXcQ&amp;list=PL1\"") << QStringLiteral("dQw4w9WgXcQ");
    QTest::newRow("at the very start of the page") << QByteArray("/watch?v=dQw4w9WgXcQ\"") << QStringLiteral("dQw4w9WgXcQ");
    QTest::newRow("at the very end of the page") << QByteArray("...href=\"/watch?v=dQw4w9WgXcQ")
                                                 << QStringLiteral("dQw4w9WgXcQ");
    QTest::newRow("fewer than eleven before the end") << QByteArray("<a href=\"/watch?v=dQw4w") << QString();
    QTest::newRow("a foreign character inside")
        << QByteArray("<a href=\"/watch?v=dQw4\"onload=\"x\">") << QString();
    QTest::newRow("an address instead of an identifier")
        << QByteArray("<a href=\"/watch?v=http://evil.example/x\">") << QString();
    // The twelfth character is a valid identifier character, so the run is too long rather than
    // cut to eleven.
    QTest::newRow("twelve characters") << QByteArray("<a href=\"/watch?v=dQw4w9WgXcQQ\">") << QString();
    QTest::newRow("only the first link counts")
        << QByteArray("<a href=\"/watch?v=bad\"><a href=\"/watch?v=dQw4w9WgXcQ\">") << QString();
    QTest::newRow("no video link") << QByteArray("<html><a href=\"/channel/x\">x</a></html>") << QString();
    QTest::newRow("empty page") << QByteArray() << QString();
}

void TestTrailerSearch::trailerFromResultPage()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, videoId);
    SearchWorld world;
    world.server.on(ResultPagePath, Response::ok(page));

    // A page without a valid link gives an empty link; either way no dialog is shown and nothing
    // is logged.
    QCOMPARE(world.search(QStringLiteral("Heat")), videoId.isEmpty() ? QString() : world.trailerOf(videoId));
    QCOMPARE(world.scripted.dialogs.shown.size(), 0);
    QVERIFY(world.logUntouched());
}

void TestTrailerSearch::failedResultPage_data()
{
    // Status 0 is turned into an address where nothing listens.
    QTest::addColumn<int>("status"); // 0: nothing listens
    QTest::newRow("server error, even with a link in its page") << 500;
    QTest::newRow("not found") << 404;
    QTest::newRow("unreachable") << 0;
}

void TestTrailerSearch::failedResultPage()
{
    QFETCH(int, status);
    SearchWorld world;
    if (status == 0)
        world.services.config.videoSearch = LoopbackHttpServer::unreachableUrl().adjusted(QUrl::RemovePath).toString();
    else
        world.server.on(ResultPagePath, Response::status(status, "<a href=\"/watch?v=dQw4w9WgXcQ\">"));

    QCOMPARE(world.search(QStringLiteral("Heat")), QString());

    // One result means one request, with no retry; its errorText is what the dialog must end with.
    QCOMPARE(world.http.results.size(), 1);
    const QString errorText = world.http.results.first().errorText;
    QVERIFY(!errorText.isEmpty());
    QCOMPARE(world.scripted.dialogs.shown.size(), 1);
    QCOMPARE(world.scripted.dialogs.shown.first().kind, QStringLiteral("error"));
    // One error dialog, no beep and no log line; the dialog text is a fixed prefix followed by the
    // client's error text.
    QCOMPARE(world.scripted.dialogs.shown.first().text,
             QStringLiteral("Fehler bei der Erstellung des Streams : \n\r") + errorText);
    QVERIFY(world.logUntouched());
    QCOMPARE(world.scripted.desktop.beeps, 0);
}

void TestTrailerSearch::resultPageHasAShortTimeLimit()
{
    SearchWorld world;
    world.server.on(ResultPagePath, Response::ok("<a href=\"/watch?v=dQw4w9WgXcQ\">"));
    world.search(QStringLiteral("Heat"));

    QCOMPARE(world.http.requests.size(), 1);
    const int limit = world.http.requests.first().timeoutMs;
    // The request carries the class's own constant, which must be positive and at most 15 s
    // because the user interface waits for the page.
    QCOMPARE(limit, TYoutubePlayer::ResultPageTimeoutMs);
    QVERIFY2(limit > 0 && limit <= 15000, "the user-interface thread waits for the page: seconds, not more");
}

QTEST_MAIN(TestTrailerSearch)
#include "test_trailer_search.moc"
