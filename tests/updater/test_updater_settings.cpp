/*
 * Tests UpdaterSettings, which checks for settings.ini in the updater's folder and reads or writes
 * its version entry. UpdaterWorld builds it with two callbacks. One appends each updater log line
 * to a list. The other counts end requests and records how many pauses and log lines existed at
 * that moment, so a test can prove the order message, pause, end. Reading when no settings file
 * exists beeps, logs, waits 3000 ms and then ends the updater. A failed write only beeps and shows
 * an error dialog, and the run goes on.
 */
#include "UpdaterSettings.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare the same.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate drops any earlier content. The QVERIFY marks the current test failed if the file cannot
// be opened for writing.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An INI text with CRLF line ends and three sections. writesTheNewVersion expects only the version
// value to change, so every other byte, line ends included, must survive a write.
const QByteArray Installed = "[SkinFile]\r\nLastUsed=0\r\n[Kelvora-Version]\r\nVersion=v3.120114\r\n"
                             "[Updated]\r\nLastUpdated=16.12.2026 14:30:05\r\n";

} // namespace

// One updater run's world: the folder, the updater's own log and whether it was told to end.
struct UpdaterWorld {
    ScriptedServices world;
    QStringList log;
    int ends = 0;
    // Both stay -1 until the end callback runs; after that they hold the pause and log-line counts
    // seen at that moment.
    int pausesBeforeEnd = -1;
    qsizetype logLinesBeforeEnd = -1;
    // Declared after world, so world is already built when world.services() is called here.
    UpdaterSettings settings{world.services(), [this](const QString& line) { log << line; },
                             [this] {
                                 ++ends;
                                 pausesBeforeEnd = int(world.clock.pauses.size());
                                 logLinesBeforeEnd = log.size();
                             }};
    QString iniPath() const { return world.path("settings.ini"); }
};

class TestUpdaterSettings : public QObject {
    Q_OBJECT

private slots:
    void findsTheFileBesideTheUpdater();
    void readsTheInstalledVersion();
    void endsWhenThereIsNothingToRead_data();
    void endsWhenThereIsNothingToRead();
    void writesTheNewVersion();
    void goesOnWhenTheVersionCannotBeWritten_data();
    void goesOnWhenTheVersionCannotBeWritten();
};

// checkForINI must accept only a regular file named settings.ini in the folder root. It must
// refuse both no entry at all and a directory of that name.
void TestUpdaterSettings::findsTheFileBesideTheUpdater()
{
    UpdaterWorld updater;
    QVERIFY(!updater.settings.checkForINI());
    QVERIFY(QDir(updater.world.folder().root()).mkdir("settings.ini"));
    QVERIFY(!updater.settings.checkForINI()); // a folder of that name is no file
    QVERIFY(QDir(updater.world.folder().root()).rmdir("settings.ini"));
    writeBytes(updater.iniPath(), Installed);
    QVERIFY(updater.settings.checkForINI());
}

void TestUpdaterSettings::readsTheInstalledVersion()
{
    UpdaterWorld updater;
    writeBytes(updater.iniPath(), Installed);

    QCOMPARE(updater.settings.readINI("Kelvora-Version", "Version"), QString("v3.120114"));
    // Section and key match regardless of case.
    QCOMPARE(updater.settings.readINI("kelvora-version", "VERSION"), QString("v3.120114"));
    // A missing key yields an empty string and is not treated as an error: no end, no log line and
    // no beep follow.
    QCOMPARE(updater.settings.readINI("Kelvora-Version", "Missing"), QString());
    QVERIFY(!updater.settings.endRequested());
    QCOMPARE(updater.ends, 0);
    QVERIFY(updater.log.isEmpty());
    QCOMPARE(updater.world.desktop.beeps, 0);
}

void TestUpdaterSettings::endsWhenThereIsNothingToRead_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("no file") << false;
    QTest::newRow("a folder named settings.ini") << true;
}

void TestUpdaterSettings::endsWhenThereIsNothingToRead()
{
    QFETCH(bool, folderInItsPlace);
    // Both data rows, no file and a directory in its place, must take the same path through
    // readINI.
    UpdaterWorld updater;
    if (folderInItsPlace)
        QVERIFY(QDir(updater.world.folder().root()).mkdir("settings.ini"));

    QCOMPARE(updater.settings.readINI("Kelvora-Version", "Version"), QString());

    QCOMPARE(updater.world.desktop.beeps, 1);
    QCOMPARE(updater.log, QStringList{"FEHLER beim Abfragen aus der Konfigurationsdatei \"settings.ini\" ! "
                                      "Beende den Updater in 3 Sekunden..."});
    QCOMPARE(updater.world.clock.pauses, QList<int>{3000});
    // Told, then three seconds, then the end.
    QCOMPARE(updater.ends, 1);
    // Both counts are 1, so the message was logged and the 3000 ms pause was taken before the end
    // was asked for.
    QCOMPARE(updater.logLinesBeforeEnd, 1);
    QCOMPARE(updater.pausesBeforeEnd, 1);
    QVERIFY(updater.settings.endRequested());
    QVERIFY(updater.world.dialogs.shown.isEmpty());
}

void TestUpdaterSettings::writesTheNewVersion()
{
    UpdaterWorld updater;
    writeBytes(updater.iniPath(), Installed);

    // The write goes through to disk: the file must equal Installed with only the version text
    // swapped, and a later readINI sees the new value.
    QVERIFY(updater.settings.WriteNewVersionToIni("Kelvora-Version", "Version", "v3.130301"));

    QByteArray expected = Installed;
    expected.replace("v3.120114", "v3.130301");
    QCOMPARE(readBytes(updater.iniPath()), expected);
    QCOMPARE(updater.settings.readINI("Kelvora-Version", "Version"), QString("v3.130301"));
    QVERIFY(updater.world.dialogs.shown.isEmpty());
    QCOMPARE(updater.world.desktop.beeps, 0);
}

void TestUpdaterSettings::goesOnWhenTheVersionCannotBeWritten_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("no file") << false;
    QTest::newRow("read-only file") << true;
}

void TestUpdaterSettings::goesOnWhenTheVersionCannotBeWritten()
{
    QFETCH(bool, readOnly);
    UpdaterWorld updater;
    if (readOnly) {
        writeBytes(updater.iniPath(), Installed);
        // Only read bits remain, so the file exists but cannot be written. The last step of the
        // test gives owner write access back.
        QVERIFY(QFile::setPermissions(updater.iniPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }

    QVERIFY(!updater.settings.WriteNewVersionToIni("Kelvora-Version", "Version", "v3.130301"));

    QCOMPARE(updater.world.desktop.beeps, 1);
    QCOMPARE(updater.world.dialogs.shown.size(), 1);
    QCOMPARE(updater.world.dialogs.shown[0].kind, QString("error"));
    QCOMPARE(updater.world.dialogs.shown[0].text, QString("FEHLER beim schreiben in die Konfigurationsdatei !"));
    // With no file, a failed write must not create one; with a read-only file, its bytes stay as
    // they were.
    QCOMPARE(readBytes(updater.iniPath()), readOnly ? Installed : QByteArray());
    QCOMPARE(QFile::exists(updater.iniPath()), readOnly);
    // The update itself stays done: nothing ends the updater here.
    QVERIFY(!updater.settings.endRequested());
    QCOMPARE(updater.ends, 0);
    QVERIFY(updater.world.clock.pauses.isEmpty());
    if (readOnly)
        QVERIFY(QFile::setPermissions(updater.iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

QTEST_MAIN(TestUpdaterSettings)
#include "test_updater_settings.moc"
