// The SQL dump: the exact bytes of SQL-DUMP/movies.sql (header, rows, string
// literals, Windows-1252, CR LF), the completion message, and that a failed
// export keeps the last good dump and says so.

#include "ExportWorld.h"

#include "exports/SqlDumpExport.h"
#include "exports/SqlDumpStatements.h"
#include "util/ProgramError.h"

#include <QDir>

#include <algorithm>

namespace {

// The 41 lines before the INSERT line, Windows-1252, for the test's user and
// the moment as the dump writes it ("dd.mm.yyyy um hh:mm:ss").
QByteArray expectedHeader(const QString& user, const char* createdAt = "16.12.2026 um 14:30:05")
{
    // toLatin1 gives one byte per character, so "Jürgen" has ü as 0xFC, the same byte Windows-1252
    // uses. The default createdAt is the clock's moment in the dump's form. Every line ends in CR
    // LF.
    QByteArray header =
        "-- Skarnel SQL Dump\r\n"
        "-- version v3.120114\r\n"
        "--\r\n"
        "-- Host: " + user.toLatin1() + "\r\n"
        "-- Erstellungszeit: " + QByteArray(createdAt) + "\r\n"
        "SET SQL_MODE=\"NO_AUTO_VALUE_ON_ZERO\";\r\n"
        "\r\n"
        "--\r\n"
        "-- Datenbank: `Filmsammlung by Skarnel-Manager`\r\n"
        "--\r\n"
        "CREATE DATABASE IF NOT EXISTS `Skarnel-Manager v3.0`;\r\n"
        "\r\n"
        "-- --------------------------------------------------------\r\n"
        "\r\n"
        "--\r\n"
        "-- Tabellenstruktur f\xFCr Tabelle `meine Filmsammlung`\r\n"
        "--\r\n"
        "\r\n"
        "USE `Skarnel-Manager v3.0`;\r\n"
        "CREATE TABLE IF NOT EXISTS `meine Filmsammlung` (\r\n"
        " `ID` varchar(31) COLLATE latin1_german1_ci DEFAULT NULL COMMENT 'Wird anhand der ersten 10 Zeichen des Titels berechnet',\r\n"
        " `Hinzugefuegt` varchar(10) COLLATE latin1_german1_ci NOT NULL,\r\n"
        " `Titel` varchar(48) COLLATE latin1_german1_ci NOT NULL,\r\n"
        " `Genre` varchar(21) COLLATE latin1_german1_ci DEFAULT NULL,\r\n"
        " `Erscheinungsjahr` int(11) DEFAULT NULL,\r\n"
        " `Laufzeit` varchar(9) DEFAULT '00:00:00',\r\n"
        " `FSK` int(2) DEFAULT NULL,\r\n"
        " `Regisseur` text COLLATE latin1_german1_ci,\r\n"
        " `Schauspieler` text COLLATE latin1_german1_ci,\r\n"
        " `Plot` text COLLATE latin1_german1_ci NOT NULL,\r\n"
        " `archiviert` text COLLATE latin1_german1_ci NOT NULL,\r\n"
        " `Qualitaet` text COLLATE latin1_german1_ci NOT NULL,\r\n"
        " `Bewertung` int(8) DEFAULT 0 NOT NULL,\r\n"
        " `CommunityBewertung` int(8) DEFAULT 0 NOT NULL,\r\n"
        " UNIQUE KEY `ID` (`ID`)\r\n"
        ") ENGINE=MyISAM DEFAULT CHARSET=latin1 COLLATE=latin1_german1_ci;\r\n"
        "\r\n"
        "--\r\n"
        "-- Daten f\xFCr Tabelle `meine Filmsammlung`\r\n"
        "--\r\n"
        "\r\n";
    return header;
}

// Begins every INSERT statement. rowsOf and the size-limit test rely on its exact byte length.
const QByteArray InsertLine =
    "INSERT INTO `meine Filmsammlung` (`ID`, `Hinzugefuegt`, `Titel`, `Genre`, `Erscheinungsjahr`, `Laufzeit`, "
    "`FSK`, `Regisseur`, `Schauspieler`, `Plot`, `archiviert`, `Qualitaet`, `Bewertung`, `CommunityBewertung`) "
    "VALUES\r\n";

// A row as the add operation stores it, for the title and position.
QByteArray storedRow(const QByteArray& title, const QByteArray& titleCode, int position)
{
    // The title is passed as stored, padded with spaces such as "Alien      ", while the plot uses
    // the trimmed title. The position is padded to five digits, so 1 gives "00001". The row has no
    // trailing separator; callers add ",\r\n" or ";\r\n".
    return "(' 007-" + titleCode + "-" + QByteArray::number(position).rightJustified(5, '0') + "', '01.02.2024', '" +
           title + "', ' Horror ', 2000, ' 01:52:00', 16, ' Scott ', ' Weaver, Hurt ', ' Plot of " +
           title.trimmed() + " ', ' DVDM01', ' DVD ', 7, 5)";
}

QVariantList row(const QVariant& title, const QVariant& actors = QStringLiteral(" Weaver "),
                 const QVariant& year = 2000, const QVariant& plot = QStringLiteral(" Plot "))
{
    // Fourteen values in the order of InsertLine's columns. Only title, actors, year and plot
    // vary, and the defaults render as the rest text in valuesAreMySqlLiterals_data.
    return {QStringLiteral(" 007-1"), QStringLiteral("01.02.2024"), title, QStringLiteral(" Horror "), year,
            QStringLiteral(" 01:30:00"), 16, QStringLiteral(" Scott "), actors, plot, QStringLiteral(" DVDM01"),
            QStringLiteral(" DVD "), 7, 5};
}

} // namespace

