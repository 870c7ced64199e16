// The search page's trailer player on a page of its own: a video file written
// here plays through libVLC into the panel, the length and time events move
// the runtime strip on the user-interface thread, the bar seeks while it is
// attached; the strip's buttons and a click on the panel pause, resume and
// mute it; a trailer the player cannot play is told in the log and offered
// in the browser; and a player that cannot start says why and plays nothing.
// The video site's watch pages are web pages here, as on the real site: a
// stand-in yt-dlp names the stream behind each.

#include "log/LogBook.h"
#include "pages/SearchPage.h"
#include "session/AppContext.h"
#include "support/DirectHttp.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedContext.h"
#include "support/StandInYtDlp.h"
#include "support/TestVideo.h"
#include "trailer/SearchPageTrailer.h"
#include "trailer/TrailerPlayerFactory.h"
#include "widgets/VideoPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QSlider>
#include <QTest>
#include <QThread>
#include <QUrl>

Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {

using Response = LoopbackHttpServer::Response;

const QString InitialTime = QStringLiteral("00:00:000");
const QString Unavailable = QStringLiteral("Trailer können nicht abgespielt werden: ");
const QByteArray WatchPageHtml = "<!DOCTYPE html><html><head><title>Heat</title></head>"
                                 "<body><p>Heat - Trailer</p></body></html>";

struct PlayerWorld : ScriptedContext {
    LoopbackHttpServer server;
    StandInYtDlp ytDlp{StandInYtDlp::streamsUnder(server.address(QStringLiteral("/videos")))};
    SearchPage page;
    std::unique_ptr<SearchPageTrailer> trailer;

    // The player as the program makes it, with a silent audio output.
    PlayerWorld() : PlayerWorld(silentOptions()) {}
    explicit PlayerWorld(const QStringList& options)
    {
        services.config.videoSearch = server.address(QString());
        server.on(QStringLiteral("/watch"), Response::ok(WatchPageHtml));
        trailer = std::make_unique<SearchPageTrailer>(context, page,
                                                      TrailerPlayerFactory::create(*page.PasLibVlcPlayer1, options,
                                                                                   directHttp()));
    }
    // The video site links the trailer `videoId` for every title; its
    // stream is a video of that many seconds.
    void serveTrailer(const QByteArray& videoId, int seconds)
    {
        server.on(QStringLiteral("/results"), Response::ok("<a href=\"/watch?v=" + videoId + "\">Trailer</a>"));
        server.on(QStringLiteral("/videos/") + QLatin1String(videoId), Response::ok(TestVideo::y4m(seconds)));
    }
    void click(const char* button) { page.findChild<QPushButton*>(QLatin1String(button))->click(); }
    QPushButton* button(const char* name) const { return page.findChild<QPushButton*>(QLatin1String(name)); }
    static QStringList silentOptions()
    {
        BuildConfig config = BuildConfig::defaults();
        config.trailerAudioOutput = QStringLiteral("adummy");
        return TrailerPlayerFactory::options(config);
    }

    TrailerPlayer& player() { return *trailer->player(); }
    // Plays a video of that many seconds from the server.
    void playVideo(int seconds)
    {
        const QString path = QStringLiteral("/plain/trailer%1.y4m").arg(seconds);
        server.on(path, Response::ok(TestVideo::y4m(seconds)));
        player().play(server.address(path));
    }
    int linesStartingWith(const QString& start) const
    {
        int count = 0;
        for (const LogBook::Line& line : log.lines())
            count += line.text.contains(QStringLiteral("] : ") + start) && line.colour == LogColour::Red;
        return count;
    }
};

// A build with libVLC must play: a missing plugin fails here with libVLC's
// reason. A build without it checks that it says so instead (and is skipped).
bool canPlay(PlayerWorld& world)
{
    if (!TrailerPlayerFactory::builtWithLibVlc()) {
        qWarning("built without libVLC: checking that the player says so instead of playing");
        [&] {
            QVERIFY(world.player().unavailableReason().contains(QStringLiteral("ohne libVLC")));
            QCOMPARE(world.linesStartingWith(Unavailable), 1);
        }();
        return false;
    }
    if (!world.player().available())
        QTest::qFail(qPrintable(QStringLiteral("libVLC does not play here: ") + world.player().unavailableReason()),
                     __FILE__, __LINE__);
    return world.player().available();
}

} // namespace

