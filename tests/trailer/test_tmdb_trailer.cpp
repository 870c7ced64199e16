// The search page's trailer with TMDb as the chosen source, against a
// loopback TMDb and a loopback video site: which of TMDb's videos is the
// trailer, what goes on the wire, and every way TMDb gives none falling back
// to the video site's search with a red line that names no key. A stand-in
// yt-dlp turns the trailer's watch page into the stream that is played.

#include "log/LogBook.h"
#include "lookup/tmdb/TmdbFetch.h"
#include "pages/SearchPage.h"
#include "session/AppContext.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedContext.h"
#include "support/StandInYtDlp.h"
#include "support/TestFiles.h"
#include "trailer/SearchPageTrailer.h"
#include "sourcelist/FilmSources.h"
#include "lookup/tmdb/TmdbTrailer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

namespace {

using Response = LoopbackHttpServer::Response;

// A v3 key of the user, and a v4 read-access token (a JWT).
const QString TmdbKey = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
const QString TmdbToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJhdWQiOiJrZWx2b3JhLXRlc3QifQ.c2lnbmF0dXJlLXNlY3JldA");

const QString SearchPath = QStringLiteral("/tmdb/3/search/movie");
const QString VideosPath = QStringLiteral("/tmdb/3/movie/603/videos");
const QString ResultPagePath = QStringLiteral("/results");
// What the video site's own search finds.
const QString SiteVideoId = QStringLiteral("SiteTrailr1");
const QByteArray NoHits = R"({"page": 1, "results": [], "total_pages": 0, "total_results": 0})";

QByteArray onlineFixture(const QString& name)
{
    return fixture(QStringLiteral("online/") + name);
}

// Stands in for the player: always ready, it only keeps what it is told to play.
class RecordingPlayer final : public TrailerPlayer {
public:
    QStringList played;

    QString unavailableReason() const override { return {}; }
    void play(const QString& address, bool) override { played << address; }
    void stop() override {}
    State state() const override { return State::Idle; }
    void pause() override {}
    void resume() override {}
    void setMuted(bool) override {}
    bool isMuted() const override { return false; }
    bool isSeekable() const override { return false; }
    void setTime(qint64) override {}
    qint64 length() const override { return -1; }
    qint64 time() const override { return -1; }
};

// The search page's trailer with TMDb chosen and the user's v3 key set.
// TMDb finds the three Matrix films (the first is 603) and names their
// videos; the video site links SiteVideoId.
struct TrailerWorld : ScriptedContext {
    LoopbackHttpServer server;
    StandInYtDlp ytDlp{StandInYtDlp::streamsUnder(server.address(QStringLiteral("/videos")))};
    SearchPage page;
    RecordingPlayer* player = nullptr;
    std::unique_ptr<SearchPageTrailer> trailer;
    bool tmdbChosen = true;

    TrailerWorld()
    {
        services.config.videoSearch = server.address(QString());
        services.config.tmdbApi = server.address(QStringLiteral("/tmdb"));
        services.config.tmdbApiKey = TmdbKey;
        server.on(SearchPath, Response::ok(onlineFixture(QStringLiteral("tmdb_search_matrix.json"))));
        server.on(VideosPath, Response::ok(onlineFixture(QStringLiteral("tmdb_videos_603.json"))));
        server.on(ResultPagePath, Response::ok("<a href=\"/watch?v=" + SiteVideoId.toLatin1() + "\">"));
        auto recording = std::make_unique<RecordingPlayer>();
        player = recording.get();
        trailer = std::make_unique<SearchPageTrailer>(context, page, std::move(recording));
        // As the main window asks the chosen source: TMDb's row of the source table.
        trailer->setSourceTrailer([this](const QString& title) {
            const FilmSourceChoice& tmdb = filmSources().at(*filmSources().named(QStringLiteral("TMDb")));
            return tmdbChosen ? tmdb.trailerVideoId(context, title) : QString();
        });
    }

    // As the search page asks: the stored title, padded with blanks.
    void searchMatrix() { trailer->playTrailerOf(QStringLiteral("Matrix     ")); }

