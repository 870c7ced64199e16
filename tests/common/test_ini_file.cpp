/*
 * Tests IniFile, which holds a settings file as lines of bytes. parse builds it from bytes, value
 * and contains look entries up, setValue changes or adds an entry in place, and serialize returns
 * the bytes, while read and write go through the file system. The data rows pin the exact CR LF
 * layout that writing produces. They also pin how lookups treat letter case, blanks, duplicates,
 * comments and encodings. Other tests cover very long lines, random bytes, a missing file, and
 * writing over an existing file or into a missing folder.
 */
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// The private-profile layout of settings.ini, read and written byte for byte.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void writesTheLayout_data();
    void writesTheLayout();
    void looksUp_data();
    void looksUp();
    void replacesOnlyTheFirstOfDuplicateKeys();
    void keepsVeryLongLines();
    void survivesBinaryGarbage_data();
    void survivesBinaryGarbage();
    void readsAMissingFileAsEmpty();
    void writeReplacesTheWholeFile();
    void writeIntoAMissingFolderFails();
};

using Writes = QList<QStringList>; // section, key, value

void TestIniFile::writesTheLayout_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Writes>("writes");
    QTest::addColumn<QByteArray>("after");

    // An empty input gets a section line and a key line, each ended by CR LF.
    QTest::newRow("empty file gets section and key") << QByteArray() << Writes{{"Language", "LastUsed", "Deutsch"}}
                                                     << QByteArray("[Language]\r\nLastUsed=Deutsch\r\n");
    // The second section follows directly, with no blank line inserted between sections.
    QTest::newRow("sections follow each other without blank lines")
        << QByteArray() << Writes{{"SkinFile", "LastUsed", "0"}, {"Usage-Stats", "program starts", "0"}}
        << QByteArray("[SkinFile]\r\nLastUsed=0\r\n[Usage-Stats]\r\nprogram starts=0\r\n");
    // Only the replaced key's value changes. The comment, the other key, the blank line and the
    // later section come out byte for byte.
    QTest::newRow("key with blanks replaced in place, other lines untouched")
        << QByteArray("; kept\r\n[Usage-Stats]\r\nprogram starts=41\r\nother=x\r\n\r\n[Updated]\r\nLastUpdated=a\r\n")
        << Writes{{"Usage-Stats", "program starts", "42"}}
        << QByteArray("; kept\r\n[Usage-Stats]\r\nprogram starts=42\r\nother=x\r\n\r\n[Updated]\r\nLastUpdated=a\r\n");
    // Section names match regardless of case, so "a" finds [A]. z=3 lands after x=1 and before the
    // blank line that precedes [B].
    QTest::newRow("new key goes after the section's last key, before the blank line")
        << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n") << Writes{{"a", "z", "3"}}
        << QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("key into a section without keys goes right after its name")
        << QByteArray("[A]\r\n[B]\r\ny=2\r\n") << Writes{{"A", "x", "1"}} << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    // The section matches in another case, and the stored key keeps its upper-case spelling. The
    // blanks around key and value are dropped when the line is rewritten.
    QTest::newRow("existing key keeps its spelling, blanks around it go")
        << QByteArray("[Kelvora-Version]\r\n  VERSION = v3.0  \r\n") << Writes{{"kelvora-version", "Version", "v3.2"}}
        << QByteArray("[Kelvora-Version]\r\nVERSION=v3.2\r\n");
    // An untouched line is also re-emitted with CR LF once the file is serialized.
    QTest::newRow("line feeds alone become CR LF") << QByteArray("[A]\nx=1\n") << Writes{{"A", "x", "2"}}
                                                   << QByteArray("[A]\r\nx=2\r\n");
    QTest::newRow("missing last line end is added") << QByteArray("[A]\r\nx=1") << Writes{{"B", "y", "2"}}
                                                    << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    // Each CR and LF inside a value becomes a blank, so the value ends in two blanks. Reading
    // trims them, which is why writesTheLayout compares against the trimmed value.
    QTest::newRow("line breaks inside a value stay on one line")
        << QByteArray() << Writes{{"Kelvora-Version", "Version", "v3.2\r\n"}}
        << QByteArray("[Kelvora-Version]\r\nVersion=v3.2  \r\n");
    // Non-ASCII text is written as UTF-8 with no byte order mark.
    QTest::newRow("umlauts are written as UTF-8") << QByteArray() << Writes{{"Language", "LastUsed", "Übersicht"}}
                                                  << QByteArray("[Language]\r\nLastUsed=\xc3\x9c" "bersicht\r\n");
}

