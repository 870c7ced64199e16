/*
 * Drives whole updater runs through UpdaterWorld against a loopback HTTP server and checks, for
 * each outcome, the log messages, the dialogs and their kinds, beeps, clock pauses, the close
 * request and what is left in the program folder. A run asks for /update/hash.txt first, then
 * /update/settings.ini, then /update/Kelvorav3.exe; most cases change one of these answers, or the
 * local files, and check that the run stops at the right step. Without a publish call the world
 * serves NewProgram with its digest and version v3.130301, as the expected logs show. Across the
 * failures checked here the installed program and settings.ini stay byte for byte as they were and
 * no download is left behind.
 */
#include "UpdaterWorld.h"

#include "crypto/AddressCipher.h"

#include <QSignalSpy>

using namespace UpdaterFixture;
using Response = LoopbackHttpServer::Response;

// Registering Response and a list of them lets QTest data columns hold these types; addColumn and
// QFETCH need a registered meta type.
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)
Q_DECLARE_METATYPE(QList<LoopbackHttpServer::Response>)

namespace {

// These texts are compared verbatim with dialogs and log lines, including their "\n\r" pairs, so
// any change to the updater's wording must be matched here.
const QString NotHashable = QStringLiteral(
    "FEHLER ! Konnte aktuelle Programmversion nicht hashen.\n\rBefindet sich \"Kelvorav3.exe\" im Verzeichnis ?");
const QString CheckFailed = QStringLiteral(
    "FEHLER : Konnte nicht prüfen, ob eine neue Version Online ist. Der Updateserver ist entweder nicht "
    "erreichbar oder die Antwort fehlerhaft");
const QString DownloadFailed = QStringLiteral(
    "FEHLER : Konnte keinen Speicher für Download reservieren ODER Der Updateserver ist nicht erreichbar. "
    "Versuche es bitte später wieder.");
const QString Incomplete = QStringLiteral(
    "FEHLER : Der Download scheint nicht vollständig zu sein, da der Filehash nicht mit dem auf dem "
    "Updateserver übereinstimmt. Wiederholen Sie den Updateprozess durch Neustart der \"updater.exe\".\n\r");
const QString Success = QStringLiteral("Updatevorgang erfolgreich abgeschlossen. Beende Updater");
const QString NoUpdate = QStringLiteral("Es ist kein neues Update verfügbar, breche ab...");

// The log up to the check of the published digest, the same in every run that gets there.
QStringList logUntilCheck()
{
    // The version comes from the fixture's settings.ini and the digest is that of OldProgram, the
    // program every UpdaterWorld starts with installed.
    return {"version : v3.120114", "Erstelle Hash Wert...", "HASH : " + QString(sha1(OldProgram)),
            "Prüfe auf Updates..."};
}

QStringList downloadLog(const QByteArray& publishedDigest)
{
    // Adds the steps logged once the published digest differs from the installed one: the new
    // digest, building the download component and the start of the download.
    return logUntilCheck()
           + QStringList{"Prüfe auf neue Version...", "New HASH : " + QString(publishedDigest),
                         "Erstelle Komponente", "Erstellen der Komponente abgeschlossen",
                         "Beginne mit dem Download des Updates..."};
}

} // namespace

// Each slot is one QtTest case; a slot with a _data twin runs once per row the twin adds.
class TestUpdateRun : public QObject {
    Q_OBJECT

private slots:
    void replacesTheProgram_data();
    void replacesTheProgram();
    void findsNothingNew_data();
    void findsNothingNew();
    void refusesAFaultyDigestAnswer_data();
    void refusesAFaultyDigestAnswer();
    void reportsAFailedDownload_data();
    void reportsAFailedDownload();
    void keepsTheProgramWhenTheDownloadDiffers();
    void dropsAnEmptyDownload();
    void needsProgramAndSettings_data();
    void needsProgramAndSettings();
    void endsWithoutAConnection_data();
    void endsWithoutAConnection();
    void refusesAFaultyVersionAnswer_data();
    void refusesAFaultyVersionAnswer();
    void putsTheOldProgramBackWhenTheVersionCannotBeWritten();
    void refusesADownloadThatIsNoProgramOfThisMachine_data();
    void refusesADownloadThatIsNoProgramOfThisMachine();
    void namesTheSizeLimit_data();
    void namesTheSizeLimit();
    void keepsTheProgramKeptByAnEarlierUpdate();
    void showsTheDownloadSpeed();
    void endsADownloadThatStalls();
    void takesAnOverlongVersionAsUnknown();
};