    // The stream yt-dlp names for the trailer's watch page.
    QString trailerOf(const QString& videoId) const
    {
        return server.address(QStringLiteral("/videos/")) + videoId;
    }
    int tmdbRequests() const
    {
        int count = 0;
        for (const LoopbackHttpServer::Request& request : server.requests())
            count += request.path.startsWith(QStringLiteral("/tmdb/"));
        return count;
    }
};

QJsonObject video(const QString& language, const QString& site, const QString& type, const QString& key)
{
    return {{"iso_639_1", language}, {"site", site}, {"type", type}, {"key", key}, {"name", "Trailer"}};
}

using Setup = std::function<void(TrailerWorld&)>;

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestTmdbTrailer : public QObject {
    Q_OBJECT

private slots:
    void pickedTrailer_data();
    void pickedTrailer();
    void trailerFromTmdbOnTheWire_data();
    void trailerFromTmdbOnTheWire();
    void noTrailerFromTmdbFallsBackToTheVideoSite_data();
    void noTrailerFromTmdbFallsBackToTheVideoSite();
    void tmdbIsNotAsked_data();
    void tmdbIsNotAsked();
    void blankTitleAsksNothing_data();
    void blankTitleAsksNothing();
};

void TestTmdbTrailer::pickedTrailer_data()
{
    QTest::addColumn<QJsonArray>("videos");
    QTest::addColumn<QString>("picked"); // empty: none

    const QJsonObject germanTrailer = video("de", "YouTube", "Trailer", "GermanTrl01");
    const QJsonObject englishTrailer = video("en", "YouTube", "Trailer", "EnglishTr01");
    QTest::newRow("German before English, whatever the order")
        << QJsonArray{englishTrailer, germanTrailer} << QStringLiteral("GermanTrl01");
    QTest::newRow("the first of two German ones")
        << QJsonArray{germanTrailer, video("de", "YouTube", "Trailer", "GermanTrl02")} << QStringLiteral("GermanTrl01");
    QTest::newRow("English without a German one")
        << QJsonArray{video("fr", "YouTube", "Trailer", "FrenchTrl01"), englishTrailer} << QStringLiteral("EnglishTr01");
    QTest::newRow("a German one on another site is passed over")
        << QJsonArray{video("de", "Vimeo", "Trailer", "VimeoTrl001"), englishTrailer} << QStringLiteral("EnglishTr01");
    QTest::newRow("German teaser and featurette are no trailer")
        << QJsonArray{video("de", "YouTube", "Teaser", "GermanTsr01"), video("de", "YouTube", "Featurette", "GermanFea01"),
                      englishTrailer}
        << QStringLiteral("EnglishTr01");
    QTest::newRow("a malformed German key falls to the next German one")
        << QJsonArray{video("de", "YouTube", "Trailer", "short"), video("de", "YouTube", "Trailer", "../x?v=evil1"),
                      englishTrailer, germanTrailer}
        << QStringLiteral("GermanTrl01");
    QTest::newRow("a malformed German key falls to the English one")
        << QJsonArray{video("de", "YouTube", "Trailer", "GermanTrl01x"), englishTrailer} << QStringLiteral("EnglishTr01");
    QTest::newRow("entries that are no video") << QJsonArray{QJsonValue(7), QJsonArray{}, englishTrailer}
                                               << QStringLiteral("EnglishTr01");
    QTest::newRow("only teasers and other languages")
        << QJsonArray{video("en", "YouTube", "Teaser", "EnglishTsr1"), video("es", "YouTube", "Trailer", "SpanishTrl1")}
        << QString();
    QTest::newRow("no videos") << QJsonArray() << QString();
}

void TestTmdbTrailer::pickedTrailer()
{
    QFETCH(QJsonArray, videos);
    QFETCH(QString, picked);
    QCOMPARE(TmdbTrailer::pickedTrailer(videos), picked);
}

// The title is searched, the first hit's videos are read, and the German
// trailer among them plays as the video site's address; the site's own
// search is not asked.
void TestTmdbTrailer::trailerFromTmdbOnTheWire_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QByteArray>("searchTarget");
    QTest::addColumn<QByteArray>("videosTarget");
    QTest::addColumn<QByteArray>("authorization");

    QTest::newRow("v3 key as api_key, German")
        << TmdbKey << true
        << QByteArray("/tmdb/3/search/movie?query=Matrix&language=de-DE&include_adult=false&page=1"
                      "&api_key=0f1e2d3c4b5a69788796a5b4c3d2e1f0")
        << QByteArray("/tmdb/3/movie/603/videos?include_video_language=de,en&api_key=0f1e2d3c4b5a69788796a5b4c3d2e1f0")
        << QByteArray();
    QTest::newRow("v4 token as bearer, English")
        << TmdbToken << false
        << QByteArray("/tmdb/3/search/movie?query=Matrix&language=en-US&include_adult=false&page=1")
        << QByteArray("/tmdb/3/movie/603/videos?include_video_language=de,en") << ("Bearer " + TmdbToken.toLatin1());
}

