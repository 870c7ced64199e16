// The splash sequence on its own: launch messages, repairs, progress
// arithmetic with the random increments, the single switch, the version fetch.

#include "util/PreviousProgram.h"
#include "settings/MainSettings.h"
#include "settings/SettingsFile.h"
#include "session/ProgramLifetime.h"
#include "startup/SplashSequence.h"
#include "startup/SplashView.h"
#include "session/StartupState.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Every call of the sequence on the splash, plus the switch's two steps.
class RecordingSplash final : public SplashView {
public:
    // Each SplashView call in order as one string; step texts carry the "text " prefix that
    // text(step) also builds.
    QStringList calls;
    void resetSplash() override { calls << QStringLiteral("reset"); }
    void showSplash() override { calls << QStringLiteral("show"); }
    void setProgress(int value) override { calls << QStringLiteral("progress %1").arg(value); }
    void showStepText(const QString& html) override { calls << QStringLiteral("text ") + html; }
    void bringToFront() override { calls << QStringLiteral("front"); }
    void hideAndDestroy() override { calls << QStringLiteral("destroy"); }
};

// Members initialise in declaration order, so services, settings, state, splash and lifetime all
// exist before sequence is built from them. The first callback counts creations and returns true
// as a successful window creation; the second shows the window. Both record into splash.calls, so
// the switch's steps appear in order among the splash calls.
struct SplashFixture {
    ScriptedServices scripted;
    Services services = scripted.services();
    MainSettings settings{services};
    StartupState state;
    RecordingSplash splash;
    ProgramLifetime lifetime;
    int created = 0;
    SplashSequence sequence{services, settings, state, splash, lifetime,
                            {[this] {
                                 ++created;
                                 splash.calls << QStringLiteral("create main window");
                                 return true;
                             },
                             [this] { splash.calls << QStringLiteral("show main window"); }}};

    // Each run starts with language "German", count "5", a cover folder and an empty database file
    // in the scripted folder.
    SplashFixture()
    {
        writeSettings(QStringLiteral("German"), QStringLiteral("5"));
        QDir(scripted.temporary.path()).mkpath(QStringLiteral("cover"));
        QFile database(scripted.path(QStringLiteral("movies.abs")));
        database.open(QIODevice::WriteOnly);
    }

    // The old file is removed first so no entry of an earlier write survives. A null launchCount
    // leaves the start-count key out altogether, which the "missing" row needs; the local version
    // written here is the one publishedVersion expects to keep.
    void writeSettings(const QString& language, const QString& launchCount)
    {
        QFile::remove(scripted.path(QStringLiteral("settings.ini")));
        QList<SettingsFile::Entry> entries{{QStringLiteral("Language"), QStringLiteral("LastUsed"), language},
                                           {QStringLiteral("Kelvora-Version"), QStringLiteral("Version"),
                                            QStringLiteral("v3.120114")}};
        if (!launchCount.isNull())
            entries.append({QStringLiteral("Usage-Stats"), QStringLiteral("program starts"), launchCount});
        SettingsFile(scripted.folder()).write(entries, SettingsFile::Creation::CreateIfMissing);
    }
};

QString text(int step)
{
    return QStringLiteral("text ") + SplashSequence::stepHtml(step);
}

} // namespace

class TestSplashSequence : public QObject {
    Q_OBJECT

private slots:
    void stepTextsAreGolden();
    void launchMessages_data();
    void launchMessages();
    void progressAndSwitch_data();
    void progressAndSwitch();
    void publishedVersion_data();
    void publishedVersion();
    void aStalledUpdateServerHoldsTheSplashFiveSeconds();
};

void TestSplashSequence::stepTextsAreGolden()
{
    QCOMPARE(SplashSequence::stepHtml(1), QStringLiteral("<FONT color=\"#C9BB16\">Zeichne Programm-Layout</FONT>"));
    QCOMPARE(SplashSequence::stepText(3), QStringLiteral("Prüfe Dateiintegration..."));
    QCOMPARE(SplashSequence::stepText(5), QStringLiteral("Starte Programm"));
}

