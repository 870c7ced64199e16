// The rewrite of a v2 dump for the current table: what is dropped, what each
// replacement changes, in which order, and what it also changes by accident.

#include "DumpPlan.h"
#include "filehandling.h"

#include "PatcherWorld.h"

#include <QTest>

namespace {

// Column list of the v2 table, written the way the old dumps name it; every INSERT head in the
// rows below carries it and the rewrite must replace it.
const QByteArray Columns11 = "(`ID`, `Titel`, `archiviert`)";
// Column list the rewrite is expected to emit, with three columns added at the end. Its trailing
// space followed by " VALUES" gives two spaces before VALUES, and the exact comparisons depend on
// that.
const QByteArray Columns14 = "(`ID`, `Titel`, `archiviert`, `Qualitaet`, `Bewertung`, `CommunityBewertung`) ";
// Text expected in place of each tuple's closing parenthesis: the three added values in column
// order, then ")". For example "('1', 'A', 'R1')" becomes "('1', 'A', 'R1', 'Bitte Quali
// nachtragen', 0, 0)".
const QByteArray NewValues = ", 'Bitte Quali nachtragen', 0, 0)";

} // namespace

class TestDumpRewrite : public QObject {
    Q_OBJECT

private slots:
    void rewritesStatementsForTheNewColumns_data();
    void rewritesStatementsForTheNewColumns();
    void rewritesTheDeliveredDumpExactly();
    void refusesWhatIsNoInsertOfFilms_data();
    void refusesWhatIsNoInsertOfFilms();
    void passesOverStatementsThatChangeNoFilm();
};

// Each row gives a dump, the expected index and the expected script. The index is the 1-based
// position of the first "INSERT INTO", or 0 when there is none.
void TestDumpRewrite::rewritesStatementsForTheNewColumns_data()
{
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<qsizetype>("index");
    QTest::addColumn<QByteArray>("script");

    const QByteArray insert = "INSERT INTO `meine Filmsammlung` " + Columns11 + " VALUES\n";
    const QByteArray rewrittenInsert = "INSERT INTO `movies` " + Columns14 + " VALUES\n";

    // The header line "-- Dump\n" is 8 bytes long, so the insert starts at offset 8 and the index
    // is 9. The header does not appear in the script.
    QTest::newRow("header dropped, one tuple")
        << QByteArray("-- Dump\n" + insert + "('1', 'A', 'R1');\n") << qsizetype(9)
        << QByteArray(rewrittenInsert + "('1', 'A', 'R1'" + NewValues + ";\n");
    // Only each tuple's closing parenthesis is extended. The commas and line breaks between tuples
    // and the final ";" are kept as they are.
    QTest::newRow("every tuple but the last ends with \"'),\"")
        << QByteArray(insert + "('1', 'A', 'R1'),\n('2', 'B', 'R2'),\n('3', 'C', 'R3');") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'A', 'R1'" + NewValues + ",\n('2', 'B', 'R2'" + NewValues
                      + ",\n('3', 'C', 'R3'" + NewValues + ";");
    // Every INSERT statement is rewritten, not only the first, and the CRLF line ends are kept.
    // The index still points at the first statement.
    QTest::newRow("two statements, both extended")
        << QByteArray(insert + "('1', 'A', 'R1');\r\n" + insert + "('2', 'B', 'R2');\r\n") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'A', 'R1'" + NewValues + ";\r\n" + rewrittenInsert + "('2', 'B', 'R2'"
                      + NewValues + ";\r\n");
    // The table name is replaced only in the statement head. The same words inside a quoted value
    // are copied unchanged.
    QTest::newRow("the old table's name inside a value stays")
        << QByteArray(insert + "('1', 'aus meine Filmsammlung', 'R1');") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'aus meine Filmsammlung', 'R1'" + NewValues + ";");
    // The scan tracks quotes, so ");" inside a string neither ends the statement nor counts as the
    // end of a tuple.
    QTest::newRow("\");\" inside a value stays")
        << QByteArray(insert + "('1', 'Teil (1); Ende', 'R1');") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'Teil (1); Ende', 'R1'" + NewValues + ";");
    // A backslash-escaped quote inside single quotes does not close the string, so the "'),\""
    // that follows it is still value text.
    QTest::newRow("\"'),\" inside a value stays")
        << QByteArray(insert + "('1', 'Er: \\'Ja\\'), gut', 'R1');") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'Er: \\'Ja\\'), gut', 'R1'" + NewValues + ";");
    // Doubled single quotes, a backtick name inside a value and a double-quoted string containing
    // "'),\"" must all stay text. Only the real closing parenthesis gets NewValues.
    QTest::newRow("doubled quotes and a name in backticks inside a value stay")
        << QByteArray(insert + "('1', 'It''s `meine Filmsammlung`);', \"R1'),\");") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'It''s `meine Filmsammlung`);', \"R1'),\"" + NewValues + ";");
    // The "');" after "--" belongs to a line comment that runs to the line end, so it ends
    // nothing. The comment itself stays in the script.
    QTest::newRow("a comment between the tuples stays")
        << QByteArray(insert + "('1', 'A', 'R1'), -- Teil 1 ');\n('2', 'B', 'R2');") << qsizetype(1)
        << QByteArray(rewrittenInsert + "('1', 'A', 'R1'" + NewValues + ", -- Teil 1 ');\n('2', 'B', 'R2'" + NewValues
                      + ";");
    // Bytes above 0x7F are copied without any encoding conversion. The 7-byte header gives index
    // 8.
    QTest::newRow("8-bit text kept byte for byte")
        << QByteArray("-- f\xFCr\n" + insert + "('1', '\xC4rzte\xB4s \x80', 'R1');") << qsizetype(8)
        << QByteArray(rewrittenInsert + "('1', '\xC4rzte\xB4s \x80', 'R1'" + NewValues + ";");
    // The lowercase "insert into" in the 15-byte header does not count, so the index 16 points at
    // the uppercase statement.
    QTest::newRow("the first INSERT INTO counts, case-sensitive")
        << QByteArray("-- insert into\n" + insert + "('1', 'A', 'R1');") << qsizetype(16)
        << QByteArray(rewrittenInsert + "('1', 'A', 'R1'" + NewValues + ";");
    // A dump with no INSERT gives index 0 and an empty script. The CREATE TABLE is not carried
    // over.
    QTest::newRow("no INSERT INTO") << QByteArray("CREATE TABLE `meine Filmsammlung` (`ID` text);\n")
                                   << qsizetype(0) << QByteArray();
    QTest::newRow("empty dump") << QByteArray() << qsizetype(0) << QByteArray();
}

