// The main window while a request waits on its own thread (a lookup) and
// while the workers wait on stalled servers: it goes on handling events, the
// controls that would start another operation are off for the wait only,
// and a close ends every wait at once and runs the whole regular close.

#include "StalledServicesWorld.h"

#include "news/NewsFeeds.h"
#include "answers/WorkingFile.h"
#include "pages/NewEntryPage.h"

#include <QApplication>
#include <QSignalSpy>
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
    void nothingStartsDuringALookupWait_data();
    void nothingStartsDuringALookupWait();
    void theCheckAndTheUpdateOfferWaitForTheLookup();
    void switchedOffNothingGoesOnline();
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

void TestWindowWaits::nothingStartsDuringALookupWait_data()
{
    // What reaches the window while the lookup waits: a click that was
    // queued before the controls went off, or a key.
    QTest::addColumn<QString>("input");
    QTest::newRow("the add button") << QStringLiteral("add");
    QTest::newRow("the search button") << QStringLiteral("search");
    QTest::newRow("Ctrl+F") << QStringLiteral("ctrl+f");
}

// Whatever arrives while a lookup waits starts nothing: no second lookup, no
// search, no page change; the first lookup runs to its own end.
void TestWindowWaits::nothingStartsDuringALookupWait()
{
    QFETCH(QString, input);
    StalledServicesWorld stalled(false);
    stalled.server.on(StalledServicesWorld::LookupPath, Response::ok(NoHits).inPieces(2, 400));
    FilmPagesWorld& world = stalled.world;
    TMainForm* window = stalled.window();
    world.setText("EdSearchFor", QStringLiteral("Heat"));
    world.control<QComboBox>("AdvSmoothComboBoxSearchFor")->setCurrentIndex(0);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* pageBefore = window->AdvPageControl1()->currentWidget();

    const auto deliver = [&] {
        if (input == QLatin1String("add"))
            emit world.control<QAbstractButton>("BitBtnAddMovie")->clicked(false);
        else if (input == QLatin1String("search"))
            emit world.control<QAbstractButton>("AdvSmoothButtonSearchFor")->clicked(false);
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_F,
                            Qt::ControlModifier);
    };
    bool delivered = false;
    stalled.addWhileWaiting([&] {
        deliver();
        delivered = true;
    });

    QVERIFY(delivered);
    QCOMPARE(stalled.server.requestsTo(StalledServicesWorld::LookupPath).size(), 1);
    QCOMPARE(window->AdvPageControl1()->currentWidget(), pageBefore);
    const QString searched = QStringLiteral("Beginne Suche in der Datenbank.");
    QVERIFY2(!world.shell.logTexts().contains(searched), qPrintable(world.shell.logTexts().join(u'|')));
    QVERIFY(world.control<QWidget>("BitBtnAddMovie")->isEnabled());
    QVERIFY(window->AdvPageControl1()->tabBar()->isEnabled());

    // Afterwards the same input starts its operation.
    deliver();
    if (input == QLatin1String("add"))
        QCOMPARE(stalled.server.requestsTo(StalledServicesWorld::LookupPath).size(), 2);
    else if (input == QLatin1String("search"))
        QVERIFY(world.shell.logTexts().contains(searched));
    else
        QCOMPARE(window->AdvPageControl1()->currentWidget(), world.control<QWidget>("TabSEARCHENTRY"));
}