void TestSplashSequence::launchMessages_data()
{
    QTest::addColumn<QString>("count"); // null: the key is missing
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected"); // empty: no message

    // Only the start of the English first-launch message is fixed here; the row then expects the
    // full text the sequence itself builds.
    const QString firstEnglish = SplashSequence::launchMessage(0, false);
    QVERIFY(firstEnglish.startsWith(QStringLiteral("This is your first Program-Launch.\n\rWe Recommend")));
    // "German" is not "Deutsch", so this row expects English; the "100, English" row shows the
    // match is case-sensitive, since "deutsch" also gives English.
    QTest::newRow("0, English") << "0" << "German" << firstEnglish;
    QTest::newRow("0, German") << "0" << "Deutsch"
                               << QStringLiteral("Dies ist Ihr erster Programmstart. \n\rFür eine Anleitung schauen sie "
                                                 "bitte in das Hilfe-Menü\n\roder in unser Forum.\n\rVerwenden Sie den "
                                                 "Kelvora in der Auflösung \"1280*960\" Pixel ODER HÖHER !");
    // Messages come only at 0, 100 and 1000 starts; the neighbouring counts 1, 99, 101 and 999
    // give none.
    QTest::newRow("1") << "1" << "Deutsch" << QString();
    QTest::newRow("99") << "99" << "Englisch" << QString();
    QTest::newRow("100, English") << "100" << "deutsch"
                                  << QStringLiteral("This is your 100th Program-Launch.\n\rThanks for your support and "
                                                    "we hope you still have fun.");
    QTest::newRow("100, German") << "100" << "Deutsch"
                                 << QStringLiteral("Dies ist Ihr 100. Programmstart. \n\rVielen Dank für ihre Treue. "
                                                   "Wir hoffen, ");
    QTest::newRow("101") << "101" << "Deutsch" << QString();
    QTest::newRow("999") << "999" << "Deutsch" << QString();
    QTest::newRow("1000, English") << "1000" << "Englisch"
                                   << QStringLiteral("This is your 1000th Program-Launch !\n\rWe really appreciate you as "
                                                     "a user.\n\rStay Tuned for the next 1000 Program-Launches and \n\r"
                                                     "take a look at our forums.");
    QTest::newRow("1000, German") << "1000" << "Deutsch" << SplashSequence::launchMessage(1000, true);
    // A count that is no whole number and a missing key both give no message and no beep.
    QTest::newRow("no whole number") << "hundert" << "Deutsch" << QString();
    QTest::newRow("missing") << QString() << "Deutsch" << QString();
}

void TestSplashSequence::launchMessages()
{
    QFETCH(QString, count);
    QFETCH(QString, language);
    QFETCH(QString, expected);

    SplashFixture fixture;
    fixture.writeSettings(language, count);
    QCOMPARE(fixture.sequence.run(), SplashSequence::Outcome::Switched);
    // Without a message there must be neither a box nor a beep.
    if (expected.isEmpty()) {
        QVERIFY(fixture.scripted.dialogs.shown.isEmpty());
        QCOMPARE(fixture.scripted.desktop.beeps, 0);
        return;
    }
    // A message is exactly one box without an icon, with one beep.
    QCOMPARE(fixture.scripted.dialogs.shown.size(), 1);
    QCOMPARE(fixture.scripted.dialogs.shown.first().kind, QStringLiteral("box"));
    QCOMPARE(fixture.scripted.dialogs.shown.first().icon, Dialogs::Icon::None);
    QCOMPARE(fixture.scripted.dialogs.shown.first().text, expected);
    QCOMPARE(fixture.scripted.desktop.beeps, 1);
    // The message comes before the splash is shown.
    QCOMPARE(fixture.splash.calls.first(), QStringLiteral("reset"));
    QCOMPARE(fixture.splash.calls.at(1), QStringLiteral("show"));
}

