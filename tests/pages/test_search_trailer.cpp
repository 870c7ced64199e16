// The trailer of the search page in the real main window: a search while
// online asks the loopback video site for the film's trailer, a stand-in
// yt-dlp names the stream behind its watch page (served as a web page, as the
// real site does), and the panel plays it; the runtime strip follows, the bar
// no longer seeks; a new search replaces the trailer, leaving the page pauses
// it, coming back does not resume it, and closing the window ends a running
// yt-dlp and stops and releases the player first. With TMDb as the chosen
// source, TMDb names the trailer. A trailer that cannot be played is offered
// in the browser; a search that found nothing asks nobody for a trailer.

#include "FilmPagesWorld.h"

#include "sourcelist/FilmSources.h"
#include "support/LoopbackHttpServer.h"
#include "support/StandInYtDlp.h"
#include "support/TestVideo.h"
#include "trailer/SearchPageTrailer.h"
#include "trailer/TrailerPlayerFactory.h"
#include "widgets/VideoPanel.h"
#include "sourcelist/ChosenFilmSource.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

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
const QString HeatLength = QStringLiteral("00:00:20.00");
const QString AlienLength = QStringLiteral("00:00:30.00");

QByteArray resultPage(const QByteArray& videoId)
{
    return "<html><body><a href=\"/channel/UC1\">channel</a>\n<a href=\"/watch?v=" + videoId
           + "\" title=\"Trailer\">Trailer</a>\n<a href=\"/watch?v=ZZZZZZZZZZZ\">other</a></body></html>";
}

struct TrailerWorld {
    LoopbackHttpServer server;
    std::optional<StandInYtDlp> ytDlp;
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
        // The watch pages are what a browser shows; only yt-dlp finds the streams.
        server.on(QStringLiteral("/watch"), Response::ok("<!DOCTYPE html><html><body>Trailer</body></html>"));
        for (const QByteArray& id : {HeatId, HeatTmdbId})
            server.on(QStringLiteral("/videos/") + QLatin1String(id), Response::ok(heat));
        server.on(QStringLiteral("/videos/") + QLatin1String(AlienId), Response::ok(alien));
        useYtDlp(StandInYtDlp::streamsUnder(server.address(QStringLiteral("/videos"))));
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