void TestIniFile::writesTheLayout()
{
    QFETCH(QByteArray, before);
    QFETCH(Writes, writes);
    QFETCH(QByteArray, after);

    // Writes are applied in row order, so each later write sees the layout that earlier ones made.
    IniFile ini = IniFile::parse(before);
    for (const QStringList& write : writes)
        ini.setValue(write[0], write[1], write[2]);
    QCOMPARE(ini.serialize(), after);
    // Round trip: each written value must read back from the serialized bytes, trimmed as lookup
    // trims it.
    for (const QStringList& write : writes)
        QCOMPARE(IniFile::parse(ini.serialize()).value(write[0], write[1]), write[2].trimmed());
}

void TestIniFile::looksUp_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    const QByteArray settings = "[SkinFile]\r\nLastUsed=3\r\n[Usage-Stats]\r\nprogram starts=17\r\n";
    QTest::newRow("plain") << settings << "SkinFile" << "LastUsed" << true << "3";
    QTest::newRow("key with a blank") << settings << "Usage-Stats" << "program starts" << true << "17";
    // Section and key are both matched regardless of letter case.
    QTest::newRow("section and key in other case") << settings << "usage-STATS" << "PROGRAM Starts" << true << "17";
    QTest::newRow("key of another section") << settings << "SkinFile" << "program starts" << false << "";
    QTest::newRow("missing section") << settings << "Language" << "LastUsed" << false << "";
    // Blanks around the section name, the key and the value are ignored on lookup.
    QTest::newRow("blanks around key and value")
        << QByteArray("[ A ]\r\n  key name  =  some value  \r\n") << "A" << "key name" << true << "some value";
    // Keys that differ only in case are duplicates, and the first one wins.
    QTest::newRow("first of duplicate keys") << QByteArray("[A]\r\nx=1\r\nX=2\r\n") << "A" << "x" << true << "1";
    // Only the first section of a name is searched, so y, which sits in the later [a], is not
    // found.
    QTest::newRow("first of duplicate sections")
        << QByteArray("[A]\r\nx=1\r\n[B]\r\n[a]\r\ny=2\r\n") << "A" << "y" << false << "";
    // Lines before any section header cannot be reached, not even with an empty section name.
    QTest::newRow("keys before any section belong to none")
        << QByteArray("x=1\r\ny=2\r\n") << "" << "x" << false << "";
    QTest::newRow("no sections at all") << QByteArray("just text\r\nmore text\r\n") << "A" << "x" << false << "";
    // Only the first equals sign splits key from value.
    QTest::newRow("equals sign inside the value") << QByteArray("[A]\r\nurl=a=b=c\r\n") << "A" << "url" << true
                                                  << "a=b=c";
    QTest::newRow("empty value") << QByteArray("[A]\r\nx=\r\n") << "A" << "x" << true << "";
    // A line starting with a semicolon is a comment, not a key named ";x".
    QTest::newRow("comment is no key") << QByteArray("[A]\r\n;x=1\r\n") << "A" << ";x" << false << "";
    // The byte order mark is skipped and the rest is read as UTF-8.
    QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xef\xbb\xbf[Language]\r\nLastUsed=Gr\xc3\xbc\xc3\x9f\r\n")
                                                << "Language" << "LastUsed" << true << "Grüß";
    // Bytes that are not valid UTF-8 are read in the Windows code page and yield the same text as
    // the row above.
    QTest::newRow("Windows code page") << QByteArray("[Language]\r\nLastUsed=Gr\xfc\xdf\r\n") << "Language"
                                       << "LastUsed" << true << "Grüß";
    // A bare CR also ends a line.
    QTest::newRow("old Mac line ends") << QByteArray("[A]\rx=1\r") << "A" << "x" << true << "1";
}

void TestIniFile::looksUp()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, value);

    const IniFile ini = IniFile::parse(bytes);
    QCOMPARE(ini.contains(section, key), found);
    // A missing entry reads as an empty string, so only contains tells an absent entry from an
    // empty one.
    QCOMPARE(ini.value(section, key), value);
}