void TestSplashSequence::progressAndSwitch_data()
{
    // The pause column lists the fixed pauses 1000, 2000, 2000, 1500, 2200 and 2500 of every run,
    // with the drawn switch pause inserted where it falls.
    QTest::addColumn<QList<int>>("random"); // draws in order: five increments, the switch pause where it falls
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<int>>("pauses");
    QTest::addColumn<int>("total");

    const QStringList head{"reset", "show"};
    const QStringList switchCalls{"create main window", "progress 100", "destroy", "show main window"};

    // Each increment is the draw plus 5, so draws of 0 give 5 per step and reach only 25; the
    // switch comes at the end and its pause, 300, is drawn last.
    QTest::newRow("smallest increments: the switch at the end")
        << QList<int>{0, 0, 0, 0, 0, 300}
        << head + QStringList{"progress 5", text(1), "progress 10", text(2), "progress 15", text(3), "progress 20",
                              text(4), "progress 25", "front", text(5), "progress 100"} +
               switchCalls
        << QList<int>{1000, 2000, 2000, 1500, 2200, 2500, 300} << 100;

    // Draws of 21 give 26 per step, and four of them make 104, so the switch pause 1249 is drawn
    // as the fifth value. The fifth increment, 17 + 5 = 22, still counts: 104 + 22 = 126.
    QTest::newRow("largest increments: the switch at step 9")
        << QList<int>{21, 21, 21, 21, 1249, 17}
        << head + QStringList{"progress 26", text(1), "progress 52", text(2), "progress 78", text(3)} + switchCalls
        << QList<int>{1000, 2000, 2000, 1500, 1249, 2200, 2500} << 126;

    // Five draws of 15 give 20 each and reach exactly 100; the sixth draw, 0, is the switch pause
    // and lands sixth in the pause list.
    QTest::newRow("exactly 100 at step 10: step 11 does nothing")
        << QList<int>{15, 15, 15, 15, 15, 0}
        << head + QStringList{"progress 20", text(1), "progress 40", text(2), "progress 60", text(3), "progress 80",
                              text(4)} +
               switchCalls
        << QList<int>{1000, 2000, 2000, 1500, 2200, 0, 2500} << 100;
}

void TestSplashSequence::progressAndSwitch()
{
    QFETCH(QList<int>, random);
    QFETCH(QStringList, calls);
    QFETCH(QList<int>, pauses);
    QFETCH(int, total);

    SplashFixture fixture;
    // The program an update replaced waits for this start.
    const QString previous = fixture.scripted.path(QLatin1String(PreviousProgram::FileName));
    QVERIFY(QFile(previous).open(QIODevice::WriteOnly));
    // The clock's time before the run is what the random source must be seeded with.
    const QDateTime startedAt = fixture.scripted.clock.now();
    for (int value : random)
        fixture.scripted.random.values.enqueue(value);
    fixture.scripted.random.fallback = 999; // a draw too many would show in the pauses

    QCOMPARE(fixture.sequence.run(), SplashSequence::Outcome::Switched);
    QCOMPARE(fixture.splash.calls, calls);
    QCOMPARE(fixture.scripted.clock.pauses, pauses);
    QCOMPARE(fixture.sequence.ProgressTotal(), total);
    QCOMPARE(fixture.created, 1);
    QVERIFY(!QFile::exists(previous));
    // Every queued draw must be used, no more and no fewer.
    QVERIFY(fixture.scripted.random.values.isEmpty());
    // One seed only: the start time in milliseconds, cut to 32 bits by the cast.
    QCOMPARE(fixture.scripted.random.seeds, QList<quint32>{quint32(startedAt.toMSecsSinceEpoch())});
}

