// The trailer of the search page in the real main window: a search while
// online asks the loopback video site for the film's trailer and plays it in
// the panel, the runtime strip follows, the bar no longer seeks; a new search
// replaces the trailer, leaving the page pauses it, coming back does not
// resume it, and closing the window stops and releases the player first.
// With TMDb as the chosen source, TMDb names the trailer.

#include "FilmPagesWorld.h"

#include "online/FilmSourceChoices.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestVideo.h"
#include "trailer/SearchPageTrailer.h"
#include "trailer/TrailerPlayerFactory.h"
#include "widgets/VideoPanel.h"

#include <QComboBox>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {

using Response = LoopbackHttpServer::Response;

const QString InitialTime = QStringLiteral("00:00:000");
// The video site's identifiers of the two films' trailers, and their lengths:
// long enough to be still playing when a slow machine gets to pause them.
const QByteArray HeatId = "HeatTrailr1";
const QByteArray AlienId = "AlienTrail2";
// The trailer TMDb names for Heat.
const QByteArray HeatTmdbId = "HeatTmdbDE1";
constexpr int HeatSeconds = 20;
constexpr int AlienSeconds = 30;
const QString HeatLength = QStringLiteral("00:00:20.000");
const QString AlienLength = QStringLiteral("00:00:30.000");

QByteArray resultPage(const QByteArray& videoId)
{
    return "<html><body><a href=\"/channel/UC1\">channel</a>\n<a href=\"/watch?v=" + videoId
           + "\" title=\"Trailer\">Trailer</a>\n<a href=\"/watch?v=ZZZZZZZZZZZ\">other</a></body></html>";
}

struct TrailerWorld {
    LoopbackHttpServer server;
    FilmPagesWorld world{true, [](Database& database) {
                             FilmPagesWorld::insertFilms(database, {{QStringLiteral("Heat")}, {QStringLiteral("Alien")}});
                         }};

    explicit TrailerWorld(bool online = true)
    {
        const QByteArray heat = TestVideo::y4m(HeatSeconds);
        const QByteArray alien = TestVideo::y4m(AlienSeconds);
        server.on(QStringLiteral("/update/settings.ini"), Response::ok("v3.120114\r\n"));
        server.on(QStringLiteral("/results"), [](const LoopbackHttpServer::Request& request) {
            return Response::ok(resultPage(request.query.contains(QStringLiteral("q=Heat")) ? HeatId : AlienId));
        });
        server.on(QStringLiteral("/watch"), [heat, alien](const LoopbackHttpServer::Request& request) {
            const bool ofHeat = request.query.startsWith(QStringLiteral("v=") + QLatin1String(HeatId))
                                || request.query.startsWith(QStringLiteral("v=") + QLatin1String(HeatTmdbId));
            return Response::ok(ofHeat ? heat : alien);
        });
        Services& services = world.shell.services;
        // Nothing of the program reaches past the loopback server.
        for (QString* site : {&services.config.videoSearch, &services.config.updateServer,
                              &services.config.imageSearch, &services.config.cinemaNewsSite,
                              &services.config.chartsSite})
            *site = server.address(QString());
        services.config.trailerAudioOutput = QStringLiteral("adummy");
        world.shell.scripted.online.online = online;
        world.start();
        world.control<QTabWidget>("AdvPageControl1")->setCurrentWidget(world.control<QWidget>("TabSEARCHENTRY"));
    }

    SearchPageTrailer& trailer() { return *world.window()->trailer(); }
    TrailerPlayer& player() { return *trailer().player(); }
    void searchTitle(const QString& text) { world.search(0, text); }
    void showPage(const char* name)
    {
        world.control<QTabWidget>("AdvPageControl1")->setCurrentWidget(world.control<QWidget>(name));
    }
    QString label(const char* name) const { return world.labelText(name); }
    VideoPanel* panel() const { return world.control<VideoPanel>("PasLibVlcPlayer1"); }
    bool logged(const QString& text, LogColour colour) const { return world.shell.logged(text, colour); }

    // A window whose build cannot play must have said why, and asked the
    // video site nothing.
    bool canPlay()
    {
        if (!TrailerPlayerFactory::builtWithLibVlc()) {
            qWarning("built without libVLC: checking that the window says so instead of playing");
            [&] {
                searchTitle(QStringLiteral("Heat"));
                QVERIFY(logged(QStringLiteral("Trailer können nicht abgespielt werden: ")
                                   + player().unavailableReason(),
                               LogColour::Red));
                QCOMPARE(server.requestsTo(QStringLiteral("/results")).size(), 0);
            }();
            return false;
        }
        if (!player().available())
            QTest::qFail(qPrintable(QStringLiteral("libVLC does not play here: ") + player().unavailableReason()),
                         __FILE__, __LINE__);
        return player().available();
    }
};

} // namespace

