// The embedded SQL engine against real database files in a temporary folder.

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"
#include "Transaction.h"
#include "util/ProgramError.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestEngine : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Replaced in each init and reset in each cleanup; the folder itself lives as long as the test
    // object.
    std::unique_ptr<Database> db_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // A fresh movies table for each test.
    void freshMovies()
    {
        // Every test opens the same file, so the table of the last test is dropped before the
        // schema is created again.
        db_ = std::make_unique<Database>(path(QStringLiteral("movies.abs")), QStringLiteral("movies"),
                                         Database::OpenMode::CreateIfMissing);
        db_->open();
        db_->executeScript(QStringLiteral("DROP TABLE IF EXISTS movies;"));
        MoviesSchema::create(*db_);
    }

    // Fills the columns that may not be NULL. The names are bound once with and once without the
    // colon, so both spellings are exercised.
    void insertFilm(Query& query, const QString& id, const QString& title, const QString& plot = QStringLiteral(" p "))
    {
        query.setSql(QStringLiteral("INSERT INTO movies (ID, Hinzugefuegt, Titel, Plot, archiviert, Qualitaet) "
                                    "VALUES (:id, '01.02.2024', :title, :plot, '', ' DVD ')"));
        query.bindValue(QStringLiteral("id"), id);
        query.bindValue(QStringLiteral(":title"), title);
        query.bindValue(QStringLiteral("plot"), plot);
        query.execute();
    }