void TestUpdateRun::replacesTheProgram_data()
{
    QTest::addColumn<QByteArray>("digestText");
    QTest::addColumn<QByteArray>("versionText");
    QTest::addColumn<QString>("version");

    const QByteArray digest = sha1(NewProgram);
    // Rows vary how digest and version are written: upper or lower case, trailing CR LF, blanks
    // around the digest, even a CR LF inside the version, as in "v3.1303\r\n01", which must still
    // be installed as v3.130301.
    QTest::newRow("upper case") << digest << QByteArray("v3.130301\r\n") << "v3.130301";
    QTest::newRow("lower case") << digest.toLower() << QByteArray("v3.130301") << "v3.130301";
    QTest::newRow("digest with CR LF") << digest + "\r\n" << QByteArray("v3.130301\r\n\r\n") << "v3.130301";
    QTest::newRow("digest with blanks and LF") << " " + digest.toLower() + " \n"
                                               << QByteArray("v3.1303\r\n01") << "v3.130301";
}

void TestUpdateRun::replacesTheProgram()
{
    QFETCH(QByteArray, digestText);
    QFETCH(QByteArray, versionText);
    QFETCH(QString, version);
    UpdaterWorld updater;
    // publish gives the server this row's program bytes, digest text and version text.
    updater.publish(NewProgram, digestText, versionText);

    // Taken before the run, so the replaced program can be checked to carry the same mode bits.
    const QFile::Permissions permissions = QFile::permissions(updater.programPath());

    QVERIFY(updater.runUpdater());

    QCOMPARE(readBytes(updater.programPath()), NewProgram);
    QCOMPARE(QFile::permissions(updater.programPath()), permissions); // startable as before (rwxr-xr--)
    // The replaced program stays until the new one has started once.
    QCOMPARE(updater.folderEntries(), (QStringList{UpdateRun::ProgramFile, UpdateRun::PreviousFile, "settings.ini"}));
    QCOMPARE(readBytes(updater.previousPath()), OldProgram);
    QByteArray expectedSettings = Settings;
    expectedSettings.replace("v3.120114", version.toLatin1());
    QCOMPARE(readBytes(updater.settingsPath()), expectedSettings);

    // Full log: download prefix, completion, both digests, then the success text before the
    // upgrade line with the trimmed version.
    QCOMPARE(updater.messages(),
             (downloadLog(sha1(NewProgram))
              + QStringList{"Download abgeschlossen.", "oldHash = " + QString(sha1(OldProgram)),
                            "newHash = " + QString(sha1(NewProgram)), Success, "Upgrade auf Version : " + version}));
    // logLines keeps the "[hh:mm:ss] --> " prefix that messages() leaves out; the first line is
    // the version line at the fixture's fixed time.
    QCOMPARE(updater.run().logLines().first(),
             QStringLiteral("[14:30:08] --> version : v3.120114"));
    QCOMPARE(updater.world.dialogs.shown.size(), 1);
    QCOMPARE(updater.dialogTexts("information"), QStringList{Success});
    QCOMPARE(updater.world.desktop.beeps, 0);
    // Success pauses twice, 3000 then 2000 ms, against a single 3000 ms pause when the digest
    // check fails.
    QCOMPARE(updater.world.clock.pauses, (QList<int>{3000, 2000}));
    QVERIFY(updater.run().closeRequested());
    QVERIFY(updater.world.desktop.started.isEmpty()); // the user starts the new program

    // Every address survived its cipher round trip, and every request looks the same.
    // The version is read before anything is downloaded.
    QCOMPARE(updater.requestedPaths(),
             (QStringList{"/update/hash.txt", "/update/settings.ini", "/update/Kelvorav3.exe"}));
    // Each of the three requests must be a GET with the same Accept and User-Agent headers.
    for (const LoopbackHttpServer::Request& request : updater.server.requests()) {
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.header("Accept"), QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        QCOMPARE(request.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    }
}

void TestUpdateRun::findsNothingNew_data()
{
    QTest::addColumn<QByteArray>("digestText");
    // The published digest is the installed program's own, in three spellings; each must count as
    // equal to it.
    QTest::newRow("upper case") << sha1(OldProgram);
    QTest::newRow("lower case") << sha1(OldProgram).toLower();
    QTest::newRow("with a line break") << sha1(OldProgram) + "\r\n";
}

void TestUpdateRun::findsNothingNew()
{
    QFETCH(QByteArray, digestText);
    UpdaterWorld updater;
    updater.publish(OldProgram, digestText, "v3.120114");

    QVERIFY(updater.runUpdater());

    QCOMPARE(updater.messages(), (logUntilCheck() + QStringList{"Prüfe auf neue Version...", NoUpdate}));
    QCOMPARE(updater.dialogTexts("information"), QStringList{NoUpdate});
    QCOMPARE(updater.world.dialogs.shown.size(), 1);
    // Nothing new is shown as information yet still beeps once, while a successful update does not
    // beep.
    QCOMPARE(updater.world.desktop.beeps, 1);
    QVERIFY(updater.run().closeRequested());
    // Only the digest is fetched: with nothing new, neither version nor program is requested.
    QCOMPARE(updater.requestedPaths(), QStringList{"/update/hash.txt"});
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
    QCOMPARE(readBytes(updater.settingsPath()), Settings);
}

void TestUpdateRun::refusesAFaultyDigestAnswer_data()
{
    // answers are the responses served in turn for hash.txt; unreachable points the updater at an
    // address nothing listens on, and bodyRead tells whether the run got as far as reading a body.
    QTest::addColumn<QList<Response>>("answers");
    QTest::addColumn<bool>("unreachable");
    QTest::addColumn<bool>("bodyRead"); // the answer arrived, it just is no digest

    const QByteArray digest = sha1(NewProgram);
    // The rows up to "redirect loop" never deliver a usable body: transport faults, error
    // statuses, bodies too long or without end and a redirect to itself. The last four deliver a
    // body that is no single 40-character digest, such as 39 characters or two digests on separate
    // lines.
    QTest::newRow("unreachable server") << QList<Response>{Response::ok(digest)} << true << false;
    QTest::newRow("not found") << QList<Response>{Response::status(404, digest)} << false << false;
    QTest::newRow("server error") << QList<Response>{Response::status(500)} << false << false;
    QTest::newRow("broken transfer") << QList<Response>{Response::broken(digest.left(20), 20)} << false << false;
    QTest::newRow("no answer") << QList<Response>{Response::silent()} << false << false;
    QTest::newRow("endless body") << QList<Response>{Response::endless()} << false << false;
    // A megabyte of 'A' counts as a failed fetch, not as a body that is no digest, since bodyRead
    // is false for it.
    QTest::newRow("huge body") << QList<Response>{Response::ok(QByteArray(1 << 20, 'A'))} << false << false;
    QTest::newRow("redirect loop") << QList<Response>{Response::redirect("/update/hash.txt")} << false << false;
    QTest::newRow("empty body") << QList<Response>{Response::ok({})} << false << true;
    QTest::newRow("error page") << QList<Response>{Response::ok("<html><body>Wartungsarbeiten</body></html>")}
                                << false << true;
    QTest::newRow("digest cut short") << QList<Response>{Response::ok(digest.left(39))} << false << true;
    QTest::newRow("two digests") << QList<Response>{Response::ok(digest + "\r\n" + digest)} << false << true;
}

void TestUpdateRun::refusesAFaultyDigestAnswer()
{
    QFETCH(QList<Response>, answers);
    QFETCH(bool, unreachable);
    QFETCH(bool, bodyRead);
    UpdaterWorld updater;
    updater.server.on("/update/hash.txt", answers);
    // The answer is still registered, but the updater is sent to another address, so the loopback
    // server is never asked.
    if (unreachable)
        updater.world.config.updateServer = LoopbackHttpServer::unreachableUrl(QString()).toString();

    QVERIFY(updater.runUpdater());

    const QStringList log = updater.messages();
    const QStringList expected = logUntilCheck()
                                 + (bodyRead ? QStringList{"Prüfe auf neue Version..."} : QStringList())
                                 + QStringList{CheckFailed};
    // The prefix is compared exactly; the final line must be a reason in parentheses, whose text
    // is checked only when a body was read.
    QCOMPARE(log.mid(0, expected.size()), expected);
    QCOMPARE(log.size(), expected.size() + 1);
    QVERIFY2(log.last().startsWith('(') && log.last().endsWith(')') && log.last().size() > 2, qPrintable(log.last()));
    // The updater speaks German only, its reasons too.
    if (bodyRead)
        QCOMPARE(log.last(), QStringLiteral("(die Antwort ist keine SHA-1-Prüfsumme)"));
    QCOMPARE(updater.world.dialogs.shown.size(), 1);
    QCOMPARE(updater.dialogTexts("error"), QStringList{CheckFailed});
    QCOMPARE(updater.world.desktop.beeps, 1);
    // functionFlag stays false after this failure; in keepsTheProgramWhenTheDownloadDiffers, where
    // the window stays open, it is true.
    QVERIFY(!updater.run().functionFlag());
    QVERIFY(updater.run().closeRequested());
    QCOMPARE(updater.world.clock.pauses, QList<int>{3000});
    QVERIFY(updater.server.requestsTo("/update/Kelvorav3.exe").isEmpty());
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
    QCOMPARE(readBytes(updater.settingsPath()), Settings);
    // No download or scratch file may sit beside the two installed files.
    QCOMPARE(updater.folderEntries(), (QStringList{UpdateRun::ProgramFile, "settings.ini"}));
}

void TestUpdateRun::reportsAFailedDownload_data()
{
    QTest::addColumn<Response>("answer");

    // Download failures: a 404 status, a transfer broken off part way, no answer, a redirect to
    // itself and a redirect to an unreachable address.
    QTest::newRow("not found") << Response::status(404, "fehlt");
    QTest::newRow("broken transfer") << Response::broken(NewProgram.left(100000), 200000);
    QTest::newRow("no answer") << Response::silent();
    QTest::newRow("redirect loop") << Response::redirect("/update/Kelvorav3.exe");
    QTest::newRow("redirect to nowhere") << Response::redirect(LoopbackHttpServer::unreachableUrl("/x").toString());
}

void TestUpdateRun::reportsAFailedDownload()
{
    QFETCH(Response, answer);
    UpdaterWorld updater;
    updater.server.on("/update/Kelvorav3.exe", answer);

    QVERIFY(updater.runUpdater());

    const QStringList log = updater.messages();
    // The digest and version answers are the world's defaults, so each run reaches the download
    // step before failing.
    const QStringList expected = downloadLog(sha1(NewProgram)) + QStringList{DownloadFailed};
    QCOMPARE(log.mid(0, expected.size()), expected);
    QCOMPARE(log.size(), expected.size() + 1);
    // Only the opening parenthesis and a non-empty reason are required here, since the reasons
    // differ per row.
    QVERIFY2(log.last().startsWith('(') && log.last().size() > 2, qPrintable(log.last()));
    QCOMPARE(updater.dialogTexts("error"), QStringList{DownloadFailed});
    QCOMPARE(updater.world.dialogs.shown.size(), 1);
    QCOMPARE(updater.world.desktop.beeps, 1);
    QVERIFY(updater.run().closeRequested());
    // Nothing half-written: no download, no scratch file, the old program as it was.
    QCOMPARE(updater.folderEntries(), (QStringList{UpdateRun::ProgramFile, "settings.ini"}));
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
    QCOMPARE(readBytes(updater.settingsPath()), Settings);
}

void TestUpdateRun::keepsTheProgramWhenTheDownloadDiffers()
{
    UpdaterWorld updater;
    // The published digest belongs to other bytes, so the downloaded NewProgram cannot match it
    // and must not be installed.
    const QByteArray published = sha1("another program");
    updater.publish(NewProgram, published, "v3.130301");

    QVERIFY(updater.runUpdater());

    // The log ends with both digests; the Incomplete text appears as a dialog but not as a log
    // line.
    QCOMPARE(updater.messages(),
             (downloadLog(published)
              + QStringList{"Download abgeschlossen.", "oldHash = " + QString(sha1(OldProgram)),
                            "newHash = " + QString(sha1(NewProgram))}));
    QCOMPARE(updater.dialogTexts("error"), QStringList{Incomplete});
    QCOMPARE(updater.world.desktop.beeps, 1);
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
    QCOMPARE(readBytes(updater.settingsPath()), Settings);
    // The window stays open; closing it removes the download.
    QVERIFY(!updater.run().closeRequested());
    QVERIFY(updater.run().functionFlag());
    // Here the download stays on disk while the window is open, and FormClose must delete it.
    QCOMPARE(readBytes(updater.downloadPath()), NewProgram);
    updater.run().FormClose();
    QCOMPARE(updater.folderEntries(), (QStringList{UpdateRun::ProgramFile, "settings.ini"}));
}

void TestUpdateRun::dropsAnEmptyDownload()
{
    UpdaterWorld updater;
    // An empty program body ends the run after "Download abgeschlossen." with no dialog and no
    // close request, and the empty download is not kept in the folder.
    updater.publish(QByteArray(), sha1(NewProgram), "v3.130301");

    QVERIFY(updater.runUpdater());

    QCOMPARE(updater.messages(), downloadLog(sha1(NewProgram)) + QStringList{"Download abgeschlossen."});
    QVERIFY(updater.world.dialogs.shown.isEmpty());
    QVERIFY(!updater.run().closeRequested());
    QCOMPARE(updater.folderEntries(), (QStringList{UpdateRun::ProgramFile, "settings.ini"}));
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
}

void TestUpdateRun::needsProgramAndSettings_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("beeps");

    // Each row gives the log, the error dialogs in order and the beeps: a missing program fails
    // before any log line without a beep, a missing settings.ini fails with one beep, and an
    // unreadable program is logged, then reported twice with two beeps.
    QTest::newRow("no main program") << "program" << QStringList() << QStringList{NotHashable} << 0;
    QTest::newRow("no settings.ini")
        << "settings" << QStringList()
        << QStringList{"Konnte keine Versionsinformationen auslesen. Ist die \"settings.ini\" verfügbar ?"} << 1;
    QTest::newRow("program cannot be read")
        << "unreadable" << QStringList{"version : v3.120114", "Erstelle Hash Wert...", NotHashable}
        << QStringList{NotHashable, "Fehler beim Hashen... Breche ab."} << 2;
}