class TestSearchTrailer : public QObject {
    Q_OBJECT

private slots:
    void foundFilmsTrailerPlays();
    void tmdbChosenNamesTheTrailer();
    void newSearchReplacesTheTrailer();
    void leavingThePagePausesComingBackDoesNotResume();
    void closingReleasesThePlayerFirst();
    void trailerNotFound_data();
    void trailerNotFound();
    void offlineSearchLooksForNoTrailer();
};

void TestSearchTrailer::foundFilmsTrailerPlays()
{
    TrailerWorld trailer;
    if (!trailer.canPlay())
        return;
    QVERIFY(trailer.trailer().trackBarAttached());

    trailer.searchTitle(QStringLiteral("Heat"));

    const QList<LoopbackHttpServer::Request> searches = trailer.server.requestsTo(QStringLiteral("/results"));
    QCOMPARE(searches.size(), 1);
    // The stored title is padded to eleven characters; every blank is a "+".
    QVERIFY2(searches.first().target.contains("&q=Heat++++++++Trailer+deutsch&"), searches.first().target);
    QVERIFY(trailer.logged(QStringLiteral("Trailer zu \"Heat       \" wurde geladen"), LogColour::Green));
    QTRY_COMPARE(trailer.label("LbRuntimeEnd"), HeatLength);
    QTRY_VERIFY(trailer.label("LbRuntimeStart") != InitialTime);
    QTRY_VERIFY(!trailer.panel()->frame().isNull());
    const QList<LoopbackHttpServer::Request> videos = trailer.server.requestsTo(QStringLiteral("/watch"));
    QVERIFY(!videos.isEmpty());
    QCOMPARE(videos.first().target, "/watch?v=" + HeatId + "?version=3&amp;autohide=1");

    // From now on the bar only shows the position: moving it seeks nothing.
    auto* bar = trailer.world.control<QSlider>("AdvTrackBar1");
    QCOMPARE(bar->maximum(), HeatSeconds * 1000);
    QVERIFY(!trailer.trailer().trackBarAttached());
    // Seekable, an attached bar would seek and show the new position at once.
    QTRY_VERIFY(trailer.player().isSeekable());
    bar->setValue(2500);
    QVERIFY(trailer.label("LbRuntimeStart") != QStringLiteral("00:00:02.500"));
}

void TestSearchTrailer::tmdbChosenNamesTheTrailer()
{
    TrailerWorld trailer;
    if (!trailer.canPlay())
        return;
    BuildConfig& config = trailer.world.shell.services.config;
    config.tmdbApi = trailer.server.address(QStringLiteral("/tmdb"));
    config.tmdbApiKey = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    trailer.server.on(QStringLiteral("/tmdb/3/search/movie"),
                      Response::ok(R"({"page": 1, "results": [{"id": 949, "title": "Heat"}, {"id": 950}]})"));
    trailer.server.on(QStringLiteral("/tmdb/3/movie/949/videos"),
                      Response::ok(R"({"id": 949, "results": [{"iso_639_1": "de", "site": "YouTube", "type": "Trailer",
                                       "key": ")" + HeatTmdbId + R"("}]})"));
    const int tmdb = *filmSourceNamed(QStringLiteral("TMDb"));
    trailer.world.control<QComboBox>("AdvSmoothComboBoxINetMirror")->setCurrentIndex(tmdb);
    trailer.world.window()->AdvSmoothComboBoxINetMirrorItemClick(tmdb);

    trailer.searchTitle(QStringLiteral("Heat"));

    QCOMPARE(trailer.server.requestsTo(QStringLiteral("/tmdb/3/search/movie")).size(), 1);
    QCOMPARE(trailer.server.requestsTo(QStringLiteral("/results")).size(), 0);
    QVERIFY(trailer.logged(QStringLiteral("Trailer zu \"Heat       \" wurde geladen"), LogColour::Green));
    QTRY_COMPARE(trailer.label("LbRuntimeEnd"), HeatLength);
    const QList<LoopbackHttpServer::Request> videos = trailer.server.requestsTo(QStringLiteral("/watch"));
    QVERIFY(!videos.isEmpty());
    QCOMPARE(videos.first().target, "/watch?v=" + HeatTmdbId + "?version=3&amp;autohide=1");
}