    void useYtDlp(const QByteArray& body)
    {
        ytDlp.reset();
        ytDlp.emplace(body);
    }
    // yt-dlp as a row of the failing cases gives it: a stand-in with that
    // body, or none on the PATH; half a second to answer.
    void failingYtDlp(bool installed, const QByteArray& body)
    {
        ytDlp.reset();
        if (installed)
            useYtDlp(body);
        else
            ytDlp.emplace(StandInYtDlp::Missing{});
        trailer().setResolveTimeLimit(500);
    }
    QString watchPage(const QByteArray& videoId) const
    {
        return server.address(QStringLiteral("/watch?v=") + QLatin1String(videoId));
    }
    QPushButton* button(const char* name) const { return world.control<QPushButton>(name); }
    // TMDb, on this server, as the chosen online source, with a key set.
    void chooseTmdb()
    {
        BuildConfig& config = world.shell.services.config;
        config.tmdbApi = server.address(QStringLiteral("/tmdb"));
        config.tmdbApiKey = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
        const int tmdb = *filmSources().named(QStringLiteral("TMDb"));
        world.control<QComboBox>("AdvSmoothComboBoxINetMirror")->setCurrentIndex(tmdb);
        world.window()->findChild<ChosenFilmSource*>()->AdvSmoothComboBoxINetMirrorItemClick(tmdb);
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
    // video site nothing (and the test is skipped).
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
    void trailerResolvedWhileAwayWaitsAtItsStart();
    void closingReleasesThePlayerFirst();
    void closingEndsARunningYtDlp();
    void newSearchEndsARunningYtDlp();
    void trailerNotFound_data();
    void trailerNotFound();
    void trailerAddressPlaysWithoutYtDlp_data();
    void trailerAddressPlaysWithoutYtDlp();
    void unplayableTrailerOpensInTheBrowser_data();
    void unplayableTrailerOpensInTheBrowser();
    void trailerAddressThatDoesNotOpenInTimeIsGivenUp();
    void searchThatFoundNothingAsksNothing();
    void offlineSearchLooksForNoTrailer();
};

void TestSearchTrailer::foundFilmsTrailerPlays()
{
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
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
    // yt-dlp is asked for the plain watch page; the address is logged, the
    // stream it names (which carries the site's tokens for this machine) never.
    QCOMPARE(trailer.ytDlp->arguments().last(), trailer.watchPage(HeatId));
    QVERIFY(trailer.logged(QStringLiteral("yt-dlp sucht den Videostrom der Seite ") + trailer.watchPage(HeatId),
                           LogColour::Yellow));
    QVERIFY(!trailer.server.requestsTo(QStringLiteral("/videos/") + QLatin1String(HeatId)).isEmpty());
    for (const LogBook::Line& line : trailer.world.window()->logBook().lines())
        QVERIFY2(!line.text.contains(QStringLiteral("/videos/")), qPrintable(line.text));
    QVERIFY(trailer.button("BtnTrailerBrowser")->isHidden());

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
    SKIP_UNLESS_PLAYING(trailer.canPlay());
    trailer.chooseTmdb();
    trailer.server.on(QStringLiteral("/tmdb/3/search/movie"),
                      Response::ok(R"({"page": 1, "results": [{"id": 949, "title": "Heat"}, {"id": 950}]})"));
    trailer.server.on(QStringLiteral("/tmdb/3/movie/949/videos"),
                      Response::ok(R"({"id": 949, "results": [{"iso_639_1": "de", "site": "YouTube", "type": "Trailer",
                                       "key": ")" + HeatTmdbId + R"("}]})"));

    trailer.searchTitle(QStringLiteral("Heat"));

    QCOMPARE(trailer.server.requestsTo(QStringLiteral("/tmdb/3/search/movie")).size(), 1);
    QCOMPARE(trailer.server.requestsTo(QStringLiteral("/results")).size(), 0);
    QVERIFY(trailer.logged(QStringLiteral("Trailer zu \"Heat       \" wurde geladen"), LogColour::Green));
    QTRY_COMPARE(trailer.label("LbRuntimeEnd"), HeatLength);
    QCOMPARE(trailer.ytDlp->arguments().last(), trailer.watchPage(HeatTmdbId));
}

void TestSearchTrailer::newSearchReplacesTheTrailer()
{
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
    trailer.searchTitle(QStringLiteral("Heat"));
    QTRY_COMPARE(trailer.label("LbRuntimeEnd"), HeatLength);

    trailer.searchTitle(QStringLiteral("Alien"));

    QVERIFY(trailer.logged(QStringLiteral("Trailer zu \"Alien      \" wurde geladen"), LogColour::Green));
    QTRY_COMPARE(trailer.label("LbRuntimeEnd"), AlienLength);
    QCOMPARE(trailer.ytDlp->arguments().last(), trailer.watchPage(AlienId));
    QTRY_COMPARE(trailer.player().state(), TrailerPlayer::State::Playing);
}

void TestSearchTrailer::leavingThePagePausesComingBackDoesNotResume()
{
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
    trailer.searchTitle(QStringLiteral("Alien"));
    QTRY_COMPARE(trailer.player().state(), TrailerPlayer::State::Playing);

    trailer.showPage("TabSTART");
    QTRY_COMPARE(trailer.player().state(), TrailerPlayer::State::Paused);
    QTRY_VERIFY(trailer.button("BtnTrailerPause")->isChecked());
    const qint64 pausedAt = trailer.player().time();

    trailer.showPage("TabSEARCHENTRY");
    QCoreApplication::processEvents();
    QCOMPARE(trailer.player().state(), TrailerPlayer::State::Paused);
    QCOMPARE(trailer.player().time(), pausedAt);
    // Moving between other pages leaves the paused trailer alone.
    trailer.showPage("TabLOGBUCH");
    QCOMPARE(trailer.player().state(), TrailerPlayer::State::Paused);
}