void TestUpdateRun::needsProgramAndSettings()
{
    QFETCH(QString, missing);
    QFETCH(QStringList, log);
    QFETCH(QStringList, errors);
    QFETCH(int, beeps);
    UpdaterWorld updater;
    if (missing == "program") {
        QVERIFY(QFile::remove(updater.programPath()));
    } else if (missing == "settings") {
        QVERIFY(QFile::remove(updater.settingsPath()));
    } else {
        // A folder in the program's place exists but has no bytes to digest.
        QVERIFY(QFile::remove(updater.programPath()));
        QVERIFY(QDir(updater.world.folder().root()).mkdir(UpdateRun::ProgramFile));
    }

    QVERIFY(updater.runUpdater());

    QCOMPARE(updater.messages(), log);
    QCOMPARE(updater.dialogTexts("error"), errors);
    QCOMPARE(updater.world.dialogs.shown.size(), errors.size());
    QCOMPARE(updater.world.desktop.beeps, beeps);
    QVERIFY(!updater.run().functionFlag());
    QVERIFY(updater.run().closeRequested());
    // None of these runs may reach the server.
    QVERIFY(updater.server.requests().isEmpty());
    // settings.ini is compared only in rows that did not delete it.
    if (missing != "settings")
        QCOMPARE(readBytes(updater.settingsPath()), Settings);
}