class TestSqlDump : public QObject {
    Q_OBJECT

    QByteArray exportDump(ExportWorld& world)
    {
        // If the file cannot be opened, this returns an empty array, so the comparisons fail
        // instead of the helper.
        SqlDumpExport(world.context, world.ABSQuery1).ExportSqlDump();
        QFile file(world.seams.path(QStringLiteral("SQL-DUMP/movies.sql")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // The bytes after the header and the INSERT line.
    static QByteArray rowsOf(const QByteArray& dump, const QByteArray& header)
    {
        // Skips by size alone, so it assumes the dump begins with exactly this header and
        // InsertLine. A dump that is no longer than that gives an empty array.
        return dump.mid(header.size() + InsertLine.size());
    }

private slots:
    void emptyTableGivesTheHeaderAndNoInsert()
    {
        ExportWorld world;
        world.seams.desktop.user = QStringLiteral("Jürgen");
        const QByteArray dump = exportDump(world);
        QCOMPARE(dump, expectedHeader(QStringLiteral("Jürgen")));
        // An empty table gives only the header: 41 CR LF line ends, the user's name in
        // Windows-1252, and no INSERT.
        QCOMPARE(dump.count("\r\n"), 41);
        QVERIFY(dump.contains("-- Host: J\xFCrgen\r\n"));
        QVERIFY(!dump.contains("INSERT"));
    }

    void rowsEndWithCommaThenSemicolon_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QByteArray>("rows");
        // A single film ends its row with ";\r\n". With three films, every row but the last ends
        // with ",\r\n".
        QTest::newRow("one film") << QStringList{"Alien"}
                                  << storedRow("Alien      ", "416C69656E2020202020", 1) + ";\r\n";
        QTest::newRow("three films") << QStringList{"Alien", "Der Pate", "Memento"}
                                     << storedRow("Alien      ", "416C69656E2020202020", 1) + ",\r\n" +
                                            storedRow("Der Pate   ", "44657220506174652020", 2) + ",\r\n" +
                                            storedRow("Memento    ", "4D656D656E746F202020", 3) + ";\r\n";
    }

    void rowsEndWithCommaThenSemicolon()
    {
        QFETCH(QStringList, titles);
        QFETCH(QByteArray, rows);
        ExportWorld world;
        for (const QString& title : titles)
            world.add(title);
        const QByteArray dump = exportDump(world);
        const QByteArray header = expectedHeader(QStringLiteral("tester"));
        QVERIFY(dump.startsWith(header + InsertLine));
        QCOMPARE(rowsOf(dump, header), rows);
    }

    void valuesAreMySqlLiterals_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QByteArray>("line");
        // The fields after the title as row()'s defaults render them, ending the statement.
        const QByteArray rest = ", ' Horror ', 2000, ' 01:30:00', 16, ' Scott ', ' Weaver ', ' Plot ', ' DVDM01', "
                                "' DVD ', 7, 5);\r\n";
        const QByteArray start = "(' 007-1', '01.02.2024', ";
        // Texts are written in Windows-1252 inside single quotes: ´ becomes the single byte 0xB4.
        QTest::newRow("acute accent unchanged") << row(QStringLiteral("Rock´n´Roll")) << start + "'Rock\xB4n\xB4Roll'" + rest;
        // Each backslash is doubled, and a single quote becomes \'.
        QTest::newRow("backslash doubled") << row(QStringLiteral("C:\\Filme\\")) << start + "'C:\\\\Filme\\\\'" + rest;
        QTest::newRow("quote escaped") << row(QStringLiteral("O'Brien")) << start + "'O\\'Brien'" + rest;
        // In a\'b the backslash is doubled and the quote escaped on its own, so the file holds a,
        // three backslashes, a quote, then b.
        QTest::newRow("backslash before quote") << row(QStringLiteral("a\\'b")) << start + "'a\\\\\\'b'" + rest;
        QTest::newRow("double quote as it is") << row(QStringLiteral("Der \"Pate\"")) << start + "'Der \"Pate\"'" + rest;
        QTest::newRow("umlauts one byte each") << row(QStringLiteral("Schöne Grüße")) << start + "'Sch\xF6ne Gr\xFC\xDF" "e'" + rest;
        // € is written as 0x80, its byte in the code page.
        QTest::newRow("euro sign of the code page") << row(QStringLiteral("5 €")) << start + "'5 \x80'" + rest;
        // Each character the code page lacks becomes one '?', including the emoji, which is one
        // character but two UTF-16 units.
        QTest::newRow("outside the code page") << row(QStringLiteral("Ωmega 😀")) << start + "'?mega ?'" + rest;
        QTest::newRow("empty text") << row(QString(QLatin1String(""))) << start + "''" + rest;
        // U+0081 and U+008D come out as the bytes 0x81 and 0x8D, while U+0080 becomes '?' because
        // € holds 0x80.
        QTest::newRow("undefined bytes of the code page as themselves")
            << row(QString(QChar(0x81)) + QChar(0x8D) + QChar(0x80)) << start + "'\x81\x8D?'" + rest;
        // Each of the two Chinese characters gives one '?'; Š maps to 0x8A.
        QTest::newRow("three-byte characters outside") << row(QStringLiteral("中文 Š")) << start + "'?? \x8A'" + rest;
        // A zero character is written as a zero byte; the explicit length 5 keeps it in the
        // expected bytes.
        QTest::newRow("zero byte inside") << row(QString::fromUtf8("a\0b", 3)) << start + QByteArray("'a\0b'", 5) + rest;
        QTest::newRow("bytes that are no UTF-8 as the decoder reads them")
            << row(QByteArray("Caf\xE9 \xC3")) << start + "'Caf? ?'" + rest;
        // A number given for the title is written quoted, as text.
        QTest::newRow("number in a text field quoted") << row(42) << start + "'42'" + rest;
        // 1999.5 in the year field is quoted because it is not an integer, while the integer
        // default 2000 stays bare.
        QTest::newRow("fraction in a number field quoted")
            << row(QStringLiteral("T"), QStringLiteral(" Weaver "), 1999.5)
            << start + "'T', ' Horror ', '1999.5', ' 01:30:00', 16, ' Scott ', ' Weaver ', ' Plot ', ' DVDM01', "
                       "' DVD ', 7, 5);\r\n";
        // Line feeds stay line breaks of the file; carriage returns go in as \r.
        QTest::newRow("line breaks inside a value")
            << row(QStringLiteral("T"), QStringLiteral(" Weaver\n\rHurt\r\nHolm "))
            << start + "'T', ' Horror ', 2000, ' 01:30:00', 16, ' Scott ', ' Weaver\n\\rHurt\\r\nHolm ', ' Plot ', "
                       "' DVDM01', ' DVD ', 7, 5);\r\n";
        // A null value is written as bare NULL, whether it sits in a number field or a text field.
        QTest::newRow("NULL values") << row(QStringLiteral("T"), QVariant(), QVariant())
                                     << start + "'T', ' Horror ', NULL, ' 01:30:00', 16, ' Scott ', NULL, ' Plot ', "
                                                "' DVDM01', ' DVD ', 7, 5);\r\n";
        // Text in the year field is quoted and escaped like any text, so its content cannot end
        // the statement.
        QTest::newRow("text in a number field stays a literal")
            << row(QStringLiteral("T"), QStringLiteral(" Weaver "), QStringLiteral("1); DROP DATABASE x; --"))
            << start + "'T', ' Horror ', '1); DROP DATABASE x; --', ' 01:30:00', 16, ' Scott ', ' Weaver ', "
                       "' Plot ', ' DVDM01', ' DVD ', 7, 5);\r\n";
    }

    void valuesAreMySqlLiterals()
    {
        QFETCH(QVariantList, values);
        QFETCH(QByteArray, line);
        ExportWorld world;
        // The values go into the table exactly as given, without the add operation's processing.
        world.addRow(values);
        const QByteArray dump = exportDump(world);
        QCOMPARE(rowsOf(dump, expectedHeader(QStringLiteral("tester"))), line);
    }

    // A collection whose one INSERT statement just fits the size limit keeps
    // the layout of one statement; one byte more, and its last film starts a
    // second statement with the INSERT line again. No statement passes the limit.
    void statementsStayWithinTheSizeLimit_data()
    {
        QTest::addColumn<int>("extraBytes");
        QTest::addColumn<int>("statements");
        QTest::newRow("exactly at the limit") << 0 << 1;
        QTest::newRow("one byte over the limit") << 1 << 2;
    }

    void statementsStayWithinTheSizeLimit()
    {
        QFETCH(int, extraBytes);
        QFETCH(int, statements);
        // The byte limit of one INSERT statement, InsertLine and separators included.
        constexpr qsizetype Limit = SqlDumpStatements::StatementBytes;
        constexpr int PlotBytes = 1600;
        // The row as the dump should write it for a film stored below, with a plot of plotBytes
        // letters 'P'.
        const auto rowLine = [](int film, int plotBytes) {
            return "(' 007-" + QByteArray::number(film).rightJustified(5, '0') + "', '01.02.2024', 'Film " +
                   QByteArray::number(film).rightJustified(5, '0') + "', ' Horror ', 2000, ' 01:30:00', 16, ' Scott ', " +
                   "' Weaver ', '" + QByteArray(plotBytes, 'P') + "', ' DVDM01', ' DVD ', 7, 5)";
        };
        // As many films as fit whole; the last one's plot fills the rest up.
        const qsizetype rowBytes = rowLine(1, PlotBytes).size() + 3;
        // Suppose the limit minus InsertLine were 10000 bytes and rowBytes 1700: films would be 5,
        // and the last plot would get the remaining 1500 bytes.
        const int films = int((Limit - InsertLine.size()) / rowBytes);
        // Adding the remainder to the last plot makes the single statement exactly Limit bytes at
        // extraBytes 0. extraBytes 1 puts it one byte over.
        const int lastPlot = PlotBytes + int(Limit - InsertLine.size() - films * rowBytes) + extraBytes;
        ExportWorld world;
        // All rows are added in one transaction and committed before the export reads them.
        world.database.beginTransaction();
        for (int film = 1; film <= films; ++film) {
            world.addRow({QStringLiteral(" 007-%1").arg(film, 5, 10, QLatin1Char('0')), QStringLiteral("01.02.2024"),
                          QStringLiteral("Film %1").arg(film, 5, 10, QLatin1Char('0')), QStringLiteral(" Horror "), 2000,
                          QStringLiteral(" 01:30:00"), 16, QStringLiteral(" Scott "), QStringLiteral(" Weaver "),
                          QString(film == films ? lastPlot : PlotBytes, QLatin1Char('P')), QStringLiteral(" DVDM01"),
                          QStringLiteral(" DVD "), 7, 5});
        }
        world.database.commit();

        const QByteArray header = expectedHeader(QStringLiteral("tester"));
        const QByteArray dump = exportDump(world);
        QVERIFY(dump.startsWith(header));
        const QByteArray data = dump.mid(header.size());
        // Each statement begins with InsertLine, so counting it counts the statements.
        QCOMPARE(data.count(InsertLine), statements);
        qsizetype longest = 0;
        // Walks the statements. Each must start at start with InsertLine and end with ";\r\n" just
        // before the next InsertLine or the end of the file; longest keeps the biggest.
        for (qsizetype start = 0; start < data.size();) {
            QCOMPARE(data.indexOf(InsertLine, start), start);
            // Searching from start + 1 skips the InsertLine that begins the current statement.
            const qsizetype next = data.indexOf(InsertLine, start + 1);
            const qsizetype end = next < 0 ? data.size() : next;
            QVERIFY(data.mid(start, end - start).endsWith(";\r\n"));
            longest = std::max(longest, end - start);
            start = end;
        }
        QVERIFY2(longest <= Limit, qPrintable(QString::number(longest)));
        if (extraBytes == 0)
            QCOMPARE(longest, Limit); // the films fill the statement to the byte
        QByteArray oneStatement = InsertLine;
        for (int film = 1; film <= films; ++film)
            oneStatement += rowLine(film, film == films ? lastPlot : PlotBytes) + (film == films ? ";\r\n" : ",\r\n");
        // Turning each ";\r\n" + InsertLine boundary back into ",\r\n" must give the single
        // statement, so no row is lost, doubled or reordered by the split.
        QCOMPARE(QByteArray(data).replace(";\r\n" + InsertLine, ",\r\n"), oneStatement);
        if (statements == 2)
            QVERIFY(data.endsWith(";\r\n" + InsertLine + rowLine(films, lastPlot) + ";\r\n"));
    }

    void completionMessageFollowsTheLanguage_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("text");
        // The texts contain "\n\r" in that order and backslashes around SQL-DUMP.
        QTest::newRow("German") << true
                                << QStringLiteral("SQL-Dump wurde erfolgreich im Programmverzeichnis unter "
                                                  "'\\SQL-DUMP\\' erstellt \n\rund kann nun in PHPMyAdmin und Co. "
                                                  "weiterverwendet werden !");
        QTest::newRow("English") << false
                                 << QStringLiteral("SQL-Dump was successfully saved to '\\SQL-DUMP\\' \n\rand can now "
                                                   "be used in PHPMyAdmin & Co. !");
    }

