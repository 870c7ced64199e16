/*
 * Drives MainSettings against settings.ini in the scripted services' folder and checks both the
 * file's bytes and what gets reported. Recreation writes five sections in a fixed order with CRLF
 * line ends and keeps sections it does not own. Every read and write goes to the file itself, with
 * nothing held in between. A missing file, a folder in its place or a read-only file gives an
 * empty read or a false write. Each such failure brings one beep and one error dialog, and with a
 * log book attached, one red, time-stamped line.
 */
#include "log/LogBook.h"
#include "settings/MainSettings.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Gives empty bytes when the file cannot be opened, so a missing file compares as empty instead of
// stopping the test here.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate makes the file hold exactly these bytes even if it was longer before.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The short texts are what the dialog shows; the Line variants add the quoted file name and are
// what the log book records.
const QString ReadFailure = QStringLiteral("FEHLER beim Abfragen aus der Konfigurationsdatei !");
const QString ReadFailureLine = QStringLiteral("FEHLER beim Abfragen aus der Konfigurationsdatei \"settings.ini\" !");
const QString WriteFailure = QStringLiteral("FEHLER beim schreiben in die Konfigurationsdatei !");
const QString WriteFailureLine = QStringLiteral("FEHLER beim schreiben in die Konfigurationsdatei \"settings.ini\" !");

} // namespace

class TestMainSettings : public QObject {
    Q_OBJECT

private slots:
    void recreatesTheFiveDefaultsInOrder();
    void recreationKeepsForeignEntries();
    void readsAndWritesThroughTheFile();
    void cachesNothingBetweenCalls();
    void reportsAMissingFile_data();
    void reportsAMissingFile();
    void takesAFolderOfThatNameForAMissingFile();
    void refusesToWriteAReadOnlyFile();

private:
    // Expects exactly one failure report: a beep, the error dialog and, with
    // a log book, the red line as its last line.
    static void verifyReported(ScriptedServices& world, const LogBook* logBook, qsizetype linesBefore,
                               const QString& dialogText, const QString& lineText);
};

// linesBefore is the book's size before the failure; the report must add exactly one line, and it
// must be the last one, stamped with the fixed clock's moment text in brackets.
void TestMainSettings::verifyReported(ScriptedServices& world, const LogBook* logBook, qsizetype linesBefore,
                                      const QString& dialogText, const QString& lineText)
{
    QCOMPARE(world.desktop.beeps, 1);
    QCOMPARE(world.dialogs.shown.size(), 1);
    QCOMPARE(world.dialogs.shown[0].kind, QString("error"));
    QCOMPARE(world.dialogs.shown[0].text, dialogText);
    // Without a book only the beep and the dialog can be checked.
    if (!logBook)
        return;
    QCOMPARE(logBook->lines().size(), linesBefore + 1);
    const LogBook::Line& last = logBook->lines().last();
    QCOMPARE(last.text, "[" + QLatin1String(FixedClock::MomentText) + "] : " + lineText);
    QCOMPARE(last.colour, LogColour::Red);
}

void TestMainSettings::recreatesTheFiveDefaultsInOrder()
{
    ScriptedServices world;
    MainSettings settings(world.services());
    QVERIFY(!settings.SettingsFileExists());

    // Works on a missing file: it is created, and nothing is reported.
    QVERIFY(settings.RecreateSettingsFile());

    const QString stamp = QLatin1String(FixedClock::MomentText);
    QVERIFY(stamp.contains("14:30:05"));
    // Exact bytes: the five sections in this order, one key each, CRLF after every line, and
    // LastUpdated holding the fixed clock's moment text.
    QCOMPARE(readBytes(world.path("settings.ini")),
             QByteArray("[SkinFile]\r\nLastUsed=0\r\n"
                        "[Language]\r\nLastUsed=German\r\n"
                        "[Usage-Stats]\r\nprogram starts=0\r\n"
                        "[Kelvora-Version]\r\nVersion=v3.120114\r\n"
                        "[Updated]\r\nLastUpdated=")
                 + stamp.toUtf8() + "\r\n");
    QVERIFY(settings.SettingsFileExists());
    QVERIFY(world.dialogs.shown.isEmpty());
    QCOMPARE(world.desktop.beeps, 0);
}