void TestSearchTrailer::newSearchReplacesTheTrailer()
{
    TrailerWorld trailer;
    if (!trailer.canPlay())
        return;
    trailer.searchTitle(QStringLiteral("Heat"));
    QTRY_COMPARE(trailer.label("LbRuntimeEnd"), HeatLength);

    trailer.searchTitle(QStringLiteral("Alien"));

    QVERIFY(trailer.logged(QStringLiteral("Trailer zu \"Alien      \" wurde geladen"), LogColour::Green));
    QTRY_COMPARE(trailer.label("LbRuntimeEnd"), AlienLength);
    QCOMPARE(trailer.server.requestsTo(QStringLiteral("/watch")).last().target,
             "/watch?v=" + AlienId + "?version=3&amp;autohide=1");
    QTRY_COMPARE(trailer.player().state(), TrailerPlayer::State::Playing);
}

void TestSearchTrailer::leavingThePagePausesComingBackDoesNotResume()
{
    TrailerWorld trailer;
    if (!trailer.canPlay())
        return;
    trailer.searchTitle(QStringLiteral("Alien"));
    QTRY_COMPARE(trailer.player().state(), TrailerPlayer::State::Playing);

    trailer.showPage("TabSTART");
    QTRY_COMPARE(trailer.player().state(), TrailerPlayer::State::Paused);
    const qint64 pausedAt = trailer.player().time();

    trailer.showPage("TabSEARCHENTRY");
    QCoreApplication::processEvents();
    QCOMPARE(trailer.player().state(), TrailerPlayer::State::Paused);
    QCOMPARE(trailer.player().time(), pausedAt);
    // Moving between other pages leaves the paused trailer alone.
    trailer.showPage("TabLOGBUCH");
    QCOMPARE(trailer.player().state(), TrailerPlayer::State::Paused);
}

void TestSearchTrailer::closingReleasesThePlayerFirst()
{
    TrailerWorld trailer;
    if (!trailer.canPlay())
        return;
    trailer.searchTitle(QStringLiteral("Heat"));
    QTRY_COMPARE(trailer.player().state(), TrailerPlayer::State::Playing);
    QPointer<VideoPanel> panel = trailer.panel();

    trailer.world.window()->close();

    QVERIFY(trailer.world.window()->closed());
    QVERIFY(!trailer.trailer().player());
    QVERIFY2(panel, "the panel outlives its player");
    // Released, the trailer plays nothing more.
    trailer.trailer().playTrailerOf(QStringLiteral("Heat       "));
    QCOMPARE(trailer.server.requestsTo(QStringLiteral("/results")).size(), 1);
}

void TestSearchTrailer::trailerNotFound_data()
{
    QTest::addColumn<Response>("answer");
    QTest::addColumn<bool>("errorBox");
    QTest::newRow("no video link") << Response::ok("<html>Keine Ergebnisse</html>") << false;
    QTest::newRow("malformed identifier") << Response::ok("<a href=\"/watch?v=abc\">") << false;
    QTest::newRow("server error") << Response::status(503, "<a href=\"/watch?v=HeatTrailr1\">") << true;
}

void TestSearchTrailer::trailerNotFound()
{
    QFETCH(Response, answer);
    QFETCH(bool, errorBox);
    TrailerWorld trailer;
    if (!trailer.canPlay())
        return;
    trailer.server.on(QStringLiteral("/results"), answer);

    trailer.searchTitle(QStringLiteral("Heat"));

    QVERIFY(trailer.logged(QStringLiteral("Der Trailer zu \"Heat       \" konnte nicht geladen werden"),
                           LogColour::Red));
    const QStringList boxes = trailer.world.dialogs().texts();
    if (errorBox) {
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(QStringLiteral("Fehler bei der Erstellung des Streams : \n\r")),
                 qPrintable(boxes.first()));
    } else {
        QCOMPARE(boxes, QStringList());
    }
    QCOMPARE(trailer.server.requestsTo(QStringLiteral("/watch")).size(), 0);
    QCOMPARE(trailer.player().state(), TrailerPlayer::State::Idle);
    QVERIFY(trailer.trailer().trackBarAttached());
    QVERIFY(trailer.panel()->frame().isNull());
}

void TestSearchTrailer::offlineSearchLooksForNoTrailer()
{
    TrailerWorld trailer(false);
    trailer.searchTitle(QStringLiteral("Heat"));
    QCOMPARE(trailer.label("LbTitelSearchFor"), QStringLiteral("Titel : Heat       "));
    QCOMPARE(trailer.server.requestsTo(QStringLiteral("/results")).size(), 0);
}

QTEST_MAIN(TestSearchTrailer)
#include "test_search_trailer.moc"
