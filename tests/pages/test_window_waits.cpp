// The main window while a request waits on its own thread (a lookup) and
// while the workers wait on stalled servers: it goes on handling events, the
// controls that would start another operation are off for the wait only,
// and a close ends every wait at once and runs the whole regular close.

#include "StalledServicesWorld.h"

#include "news/NewsFeeds.h"
#include "answers/WorkingFile.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using Response = LoopbackHttpServer::Response;

const QByteArray NoHits = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ofdbgw><status><rcode>0</rcode></status>"
                          "<resultat></resultat></ofdbgw>";

// The state of the controls that start operations, as seen at one moment.
struct Controls {
    bool add = false;
    bool tabs = false;
    bool options = false;
    bool search = false;
    bool close = false;
    bool title = false;

    static Controls of(const FilmPagesWorld& world)
    {
        return {world.control<QWidget>("BitBtnAddMovie")->isEnabled(),
                world.window()->AdvPageControl1()->tabBar()->isEnabled(),
                world.control<QWidget>("AdvSmoothButtonCREATEDBBACKUP")->isEnabled(),
                world.control<QWidget>("AdvSmoothButtonSearchFor")->isEnabled(),
                world.control<QWidget>("SpeedButtonCLOSEAPP")->isEnabled(),
                world.control<QWidget>("EdTitel")->isEnabled()};
    }
};

} // namespace

class TestWindowWaits : public QObject {
    Q_OBJECT

private slots:
    void aLookupWaitKeepsTheWindowResponsive();
    void aCloseDuringALookupWaitEndsAtOnce_data();
    void aCloseDuringALookupWaitEndsAtOnce();
};

// While the lookup waits for a slow answer, events are handled at once, the
// operation controls are off and the close button and the fields stay on;
// after the wait (which ends in the lookup's own messages) all are on again.
void TestWindowWaits::aLookupWaitKeepsTheWindowResponsive()
{
    StalledServicesWorld stalled(false);
    stalled.server.on(StalledServicesWorld::LookupPath, Response::ok(NoHits).inPieces(2, 400));
    const Controls before = Controls::of(stalled.world);
    QVERIFY(before.add && before.tabs && before.options && before.search);

    bool insideTheAdd = false;
    bool handledDuringTheWait = false;
    qint64 latencyMs = -1;
    Controls during;
    QElapsedTimer posted;
    insideTheAdd = true;
    stalled.addWhileWaiting([&] {
        posted.start();
        QTimer::singleShot(0, stalled.window(), [&] {
            latencyMs = posted.elapsed();
            handledDuringTheWait = insideTheAdd;
            during = Controls::of(stalled.world);
        });
    });
    insideTheAdd = false;

    QVERIFY2(handledDuringTheWait, "the event was handled before the request ended");
    qInfo("input latency during a lookup wait: %lld ms", latencyMs);
    QVERIFY(!during.add && !during.tabs && !during.options && !during.search);
    QVERIFY(during.close && during.title);
    const Controls after = Controls::of(stalled.world);
    QVERIFY(after.add && after.tabs && after.options && after.search && after.close);
    // The lookup ran to its own end: it found nothing and said so.
    QVERIFY(!stalled.world.dialogs().shown.isEmpty());
    QVERIFY(!stalled.window()->closed());
}

void TestWindowWaits::aCloseDuringALookupWaitEndsAtOnce_data()
{
    QTest::addColumn<bool>("everyServiceStalled");
    QTest::newRow("the lookup waits") << false;
    QTest::newRow("lookup, news feeds and version check wait") << true;
}

// The close ends the lookup's wait and the workers' waits, shows nothing of
// the cancelled work, and runs the regular close before the add's handler is
// left: log book, settings, backup, and the collection enciphered.
void TestWindowWaits::aCloseDuringALookupWaitEndsAtOnce()
{
    QFETCH(bool, everyServiceStalled);
    StalledServicesWorld stalled(everyServiceStalled);
    ShellFixture& shell = stalled.world.shell;
    if (everyServiceStalled) {
        QVERIFY2(shell.shell->versionCheckPending(), "the splash went on without the update server");
        QVERIFY(stalled.feedPassStalled());
        // The window handles its events while the pass waits on its worker.
        QElapsedTimer posted;
        qint64 latencyMs = -1;
        bool passStillWaiting = false;
        posted.start();
        QTimer::singleShot(0, stalled.window(), [&] {
            latencyMs = posted.elapsed();
            passStillWaiting = stalled.window()->newsFeeds()->loading();
        });
        QTRY_VERIFY(latencyMs >= 0);
        qInfo("input latency during a stalled feed pass: %lld ms", latencyMs);
        QVERIFY2(passStillWaiting, "the event was handled while the pass still waited");
    }
    shell.scripted.dialogs.shown.clear();

    QElapsedTimer closing;
    stalled.addWhileWaiting([&] {
        closing.start();
        stalled.window()->close();
    });
    const qint64 closeMs = closing.elapsed();
    qInfo("close during a lookup wait, every service stalled: %s, %lld ms", everyServiceStalled ? "yes" : "no",
          closeMs);

    QVERIFY(closing.isValid());
    QVERIFY(closeMs < LookupRequestTimeoutMs); // it did not wait for the request's time limit
    QVERIFY(stalled.window()->closed());
    QVERIFY(shell.lifetime.ended());
    QVERIFY(shell.exists(QStringLiteral("movies.abs")));
    QVERIFY(!shell.isPlainDatabase(QStringLiteral("movies.abs")));
    QVERIFY(shell.exists(QStringLiteral("BACKUP/movies.abs.bak")));
    QVERIFY(shell.exists(QStringLiteral("Kelvorav3.LOG.rtf")));
    QCOMPARE(shell.setting(QStringLiteral("Usage-Stats"), QStringLiteral("program starts")), QStringLiteral("6"));
    QVERIFY(!stalled.window()->newsFeeds()->loading());
    QVERIFY(!shell.shell->versionCheckPending());
    // Nothing of the cancelled work shows up, now or later.
    QCoreApplication::processEvents();
    QVERIFY2(shell.scripted.dialogs.shown.isEmpty(), qPrintable(shell.scripted.dialogs.texts().join(u'|')));
    QVERIFY(!shell.logged(QStringLiteral("Kann keine Verbindung zum Internet aufbauen.Es werden keine RSS Feeds angezeigt"),
                          LogColour::Red));
}

QTEST_MAIN(TestWindowWaits)
#include "test_window_waits.moc"