void TestMainSettings::recreationKeepsForeignEntries()
{
    ScriptedServices world;
    // Sections the defaults own get default values back ('Deutsch' becomes 'German', 99 becomes
    // 0), while the foreign [Mine] section survives unchanged.
    writeBytes(world.path("settings.ini"), "[Language]\r\nLastUsed=Deutsch\r\n[Mine]\r\nkept=yes\r\n"
                                           "[Usage-Stats]\r\nprogram starts=99\r\n");
    MainSettings settings(world.services());

    QVERIFY(settings.RecreateSettingsFile());

    QCOMPARE(settings.ReadSetting("Language", "LastUsed"), QString("German"));
    QCOMPARE(settings.ReadSetting("Usage-Stats", "program starts"), QString("0"));
    QCOMPARE(settings.ReadSetting("SkinFile", "LastUsed"), QString("0"));
    QCOMPARE(settings.ReadSetting("Kelvora-Version", "Version"), QString("v3.120114"));
    QCOMPARE(settings.ReadSetting("Mine", "kept"), QString("yes"));
    QVERIFY(world.dialogs.shown.isEmpty());
}

void TestMainSettings::readsAndWritesThroughTheFile()
{
    ScriptedServices world;
    LogBook logBook(world.clock);
    MainSettings settings(world.services(), &logBook);
    QVERIFY(settings.RecreateSettingsFile());

    QVERIFY(settings.WriteSetting("Usage-Stats", "program starts", "1"));
    QVERIFY(settings.WriteSetting("Language", "LastUsed", "Englisch"));
    QVERIFY(settings.WriteSetting("New-Section", "a key with blanks", "Grüße"));

    // Section and key are given in other letter cases and still find the value, so lookups ignore
    // case.
    QCOMPARE(settings.ReadSetting("usage-stats", "Program Starts"), QString("1"));
    QCOMPARE(settings.ReadSetting("Language", "LastUsed"), QString("Englisch"));
    QCOMPARE(settings.ReadSetting("New-Section", "a key with blanks"), QString("Grüße"));
    // A missing key is no failure: just the empty text.
    QCOMPARE(settings.ReadSetting("SkinFile", "NotThere"), QString());
    QCOMPARE(settings.ReadSetting("Nowhere", "LastUsed"), QString());

    const QByteArray bytes = readBytes(world.path("settings.ini"));
    // A changed value stays in place inside its own section, before the following section.
    QVERIFY(bytes.contains("[Usage-Stats]\r\nprogram starts=1\r\n[Kelvora-Version]"));
    // A new section goes to the end of the file, and the non-ASCII value is written as UTF-8
    // bytes.
    QVERIFY(bytes.endsWith("[New-Section]\r\na key with blanks=Gr\xc3\xbc\xc3\x9f" "e\r\n"));
    QVERIFY(world.dialogs.shown.isEmpty());
    QCOMPARE(world.desktop.beeps, 0);
    // The writes added no log line: the book still holds only the two lines it starts with.
    QCOMPARE(logBook.lines().size(), 2); // the header lines only
}

void TestMainSettings::cachesNothingBetweenCalls()
{
    ScriptedServices world;
    MainSettings settings(world.services());
    const QString path = world.path("settings.ini");
    writeBytes(path, "[SkinFile]\r\nLastUsed=2\r\n");
    // Each read opens the file again, so bytes written behind the object's back change the next
    // result.
    QCOMPARE(settings.ReadSetting("SkinFile", "LastUsed"), QString("2"));

    writeBytes(path, "[SkinFile]\r\nLastUsed=4\r\n");
    QCOMPARE(settings.ReadSetting("SkinFile", "LastUsed"), QString("4"));

    QVERIFY(settings.WriteSetting("SkinFile", "LastUsed", "5"));
    // The write replaces only the value and leaves the rest of the bytes as they were.
    QCOMPARE(readBytes(path), QByteArray("[SkinFile]\r\nLastUsed=5\r\n"));

    // Deleted while the program runs: the next access finds no file.
    QVERIFY(QFile::remove(path));
    QVERIFY(!settings.SettingsFileExists());
    QCOMPARE(settings.ReadSetting("SkinFile", "LastUsed"), QString());
    // Reading the vanished file reports the short read failure, with no cause added.
    QCOMPARE(world.dialogs.texts(), QStringList{ReadFailure});
}

void TestMainSettings::reportsAMissingFile_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("withLogBook");

    QTest::newRow("read during the splash") << false << false;
    QTest::newRow("read with the main window") << false << true;
    QTest::newRow("write during the splash") << true << false;
    QTest::newRow("write with the main window") << true << true;
}