void TestUpdateRun::endsWithoutAConnection_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("offline") << false;
    QTest::newRow("online") << true;
}

void TestUpdateRun::endsWithoutAConnection()
{
    QFETCH(bool, online);
    UpdaterWorld updater;
    updater.world.online.online = online;
    // A download an earlier run left behind goes first, connection or not.
    QVERIFY(writeBytes(updater.downloadPath(), NewProgram.left(5000)));

    // FormCreate must return whether the run may go on, which here is whether the world reports a
    // connection.
    QCOMPARE(updater.run().FormCreate(), online);

    QVERIFY(!QFile::exists(updater.downloadPath()));
    QCOMPARE(updater.run().closeRequested(), !online);
    QCOMPARE(updater.world.desktop.beeps, online ? 0 : 1);
    QCOMPARE(updater.dialogTexts("error"),
             online ? QStringList() : QStringList{"FEHLER: Momentan keine Internetverbindung verfügbar"});
    // Neither row logs or requests anything: FormCreate alone does not start the check.
    QVERIFY(updater.run().logLines().isEmpty());
    QVERIFY(updater.server.requests().isEmpty());
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
}

void TestUpdateRun::refusesAFaultyVersionAnswer_data()
{
    QTest::addColumn<Response>("answer");
    // Version answers the run must refuse: an error status, bodies far longer than a version, an
    // empty body, text without a digit or starting with a sign, markup and two lines.
    QTest::newRow("server busy") << Response::status(503);
    QTest::newRow("a megabyte") << Response::ok(QByteArray(1 << 20, '3'));
    QTest::newRow("longer than a version") << Response::ok(QByteArray(100, '7'));
    QTest::newRow("empty") << Response::ok({});
    QTest::newRow("no digit") << Response::ok("abc");
    QTest::newRow("a sign first") << Response::ok("-1");
    QTest::newRow("markup") << Response::ok("<html><body>v3.2</body></html>");
    QTest::newRow("several lines") << Response::ok("v3.130301\nv3.130302");
}

