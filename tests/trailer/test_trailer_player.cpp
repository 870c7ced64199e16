// The search page's trailer player on a page of its own: a video file written
// here plays through libVLC into the panel, the length and time events move
// the runtime strip on the user-interface thread, the bar seeks while it is
// attached; a trailer the player cannot play is told in the log; and a
// player that cannot start says why and plays nothing.

#include "log/LogBook.h"
#include "pages/SearchPage.h"
#include "session/AppContext.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedContext.h"
#include "support/TestVideo.h"
#include "trailer/SearchPageTrailer.h"
#include "trailer/TrailerPlayerFactory.h"
#include "widgets/VideoPanel.h"

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QThread>
#include <QUrl>

Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {

using Response = LoopbackHttpServer::Response;

const QString InitialTime = QStringLiteral("00:00:000");
const QString Unavailable = QStringLiteral("Trailer können nicht abgespielt werden: ");

struct PlayerWorld : ScriptedContext {
    LoopbackHttpServer server;
    SearchPage page;
    std::unique_ptr<SearchPageTrailer> trailer;

    // The player as the program makes it, with a silent audio output.
    PlayerWorld() : PlayerWorld(silentOptions()) {}
    explicit PlayerWorld(const QStringList& options)
    {
        services.config.videoSearch = server.address(QString());
        trailer = std::make_unique<SearchPageTrailer>(context, page,
                                                      TrailerPlayerFactory::create(*page.PasLibVlcPlayer1, options));
    }
    static QStringList silentOptions()
    {
        BuildConfig config = BuildConfig::defaults();
        config.trailerAudioOutput = QStringLiteral("adummy");
        return TrailerPlayerFactory::options(config);
    }

    TrailerPlayer& player() { return *trailer->player(); }
    // Plays a video of that many seconds, written into the program folder.
    void playVideo(int seconds)
    {
        const QString file = scripted.path(QStringLiteral("trailer%1.y4m").arg(seconds));
        QVERIFY(TestVideo::write(file, seconds));
        player().play(QUrl::fromLocalFile(file).toString());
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
// reason. A build without it checks that it says so instead.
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
    void playerThatCannotStartSaysWhyAndAsksNothing();
};

void TestTrailerPlayer::playbackMovesTheRuntimeStrip()
{
    PlayerWorld world;
    if (!canPlay(world))
        return;
    QList<QThread*> eventThreads;
    const auto recordThread = [&eventThreads] { eventThreads << QThread::currentThread(); };
    QObject::connect(&world.player(), &TrailerPlayer::lengthChanged, recordThread);
    QObject::connect(&world.player(), &TrailerPlayer::timeChanged, recordThread);
    QVERIFY(world.page.PasLibVlcPlayer1->frame().isNull());

    world.playVideo(2);

    QTRY_COMPARE(world.page.LbRuntimeEnd->text(), QStringLiteral("00:00:02.000"));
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
    QTest::qWait(100);
    QCOMPARE(world.logLines(LogColour::Red), QStringList{});
}

void TestTrailerPlayer::attachedBarSeeks()
{
    PlayerWorld world;
    if (!canPlay(world))
        return;
    world.playVideo(10);
    QTRY_COMPARE(world.page.LbRuntimeEnd->text(), QStringLiteral("00:00:10.000"));
    QTRY_VERIFY(world.player().isSeekable());
    // Paused, the playback can reach the new position only by the seek.
    world.player().pause();
    QTRY_COMPARE(world.player().state(), TrailerPlayer::State::Paused);
    QVERIFY(world.player().time() < 6000);

    world.page.AdvTrackBar1->setValue(6000);

    QCOMPARE(world.page.LbRuntimeStart->text(), QStringLiteral("00:00:06.000"));
    QTRY_VERIFY(world.player().time() >= 6000);
}

void TestTrailerPlayer::trailerThatCannotBePlayedIsTold_data()
{
    QTest::addColumn<Response>("watchPage");
    // A video site's watch page is a web page to a player without a reader
    // for that site: it opens, shows nothing and ends.
    QTest::newRow("a web page") << Response::ok("<!DOCTYPE html><html><head><title>Heat</title></head>"
                                                "<body><p>Heat - Trailer</p></body></html>");
    QTest::newRow("gone from the video site") << Response::status(404);
}

// The address was found and loaded, so the green line stands; the player's
// failure to play it follows as a red line instead of a panel left black.
void TestTrailerPlayer::trailerThatCannotBePlayedIsTold()
{
    QFETCH(Response, watchPage);
    PlayerWorld world;
    if (!canPlay(world))
        return;
    world.server.on(QStringLiteral("/results"),
                    Response::ok("<html><body><a href=\"/watch?v=HeatTrailr1\">Trailer</a></body></html>"));
    world.server.on(QStringLiteral("/watch"), watchPage);

    world.trailer->playTrailerOf(QStringLiteral("Heat"));

    QCOMPARE(world.logLines(LogColour::Green), QStringList{QStringLiteral("Trailer zu \"Heat\" wurde geladen")});
    const QStringList told{QStringLiteral("Der Trailer zu \"Heat\" konnte nicht abgespielt werden")};
    QTRY_COMPARE(world.logLines(LogColour::Red), told);
    // A player that both fails and ends tells it once.
    QTest::qWait(300);
    QCOMPARE(world.logLines(LogColour::Red), told);
    QVERIFY(!world.server.requestsTo(QStringLiteral("/watch")).isEmpty());
    QCOMPARE(world.scripted.dialogs.shown.size(), 0);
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

QTEST_MAIN(TestTrailerPlayer)
#include "test_trailer_player.moc"