void TestTmdbTrailer::trailerFromTmdbOnTheWire()
{
    QFETCH(QString, key);
    QFETCH(bool, german);
    QFETCH(QByteArray, searchTarget);
    QFETCH(QByteArray, videosTarget);
    QFETCH(QByteArray, authorization);

    TrailerWorld world;
    world.language.setGerman(german);
    world.services.config.tmdbApiKey = key;

    world.searchMatrix();

    const QList<LoopbackHttpServer::Request> requests = world.server.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].target, searchTarget);
    QCOMPARE(requests[1].target, videosTarget);
    for (const LoopbackHttpServer::Request& request : requests)
        QCOMPARE(request.header("Authorization"), authorization);
    QTRY_COMPARE(world.player->played, QStringList{world.trailerOf(QStringLiteral("MatrixTrlDE"))});
    QCOMPARE(world.ytDlp.arguments().last(), world.server.address(QStringLiteral("/watch?v=MatrixTrlDE")));
    QCOMPARE(world.logLines(LogColour::Green), QStringList{"Trailer zu \"Matrix     \" wurde geladen"});
    QCOMPARE(world.logLines(LogColour::Red), QStringList());
    QCOMPARE(world.scripted.dialogs.shown.size(), 0);
    world.keyNowhere(key);
}

// Whenever TMDb names no trailer the video site's search runs as before. A
// failure says why in one red line (in the user's language) and shows no
// box; TMDb having nothing says nothing. A busy TMDb is not waited for.
void TestTmdbTrailer::noTrailerFromTmdbFallsBackToTheVideoSite_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("reason"); // the red line's reason; "*" at its end: its beginning; empty: no line
    QTest::addColumn<int>("tmdbRequests");
    QTest::addColumn<bool>("keyKept");

    const auto search = [](const Response& response) {
        return Setup([response](TrailerWorld& w) { w.server.on(SearchPath, response); });
    };
    const auto videos = [](const Response& response) {
        return Setup([response](TrailerWorld& w) { w.server.on(VideosPath, response); });
    };
    const QString unexpected = QStringLiteral("TMDb hat unerwartet geantwortet: ");

    QTest::newRow("key refused")
        << search(Response::status(401, onlineFixture(QStringLiteral("tmdb_error_401.json"))))
        << "TMDb hat den API-Schlüssel abgelehnt (HTTP 401)."
        << 1 << false;
    QTest::newRow("key refused, in English")
        << Setup([](TrailerWorld& w) {
               w.language.setGerman(false);
               w.server.on(SearchPath, Response::status(401, onlineFixture(QStringLiteral("tmdb_error_401.json"))));
           })
        << "TMDb refused the API key (HTTP 401)."
        << 1 << false;
    QTest::newRow("videos not found")
        << videos(Response::status(404, onlineFixture(QStringLiteral("tmdb_error_404.json"))))
        << "TMDb hat unter dieser Adresse nichts gefunden (HTTP 404): Der Film ist dort nicht (mehr) bekannt, oder "
           "[Servers] TmdbApi in kelvora.ini stimmt nicht."
        << 2 << true;
    QTest::newRow("busy: no wait")
        << search(Response::status(429).withHeader("Retry-After", "2")) << "TMDb ist ausgelastet (HTTP 429). Bitte in einer Minute noch einmal versuchen." << 1
        << true;
    QTest::newRow("service disturbed") << videos(Response::status(502))
                                       << "TMDb ist gerade gestört (HTTP 502). Bitte später noch einmal versuchen." << 2
                                       << true;
    QTest::newRow("no connection")
        << Setup([](TrailerWorld& w) {
               w.services.config.tmdbApi = LoopbackHttpServer::unreachableUrl(QStringLiteral("/tmdb")).toString();
           })
        << "Keine Verbindung zu TMDb: Connection refused*" << 0 << true;
    QTest::newRow("a redirect quoting the key")
        << search(Response::redirect(QStringLiteral("ftp://127.0.0.1/x?api_key=") + TmdbKey))
        << "Keine Verbindung zu TMDb: Redirect not followed*" << 1 << true;
    QTest::newRow("an answer over the size limit")
        << search(Response::ok(QByteArray(TmdbFetch::TrailerAnswerMaxBytes + 1, ' ')))
        << "Keine Verbindung zu TMDb: The answer is longer than 1 MiB*" << 1 << true;
    QTest::newRow("search no JSON") << search(Response::ok("<html>busy</html>"))
                                    << unexpected + "the search answer is no valid JSON*" << 1 << true;
    QTest::newRow("videos no object") << videos(Response::ok("[1, 2]"))
                                      << unexpected + "the videos answer is no JSON object." << 2 << true;
    QTest::newRow("search without results") << search(Response::ok(R"({"page": 1})"))
                                            << unexpected + "the search answer has no \"results\"" << 1 << true;
    QTest::newRow("an id that is no number")
        << search(Response::ok(R"({"results": [{"id": "603/videos?x=", "title": "Matrix"}]})"))
        << unexpected + "search result 1 has no number as its \"id\"" << 1 << true;
    QTest::newRow("videos without results") << videos(Response::ok(R"({"id": 603})"))
                                            << unexpected + "the videos answer has no \"results\"" << 2 << true;
    QTest::newRow("no film found") << search(Response::ok(NoHits)) << QString() << 1 << true;
    QTest::newRow("no trailer among the videos")
        << videos(Response::ok(R"({"id": 603, "results": [{"iso_639_1": "de", "site": "YouTube",
                                   "type": "Teaser", "key": "MatrixTeaDE"}]})"))
        << QString() << 2 << true;
}