    void completionMessageFollowsTheLanguage()
    {
        QFETCH(bool, german);
        QFETCH(QString, text);
        ExportWorld world;
        world.language.setGerman(german);
        world.add(QStringLiteral("Alien"));
        exportDump(world);
        // Exactly one box, titled INFO, without an icon, whose text follows the language.
        QCOMPARE(world.seams.dialogs.shown.size(), 1);
        const ScriptedDialogs::Shown& box = world.seams.dialogs.shown.first();
        QCOMPARE(box.kind, QStringLiteral("box"));
        QCOMPARE(box.title, QStringLiteral("INFO"));
        QCOMPARE(box.icon, Dialogs::Icon::None);
        QCOMPARE(box.text, text);
    }

    void buttonLogsClosesTheStatementAndWrites()
    {
        ExportWorld world;
        world.add(QStringLiteral("Alien"));
        world.films.wholeTable();
        // The statement is open before the click and closed after it. The start message must be
        // the last log line, in yellow, and the dump file must exist.
        QVERIFY(world.ABSQuery1.isActive());
        SqlDumpExport(world.context, world.ABSQuery1).AdvSmoothButtonDUMPClick();
        QVERIFY(!world.ABSQuery1.isActive());
        QVERIFY(world.log.lines().last().text.endsWith(QStringLiteral("] : Erstelle einen SQL Dump der Datenbank.")));
        QCOMPARE(world.log.lines().last().colour, LogColour::Yellow);
        QVERIFY(QFile::exists(world.seams.path(QStringLiteral("SQL-DUMP/movies.sql"))));
    }