void TestSplashSequence::publishedVersion_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QByteArray>("published"); // empty: the server answers 404
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("errors");

    // Offline there is no request at all, so the published "v9" is never read and the local
    // version stays.
    QTest::newRow("offline: no request") << false << QByteArray("v9") << QStringLiteral("v3.120114") << 0;
    // Trailing line ends are stripped from the published version.
    QTest::newRow("online") << true << QByteArray("v3.130101\r\n\r\n") << QStringLiteral("v3.130101") << 0;
    // With an empty body no route is registered, so the server answers 404 and one error box
    // appears.
    QTest::newRow("online, failing server") << true << QByteArray() << QStringLiteral("v3.120114") << 1;
    // An answer that is no version is refused with one error box, and the local version is kept.
    QTest::newRow("online, an answer that is no version")
        << true << QByteArray("<html><body>v9</body></html>") << QStringLiteral("v3.120114") << 1;
}

void TestSplashSequence::publishedVersion()
{
    QFETCH(bool, online);
    QFETCH(QByteArray, published);
    QFETCH(QString, expected);
    QFETCH(int, errors);

    LoopbackHttpServer server;
    if (!published.isEmpty())
        server.on(QStringLiteral("/update/settings.ini"), LoopbackHttpServer::Response::ok(published));
    SplashFixture fixture;
    fixture.scripted.online.online = online;
    // The sequence's update requests go to the loopback server.
    fixture.services.config.updateServer = server.address(QString());

    fixture.sequence.run();
    // The answer may come after the splash's wait: it is told when it arrives.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.sequence.versionCheckPending(), 20000);
    QCOMPARE(fixture.state.OnlineFlag, online);
    QCOMPARE(fixture.state.LocalVersion, QStringLiteral("v3.120114"));
    QCOMPARE(fixture.state.OnlineVersion, expected);
    QCOMPARE(server.requests().size(), online ? 1 : 0);
    QCOMPARE(fixture.scripted.dialogs.shown.size(), errors);
    if (errors)
        QVERIFY(fixture.scripted.dialogs.shown.first().text.startsWith(QStringLiteral("FEHLER : Konnte nicht prüfen")));
    if (online) // brought to the front before the request, and again at step 10
        QCOMPARE(fixture.splash.calls.count(QStringLiteral("front")), 2);
}

// The splash waits for the update server at most five seconds (on the
// clock), then the start goes on; the check still waiting is ended with the
// program, without a box.
void TestSplashSequence::aStalledUpdateServerHoldsTheSplashFiveSeconds()
{
    LoopbackHttpServer server;
    // The server takes the request but never answers.
    server.on(QStringLiteral("/update/settings.ini"), LoopbackHttpServer::Response::silent());
    SplashFixture fixture;
    fixture.scripted.online.online = true;
    fixture.services.config.updateServer = server.address(QString());

    QCOMPARE(fixture.sequence.run(), SplashSequence::Outcome::Switched);
    QCOMPARE(fixture.created, 1);
    // The 5000 in fifth place is the wait for the server, between the fixed 1500 and 2200 pauses;
    // only the first seven pauses are checked.
    QCOMPARE(fixture.scripted.clock.pauses.mid(0, 7), (QList<int>{1000, 2000, 2000, 1500, 5000, 2200, 2500}));
    // With no answer the local version stays as the online one.
    QCOMPARE(fixture.state.OnlineVersion, QStringLiteral("v3.120114"));
    // run() has returned while the check still waits for its answer.
    QVERIFY(fixture.sequence.versionCheckPending());
    // The request did reach the server, so the wait was real and not a refusal.
    QTRY_COMPARE(server.requests().size(), 1);

    // Ending the check ends the wait without any error box.
    fixture.sequence.cancelVersionCheck();
    QTRY_VERIFY(!fixture.sequence.versionCheckPending());
    QVERIFY(fixture.scripted.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestSplashSequence)
#include "test_splash_sequence.moc"