void TestTmdbTrailer::noTrailerFromTmdbFallsBackToTheVideoSite()
{
    QFETCH(Setup, setup);
    QFETCH(QString, reason);
    QFETCH(int, tmdbRequests);
    QFETCH(bool, keyKept);

    TrailerWorld world;
    setup(world);

    world.searchMatrix();

    QCOMPARE(world.tmdbRequests(), tmdbRequests);
    QCOMPARE(world.server.requestsTo(ResultPagePath).size(), 1);
    QTRY_COMPARE(world.player->played, QStringList{world.trailerOf(SiteVideoId)});
    QCOMPARE(world.logLines(LogColour::Green), QStringList{"Trailer zu \"Matrix     \" wurde geladen"});
    const QStringList red = world.logLines(LogColour::Red);
    if (reason.isEmpty()) {
        QCOMPARE(red, QStringList());
    } else {
        QCOMPARE(red.size(), 1);
        const QString start = world.language.isGerman()
                                  ? QStringLiteral("TMDb liefert keinen Trailer, es folgt die Suche auf der "
                                                   "Video-Seite. Grund: ")
                                  : QStringLiteral("TMDb gives no trailer, the video site is searched instead. "
                                                   "Reason: ");
        const bool matches = reason.endsWith(u'*') ? red.first().startsWith(start + reason.chopped(1))
                                                   : red.first() == start + reason;
        QVERIFY2(matches, qPrintable(red.first()));
    }
    QCOMPARE(world.scripted.dialogs.shown.size(), 0);
    QCOMPARE(world.scripted.clock.pauses, QList<int>());
    // A refused key is dropped: the next trailer goes to the video site at once.
    QCOMPARE(world.services.config.tmdbApiKey.isEmpty(), !keyKept);
    world.keyNowhere(TmdbKey);
}

void TestTmdbTrailer::tmdbIsNotAsked_data()
{
    QTest::addColumn<bool>("tmdbChosen");
    QTest::addColumn<QString>("key");
    QTest::newRow("another source chosen") << false << TmdbKey;
    QTest::newRow("TMDb chosen, no key") << true << QString();
}

void TestTmdbTrailer::tmdbIsNotAsked()
{
    QFETCH(bool, tmdbChosen);
    QFETCH(QString, key);
    TrailerWorld world;
    world.tmdbChosen = tmdbChosen;
    world.services.config.tmdbApiKey = key;

    world.searchMatrix();

    QCOMPARE(world.tmdbRequests(), 0);
    QTRY_COMPARE(world.player->played, QStringList{world.trailerOf(SiteVideoId)});
    QCOMPARE(world.logLines(LogColour::Red), QStringList());
    QCOMPARE(world.scripted.dialogs.shown.size(), 0);

    // The choice and the key are read at each search.
    world.tmdbChosen = true;
    world.services.config.tmdbApiKey = TmdbKey;
    world.searchMatrix();
    QCOMPARE(world.tmdbRequests(), 2);
    QTRY_COMPARE(world.player->played.size(), 2);
    QCOMPARE(world.player->played.last(), world.trailerOf(QStringLiteral("MatrixTrlDE")));
}

void TestTmdbTrailer::blankTitleAsksNothing_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("empty (the search found nothing)") << QString();
    QTest::newRow("blanks") << QStringLiteral("           ");
    QTest::newRow("a tab and a line break") << QStringLiteral("\t\n");
}

// A trailer for no film would be whatever the services name first: nobody
// is asked, and the panel shows nothing.
void TestTmdbTrailer::blankTitleAsksNothing()
{
    QFETCH(QString, title);
    TrailerWorld world;

    world.trailer->playTrailerOf(title);

    QCOMPARE(world.server.requests().size(), 0);
    QVERIFY(!world.ytDlp.ran());
    QCOMPARE(world.player->played, QStringList());
    QCOMPARE(world.logLines(LogColour::Red), QStringList());
    QCOMPARE(world.logLines(LogColour::Green), QStringList());
}

QTEST_MAIN(TestTmdbTrailer)
#include "test_tmdb_trailer.moc"