// The version text is read and checked before anything is downloaded or
// replaced; a faulty one ends the run with the program as it was.
void TestUpdateRun::refusesAFaultyVersionAnswer()
{
    QFETCH(Response, answer);
    UpdaterWorld updater;
    updater.server.on("/update/settings.ini", answer);

    QVERIFY(updater.runUpdater());

    // The digest check passes and logs the new digest, so the failure comes at the version step,
    // before any program request.
    const QStringList expected = logUntilCheck()
                                 + QStringList{"Prüfe auf neue Version...", "New HASH : " + QString(sha1(NewProgram)),
                                               CheckFailed};
    const QStringList log = updater.messages();
    QCOMPARE(log.mid(0, expected.size()), expected);
    QCOMPARE(log.size(), expected.size() + 1);
    QCOMPARE(updater.dialogTexts("error"), QStringList{CheckFailed});
    QVERIFY(updater.dialogTexts("information").isEmpty());
    QVERIFY(updater.run().closeRequested());
    QVERIFY(updater.server.requestsTo("/update/Kelvorav3.exe").isEmpty());
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
    QCOMPARE(readBytes(updater.settingsPath()), Settings);
    QCOMPARE(updater.folderEntries(), (QStringList{UpdateRun::ProgramFile, "settings.ini"}));
}