class TestTrailerPlayer : public QObject {
    Q_OBJECT

private slots:
    void playbackMovesTheRuntimeStrip();
    void attachedBarSeeks();
    void trailerThatCannotBePlayedIsTold_data();
    void trailerThatCannotBePlayedIsTold();
    void pauseButtonAndPanelClickPauseAndResume();
    void endedTrailerPlaysAgain();
    void muteHoldsForTheNextTrailers();
    void playerThatCannotStartSaysWhyAndAsksNothing();
    void streamRedirectedOffTheWebIsRefused_data();
    void streamRedirectedOffTheWebIsRefused();
    void onlyWebAddressesArePlayed();
};

void TestTrailerPlayer::playbackMovesTheRuntimeStrip()
{
    PlayerWorld world;
    SKIP_UNLESS_PLAYING(canPlay(world));
    QList<QThread*> eventThreads;
    const auto recordThread = [&eventThreads] { eventThreads << QThread::currentThread(); };
    QObject::connect(&world.player(), &TrailerPlayer::lengthChanged, recordThread);
    QObject::connect(&world.player(), &TrailerPlayer::timeChanged, recordThread);
    QVERIFY(world.page.PasLibVlcPlayer1->frame().isNull());

    world.playVideo(2);

    QTRY_COMPARE(world.page.LbRuntimeEnd->text(), QStringLiteral("00:00:02.00"));
    QCOMPARE(world.page.AdvTrackBar1->maximum(), 2000);
    QTRY_VERIFY(world.page.LbRuntimeStart->text() != InitialTime);
    QTRY_VERIFY(world.page.AdvTrackBar1->value() > 0);
    QVERIFY(world.page.LbRuntimeStart->text().startsWith(QStringLiteral("00:00:0")));
    QTRY_VERIFY(!world.page.PasLibVlcPlayer1->frame().isNull());
    QCOMPARE(world.page.PasLibVlcPlayer1->frame().size(), QSize(TestVideo::Width, TestVideo::Height));
    for (QThread* thread : std::as_const(eventThreads))
        QCOMPARE(thread, QThread::currentThread());
    QVERIFY(world.trailer->trackBarAttached());
    // A trailer played to its end is no failure.
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Ended);
    QCoreApplication::processEvents();
    QCOMPARE(world.logLines(LogColour::Red), QStringList{});
}

void TestTrailerPlayer::attachedBarSeeks()
{
    PlayerWorld world;
    SKIP_UNLESS_PLAYING(canPlay(world));
    world.playVideo(10);
    QTRY_COMPARE(world.page.LbRuntimeEnd->text(), QStringLiteral("00:00:10.00"));
    QTRY_VERIFY(world.player().isSeekable());
    // Paused, the playback can reach the new position only by the seek.
    world.player().pause();
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Paused);
    QVERIFY(world.player().time() < 6000);

    world.page.AdvTrackBar1->setValue(6000);

    QCOMPARE(world.page.LbRuntimeStart->text(), QStringLiteral("00:00:06.00"));
    QTRY_VERIFY(world.player().time() >= 6000);
}

void TestTrailerPlayer::trailerThatCannotBePlayedIsTold_data()
{
    QTest::addColumn<Response>("stream");
    // What yt-dlp names is no video: a web page opens, shows nothing and ends.
    QTest::newRow("a web page") << Response::ok(WatchPageHtml);
    QTest::newRow("gone from the server") << Response::status(404);
}

// The trailer was found and loaded, so the green line stands; the player's
// failure to play it follows as a red line instead of a panel left black,
// and the browser button offers the watch page.
void TestTrailerPlayer::trailerThatCannotBePlayedIsTold()
{
    QFETCH(Response, stream);
    PlayerWorld world;
    SKIP_UNLESS_PLAYING(canPlay(world));
    world.serveTrailer("HeatTrailr1", 1);
    world.server.on(QStringLiteral("/videos/HeatTrailr1"), stream);
    QVERIFY(world.button("BtnTrailerBrowser")->isHidden());

    world.trailer->playTrailerOf(QStringLiteral("Heat"));

    QCOMPARE(world.logLines(LogColour::Green), QStringList{QStringLiteral("Trailer zu \"Heat\" wurde geladen")});
    const QStringList told{QStringLiteral("Der Trailer zu \"Heat\" konnte nicht abgespielt werden")};
    QTRY_COMPARE(world.logLines(LogColour::Red), told);
    QVERIFY(!world.button("BtnTrailerBrowser")->isHidden());
    QVERIFY(!world.button("BtnTrailerPause")->isEnabled());
    // A player that both fails and ends tells it once: after it has come to
    // rest, nothing more is waiting to be told.
    QTRY_VERIFY(world.player().state() == TrailerPlayer::State::Ended
                || world.player().state() == TrailerPlayer::State::Failed);
    QCoreApplication::processEvents();
    QCOMPARE(world.logLines(LogColour::Red), told);
    QVERIFY(!world.server.requestsTo(QStringLiteral("/videos/HeatTrailr1")).isEmpty());
    QCOMPARE(world.scripted.dialogs.shown.size(), 0);

    world.click("BtnTrailerBrowser");
    QCOMPARE(world.scripted.desktop.opened, QStringList{world.server.address(QStringLiteral("/watch?v=HeatTrailr1"))});
}