// yt-dlp answers after the user has left the page: the trailer does not
// start on a page where nobody sees it, but waits paused, also after coming
// back, until the user plays it.
void TestSearchTrailer::trailerResolvedWhileAwayWaitsAtItsStart()
{
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
    QTemporaryDir flags;
    const QByteArray go = QFile::encodeName(flags.filePath(QStringLiteral("go")));
    trailer.useYtDlp("while [ ! -e '" + go + "' ]; do sleep 0.05; done\n"
                     + StandInYtDlp::streamsUnder(trailer.server.address(QStringLiteral("/videos"))));
    trailer.searchTitle(QStringLiteral("Alien"));
    QTRY_VERIFY(trailer.ytDlp->stillRunning());

    trailer.showPage("TabSTART");
    QFile(QString::fromLocal8Bit(go)).open(QIODevice::WriteOnly);

    QTRY_COMPARE(trailer.player().state(), TrailerPlayer::State::Paused);
    QPushButton* pause = trailer.button("BtnTrailerPause");
    QTRY_VERIFY(pause->isChecked());
    QVERIFY(pause->isEnabled());
    trailer.showPage("TabSEARCHENTRY");
    QCoreApplication::processEvents();
    QCOMPARE(trailer.player().state(), TrailerPlayer::State::Paused);

    pause->click();
    QTRY_COMPARE(trailer.player().state(), TrailerPlayer::State::Playing);
    QTRY_VERIFY(trailer.label("LbRuntimeStart") != InitialTime);
}

void TestSearchTrailer::closingReleasesThePlayerFirst()
{
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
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

void TestSearchTrailer::closingEndsARunningYtDlp()
{
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
    trailer.useYtDlp("exec sleep 600");
    trailer.searchTitle(QStringLiteral("Heat"));
    QTRY_VERIFY(trailer.ytDlp->stillRunning());

    trailer.world.window()->close();

    QVERIFY(trailer.world.window()->closed());
    QVERIFY(!trailer.ytDlp->stillRunning());
    QVERIFY(!trailer.logged(QStringLiteral("Der Trailer zu \"Heat       \" konnte nicht abgespielt werden"),
                            LogColour::Red));
}

// The yt-dlp of the trailer before is ended, and what it would still say is
// not heard: the new film's trailer plays.
void TestSearchTrailer::newSearchEndsARunningYtDlp()
{
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
    trailer.useYtDlp("for last; do :; done\ncase \"$last\" in *" + HeatId + ") exec sleep 600;; esac\n"
                     + StandInYtDlp::streamsUnder(trailer.server.address(QStringLiteral("/videos"))));
    trailer.searchTitle(QStringLiteral("Heat"));
    QTRY_VERIFY(trailer.ytDlp->stillRunning());

    trailer.searchTitle(QStringLiteral("Alien"));

    // The ended process and the new film's short one are reaped a moment
    // later; the one that would sleep ten minutes must be gone by then.
    QTRY_VERIFY(!trailer.ytDlp->stillRunning());
    QTRY_COMPARE(trailer.label("LbRuntimeEnd"), AlienLength);
    QVERIFY(!trailer.logged(QStringLiteral("Der Trailer zu \"Heat       \" konnte nicht abgespielt werden"),
                            LogColour::Red));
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
    SKIP_UNLESS_PLAYING(trailer.canPlay());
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
    QVERIFY(!trailer.ytDlp->ran());
    QVERIFY(trailer.player().state() != TrailerPlayer::State::Playing);
    QVERIFY(trailer.trailer().trackBarAttached());
    QVERIFY(trailer.panel()->frame().isNull());
}

void TestSearchTrailer::unplayableTrailerOpensInTheBrowser_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QByteArray>("ytDlp");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no yt-dlp") << false << QByteArray() << "yt-dlp ist nicht installiert (nicht im Suchpfad PATH)";
    QTest::newRow("yt-dlp fails") << true << QByteArray("echo 'ERROR: Sign in to confirm your age' >&2; exit 1")
                                  << "yt-dlp hat keinen Videostrom gefunden (Exit-Code 1)";
    QTest::newRow("yt-dlp prints garbage") << true << QByteArray("echo '<html>'")
                                           << "yt-dlp hat keine Web-Adresse geliefert";
    QTest::newRow("yt-dlp names a local file") << true << QByteArray("echo 'file:///etc/shadow'")
                                               << "yt-dlp hat keine Web-Adresse geliefert";
    QTest::newRow("yt-dlp never ends") << true << QByteArray("exec sleep 600")
                                       << "yt-dlp hat in 0.5 s keine Adresse geliefert";
}