// The connection check and an update answer that arrive while a lookup
// waits change nothing under it; they come once it has ended, in that order.
void TestWindowWaits::theCheckAndTheUpdateOfferWaitForTheLookup()
{
    StalledServicesWorld stalled(false);
    stalled.server.on(StalledServicesWorld::LookupPath, Response::ok(NoHits).inPieces(2, 1500));
    ShellFixture& shell = stalled.world.shell;
    TMainForm* window = stalled.window();
    auto* slider = stalled.world.control<OnOffSlider>("AdvSmoothSlider1");
    auto* check = window->findChild<QTimer*>(QStringLiteral("CheckInternetState"));
    QVERIFY(check);
    int checks = 0;
    QObject::connect(check, &QTimer::timeout, window, [&] {
        ++checks;
        check->start(30000);
    });
    const QString question = QStringLiteral("There´s an update available ! Do you want to install the update now ?");

    bool observed = false;
    bool checkedDuringTheWait = false;
    bool sliderDuringTheWait = false;
    QStringList boxesDuringTheWait;
    stalled.addWhileWaiting([&] {
        // The connection is gone, the check is due, and the newer version is published.
        shell.scripted.online.online = false;
        check->start(0);
        shell.shell->state().OnlineVersion = QStringLiteral("v3.130101");
        shell.shell->onlineVersionArrived();
        QTimer::singleShot(300, window, [&] {
            observed = true;
            checkedDuringTheWait = checks > 0;
            sliderDuringTheWait = slider->isOn();
            boxesDuringTheWait = shell.scripted.dialogs.texts();
        });
    });

    QVERIFY2(observed, "the lookup waited long enough to look");
    QVERIFY2(checkedDuringTheWait, "the check's timer fired during the wait");
    QVERIFY(sliderDuringTheWait);
    QVERIFY(!boxesDuringTheWait.contains(question));
    // Both after the lookup's own end: the switch off, then the question.
    QVERIFY(!slider->isOn());
    QVERIFY(stalled.world.control<QWidget>("EdJahr")->isEnabled());
    const QStringList boxes = shell.scripted.dialogs.texts();
    QVERIFY2(boxes.size() >= 2 && boxes.last() == question, qPrintable(boxes.join(u'|')));
    QVERIFY(!window->closed());
}

// With the switch on "Aus" and a connection present, nothing goes online:
// 35 seconds later the check leaves the entry form as the user set it, and
// adding and searching a film make no request.
void TestWindowWaits::switchedOffNothingGoesOnline()
{
    LoopbackHttpServer server;
    FilmPagesWorld world(true, [](Database&) {});
    BuildConfig& config = world.shell.services.config;
    for (QString& mirror : config.ofdbMirrors)
        mirror = server.address(QStringLiteral("/ofdb"));
    for (QString* address : {&config.updateServer, &config.imdbDataService, &config.rottenTomatoesApi, &config.tmdbApi,
                             &config.wikidataApi, &config.wikipediaDe, &config.wikipediaEn, &config.imageSearch,
                             &config.videoSearch, &config.cinemaNewsSite, &config.chartsSite})
        *address = server.address(QString());
    world.shell.scripted.online.online = true;
    world.start();
    world.shell.waitForVersionCheck();
    auto* slider = world.control<OnOffSlider>("AdvSmoothSlider1");
    QVERIFY(slider->isOn());
    slider->click();
    QVERIFY(!slider->isOn());
    QTRY_VERIFY_WITH_TIMEOUT(!world.window()->newsFeeds()->loading(), 30000);
    const qsizetype before = server.requests().size();

    world.shell.scripted.clock.moment = world.shell.scripted.clock.moment.addSecs(35);
    auto* check = world.window()->findChild<QTimer*>(QStringLiteral("CheckInternetState"));
    QSignalSpy checked(check, &QTimer::timeout);
    check->start(1);
    QVERIFY(checked.wait(5000));
    check->start(30000);
    QVERIFY(!slider->isOn());
    QVERIFY(!world.shell.shell->state().OnlineFlag);
    for (const char* field : {"AdvSmoothComboBoxGENRE", "EdJahr", "EdLaufzeit", "EdFSK", "EdRegisseur",
                              "MemoSchauspieler", "MemoPlot"})
        QVERIFY2(world.control<QWidget>(field)->isEnabled(), field);

    world.fillEntry(QStringLiteral("Heat"));
    world.click("BitBtnAddMovie");
    QCOMPARE(world.table().size(), 1);
    QVERIFY2(world.dialogs().texts().join(u'|').contains(QStringLiteral("OFFLINE bzw.")),
             qPrintable(world.dialogs().texts().join(u'|')));
    world.window()->AdvPageControl1()->setCurrentWidget(world.control<QWidget>("TabSEARCHENTRY"));
    world.search(0, QStringLiteral("Heat"));
    QCOMPARE(world.labelText("LbTitelSearchFor"), QStringLiteral("Titel : Heat       "));
    // The news timer ticks on in the meantime, offline.
    QTest::qWait(1500);
    QCOMPARE(server.requests().size(), before);
}

QTEST_MAIN(TestWindowWaits)
#include "test_window_waits.moc"
