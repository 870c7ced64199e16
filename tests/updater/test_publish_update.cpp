/*
 * Runs the publishing shell script through bash on a freshly written program and checks the folder
 * it fills: the update subfolder must hold exactly the program under its served name, its SHA-1
 * digest and the bare version text. That same folder is then served file by file through the
 * loopback server of an UpdaterWorld, whose run must install the program and write the version, so
 * the script's output and the updater's expectations are tested together. A data-driven case
 * passes arguments the script must refuse and checks that neither text file appears.
 */
#include "UpdaterWorld.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace UpdaterFixture;
using Response = LoopbackHttpServer::Response;

namespace {

// The fixtures folder need not exist, so the path is cleaned before use.
const QString Script = QDir::cleanPath(QStringLiteral(KELVORA_FIXTURES "/../../tools/publish_update.sh"));

// Returns the script's exit code, or -1 when it did not end within 60 seconds or did not exit
// normally, so a hang or crash can never pass for one of the refusal codes 1 or 2 checked further
// down.
int publish(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("bash"), QStringList{Script} + arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// The publishing script's folder, served as it is, updates an installed program.
class TestPublishUpdate : public QObject {
    Q_OBJECT

private slots:
    // Stops the whole run early, naming the cleaned path, when the script is not there, rather
    // than letting every case fail on an exit code.
    void initTestCase() { QVERIFY2(QFile::exists(Script), qPrintable(Script)); }
    void publishedFolderServesAnUpdate();
    void refusesWhatCannotBePublished_data();
    void refusesWhatCannotBePublished();
};

void TestPublishUpdate::publishedFolderServesAnUpdate()
{
    QTemporaryDir build;
    const QString program = build.filePath("Kelvorav3");
    QVERIFY(writeBytes(program, NewProgram));
    const QString served = build.filePath("server");

    // The target folder does not exist yet, so the script must create served/update itself and
    // still exit with 0.
    QCOMPARE(publish({"--program", program, "--into", served, "v3.130301"}), 0);

    // Hidden entries are listed too, so a leftover dot or scratch file from the script makes this
    // comparison fail; sorted by name, only these three may remain.
    QCOMPARE(QDir(served + "/update").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"Kelvorav3.exe", "hash.txt", "settings.ini"}));
    QCOMPARE(readBytes(served + "/update/hash.txt"), sha1(NewProgram));
    QCOMPARE(readBytes(served + "/update/settings.ini"), QByteArray("v3.130301"));
    QCOMPARE(readBytes(served + "/update/Kelvorav3.exe"), NewProgram);

    UpdaterWorld updater;
    // Each published file is served from disk under the path the updater requests, so the updater
    // sees the script's bytes unchanged.
    for (const QString name : {"Kelvorav3.exe", "hash.txt", "settings.ini"})
        updater.server.on("/update/" + name, Response::file(served + "/update/" + name));
    QVERIFY(updater.runUpdater());

    QCOMPARE(readBytes(updater.programPath()), NewProgram);
    // The served settings.ini holds only the version with no line end, while the installed
    // settings file must gain a Version= line ending in CR LF.
    QVERIFY(readBytes(updater.settingsPath()).contains("Version=v3.130301\r\n"));
    QCOMPARE(updater.world.dialogs.texts(), QStringList{"Updatevorgang erfolgreich abgeschlossen. Beende Updater"});

    // Publishing again replaces the three files and leaves nothing else behind.
    QVERIFY(writeBytes(program, OldProgram));
    // The program is now OldProgram, so a hash.txt or settings.ini left over from the first
    // publication would show up as a mismatch below.
    QCOMPARE(publish({"--program", program, "--into", served, "v3.140101"}), 0);
    QCOMPARE(readBytes(served + "/update/hash.txt"), sha1(OldProgram));
    QCOMPARE(readBytes(served + "/update/settings.ini"), QByteArray("v3.140101"));
    QCOMPARE(QDir(served + "/update").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
}

void TestPublishUpdate::refusesWhatCannotBePublished_data()
{
    QTest::addColumn<QString>("programBytes");
    QTest::addColumn<QStringList>("versionArguments");

    // Rows: no version argument, a version spanning two lines, a zero-byte program and, marked by
    // "-", a program path that was never written.
    QTest::newRow("no version") << "program" << QStringList();
    QTest::newRow("two-line version") << "program" << QStringList{"v3\nv4"};
    QTest::newRow("empty program") << "" << QStringList{"v3.130301"};
    QTest::newRow("no program") << "-" << QStringList{"v3.130301"};
}

void TestPublishUpdate::refusesWhatCannotBePublished()
{
    QFETCH(QString, programBytes);
    QFETCH(QStringList, versionArguments);
    QTemporaryDir build;
    const QString program = build.filePath("Kelvorav3");
    // For the "-" row nothing is written, so --program names a file that does not exist.
    if (programBytes != "-")
        QVERIFY(writeBytes(program, programBytes.toLatin1()));
    const QString served = build.filePath("server");

    const int exitCode = publish(QStringList{"--program", program, "--into", served} + versionArguments);
    QVERIFY2(exitCode == 1 || exitCode == 2, qPrintable(QString::number(exitCode))); // refused, not missing
    // Whatever the reason for the refusal, no digest or version file may be left where the updater
    // would look.
    QVERIFY(!QFile::exists(served + "/update/hash.txt"));
    QVERIFY(!QFile::exists(served + "/update/settings.ini"));
}

// Generates main for this class; the moc include below is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestPublishUpdate)
#include "test_publish_update.moc"