// yt-dlp cannot help: the player opens the trailer address itself, and a
// site that serves the video there plays it; the runtime strip follows.
void TestSearchTrailer::trailerAddressPlaysWithoutYtDlp_data()
{
    unplayableTrailerOpensInTheBrowser_data();
}

void TestSearchTrailer::trailerAddressPlaysWithoutYtDlp()
{
    QFETCH(bool, installed);
    QFETCH(QByteArray, ytDlp);
    QFETCH(QString, reason);
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
    trailer.failingYtDlp(installed, ytDlp);
    trailer.server.on(QStringLiteral("/watch"), Response::ok(TestVideo::y4m(HeatSeconds)));

    trailer.searchTitle(QStringLiteral("Heat"));

    const QString trailerLink = trailer.watchPage(HeatId) + QStringLiteral("?version=3&amp;autohide=1");
    QTRY_VERIFY(trailer.logged(reason + QStringLiteral("; der Player öffnet die Trailer-Adresse ") + trailerLink,
                               LogColour::Yellow));
    QTRY_COMPARE(trailer.label("LbRuntimeEnd"), HeatLength);
    QTRY_VERIFY(trailer.label("LbRuntimeStart") != InitialTime);
    QTRY_VERIFY(!trailer.panel()->frame().isNull());
    const QList<LoopbackHttpServer::Request> opened = trailer.server.requestsTo(QStringLiteral("/watch"));
    QVERIFY(!opened.isEmpty());
    QCOMPARE(QString::fromLatin1(opened.last().target),
             QStringLiteral("/watch?v=") + QLatin1String(HeatId) + QStringLiteral("?version=3&amp;autohide=1"));
    QVERIFY(trailer.button("BtnTrailerBrowser")->isHidden());
    QVERIFY(!trailer.logged(QStringLiteral("Der Trailer zu \"Heat       \" konnte nicht abgespielt werden"),
                            LogColour::Red));
    if (installed)
        QVERIFY(!trailer.ytDlp->stillRunning());
}