void TestTrailerPlayer::pauseButtonAndPanelClickPauseAndResume()
{
    PlayerWorld world;
    SKIP_UNLESS_PLAYING(canPlay(world));
    QPushButton* pause = world.button("BtnTrailerPause");
    QVERIFY(!pause->isEnabled());
    world.serveTrailer("HeatTrailr1", 30);
    world.trailer->playTrailerOf(QStringLiteral("Heat"));
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Playing);
    QVERIFY(pause->isEnabled());
    QTRY_VERIFY(!pause->isChecked());
    QCOMPARE(pause->toolTip(), QStringLiteral("Trailer anhalten"));

    // The button follows what the player reports, which comes a moment later.
    world.click("BtnTrailerPause");
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Paused);
    QTRY_VERIFY(pause->isChecked());
    QTRY_COMPARE(pause->toolTip(), QStringLiteral("Trailer weiter abspielen"));

    world.click("BtnTrailerPause");
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Playing);
    QTRY_VERIFY(!pause->isChecked());

    // A click on the picture does the same.
    QTest::mouseClick(world.page.PasLibVlcPlayer1, Qt::LeftButton);
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Paused);
    QTRY_VERIFY(pause->isChecked());
    QTest::mouseClick(world.page.PasLibVlcPlayer1, Qt::LeftButton);
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Playing);
    QTRY_VERIFY(!pause->isChecked());

    // Paused from elsewhere (leaving the page), the button shows it too.
    world.trailer->pageChanged(false);
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Paused);
    QTRY_VERIFY(pause->isChecked());
    world.trailer->pageChanged(true);
    world.language.setGerman(false);
    QTest::mouseClick(world.page.PasLibVlcPlayer1, Qt::LeftButton);
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Playing);
    QTRY_COMPARE(pause->toolTip(), QStringLiteral("Pause the trailer"));
}

void TestTrailerPlayer::endedTrailerPlaysAgain()
{
    PlayerWorld world;
    SKIP_UNLESS_PLAYING(canPlay(world));
    world.serveTrailer("HeatTrailr1", 1);
    world.trailer->playTrailerOf(QStringLiteral("Heat"));
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Ended);
    QTRY_VERIFY(world.button("BtnTrailerPause")->isChecked());

    const qsizetype streamRequests = world.server.requestsTo(QStringLiteral("/videos/HeatTrailr1")).size();

    world.click("BtnTrailerPause");

    // The player opens the stream again and plays it to its end once more.
    QTRY_VERIFY(world.server.requestsTo(QStringLiteral("/videos/HeatTrailr1")).size() > streamRequests);
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Ended);
    QTRY_VERIFY(world.button("BtnTrailerPause")->isChecked());
    QCOMPARE(world.logLines(LogColour::Red), QStringList());
}

void TestTrailerPlayer::muteHoldsForTheNextTrailers()
{
    PlayerWorld world;
    SKIP_UNLESS_PLAYING(canPlay(world));
    QPushButton* mute = world.button("BtnTrailerMute");
    QVERIFY(mute->isEnabled());
    QVERIFY(!mute->isChecked());
    QCOMPARE(mute->toolTip(), QStringLiteral("Ton ausschalten"));

    world.click("BtnTrailerMute");
    QVERIFY(world.player().isMuted());
    QCOMPARE(mute->toolTip(), QStringLiteral("Ton einschalten"));

    world.serveTrailer("HeatTrailr1", 30);
    world.trailer->playTrailerOf(QStringLiteral("Heat"));
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Playing);
    world.serveTrailer("AlienTrail2", 30);
    world.trailer->playTrailerOf(QStringLiteral("Alien"));
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Playing);
    QVERIFY(mute->isChecked());
    QVERIFY(world.player().isMuted());

    world.click("BtnTrailerMute");
    QVERIFY(!world.player().isMuted());
    QVERIFY(!mute->isChecked());
}