void TestDumpRewrite::rewritesStatementsForTheNewColumns()
{
    QFETCH(QByteArray, dump);
    QFETCH(qsizetype, index);
    QFETCH(QByteArray, script);

    // rewriteDump works on the raw bytes and returns both the position and the script, which are
    // compared separately below.
    const FileHandling::Rewrite rewrite = FileHandling::rewriteDump(dump);

    QCOMPARE(rewrite.index, index);
    QCOMPARE(rewrite.script, script);
}

// The dump of the old version with its header, Windows line ends, escapes and
// a value spanning lines, against the rewrite written out by hand.
void TestDumpRewrite::rewritesTheDeliveredDumpExactly()
{
    // The real fixture is used, so its header, CRLF line ends, escapes and a value spanning lines
    // are all exercised in one run.
    const FileHandling::Rewrite rewrite =
        FileHandling::rewriteDump(PatcherFiles::read(PatcherFiles::fixture(QStringLiteral("three_films.sql"))));

    // Here the 1-based position of the first INSERT INTO comes after the fixture's header.
    QCOMPARE(rewrite.index, qsizetype(1174));
    // The expected script is a hand-written file and is compared byte for byte.
    QCOMPARE(rewrite.script, PatcherFiles::read(PatcherFiles::fixture(QStringLiteral("three_films.rewritten.sql"))));
}