void TestMainSettings::reportsAMissingFile()
{
    QFETCH(bool, write);
    QFETCH(bool, withLogBook);

    ScriptedServices world;
    LogBook logBook(world.clock);
    // A null log book stands for the splash phase, before the main window has a book; reports then
    // reach only the beep and the dialog.
    MainSettings settings(world.services(), withLogBook ? &logBook : nullptr);

    if (write) {
        QVERIFY(!settings.WriteSetting("Usage-Stats", "program starts", "1"));
        // 2 is the book's size before the failure, that is, its two starting lines.
        verifyReported(world, withLogBook ? &logBook : nullptr, 2, WriteFailure, WriteFailureLine);
    } else {
        QCOMPARE(settings.ReadSetting("Language", "LastUsed"), QString());
        verifyReported(world, withLogBook ? &logBook : nullptr, 2, ReadFailure, ReadFailureLine);
    }
    // The book was never attached, so it must not have gained a line.
    if (!withLogBook)
        QCOMPARE(logBook.lines().size(), 2);
    // A write never creates the file.
    QVERIFY(!QFile::exists(world.path("settings.ini")));
}

void TestMainSettings::takesAFolderOfThatNameForAMissingFile()
{
    ScriptedServices world;
    // A directory named settings.ini exists on disk but is no file, so it counts as missing.
    QVERIFY(QDir(world.folder().root()).mkdir("settings.ini"));
    MainSettings settings(world.services());

    QVERIFY(!settings.SettingsFileExists());
    QCOMPARE(settings.ReadSetting("Language", "LastUsed"), QString());
    const QString cause = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: an ihrer Stelle steht ein Ordner.")
                              .arg(QDir::toNativeSeparators(world.path("settings.ini")));
    // With a known cause, the dialog text is the failure, a \n\r break and the cause naming the
    // native path; the log line is checked without the cause here.
    verifyReported(world, nullptr, 0, ReadFailure + "\n\r" + cause, ReadFailureLine);

    // Recreating it fails, and says why: nothing was recreated.
    LogBook logBook(world.clock);
    // Attaches a book after construction, as happens once the main window exists.
    settings.setLogBook(&logBook);
    // Recreation cannot write over a folder, so it returns false, and its cause uses the write
    // wording.
    QVERIFY(!settings.RecreateSettingsFile());
    QCOMPARE(world.dialogs.texts().last(),
             WriteFailure + "\n\r" + QString(cause).replace("gelesen", "geschrieben"));
    QVERIFY(QFileInfo(world.path("settings.ini")).isDir());
    // The same cause again gives no second box.
    QCOMPARE(settings.ReadSetting("Language", "LastUsed"), QString());
    // The repeated read failed for the same cause and showed no new box: a report is shown again
    // only for a different cause.
    QCOMPARE(world.dialogs.shown.size(), 2);
}

void TestMainSettings::refusesToWriteAReadOnlyFile()
{
    ScriptedServices world;
    LogBook logBook(world.clock);
    MainSettings settings(world.services());
    QVERIFY(settings.RecreateSettingsFile());
    settings.setLogBook(&logBook);
    const QString path = world.path("settings.ini");
    const QByteArray before = readBytes(path);
    // Removes every write permission so writes fail at the system level while reads still work.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    // The five writes of the close: one box, one line, naming the cause.
    for (const char* key : {"LastUsed", "LastUsed", "program starts", "Version", "LastUpdated"})
        QVERIFY(!settings.WriteSetting("Usage-Stats", key, "1"));
    const QString cause =
        QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: das System verweigert den Zugriff "
                       "(fehlende Berechtigung).")
            .arg(QDir::toNativeSeparators(path));
    // The five failed writes of the close gave one beep, one box and one log line in total; here
    // the log line carries the cause too, joined by a space.
    verifyReported(world, &logBook, 2, WriteFailure + "\n\r" + cause, WriteFailureLine + ' ' + cause);
    QCOMPARE(readBytes(path), before);

    // Recreating over it fails the same way instead of passing for a fresh file.
    world.clock.moment = world.clock.moment.addDays(1);
    // The clock moved a day, so a real recreation would write a different LastUpdated; the
    // unchanged bytes below show that nothing was written.
    QVERIFY(!settings.RecreateSettingsFile());
    // Still one beep: the recreation failed for the same cause as the writes and was not reported
    // again.
    QCOMPARE(world.desktop.beeps, 1);
    QCOMPARE(readBytes(path), before);

    // Reading still works.
    QCOMPARE(settings.ReadSetting("Kelvora-Version", "Version"), QString("v3.120114"));
    // A successful read adds no beep.
    QCOMPARE(world.desktop.beeps, 1);
    // Gives the owner write permission back so the temporary folder can be removed.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

QTEST_MAIN(TestMainSettings)
#include "test_main_settings.moc"