void TestTrailerPlayer::playerThatCannotStartSaysWhyAndAsksNothing()
{
    PlayerWorld world({QStringLiteral("--no-such-libvlc-option")});
    QVERIFY(!world.player().available());
    const QString reason = world.player().unavailableReason();
    QVERIFY(reason.contains(QStringLiteral("libVLC")));
    QCOMPARE(world.linesStartingWith(Unavailable + reason), 1);

    world.trailer->playTrailerOf(QStringLiteral("Heat       "));

    QCOMPARE(world.linesStartingWith(Unavailable + reason), 2);
    QCOMPARE(world.server.requests().size(), 0);
    QCOMPARE(world.scripted.dialogs.shown.size(), 0);
    QCOMPARE(world.page.LbRuntimeEnd->text(), InitialTime);
    QVERIFY(world.page.PasLibVlcPlayer1->frame().isNull());
}

void TestTrailerPlayer::streamRedirectedOffTheWebIsRefused_data()
{
    QTest::addColumn<bool>("localFile"); // else: an rtsp address on a listening port
    QTest::newRow("a local playable file") << true;
    QTest::newRow("rtsp on a listening port") << false;
}

// The stream yt-dlp names, and the trailer address after it, redirect off
// the web: the player reads both over the program's own client, which
// refuses the redirect. Nothing plays, nobody connects to the listening
// port, and the log book names the refused target.
void TestTrailerPlayer::streamRedirectedOffTheWebIsRefused()
{
    QFETCH(bool, localFile);
    PlayerWorld world;
    SKIP_UNLESS_PLAYING(canPlay(world));
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    const QString file = world.scripted.path(QStringLiteral("local.y4m"));
    QVERIFY(TestVideo::write(file, 2));
    const QString target = localFile ? QUrl::fromLocalFile(file).toString()
                                     : QStringLiteral("rtsp://127.0.0.1:%1/x").arg(listener.serverPort());
    world.serveTrailer("HeatTrailr1", 2);
    world.server.on(QStringLiteral("/videos/HeatTrailr1"), Response::redirect(target));
    world.server.on(QStringLiteral("/watch"), Response::redirect(target));

    world.trailer->playTrailerOf(QStringLiteral("Heat"));

    const QString refused = QStringLiteral("Redirect not followed to ") + target;
    QTRY_VERIFY(world.linesStartingWith(QStringLiteral("Der Trailer zu \"Heat\" konnte nicht abgespielt werden: ")
                                        + refused)
                == 1);
    bool toldForTheStream = false;
    for (const LogBook::Line& line : world.log.lines())
        toldForTheStream |= line.colour == LogColour::Yellow && line.text.contains(refused)
                            && line.text.contains(QStringLiteral("Videostrom von yt-dlp"));
    QVERIFY(toldForTheStream);
    QVERIFY(!world.server.requestsTo(QStringLiteral("/videos/HeatTrailr1")).isEmpty());
    QVERIFY(!world.server.requestsTo(QStringLiteral("/watch")).isEmpty());
    QVERIFY(world.page.PasLibVlcPlayer1->frame().isNull());
    QCOMPARE(world.page.LbRuntimeEnd->text(), InitialTime);
    QVERIFY(world.player().state() != TrailerPlayer::State::Playing);
    QVERIFY(!listener.waitForNewConnection(300));
    QVERIFY(!world.button("BtnTrailerBrowser")->isHidden());
}

// What reaches the player directly is read over the web only: a local file
// or another scheme is refused with the address named, and nothing is opened.
void TestTrailerPlayer::onlyWebAddressesArePlayed()
{
    PlayerWorld world;
    SKIP_UNLESS_PLAYING(canPlay(world));
    const QString file = world.scripted.path(QStringLiteral("local.y4m"));
    QVERIFY(TestVideo::write(file, 2));
    QSignalSpy failed(&world.player(), &TrailerPlayer::failed);

    world.player().play(QUrl::fromLocalFile(file).toString());

    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(failed.first().first().toString().contains(QUrl::fromLocalFile(file).toString()));
    QTest::qWait(300);
    QVERIFY(world.page.PasLibVlcPlayer1->frame().isNull());
    QCOMPARE(world.page.LbRuntimeEnd->text(), InitialTime);
}

QTEST_MAIN(TestTrailerPlayer)
#include "test_trailer_player.moc"
