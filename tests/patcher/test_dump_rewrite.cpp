// The rewrite of a v2 dump for the current table: what is dropped, what each
// replacement changes, in which order, and what it also changes by accident.

#include "filehandling.h"

#include "PatcherWorld.h"

#include <QTest>

namespace {

const QByteArray Columns11 = "(`ID`, `Titel`, `archiviert`)";
const QByteArray Columns14 = "(`ID`, `Titel`, `archiviert`, `Qualitaet`, `Bewertung`, `CommunityBewertung`) ";
const QByteArray NewValues = ", 'Bitte Quali nachtragen', 0, 0)";

} // namespace

class TestDumpRewrite : public QObject {
    Q_OBJECT

private slots:
    void rewritesStatementsForTheNewColumns_data();
    void rewritesStatementsForTheNewColumns();
    void rewritesTheDeliveredDumpExactly();
};

void TestDumpRewrite::rewritesStatementsForTheNewColumns_data()
{
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<qsizetype>("index");
    QTest::addColumn<QByteArray>("script");

    const QByteArray insert = "INSERT INTO `meine Filmsammlung` " + Columns11 + " VALUES\n";
    const QByteArray rewrittenInsert = "INSERT INTO `movies` " + Columns14 + " VALUES\n";

    QTest::newRow("header dropped, one tuple")
        << QByteArray("-- Dump\n" + insert + "('1', 'A', 'R1');\n") << qsizetype(9)
        << QByteArray(rewrittenInsert + "('1', 'A', 'R1'" + NewValues + ";\n");
    QTest::newRow("every tuple but the last ends with \"'),\"")
        << QByteArray(insert + "('1', 'A', 'R1'),\n('2', 'B', 'R2'),\n('3', 'C', 'R3');") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'A', 'R1'" + NewValues + ",\n('2', 'B', 'R2'" + NewValues
                      + ",\n('3', 'C', 'R3'" + NewValues + ";");
    QTest::newRow("two statements, both extended")
        << QByteArray(insert + "('1', 'A', 'R1');\r\n" + insert + "('2', 'B', 'R2');\r\n") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'A', 'R1'" + NewValues + ";\r\n" + rewrittenInsert + "('2', 'B', 'R2'"
                      + NewValues + ";\r\n");
    QTest::newRow("the old table's name inside a value becomes movies")
        << QByteArray(insert + "('1', 'aus meine Filmsammlung', 'R1');") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'aus movies', 'R1'" + NewValues + ";");
    QTest::newRow("\");\" inside a value is taken for a statement's end")
        << QByteArray(insert + "('1', 'Teil (1); Ende', 'R1');") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'Teil (1" + NewValues + "; Ende', 'R1'" + NewValues + ";");
    QTest::newRow("\"'),\" inside a value is taken for a tuple's end")
        << QByteArray(insert + "('1', 'Er: \\'Ja\\'), gut', 'R1');") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'Er: \\'Ja\\'" + NewValues + ", gut', 'R1'" + NewValues + ";");
    QTest::newRow("8-bit text kept byte for byte")
        << QByteArray("-- f\xFCr\n" + insert + "('1', '\xC4rzte\xB4s \x80', 'R1');") << qsizetype(8)
        << QByteArray(rewrittenInsert + "('1', '\xC4rzte\xB4s \x80', 'R1'" + NewValues + ";");
    QTest::newRow("the first INSERT INTO counts, case-sensitive")
        << QByteArray("-- insert into\n" + insert + "('1', 'A', 'R1');") << qsizetype(16)
        << QByteArray(rewrittenInsert + "('1', 'A', 'R1'" + NewValues + ";");
    QTest::newRow("no INSERT INTO") << QByteArray("CREATE TABLE `meine Filmsammlung` (`ID` text);\n")
                                   << qsizetype(0) << QByteArray();
    QTest::newRow("empty dump") << QByteArray() << qsizetype(0) << QByteArray();
}

void TestDumpRewrite::rewritesStatementsForTheNewColumns()
{
    QFETCH(QByteArray, dump);
    QFETCH(qsizetype, index);
    QFETCH(QByteArray, script);

    const FileHandling::Rewrite rewrite = FileHandling::rewriteDump(dump);

    QCOMPARE(rewrite.index, index);
    QCOMPARE(rewrite.script, script);
}

// The dump of the old version with its header, Windows line ends, escapes and
// a value spanning lines, against the rewrite written out by hand.
void TestDumpRewrite::rewritesTheDeliveredDumpExactly()
{
    const FileHandling::Rewrite rewrite =
        FileHandling::rewriteDump(PatcherFiles::read(PatcherFiles::fixture(QStringLiteral("three_films.sql"))));

    QCOMPARE(rewrite.index, qsizetype(1174));
    QCOMPARE(rewrite.script, PatcherFiles::read(PatcherFiles::fixture(QStringLiteral("three_films.rewritten.sql"))));
}

QTEST_GUILESS_MAIN(TestDumpRewrite)
#include "test_dump_rewrite.moc"