    void secondExportOverwritesTheFirst()
    {
        ExportWorld world;
        world.add(QStringLiteral("Alien"));
        world.add(QStringLiteral("Der Pate"));
        exportDump(world);
        world.films.deleteEverything();
        world.add(QStringLiteral("Memento"));
        // 3725 seconds is 1 h 2 min 5 s, so 14:30:05 becomes 15:32:10 in the second header.
        world.seams.clock.moment = world.seams.clock.moment.addSecs(3725);
        const QByteArray second = exportDump(world);
        const QByteArray header = expectedHeader(QStringLiteral("tester"), "16.12.2026 um 15:32:10");
        // The second dump holds only Memento, now at position 1, with the new time; deleted films
        // are not carried over.
        QCOMPARE(second, header + InsertLine + storedRow("Memento    ", "4D656D656E746F202020", 1) + ";\r\n");
        // The folder holds only movies.sql, so no backup or second file remains.
        QCOMPARE(QDir(world.seams.path(QStringLiteral("SQL-DUMP"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("movies.sql")});
    }

    void readFailurePartWayKeepsTheLastDumpAndIsNoSuccess()
    {
        ExportWorld world;
        world.addMany(300, 200);
        // A complete first dump serves as the last good one.
        const QByteArray good = exportDump(world);
        QVERIFY(good.contains("Film 00300"));
        // Clearing the dialogs lets the check below see only what the failing run showed.
        world.seams.dialogs.shown.clear();
        world.cutOverflowChain();

        SqlDumpExport dump(world.context, world.ABSQuery1);
        // The failing run throws without a box, and movies.sql still equals the good dump byte for
        // byte, with no other file beside it.
        QVERIFY_THROWS_EXCEPTION(ProgramError, dump.ExportSqlDump());
        QVERIFY(world.seams.dialogs.shown.isEmpty());
        QFile file(world.seams.path(QStringLiteral("SQL-DUMP/movies.sql")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), good);
        QCOMPARE(QDir(world.seams.path(QStringLiteral("SQL-DUMP"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("movies.sql")});
    }

    void unwritableFolderIsAnErrorWithoutMessage()
    {
        ExportWorld world;
        // A file named SQL-DUMP takes the folder's path, so the folder cannot be created there.
        QFile blocker(world.seams.path(QStringLiteral("SQL-DUMP")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SqlDumpExport dump(world.context, world.ABSQuery1);
        QVERIFY_THROWS_EXCEPTION(ProgramError, dump.ExportSqlDump());
        // The failure surfaces only as ProgramError; no dialog is shown.
        QVERIFY(world.seams.dialogs.shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSqlDump)
#include "test_sql_dump.moc"
