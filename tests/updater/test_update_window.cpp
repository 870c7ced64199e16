/*
 * Drives the updater window through five runs: its look at startup, a complete run, a close during
 * the first pause, a download whose checksum does not match, and a start without a network
 * connection. Each test builds a fresh UpdaterWorld and hands its scripted services to TFrmUpdate.
 * Where the run goes on to the server, the test sets the world's limits on window.run() before
 * show(). FormCreate() starts the run. The tests then wait with QTRY_ macros until the window
 * hides or a dialog appears, and read the outcome from the world's clock pauses, server requests,
 * dialogs and program file.
 */
#include "MarqueeProgressBar.h"
#include "UpdaterWorld.h"
#include "update.h"

#include <QDir>
#include <QLabel>
#include <QTextEdit>

using namespace UpdaterFixture;

class TestUpdateWindow : public QObject {
    Q_OBJECT

private slots:
    void showsTheStartState();
    void closesAfterTheRun();
    void closingDuringTheStartDelayEndsTheRun();
    void staysOpenAfterAFaultyDownload();
    void endsAtOnceWithoutAConnection();
};

// Checks the shown window before any run: the fixed start size, that the window can be resized,
// the title label's styling, the read-only log with its six-line banner, and the speed panel at
// zero.
void TestUpdateWindow::showsTheStartState()
{
    UpdaterWorld updater;
    TFrmUpdate window(updater.world.services());
    window.show();
    QCOMPARE(window.size(), QSize(708, 378));
    // A tool window the user can make larger and smaller.
    QCOMPARE(window.windowType(), Qt::Tool);
    QVERIFY(window.minimumSize() != window.maximumSize());
    window.resize(900, 500);
    QCOMPARE(window.size(), QSize(900, 500));
    // Restores the start size before the optional grab below, so the saved picture has the size
    // checked first.
    window.resize(708, 378);
    // With KELVORA_SCREENSHOT_DIR set, the window is saved there as a PNG to look at.
    if (const QString folder = qEnvironmentVariable("KELVORA_SCREENSHOT_DIR"); !folder.isEmpty())
        window.grab().save(QDir(folder).filePath(QStringLiteral("updater.png")));

    auto* title = window.findChild<QLabel*>("Label1");
    QVERIFY(title);
    QCOMPARE(title->text(), QString("Skarnel-Manager UPDATER"));
    QVERIFY(title->font().italic() && title->font().underline());
    auto* log = window.findChild<QTextEdit*>("RichEdit1");
    QVERIFY(log);
    QVERIFY(log->isReadOnly());
    // The banner is a rule of 34 underscores, the heading, a second rule, then three empty lines.
    QCOMPARE(log->toPlainText().split('\n'),
             (QStringList{QString(34, '_'), "|..:: Kelvora v3.0 UPDATER v1.0 ::..|", QString(34, '_'), "", "", ""}));
    auto* speed = window.findChild<QLabel*>("Panel3");
    QVERIFY(speed);
    QCOMPARE(speed->text(), QString("0 KB/s"));

    // Minimum and maximum are both 0, so no percentage is shown. The changing step() and
    // isRunning() show that the marquee animates only while the window is visible.
    auto* bar = window.findChild<MarqueeProgressBar*>("ProgressBar1");
    QVERIFY(bar);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 0);
    QVERIFY(bar->isRunning());
    const int start = bar->step();
    QTRY_VERIFY(bar->step() != start); // the chunk moves
    window.hide();
    QVERIFY(!bar->isRunning());
}

// A full run replaces the program file with NewProgram and hides the window without help, after
// two pauses of 3000 ms and then 2000 ms, in that order.
void TestUpdateWindow::closesAfterTheRun()
{
    UpdaterWorld updater;
    TFrmUpdate window(updater.world.services());
    window.run().setLimits(updater.limits);
    window.show();

    QVERIFY(window.FormCreate());
    QTRY_VERIFY(!window.isVisible());

    QCOMPARE(readBytes(updater.programPath()), NewProgram);
    const QStringList lines = window.findChild<QTextEdit*>("RichEdit1")->toPlainText().split('\n');
    // The first six lines are the banner checked in showsTheStartState; every line after them must
    // come from the run's own log.
    QCOMPARE(lines.mid(6), window.run().logLines());
    QCOMPARE(lines.last(), QStringLiteral("[14:30:08] --> Upgrade auf Version : v3.130301"));
    QCOMPARE(updater.world.clock.pauses, (QList<int>{3000, 2000}));
}

void TestUpdateWindow::closingDuringTheStartDelayEndsTheRun()
{
    UpdaterWorld updater;
    TFrmUpdate window(updater.world.services());
    window.run().setLimits(updater.limits);
    window.show();
    // The scripted clock calls duringPause on each pause. Closing the window inside the first 3000
    // ms pause must stop the run before it reaches the server.
    updater.world.clock.duringPause = [&window](int) { window.close(); };

    QVERIFY(window.FormCreate());
    QTRY_VERIFY(!window.isVisible());

    // Closed while waiting: nothing is asked, downloaded or replaced.
    QCOMPARE(updater.world.clock.pauses, QList<int>{3000});
    QVERIFY(updater.server.requests().isEmpty());
    QVERIFY(window.run().logLines().isEmpty());
    QVERIFY(updater.world.dialogs.shown.isEmpty());
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
}

// The published checksum is taken over other bytes, so the downloaded program does not match it.
// The result is one error dialog, and the window stays open with the download kept. Closing the
// window then removes the download and leaves OldProgram in place.
void TestUpdateWindow::staysOpenAfterAFaultyDownload()
{
    UpdaterWorld updater;
    updater.publish(NewProgram, sha1("something else"), "v3.130301");
    TFrmUpdate window(updater.world.services());
    window.run().setLimits(updater.limits);
    window.show();

    QVERIFY(window.FormCreate());
    QTRY_COMPARE(updater.world.dialogs.shown.size(), 1);
    QCOMPARE(updater.world.dialogs.shown.first().kind, QString("error"));
    QVERIFY(window.isVisible());
    QVERIFY(QFile::exists(updater.downloadPath()));

    // The log shows LF CR as one line break.
    window.run().updateLog("eins\n\rzwei");
    QVERIFY(window.findChild<QTextEdit*>("RichEdit1")->toPlainText().endsWith("eins\nzwei"));

    window.close();
    QVERIFY(!QFile::exists(updater.downloadPath()));
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
}

// With the scripted connection offline, FormCreate() returns false and shows one German error
// dialog. The run starts nothing: no log lines and no server requests.
void TestUpdateWindow::endsAtOnceWithoutAConnection()
{
    UpdaterWorld updater;
    updater.world.online.online = false;
    TFrmUpdate window(updater.world.services());

    QVERIFY(!window.FormCreate());
    QTest::qWait(50); // Timer2 would have fired by now
    QVERIFY(window.run().logLines().isEmpty());
    QVERIFY(updater.server.requests().isEmpty());
    QCOMPARE(updater.world.dialogs.texts(), QStringList{"FEHLER: Momentan keine Internetverbindung verfügbar"});
}

QTEST_MAIN(TestUpdateWindow)
#include "test_update_window.moc"