private slots:
    void init() { freshMovies(); }
    void cleanup() { db_.reset(); }

    void opensOnlyExistingDatabaseFiles()
    {
        // Without CreateIfMissing, opening a missing file throws and leaves no file behind.
        Database missing(path(QStringLiteral("missing.abs")), QStringLiteral("movies"));
        QVERIFY_THROWS_EXCEPTION(ProgramError, missing.open());
        QVERIFY(!QFile::exists(path(QStringLiteral("missing.abs"))));

        // A file that is no database (an enciphered one, say) fails at opening.
        QFile garbage(path(QStringLiteral("garbage.abs")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, '\x5a'));
        garbage.close();
        Database notADatabase(garbage.fileName(), QStringLiteral("movies"));
        try {
            notADatabase.open();
            QFAIL("opened a file that is no database");
        } catch (const ProgramError& error) {
            // The error carries SQLite's own message.
            QVERIFY2(error.message().contains(QStringLiteral("not a database")), qPrintable(error.message()));
        }
        // A failed open leaves the database closed.
        QVERIFY(!notADatabase.isOpen());
    }

    void boundValuesByNameAndPosition()
    {
        Query query(*db_);
        insertFilm(query, QStringLiteral(" 001-41-00001"), QStringLiteral("Alien      "));
        query.setSql(QStringLiteral("INSERT INTO movies (ID, Hinzugefuegt, Titel, Erscheinungsjahr, Plot, archiviert, Qualitaet) "
                                    "VALUES (?, ?, ?, ?, '', '', '')"));
        // Positional binds count from 0.
        query.bindValue(0, QStringLiteral("002-42-00002"));
        query.bindValue(1, QStringLiteral("02.02.2024"));
        query.bindValue(2, QStringLiteral("Brazil     "));
        query.bindValue(3, 1985);
        // execute returns the number of rows changed.
        QCOMPARE(query.execute(), 1);

        query.setSql(QStringLiteral("SELECT * FROM movies WHERE Erscheinungsjahr = :year;"));
        query.bindValue(QStringLiteral("year"), 1985);
        query.open();
        QCOMPARE(query.recordCount(), 1);
        QCOMPARE(query.fieldNames(), MoviesSchema::columnNames());
        // Texts come back as stored, with their padding.
        QCOMPARE(query.text(QStringLiteral("Titel")), QStringLiteral("Brazil     "));
        QCOMPARE(query.text(2), QStringLiteral("Brazil     "));
        QCOMPARE(query.integer(QStringLiteral("Erscheinungsjahr")), 1985);
        // Laufzeit was not inserted, so it holds the schema's default.
        QCOMPARE(query.text(QStringLiteral("Laufzeit")), QStringLiteral("00:00:00")); // default
        QCOMPARE(query.integer(QStringLiteral("Bewertung")), 0);
        QVERIFY(query.isNull(QStringLiteral("FSK")));
        // A NULL reads as 0 through integer, while isNull still reports it.
        QCOMPARE(query.integer(QStringLiteral("FSK")), 0);

        QVERIFY_THROWS_EXCEPTION(ProgramError, query.text(QStringLiteral("NoSuchField")));
        // integer on a text column throws rather than converting.
        QVERIFY_THROWS_EXCEPTION(ProgramError, query.integer(QStringLiteral("Titel")));

        query.setSql(QStringLiteral("SELECT * FROM movies WHERE Titel = :title"));
        query.bindValue(QStringLiteral("unknown"), 1);
        // A bound name that the statement does not contain makes open throw.
        QVERIFY_THROWS_EXCEPTION(ProgramError, query.open());
    }

    void navigationFollowsDataSetRules()
    {
        Query query(*db_);
        for (int i = 1; i <= 3; ++i)
            insertFilm(query, QString::number(i), QStringLiteral("Film %1").arg(i));
        query.setSql(QStringLiteral("SELECT ID FROM movies;"));
        query.open();
        // The spy starts after open, so it counts only moves.
        QSignalSpy moved(&query, &Query::currentRowChanged);
        // Right after opening, the first row counts as bof.
        QVERIFY(query.bof());
        QVERIFY(!query.eof());
        QCOMPARE(query.text(0), QStringLiteral("1"));

        QStringList seen;
        while (!query.eof()) {
            seen << query.text(0);
            query.next();
        }
        QCOMPARE(seen, QStringList({"1", "2", "3"}));
        // eof turns true on a next from the last row, and the row does not change.
        QCOMPARE(query.currentRow(), 2); // next() on the last record stays there
        // Only the moves 0 to 1 and 1 to 2 changed the row; the last next did not.
        QCOMPARE(moved.count(), 2);

        query.prior();
        QCOMPARE(query.text(0), QStringLiteral("2"));
        QVERIFY(!query.bof() && !query.eof());
        query.first();
        QVERIFY(query.bof());
        query.prior();
        // prior on the first row keeps it and keeps bof set.
        QVERIFY(query.bof());
        QCOMPARE(query.text(0), QStringLiteral("1"));
        query.last();
        QVERIFY(query.eof());
        QCOMPARE(query.text(0), QStringLiteral("3"));
        query.moveTo(1);
        QCOMPARE(query.text(0), QStringLiteral("2"));

        query.setSql(QStringLiteral("SELECT * FROM movies WHERE ID = 'none'"));
        query.open();
        // An empty result is both bof and eof, with no current row; reads give empty values, and
        // moves neither throw nor clear the flags.
        QVERIFY(query.bof() && query.eof());
        QCOMPARE(query.recordCount(), 0);
        QCOMPARE(query.currentRow(), -1);
        QCOMPARE(query.text(QStringLiteral("Titel")), QString());
        QCOMPARE(query.integer(QStringLiteral("Bewertung")), 0);
        query.next();
        query.last();
        QVERIFY(query.eof() && query.bof());
    }

    void errorsCarrySqliteMessage()
    {
        Query query(*db_);
        insertFilm(query, QStringLiteral("same"), QStringLiteral("A"));
        try {
            insertFilm(query, QStringLiteral("same"), QStringLiteral("B"));
            QFAIL("a second film with the same ID was stored");
        } catch (const ProgramError& error) {
            // The message is SQLite's text unchanged.
            QCOMPARE(error.message(), QStringLiteral("UNIQUE constraint failed: movies.ID"));
        }
        query.setSql(QStringLiteral("SELECT * FROM nothing"));
        QVERIFY_THROWS_EXCEPTION(ProgramError, query.open());
        query.setSql(QStringLiteral("SELECT 1; SELECT 2;"));
        // Two statements in one text are refused at open.
        QVERIFY_THROWS_EXCEPTION(ProgramError, query.open());
        query.setSql(QStringLiteral("INSERT INTO movies (ID) VALUES ('x')")); // required fields missing
        QVERIFY_THROWS_EXCEPTION(ProgramError, query.execute());
    }

    void closingReleasesResultAndNextStatementReopens()
    {
        Query query(*db_);
        insertFilm(query, QStringLiteral("1"), QStringLiteral("Alien"));
        query.setSql(QStringLiteral("SELECT * FROM movies"));
        query.open();
        QSignalSpy changed(&query, &Query::resultSetChanged);
        // Closing the database deactivates its queries and tells each one once through
        // resultSetChanged.
        db_->close();
        QVERIFY(!db_->isOpen());
        QVERIFY(!query.isActive());
        QCOMPARE(changed.count(), 1);

        // The closed file can be replaced (backup, restore) while closed.
        QVERIFY(QFile::copy(path(QStringLiteral("movies.abs")), path(QStringLiteral("copy.abs"))));

        // Opening the query opens the closed database again.
        query.open();
        QVERIFY(db_->isOpen());
        QCOMPARE(query.recordCount(), 1);
    }

    void unicodeUpperCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("ascii") << "Alien 3" << "ALIEN 3";
        QTest::newRow("umlauts") << "äöü Ärger" << "ÄÖÜ ÄRGER";
        // ß folds to two letters, so the text grows by one character.
        QTest::newRow("sharp s") << "Straße" << "STRASSE";
        QTest::newRow("beyond latin-1") << "ωmega łódź" << "ΩMEGA ŁÓDŹ";
        QTest::newRow("empty") << "" << "";
    }
    void unicodeUpperCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        Query query(*db_);
        query.setSql(QStringLiteral("SELECT upper(:text) AS folded"));
        query.bindValue(QStringLiteral("text"), text);
        query.open();
        QCOMPARE(query.text(QStringLiteral("folded")), upper);
    }

    void upperCaseAgreesWithQtForEveryEuropeanLetter()
    {
        Query query(*db_);
        query.setSql(QStringLiteral("SELECT upper(:text)"));
        // Every code point from 0x20 up to 0x7FF, placed between "a" and "z", is folded by
        // SQLite's upper and compared with QString::toUpper; the same statement is rebound and
        // reopened each time.
        for (char32_t c = 0x20; c < 0x800; ++c) {
            const QString text = QStringLiteral("a") + QString::fromUcs4(&c, 1) + QStringLiteral("z");
            query.bindValue(QStringLiteral("text"), text);
            query.open();
            QCOMPARE(query.text(0), text.toUpper());
        }
    }

    void caseFoldedAndExactCaseMatching()
    {
        Query query(*db_);
        insertFilm(query, QStringLiteral("1"), QStringLiteral("Ärger im Paradies"));
        insertFilm(query, QStringLiteral("2"), QStringLiteral("ÄRGER IM PARADIES 2"));
        // upper on both sides makes the match fold case beyond ASCII: "ärger" finds both titles.
        query.setSql(QStringLiteral("SELECT count(*) AS n FROM movies WHERE upper(Titel) LIKE '%' || upper(:t) || '%'"));
        query.bindValue(QStringLiteral("t"), QStringLiteral("ärger"));
        query.open();
        QCOMPARE(query.integer(0), 2);
        // instr compares exactly, where SQLite's LIKE would ignore ASCII case.
        query.setSql(QStringLiteral("SELECT count(*) FROM movies WHERE instr(Titel, :t) > 0"));
        query.bindValue(QStringLiteral("t"), QStringLiteral("Ärger im"));
        query.open();
        QCOMPARE(query.integer(0), 1);
    }

    void textsAreCutToTheirFieldWidth_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        const QString sixty = QString(30, u'a') + QString(30, u'b');
        // Titel keeps 48 characters of the 60.
        QTest::newRow("title of 60") << "Titel" << sixty << sixty.left(48);
        QTest::newRow("blanks inside width kept") << "Titel" << "  Alien   " << "  Alien   ";
        QTest::newRow("trailing blanks cut at width") << "Titel" << QString(40, u'x') + QString(20, u' ')
                                                      << QString(40, u'x') + QString(8, u' ');
        QTest::newRow("id of 36") << "ID" << " 007-416C69656E2020202020-00012xyzw" << " 007-416C69656E2020202020-00012";
        QTest::newRow("genre") << "Genre" << " Science-Fiction-Extended " << " Science-Fiction-Exte";
        QTest::newRow("running time") << "Laufzeit" << " 01:52:00:00" << " 01:52:00";
        // Hinzugefuegt keeps its first 10 characters, the date without the time.
        QTest::newRow("date") << "Hinzugefuegt" << "01.02.2024 12:00" << "01.02.2024";
        // The width counts characters, not bytes: 47 x's plus ä make 48.
        QTest::newRow("umlauts count as one") << "Titel" << QString(47, u'x') + "äöü" << QString(47, u'x') + "ä";
        QTest::newRow("long text unlimited") << "Plot" << QString(5000, u'p') << QString(5000, u'p');
    }
    void textsAreCutToTheirFieldWidth()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        Query query(*db_);
        insertFilm(query, QStringLiteral("id"), QStringLiteral("title"));
        // Both an insert and an update keep the rule.
        query.setSql(QStringLiteral("UPDATE movies SET %1 = :value").arg(column));
        query.bindValue(QStringLiteral("value"), value);
        query.execute();
        query.setSql(QStringLiteral("SELECT %1 FROM movies").arg(column));
        query.open();
        QCOMPARE(query.text(0), stored);

        query.setSql(QStringLiteral("DELETE FROM movies"));
        query.execute();
        // Then through an insert, for the columns insertFilm can set: ID, Titel and Plot.
        const QString otherId = column == QLatin1String("ID") ? value : QStringLiteral("id");
        const QString title = column == QLatin1String("Titel") ? value : QStringLiteral("title");
        const QString plot = column == QLatin1String("Plot") ? value : QStringLiteral("plot");
        insertFilm(query, otherId, title, plot);
        query.setSql(QStringLiteral("SELECT %1 FROM movies").arg(column));
        query.open();
        // Other columns get fixed values in insertFilm, so only these three are checked after the
        // insert.
        if (column == QLatin1String("ID") || column == QLatin1String("Titel") || column == QLatin1String("Plot"))
            QCOMPARE(query.text(0), stored);
    }

    void runsMultiTupleBacktickScripts()
    {
        // The converter's rewritten dump: backtick-quoted names, several value
        // tuples per INSERT, several INSERTs, values that contain "')," and ");".
        const QString columns = QStringLiteral(
            "(`ID`, `Hinzugefuegt`, `Titel`, `Genre`, `Erscheinungsjahr`, `Laufzeit`, `FSK`, `Regisseur`, "
            "`Schauspieler`, `Plot`, `archiviert`, `Qualitaet`, `Bewertung`, `CommunityBewertung`) ");
        const QString script =
            QStringLiteral("INSERT INTO `movies` ") + columns + QStringLiteral("VALUES\n"
            "(' 001-41-00001', '01.01.2010', 'Alien      ', ' Horror ', 1979, ' 01:57:00', 16, ' Scott ', ' Weaver ', ' Plot with \\'quote\\' and \\\\ and ´ ', ' DVDM01', 'Bitte Quali nachtragen', 0, 0),\n"
            "(' 001-42-00002', '02.01.2010', 'Brazil     ', ' Drama ', 1985, ' 02:12:00', 12, ' Gilliam ', ' Pryce ', ' ends with \\'), inside ', ' R2', 'Bitte Quali nachtragen', 0, 0);\n"
            "INSERT INTO `movies` ") + columns + QStringLiteral("VALUES\n"
            "(' 001-43-00003', '03.01.2010', 'Casablanca', ' Drama ', 1942, ' 01:42:00', 6, ' Curtiz ', ' Bogart ', ' line one\\nline two ); ', '', 'Bitte Quali nachtragen', 0, 0);");
        db_->executeScript(script, ScriptDialect::MySql);

        Query query(*db_);
        query.setSql(QStringLiteral("SELECT Titel, Plot, Qualitaet FROM movies"));
        query.open();
        QCOMPARE(query.recordCount(), 3);
        QCOMPARE(query.text(QStringLiteral("Plot")), QStringLiteral(" Plot with 'quote' and \\ and ´ "));
        query.next();
        QCOMPARE(query.text(QStringLiteral("Plot")), QStringLiteral(" ends with '), inside "));
        query.next();
        QCOMPARE(query.text(QStringLiteral("Titel")), QStringLiteral("Casablanca"));
        QCOMPARE(query.text(QStringLiteral("Plot")), QStringLiteral(" line one\nline two ); "));

        // Standard SQL scripts run as they are; a failing script reports SQLite's message.
        db_->executeScript(QStringLiteral("INSERT INTO `movies` (`ID`, `Hinzugefuegt`, `Titel`, `Plot`, `archiviert`, `Qualitaet`) "
                                          "VALUES ('4', 'd', 'O''Neil', '', '', ''), ('5', 'd', 'x', '', '', '');"));
        try {
            db_->executeScript(QStringLiteral("INSERT INTO `movies` (`ID`) VALUES ('6');"));
            QFAIL("a film without its required fields was stored");
        } catch (const ProgramError& error) {
            // The message names the NOT NULL rule that failed.
            QVERIFY2(error.message().contains(QStringLiteral("NOT NULL")), qPrintable(error.message()));
        }
        query.setSql(QStringLiteral("SELECT count(*) FROM movies WHERE Titel = :t"));
        query.bindValue(QStringLiteral("t"), QStringLiteral("O'Neil"));
        query.open();
        QCOMPARE(query.integer(0), 1);
    }

    void transactionRollsBackUnlessCommitted()
    {
        Query query(*db_);
        try {
            // The second insert throws, so the transaction is destroyed without commit and the
            // first insert is rolled back.
            Transaction transaction(*db_);
            insertFilm(query, QStringLiteral("1"), QStringLiteral("kept only if committed"));
            insertFilm(query, QStringLiteral("1"), QStringLiteral("fails: same ID"));
            transaction.commit();
        } catch (const ProgramError&) {
        }
        // Leaving the scope through the exception ends the transaction.
        QVERIFY(!db_->inTransaction());
        query.setSql(QStringLiteral("SELECT * FROM movies"));
        query.open();
        QCOMPARE(query.recordCount(), 0);

        {
            Transaction transaction(*db_);
            insertFilm(query, QStringLiteral("2"), QStringLiteral("committed"));
            transaction.commit();
        }
        query.setSql(QStringLiteral("SELECT * FROM movies"));
        query.open();
        QCOMPARE(query.recordCount(), 1);
    }

    // Opened plainly, or with the record count an equivalent statement
    // counted (then rows are read only as far as asked for): the same rows.
    void largeResultSetsReadLazilyInBothDirections_data()
    {
        QTest::addColumn<bool>("countKnown");
        QTest::newRow("counted when asked") << false;
        QTest::newRow("count known at opening") << true;
    }

    void largeResultSetsReadLazilyInBothDirections()
    {
        QFETCH(bool, countKnown);
        constexpr int Rows = 5000;
        {
            // The 5000 inserts run in one transaction.
            Transaction transaction(*db_);
            Query insert(*db_);
            for (int i = 0; i < Rows; ++i)
                insertFilm(insert, QString::number(i), QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0')));
            transaction.commit();
        }
        Query query(*db_);
        // Descending by title, so row r holds T(4999−r); for example row 17 holds T04982.
        query.setSql(QStringLiteral("SELECT ID, Titel FROM movies ORDER BY Titel DESC;"));
        // Either way, the same rows must come back.
        countKnown ? query.open(Rows) : query.open();
        QCOMPARE(query.text(1), QStringLiteral("T04999"));
        QCOMPARE(query.recordCount(), Rows);
        query.last();
        QCOMPARE(query.text(1), QStringLiteral("T00000"));
        // Jumps across windows, backwards and forwards, give the same rows.
        for (int row : {4000, 17, 2500, 4999, 0, 129, 128, 127, 4001, 3999, 18, 16, 255, 256, 1}) {
            QCOMPARE(query.valueAt(row, 1).toString(), QStringLiteral("T%1").arg(Rows - 1 - row, 5, 10, QLatin1Char('0')));
        }
        // A row past the end gives an invalid value rather than throwing.
        QVERIFY(!query.valueAt(Rows, 1).isValid());
        int seen = 0;
        for (query.first(); !query.eof(); query.next())
            ++seen;
        QCOMPARE(seen, Rows);
        for (query.last(); !query.bof(); query.prior())
            --seen;
        QCOMPARE(seen, 0); // bof only after trying to move before the first record

        // A statement that changes data runs once, even when opened.
        query.setSql(QStringLiteral("DELETE FROM movies WHERE Titel < 'T00010' RETURNING ID"));
        // The delete removes T00000 to T00009 and returns their 10 IDs.
        query.open();
        QCOMPARE(query.recordCount(), 10);
        query.last();
        query.first();
        query.setSql(QStringLiteral("SELECT count(*) FROM movies"));
        query.open();
        // Moving through the result did not run the delete again: 4990 films are left.
        QCOMPARE(query.integer(0), Rows - 10);
    }
};

QTEST_GUILESS_MAIN(TestEngine)
#include "test_engine.moc"