void TestDumpRewrite::refusesWhatIsNoInsertOfFilms_data()
{
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("refusal");

    // Each case follows a header and one good insert (statements 1 and 2, lines 1 to 3).
    const QString position = QStringLiteral("Anweisung 3 (Zeile 4) wird nicht ausgeführt: ");
    // The quoted part of the message is the statement's first three tokens in their original case,
    // without the ";". For example, "ATTACH DATABASE '/tmp/x.db' AS x;" is quoted as "ATTACH
    // DATABASE '/tmp/x.db'".
    const QString foreign = QStringLiteral("\"%1\" fügt keine Filme in die Tabelle \"meine Filmsammlung\" ein.");
    QTest::newRow("drop table") << QByteArray("DROP TABLE `meine Filmsammlung`;\n")
                                << position + foreign.arg("DROP TABLE `meine Filmsammlung`");
    QTest::newRow("delete") << QByteArray("delete from movies;") << position + foreign.arg("delete from movies");
    QTest::newRow("attach") << QByteArray("ATTACH DATABASE '/tmp/x.db' AS x;")
                            << position + foreign.arg("ATTACH DATABASE '/tmp/x.db'");
    QTest::newRow("update") << QByteArray("UPDATE `meine Filmsammlung` SET `Titel` = 'X';")
                            << position + foreign.arg("UPDATE `meine Filmsammlung` SET");
    QTest::newRow("pragma") << QByteArray("PRAGMA writable_schema = 1;")
                            << position + foreign.arg("PRAGMA writable_schema =");
    QTest::newRow("create") << QByteArray("CREATE TABLE `x` (`a` text);") << position + foreign.arg("CREATE TABLE `x`");
    // An INSERT is refused when it names a table other than the old film table.
    QTest::newRow("insert into another table") << QByteArray("INSERT INTO `sqlite_master` VALUES ('x');")
                                               << position + foreign.arg("INSERT INTO `sqlite_master`");
    // The right table is named, but a query takes the place of VALUES. The refusal names the first
    // token that cannot stand there.
    QTest::newRow("insert from a query")
        << QByteArray("INSERT INTO `meine Filmsammlung` SELECT * FROM `meine Filmsammlung`;")
        << position + QStringLiteral("\"SELECT\" steht an einer Stelle, an der es nicht stehen kann.");
    // Values may only be texts, numbers or NULL. A function call is refused and named by its name.
    QTest::newRow("a function as a value")
        << QByteArray("INSERT INTO `meine Filmsammlung` VALUES (load_extension('x'), 'A', 'R');")
        << position + QStringLiteral("\"load_extension\" ist kein Wert (nur Texte, Zahlen und NULL werden übernommen).");
    // Anything after the last tuple other than ";" is refused, named by its first token.
    QTest::newRow("an update after the values")
        << QByteArray("INSERT INTO `meine Filmsammlung` VALUES ('2', 'B', 'R') ON DUPLICATE KEY UPDATE `Titel` = 'X';")
        << position + QStringLiteral("\"ON\" steht an einer Stelle, an der es nicht stehen kann.");
    // The message gives the width of the tuple that differs (2) and says it is measured against
    // the first tuple of statement 3.
    QTest::newRow("tuples of different widths")
        << QByteArray("INSERT INTO `meine Filmsammlung` VALUES ('2', 'B', 'R'), ('3', 'C');")
        << position + QStringLiteral("Ein Tupel hat 2 Werte, das erste dieser Anweisung 3.");
    // "'B, '" closes early, so the quote before ");" opens a text that never ends. Because the
    // statement cannot be delimited, the message gives only the line, with no statement number.
    QTest::newRow("a text that never ends")
        << QByteArray("INSERT INTO `meine Filmsammlung` VALUES ('2', 'B, 'R');\n")
        << QStringLiteral("Zeile 4: Ein Text in Anführungszeichen oder ein Kommentar wird bis zum Ende der Datei nicht "
                          "geschlossen.");
}

// A statement that could change the result other than by adding films is
// refused with its position, and one refusal is enough to write nothing.
void TestDumpRewrite::refusesWhatIsNoInsertOfFilms()
{
    QFETCH(QByteArray, after);
    QFETCH(QString, refusal);
    const QByteArray dump = "CREATE TABLE `meine Filmsammlung` (`ID` text);\nINSERT INTO `meine Filmsammlung` "
                            "VALUES\n('1', 'A', 'R1');\n"
                            + after;

    // planDump only plans and writes nothing. The refusals and the index are its whole result
    // here.
    const DumpPlan plan = planDump(dump);

    // The earlier CREATE TABLE and the valid insert add no refusal; only the appended statement
    // does.
    QCOMPARE(plan.refusals, QStringList{refusal});
    // The 47-byte CREATE TABLE line puts the insert at offset 47, so the index is 48 whatever is
    // refused later.
    QCOMPARE(plan.index, qsizetype(48));
}

void TestDumpRewrite::passesOverStatementsThatChangeNoFilm()
{
    // The statements a MySQL dump writes around its inserts.
    const QByteArray dump = "-- MySQL dump\n"
                            "/*!40101 SET NAMES latin1 */;\n"
                            "DROP TABLE IF EXISTS `meine Filmsammlung`;\n"
                            "CREATE TABLE `meine Filmsammlung` (`ID` varchar(31), `archiviert` text);\n"
                            "LOCK TABLES `meine Filmsammlung` WRITE;\n"
                            "/*!40000 ALTER TABLE `meine Filmsammlung` DISABLE KEYS */;\n"
                            "INSERT INTO `meine Filmsammlung` VALUES ('1','R1'),('2','R2');\n"
                            "/*!40000 ALTER TABLE `meine Filmsammlung` ENABLE KEYS */;\n"
                            "UNLOCK TABLES;\n"
                            "SET time_zone = @OLD_TIME_ZONE;\n"
                            "COMMIT;\n";

    const DumpPlan plan = planDump(dump);

    // DROP, CREATE and LOCK before the insert are not refused. The same DROP TABLE placed after an
    // insert is refused in the test above.
    QVERIFY(plan.refusals.isEmpty());
    // One statement with two tuples counts as two films and one insert.
    QCOMPARE(plan.films, 2);
    QCOMPARE(plan.inserts.size(), 1);
    // Only statements after the insert are listed as passed over, each quoted by up to three
    // tokens. The statements before the insert are neither refused nor listed.
    QCOMPARE(plan.passedOver,
             (QStringList{"Anweisung 5 (Zeile 9) übersprungen: \"UNLOCK TABLES\" ändert keinen Film.",
                          "Anweisung 6 (Zeile 10) übersprungen: \"SET time_zone =\" ändert keinen Film.",
                          "Anweisung 7 (Zeile 11) übersprungen: \"COMMIT\" ändert keinen Film."}));
}

// Planning and rewriting need no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestDumpRewrite)
#include "test_dump_rewrite.moc"