void TestIniFile::replacesOnlyTheFirstOfDuplicateKeys()
{
    IniFile ini = IniFile::parse("[A]\r\nx=1\r\nx=2\r\n");
    // "X" matches the first x regardless of case. That line keeps its spelling, and the second x=2
    // stays as it was.
    ini.setValue("A", "X", "9");
    QCOMPARE(ini.serialize(), QByteArray("[A]\r\nx=9\r\nx=2\r\n"));
    QCOMPARE(ini.value("A", "x"), QString("9"));
}

void TestIniFile::keepsVeryLongLines()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    // The value is one MiB of v followed by "ende", and the key is 70000 characters long. A cut
    // anywhere would lose the tail or merge the line with the next one.
    const QString longValue = QString(1 << 20, QLatin1Char('v')) + QStringLiteral("ende");
    const QString longKey = QString(70000, QLatin1Char('k'));

    IniFile ini;
    ini.setValue("A", longKey, longValue);
    // A key after the long one shows that the long line ended where it should and did not swallow
    // its neighbour.
    ini.setValue("A", "after", "1");
    QVERIFY(ini.write(path));

    bool ok = false;
    const IniFile back = IniFile::read(path, &ok);
    QVERIFY(ok);
    QCOMPARE(back.value("A", longKey), longValue);
    QCOMPARE(back.value("A", "after"), QString("1"));
}

void TestIniFile::survivesBinaryGarbage_data()
{
    QTest::addColumn<QByteArray>("garbage");

    // A fixed seed gives the same eight rows of 4096 bytes on every run, so a failure can be
    // reproduced.
    QRandomGenerator generator(20260116);
    for (int round = 0; round < 8; ++round) {
        QByteArray bytes(4096, '\0');
        for (char& byte : bytes)
            byte = char(generator.bounded(256));
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(round))) << bytes;
    }
    // The explicit length keeps the bytes after the first zero byte, which would otherwise end the
    // literal.
    QTest::newRow("zero bytes and brackets") << QByteArray("[\0]\0=\0\r\n[A\0\r\n=]\r\x00x", 20);
    // UTF-8 sequences that stop short, one inside a value and one at the very end of the data.
    QTest::newRow("broken UTF-8 sequence") << QByteArray("[A]\r\nx=\xc3\r\n\xe2\x82");
}

void TestIniFile::survivesBinaryGarbage()
{
    QFETCH(QByteArray, garbage);

    // Whatever the file holds, our own entries still go in and come back.
    IniFile ini = IniFile::parse(garbage);
    // These go into whatever layout the garbage parsed to, and the round trip below must recover
    // them unchanged.
    ini.setValue("Kelvora-Version", "Version", "v3.120114");
    ini.setValue("Usage-Stats", "program starts", "5");
    const IniFile back = IniFile::parse(ini.serialize());
    QCOMPARE(back.value("Kelvora-Version", "Version"), QString("v3.120114"));
    QCOMPARE(back.value("Usage-Stats", "program starts"), QString("5"));
}

void TestIniFile::readsAMissingFileAsEmpty()
{
    QTemporaryDir folder;
    // ok starts as true, so the check proves that read set it to false.
    bool ok = true;
    const IniFile missing = IniFile::read(folder.filePath("settings.ini"), &ok);
    QVERIFY(!ok);
    // A failed read yields an empty IniFile that serializes to no bytes.
    QVERIFY(missing.serialize().isEmpty());
    QVERIFY(!missing.contains("A", "x"));

    // A folder in the file's place cannot be read either.
    ok = true;
    // Passing the folder's own path must also report failure.
    IniFile::read(folder.path(), &ok);
    QVERIFY(!ok);
}

void TestIniFile::writeReplacesTheWholeFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old content is much longer than the new, so a write that did not truncate would leave
    // trailing x bytes.
    old.write(QByteArray(10000, 'x'));
    old.close();

    IniFile ini;
    ini.setValue("A", "x", "1");
    QVERIFY(ini.write(path));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("[A]\r\nx=1\r\n"));
    // Only settings.ini remains in the folder, so the write leaves no helper file beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"settings.ini"});
}

void TestIniFile::writeIntoAMissingFolderFails()
{
    QTemporaryDir folder;
    IniFile ini;
    ini.setValue("A", "x", "1");
    // write does not create a missing parent folder; it returns false instead.
    QVERIFY(!ini.write(folder.filePath("gone/settings.ini")));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