// "erfolgreich" only with the new program and its version both in place:
// when the version cannot be written, the old program goes back.
void TestUpdateRun::putsTheOldProgramBackWhenTheVersionCannotBeWritten()
{
    UpdaterWorld updater;
    // With settings.ini read-only the run can fetch and swap in the program but cannot write the
    // version, so it must put OldProgram back.
    QVERIFY(QFile::setPermissions(updater.settingsPath(), QFile::ReadOwner | QFile::ReadGroup));

    QVERIFY(updater.runUpdater());

    // Owner write access is restored right after the run, so a failing check further down cannot
    // leave a read-only file in the world's folder.
    QVERIFY(QFile::setPermissions(updater.settingsPath(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
    QCOMPARE(readBytes(updater.settingsPath()), Settings);
    QCOMPARE(updater.folderEntries(), (QStringList{UpdateRun::ProgramFile, "settings.ini"}));
    // Log and dialog spell the failure differently: the log has " ! " and the dialog "!" with no
    // space before it.
    QCOMPARE(updater.messages().last(), QString("Updatevorgang NICHT erfolgreich abgeschlossen ! Beende Updater"));
    QVERIFY(!updater.messages().contains(Success));
    QCOMPARE(updater.dialogTexts("error"), (QStringList{"FEHLER beim schreiben in die Konfigurationsdatei !",
                                                        "Updatevorgang NICHT erfolgreich abgeschlossen! Beende Updater"}));
    QVERIFY(updater.dialogTexts("information").isEmpty());
    QVERIFY(updater.run().closeRequested());
}

void TestUpdateRun::refusesADownloadThatIsNoProgramOfThisMachine_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("why");

    const QString noProgram = QStringLiteral("Die heruntergeladene Datei ist kein ausführbares Programm.");
    const QString otherMachine = QStringLiteral("Die heruntergeladene Datei ist ein Programm für eine andere Rechnerart.");
    QTest::newRow("web page") << QByteArray("<!DOCTYPE html><html><body>Kelvorav3</body></html>\n") << noProgram;
    QTest::newRow("shell script") << QByteArray("#!/bin/sh\necho neu\n") << noProgram;
    // The first two rows are no ELF file at all; the other three change single header bytes of
    // NewProgram, each set against its current value so the row differs on a 32- or 64-bit, x86-64
    // or AArch64 build alike.
    QByteArray relocatable = NewProgram;
    relocatable[16] = 1; // an object file, not an executable
    relocatable[17] = 0;
    QTest::newRow("object file") << relocatable << noProgram;
    QByteArray otherClass = NewProgram;
    otherClass[4] = char(otherClass.at(4) == 2 ? 1 : 2); // 32 against 64 bits
    QTest::newRow("other word size") << otherClass << otherMachine;
    QByteArray otherMachineBytes = NewProgram;
    otherMachineBytes[18] = char(quint8(otherMachineBytes.at(18)) == 0xB7 ? 0x3E : 0xB7); // AArch64 against x86-64
    QTest::newRow("other machine") << otherMachineBytes << otherMachine;
}

// A download whose digest matches the published one but that is no program
// for this machine never replaces the installed one.
void TestUpdateRun::refusesADownloadThatIsNoProgramOfThisMachine()
{
    QFETCH(QByteArray, program);
    QFETCH(QString, why);
    UpdaterWorld updater;
    // Each row is published with its own digest, so the digest check passes and only the program
    // check can refuse it.
    updater.publish(program, sha1(program), "v3.130301");

    QVERIFY(updater.runUpdater());

    const QString refused = QStringLiteral("FEHLER : Die heruntergeladene Datei ist kein Programm für diesen Rechner. "
                                           "Das installierte Programm bleibt unverändert.");
    // The dialog joins the general refusal and the reason with "\n\r", while the log puts them on
    // two lines with the reason in parentheses.
    QCOMPARE(updater.dialogTexts("error"), QStringList{refused + "\n\r" + why});
    QCOMPARE(updater.messages().mid(updater.messages().size() - 2), (QStringList{refused, '(' + why + ')'}));
    QVERIFY(!updater.messages().contains(Success));
    QCOMPARE(updater.world.desktop.beeps, 1);
    QVERIFY(updater.run().closeRequested());
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
    QCOMPARE(readBytes(updater.settingsPath()), Settings);
    QCOMPARE(updater.folderEntries(), (QStringList{UpdateRun::ProgramFile, "settings.ini"}));
}

void TestUpdateRun::namesTheSizeLimit_data()
{
    QTest::addColumn<Response>("answer");
    // The message names a limit of 1 MB; (1 << 20) + 100000 bytes lies just over it, 8 << 20 is
    // eight times it and an endless body never ends at all.
    const QByteArray huge = programBytes("huge", (1 << 20) + 100000);
    QTest::newRow("whole, just over the limit") << Response::ok(huge);
    QTest::newRow("far over the limit") << Response::ok(programBytes("huge", 8 << 20));
    QTest::newRow("a body without end") << Response::endless();
}

void TestUpdateRun::namesTheSizeLimit()
{
    QFETCH(Response, answer);
    UpdaterWorld updater;
    updater.server.on("/update/Kelvorav3.exe", answer);

    QVERIFY(updater.runUpdater());

    const QString tooLarge = QStringLiteral("FEHLER : Das Update ist größer als die erlaubten 1 MB; der Download wurde "
                                            "abgebrochen. Das installierte Programm bleibt unverändert.");
    // All three rows are reported with the same single text, whether the body was whole, far too
    // large or without end.
    QCOMPARE(updater.dialogTexts("error"), QStringList{tooLarge});
    QCOMPARE(updater.messages().last(), tooLarge);
    QVERIFY(updater.run().closeRequested());
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
    QCOMPARE(updater.folderEntries(), (QStringList{UpdateRun::ProgramFile, "settings.ini"}));
}

// A program kept from an update whose new program never started is the last
// one known to start: a second update keeps it.
void TestUpdateRun::keepsTheProgramKeptByAnEarlierUpdate()
{
    UpdaterWorld updater;
    const QByteArray knownGood = programBytes("known good", 5000);
    // A kept previous program is already in place before this run.
    QVERIFY(writeBytes(updater.previousPath(), knownGood));

    QVERIFY(updater.runUpdater());

    QCOMPARE(readBytes(updater.programPath()), NewProgram);
    // The kept file is not overwritten with OldProgram, although this run replaced OldProgram with
    // NewProgram.
    QCOMPARE(readBytes(updater.previousPath()), knownGood);
}

void TestUpdateRun::showsTheDownloadSpeed()
{
    UpdaterWorld updater;
    // Splitting the body into pieces with pauses gives the run time to emit speedChanged while
    // bytes are still arriving.
    updater.server.on("/update/Kelvorav3.exe", Response::ok(NewProgram).inPieces(3, 700));
    QSignalSpy speeds(&updater.run(), &UpdateRun::speedChanged);

    QVERIFY(updater.runUpdater());

    QCOMPARE(readBytes(updater.programPath()), NewProgram);
    QVERIFY(!speeds.isEmpty());
    // Each shown speed is digits, a point, exactly two decimals and " KB/s".
    static const QRegularExpression speed(QStringLiteral("^\\d+\\.\\d\\d KB/s$"));
    for (const QList<QVariant>& shown : speeds)
        QVERIFY2(speed.match(shown.first().toString()).hasMatch(), qPrintable(shown.first().toString()));
    // Worked example: 123456 over 1000 gives 123.456, shown rounded to two places as 123.46.
    QCOMPARE(UpdateRun::speedText(123456, 1000), QString("123.46 KB/s"));
}

void TestUpdateRun::endsADownloadThatStalls()
{
    UpdaterWorld updater;
    // A 2-second stall limit inside a 60-second overall limit, so a 20-second gap can only be
    // ended by the stall check.
    updater.limits.programStallMs = 2000;
    updater.limits.programTimeoutMs = 60000;
    // The first half arrives, then the server sends nothing more for far longer than the limit.
    updater.server.on("/update/Kelvorav3.exe", Response::ok(NewProgram).inPieces(2, 20000));

    QVERIFY(updater.runUpdater());

    // The reason states the stall limit in whole seconds, 2000 ms shown as 2.
    const QString stalled = QStringLiteral("Seit 2 Sekunden ist kein Byte mehr angekommen; der Download wurde "
                                           "abgebrochen. Das installierte Programm bleibt unverändert.");
    QCOMPARE(updater.messages().mid(updater.messages().size() - 2),
             (QStringList{DownloadFailed, '(' + stalled + ')'}));
    // Same joining as for a refused program: "\n\r" in the dialog, separate lines with parentheses
    // in the log.
    QCOMPARE(updater.dialogTexts("error"), QStringList{DownloadFailed + "\n\r" + stalled});
    QVERIFY(updater.run().closeRequested());
    QCOMPARE(updater.folderEntries(), (QStringList{UpdateRun::ProgramFile, "settings.ini"}));
    QCOMPARE(readBytes(updater.programPath()), OldProgram);
    QCOMPARE(readBytes(updater.settingsPath()), Settings);
}

void TestUpdateRun::takesAnOverlongVersionAsUnknown()
{
    // A megabyte where the version should be in settings.ini.
    UpdaterWorld updater;
    // One megabyte of digits after "v" replaces the version in the installed settings.ini.
    const QByteArray huge(1 << 20, '9');
    QByteArray settings = Settings;
    settings.replace("v3.120114", "v" + huge);
    writeBytes(updater.settingsPath(), settings);

    QVERIFY(updater.runUpdater());

    const QString unknown = QStringLiteral("unbekannt (der Eintrag ist länger, als eine Versionsangabe sein kann)");
    // The overlong version is logged as unknown with its reason, yet the run goes on and installs
    // the update.
    QCOMPARE(updater.messages().first(), "version : " + unknown);
    QCOMPARE(updater.messages().last(), QStringLiteral("Upgrade auf Version : v3.130301"));
    QCOMPARE(readBytes(updater.programPath()), NewProgram);
    // Only the version value is replaced by v3.130301; the rest of settings.ini must match the
    // fixture.
    QByteArray expected = Settings;
    expected.replace("v3.120114", "v3.130301");
    QCOMPARE(readBytes(updater.settingsPath()), expected);
}

// Generates main for this class; the moc include below is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestUpdateRun)
#include "test_update_run.moc"