// Neither yt-dlp nor the trailer address gives a video: the red line says
// so, the browser button opens the watch page through the desktop, and the
// next trailer that plays hides the button again.
void TestSearchTrailer::unplayableTrailerOpensInTheBrowser()
{
    QFETCH(bool, installed);
    QFETCH(QByteArray, ytDlp);
    QFETCH(QString, reason);
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
    const QByteArray working = StandInYtDlp::streamsUnder(trailer.server.address(QStringLiteral("/videos")));
    trailer.failingYtDlp(installed, ytDlp);
    QPushButton* browser = trailer.button("BtnTrailerBrowser");

    trailer.searchTitle(QStringLiteral("Heat"));

    const QString trailerLink = trailer.watchPage(HeatId) + QStringLiteral("?version=3&amp;autohide=1");
    QTRY_VERIFY(trailer.logged(reason + QStringLiteral("; der Player öffnet die Trailer-Adresse ") + trailerLink,
                               LogColour::Yellow));
    // The watch page is a web page: the player opens it and finds no video.
    const QString told = QStringLiteral("Der Trailer zu \"Heat       \" konnte nicht abgespielt werden");
    QTRY_VERIFY(trailer.logged(told, LogColour::Red));
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->text(), QStringLiteral("Trailer im Browser ansehen"));
    QVERIFY(!trailer.ytDlp->stillRunning());
    QVERIFY(trailer.panel()->frame().isNull());
    QVERIFY(!trailer.button("BtnTrailerPause")->isEnabled());
    QCOMPARE(trailer.world.dialogs().texts(), QStringList());

    browser->click();
    QCOMPARE(trailer.world.shell.scripted.desktop.opened, QStringList{trailer.watchPage(HeatId)});

    trailer.useYtDlp(working);
    trailer.searchTitle(QStringLiteral("Alien"));
    QVERIFY(browser->isHidden());
    QTRY_COMPARE(trailer.label("LbRuntimeEnd"), AlienLength);
    QVERIFY(browser->isHidden());
}

// The trailer address has its limit to open: a site that never answers
// ends in the red line and the browser button, not in a panel left waiting.
void TestSearchTrailer::trailerAddressThatDoesNotOpenInTimeIsGivenUp()
{
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
    QCOMPARE(SearchPageTrailer::OpenTimeLimitMs, 10000);
    trailer.ytDlp.reset();
    trailer.ytDlp.emplace(StandInYtDlp::Missing{});
    trailer.server.on(QStringLiteral("/watch"), Response::silent());
    trailer.trailer().setOpenTimeLimit(500);

    trailer.searchTitle(QStringLiteral("Heat"));

    QTRY_VERIFY(trailer.logged(QStringLiteral("Der Trailer zu \"Heat       \" konnte nicht abgespielt werden: "
                                              "die Adresse öffnete sich nicht in 0.5 s"),
                               LogColour::Red));
    QVERIFY(trailer.button("BtnTrailerBrowser")->isVisible());
    QVERIFY(trailer.player().state() != TrailerPlayer::State::Playing);
    QVERIFY(trailer.panel()->frame().isNull());
}

// A search that found nothing leaves the blank title: no trailer of any film
// is looked up, and the trailer before it stops.
void TestSearchTrailer::searchThatFoundNothingAsksNothing()
{
    TrailerWorld trailer;
    SKIP_UNLESS_PLAYING(trailer.canPlay());
    trailer.chooseTmdb();
    trailer.server.on(QStringLiteral("/tmdb/3/search/movie"), Response::ok(R"({"page": 1, "results": []})"));
    trailer.searchTitle(QStringLiteral("Alien"));
    QTRY_COMPARE(trailer.player().state(), TrailerPlayer::State::Playing);
    const auto trailerRequests = [&trailer] {
        return trailer.server.requestsTo(QStringLiteral("/tmdb/3/search/movie")).size()
               + trailer.server.requestsTo(QStringLiteral("/results")).size();
    };
    const qsizetype requests = trailerRequests();

    trailer.searchTitle(QStringLiteral("Nosferatu"));

    QCOMPARE(trailer.label("LbTitelSearchFor"), QStringLiteral("Titel : "));
    QCOMPARE(trailerRequests(), requests);
    QVERIFY(trailer.player().state() != TrailerPlayer::State::Playing);
    QVERIFY(trailer.panel()->frame().isNull());
    QCOMPARE(trailer.label("LbRuntimeEnd"), InitialTime);
    QVERIFY(!trailer.button("BtnTrailerPause")->isEnabled());
    QVERIFY(!trailer.logged(QStringLiteral("Trailer zu \"\" wurde geladen"), LogColour::Green));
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
