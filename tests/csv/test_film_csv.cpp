// The film list both ways on a real movies table: export, reset and import
// bring back every stored field; a German list of another program with bad
// rows adds the good ones and names the bad ones; whole files that are no
// film list are refused before anything is stored.

#include "csv/CsvRefusal.h"
#include "csv/FilmCsvExport.h"
#include "csv/FilmCsvImport.h"
#include "filmstore/RecordRules.h"
#include "support/TestFiles.h"
#include "util/Windows1252.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"

#include <QtTest>

namespace {

// A fixed date handed to every plan, so rows without an Added column get a known value instead of
// the day the tests run.
const QDate Today(2026, 12, 16);

using Rows = QList<QVariantList>;

// A movies table in a temporary folder, with helpers that add films as the new-film page does,
// import a list and read rows back. Members are built in declaration order, so folder exists
// before the database initializer asks path() for the file name, and statement exists before films
// takes it; reordering the fields would break the constructor.
class FilmList {
public:
    FilmList() : database(path(QStringLiteral("movies.abs")), QStringLiteral("movies"), Database::OpenMode::CreateIfMissing),
                 statement(database), films(database, statement)
    {
        // The file is created if missing, and the movies schema is then laid on the open database.
        database.open();
        MoviesSchema::create(database);
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Adds a film as the new-film page does: title rules, ID from the position.
    void add(NewFilm film)
    {
        // checkTokens, then padTitle, then the ID from genre, padded title and count() taken
        // before the insert, so the first film gets position 0. Alien comes back as Alien followed
        // by six blanks, eleven characters in all.
        film.titel = padTitle(checkTokens(film.titel));
        film.id = generateID(film.genre, film.titel, count());
        films.insertFilm(film);
    }
    void add(const QString& title)
    {
        NewFilm film = sample();
        film.titel = title;
        add(film);
    }
    // Fills every field with a readable value, so a round trip tests each column; callers change
    // only what their test is about.
    static NewFilm sample()
    {
        NewFilm film;
        film.titel = QStringLiteral("Alien");
        film.genre = QStringLiteral("Horror");
        film.added = QStringLiteral("01.02.2024");
        film.erscheinungsjahr = 1979;
        film.laufzeit = QTime(1, 57);
        film.fsk = 16;
        film.regisseur = QStringLiteral("Ridley Scott");
        film.schauspieler = QStringLiteral("Sigourney Weaver, Tom Skerritt");
        film.plot = QStringLiteral("Eine Crew landet auf einem fremden Planeten.");
        film.archiv = QStringLiteral("DVDM01");
        film.quali = QStringLiteral("DVD");
        film.rating = 9;
        film.comRating = 8;
        return film;
    }

    int count()
    {
        Query query(database);
        query.setSql(QStringLiteral("select count(*) from movies;"));
        query.open();
        return int(query.integer(0));
    }

    // Every column of every row in rowid order, for comparing the whole table before and after.
    Rows rows()
    {
        Rows all;
        Query query(database);
        query.setSql(QStringLiteral("select * from movies order by rowid;"));
        query.open();
        for (; !query.eof(); query.next()) {
            QVariantList row;
            for (int column = 0; column < query.fieldCount(); ++column)
                row << query.value(column);
            all << row;
        }
        return all;
    }

    // The field name goes into the SQL text as given, so callers pass only column names of the
    // movies table.
    QStringList column(const QString& field)
    {
        QStringList values;
        Query query(database);
        query.setSql(QStringLiteral("select %1 from movies order by rowid;").arg(field));
        query.open();
        for (; !query.eof(); query.next())
            values << query.text(0);
        return values;
    }

    // Plans with the fixed date and the chosen message language, copies the plan out if asked,
    // then stores it and returns how many films went in. A refusal thrown by plan leaves store
    // uncalled.
    int import(const QByteArray& bytes, CsvImportPlan* planned = nullptr, bool german = true)
    {
        const CsvImportPlan plan = FilmCsvImport::plan(database, bytes, Today, german);
        if (planned)
            *planned = plan;
        return FilmCsvImport::store(database, plan);
    }

    QTemporaryDir folder;
    Database database;
    Query statement;
    FilmStatements films;
};

// Rows joined with CR LF, a final CR LF added, and the text encoded as Windows-1252.
QByteArray germanList(const QStringList& lines)
{
    return Windows1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace

class TestFilmCsv : public QObject {
    Q_OBJECT

private slots:
    // Five films that stress the export: a plot with quotes, commas, a semicolon, CR LF, LF and a
    // tab; umlauts and an en dash; a zero runtime, FSK 0 and an empty director; actors with outer
    // blanks and a line break; a formula plot and a storage starting with a minus; a title ending
    // in its own blank and a long title.
    void exportResetAndImportBringBackEveryField()
    {
        FilmList list;
        NewFilm alien = FilmList::sample();
        alien.plot = QStringLiteral("Erste Zeile mit \"Zitat\", Komma; Semikolon\r\nzweite Zeile\n\tdritte");
        list.add(alien);
        NewFilm umlauts = FilmList::sample();
        umlauts.titel = QStringLiteral("Größe und Ärger – Die Rückkehr");
        umlauts.genre = QStringLiteral("Comedy");
        umlauts.laufzeit = QTime(0, 0);
        umlauts.fsk = 0;
        umlauts.regisseur = QString();
        umlauts.schauspieler = QStringLiteral(" Jürgen Vogel,\nHeike Makatsch ");
        umlauts.plot = QStringLiteral("=HYPERLINK(\"http://example.invalid\",\"klick\")");
        umlauts.archiv = QStringLiteral("-Regal 3");
        umlauts.quali = QStringLiteral("WEBRIP / VOD");
        umlauts.rating = 1;
        umlauts.comRating = 0;
        umlauts.added = QStringLiteral("29.02.2024");
        list.add(umlauts);
        NewFilm long10 = FilmList::sample();
        long10.titel = QStringLiteral("Terminator "); // not padded: its blank is its own
        long10.genre = QStringLiteral("Other");
        long10.quali = QStringLiteral("Bitte Quali nachtragen");
        long10.rating = 0;
        list.add(long10);
        NewFilm cut = FilmList::sample();
        cut.titel = QStringLiteral("Ein sehr langer Titel, der über achtundvierzig Zeichen hinausgeht");
        list.add(cut);
        list.add(QStringLiteral("Der Pate"));
        const Rows before = list.rows();
        QCOMPARE(before.size(), 5);

        const QString file = list.path(QStringLiteral("films.csv"));
        QCOMPARE(FilmCsvExport::write(list.database, file, false), 5);
        const QByteArray written = readFile(file);
        QVERIFY(written.startsWith("\xef\xbb\xbfTitle,Genre,Year,Runtime,FSK,Director,Actors,Plot,Storage,Quality,"
                                   "MyRating,CommunityRating,Added\r\n"));
        // Numbers are written bare, the runtime as hh:mm:ss, and the actors quoted because of
        // their comma.
        QVERIFY(written.contains("\r\nAlien,Horror,1979,01:57:00,16,Ridley Scott,\"Sigourney Weaver, Tom Skerritt\","));
        // Guard first, quoting second: the plot gets an apostrophe, then its quotes are doubled
        // and the field is wrapped, while '-Regal 3 needs only the apostrophe.
        QVERIFY2(written.contains(",\"'=HYPERLINK(\"\"http://example.invalid\"\",\"\"klick\"\")\",'-Regal 3,"), written);

        // The table is emptied so that the imported rows compare with the exact rows from before,
        // ID and added date included.
        list.films.deleteEverything();
        QCOMPARE(list.count(), 0);
        CsvImportPlan plan;
        QCOMPARE(list.import(readFile(file), &plan), 5);
        QCOMPARE(plan.skipped.size(), 0);
        QCOMPARE(list.rows(), before);
    }

    // Line by line: 1 is the header, whose Notiz is unknown and ignored; 2 Das Boot; 3 no title; 4
    // and 5 Lola rennt, whose quoted plot spans the break; 6 Heat, already stored; 7 Der Schuh des
    // Manitu; 8 the same title again; 9 a year with a letter; 10 an empty FSK; 11 a rating of 11.
    // Three rows are stored and six skipped.
    void germanListOfAnotherProgramAddsTheGoodRowsAndNamesTheBadOnes()
    {
        FilmList list;
        list.add(QStringLiteral("Alien"));
        list.add(QStringLiteral("Heat"));
        const QByteArray bytes = germanList({
            QStringLiteral("Titel;Jahr;Genre;Laufzeit;FSK;Regie;Darsteller;Handlung;Qualität;Bewertung;Notiz"),
            QStringLiteral("Das Boot;1981;Kriegsfilm;149;12;Wolfgang Petersen;Jürgen Prochnow;\"Im U-Boot; Atlantik\";DVD;9;x"),
            QStringLiteral(";1990;Drama;90;12;X;Y;Z;DVD;5;"),
            QStringLiteral("Lola rennt;1998;Thriller;1:21;12;Tom Tykwer;Franka Potente;\"Lola muss"),
            QStringLiteral("in zwanzig Minuten 100.000 Mark besorgen\";Blu-ray;8;"),
            QStringLiteral("Heat;1995;Thriller;170;16;Michael Mann;Al Pacino;Plot;DVD;8;"),
            QStringLiteral("Der Schuh des Manitu;2001;Komödie;87;6;Michael Herbig;Bully;Plot;DVD;7;"),
            QStringLiteral("Der Schuh des Manitu;2001;Komödie;87;6;Michael Herbig;Bully;Plot;DVD;7;"),
            QStringLiteral("Metropolis;19x7;Science-Fiction;153;6;Fritz Lang;;Plot;VHS;9;"),
            QStringLiteral("Nosferatu;1922;Horror;94;;Murnau;;Plot;DVD;8;"),
            QStringLiteral("Das Cabinet des Dr. Caligari;1920;Horror;77;12;Wiene;;Plot;DVD;11;"),
        });
        CsvImportPlan plan;
        QCOMPARE(list.import(bytes, &plan), 3);
        QCOMPARE(plan.encoding, CsvFileText::Encoding::Windows1252);
        // The header holds ten semicolons and no comma.
        QCOMPARE(plan.separator, QChar(u';'));
        QCOMPARE(plan.skippedLines(true), (QStringList{
                                              "Zeile 3: Titel fehlt",
                                              "Zeile 6: Dieser Titel befindet sich bereits in der Datenbank",
                                              "Zeile 8: derselbe Titel wie in Zeile 7",
                                              "Zeile 9: Erscheinungsjahr \"19x7\" ist keine ganze Zahl mit höchstens 4 Ziffern",
                                              "Zeile 10: FSK fehlt",
                                              "Zeile 11: Bewertung \"11\" ist keine Zahl von 0 bis 10",
                                          }));
        // The eight-character Das Boot is padded to eleven characters, while the ten-character
        // Lola rennt is stored as it is.
        QCOMPARE(list.column(QStringLiteral("Titel")),
                 (QStringList{"Alien      ", "Heat       ", "Das Boot   ", "Lola rennt", "Der Schuh des Manitu"}));
        // IDs and positions as the new-film page gives them, after the films already stored.
        QCOMPARE(list.column(QStringLiteral("ID")).mid(2),
                 (QStringList{" " + generateID("Other", "Das Boot   ", 2), " " + generateID("Thriller", "Lola rennt", 3),
                              " " + generateID("Comedy", "Der Schuh des Manitu", 4)}));
        // 149 minutes become 02:29:00, 1:21 is read as hours and minutes, and 87 minutes become
        // 01:27:00; each is stored with a leading blank.
        QCOMPARE(list.column(QStringLiteral("Laufzeit")).mid(2), (QStringList{" 02:29:00", " 01:21:00", " 01:27:00"}));
        // The plot keeps the CR LF that stood inside its quotes in the file.
        QCOMPARE(list.column(QStringLiteral("Plot")).at(3), QStringLiteral(" Lola muss\r\nin zwanzig Minuten 100.000 Mark besorgen "));
        QCOMPARE(list.column(QStringLiteral("Schauspieler")).at(2), QStringLiteral(" Jürgen Prochnow "));
        // Blu-ray is stored as BR, between blanks like the other qualities.
        QCOMPARE(list.column(QStringLiteral("Qualitaet")).mid(2), (QStringList{" DVD ", " BR ", " DVD "}));
        // Columns the list lacks get what a film has without them.
        QCOMPARE(list.column(QStringLiteral("archiviert")).at(2), QStringLiteral(" "));
        QCOMPARE(list.column(QStringLiteral("CommunityBewertung")).at(2), QStringLiteral("5"));
        QCOMPARE(list.column(QStringLiteral("Hinzugefuegt")).at(2), QStringLiteral("16.12.2026"));
    }

    // With one column there is no separator, and the film lands at position 0 with genre Other.
    // The row then holds its ID, the fixed date, the padded title, zeros, blank text columns, the
    // quality placeholder and 5.
    void aListWithJustTitlesGivesEachMissingColumnItsDefault()
    {
        FilmList list;
        QCOMPARE(list.import("Title\nBrazil\n"), 1);
        QCOMPARE(list.rows().front(),
                 (QVariantList{" " + generateID("Other", "Brazil     ", 0), "16.12.2026", "Brazil     ", " Other ", 0,
                               " 00:00:00", 0, "  ", "  ", "  ", " ", " Bitte Quali nachtragen ", 0, 5}));
    }

    // IMDb's ratings export, with its columns as IMDb writes them: a series
    // is no film and is skipped with that reason; the rest keep the user's
    // rating, IMDb's rating, the running time and the directors.
    void anImdbListSkipsSeriesAndKeepsTheRatings()
    {
        FilmList list;
        const QByteArray bytes =
            "Const,Your Rating,Date Rated,Title,URL,Title Type,IMDb Rating,Runtime (mins),Year,Genres,Num Votes,"
            "Release Date,Directors\n"
            "tt0113277,8,2024-01-05,Heat,https://www.imdb.com/title/tt0113277/,Movie,8.3,170,1995,"
            "\"Action, Crime, Drama\",700000,1995-12-15,Michael Mann\n"
            "tt0903747,10,2024-01-06,Breaking Bad,https://www.imdb.com/title/tt0903747/,TV Series,9.5,49,2008,"
            "\"Crime, Drama\",2000000,2008-01-20,\n"
            "tt0098904,9,2024-01-06,Seinfeld,https://www.imdb.com/title/tt0098904/,tvSeries,8.9,22,1989,Comedy,"
            "300000,1989-07-05,\n"
            "tt0078748,9,2024-01-07,Alien,https://www.imdb.com/title/tt0078748/,Movie,8.5,117,1979,"
            "\"Horror, Sci-Fi\",900000,1979-05-25,Ridley Scott\n";
        CsvImportPlan plan;
        // false makes the plan give English reasons, which skippedLines(false) then returns.
        QCOMPARE(list.import(bytes, &plan, false), 2);
        QCOMPARE(plan.skippedLines(false), (QStringList{"line 3: no film but \"TV Series\"",
                                                        "line 4: no film but \"tvSeries\""}));
        QCOMPARE(list.column(QStringLiteral("Titel")), (QStringList{"Heat       ", "Alien      "}));
        QCOMPARE(list.column(QStringLiteral("Bewertung")), (QStringList{"8", "9"}));
        QCOMPARE(list.column(QStringLiteral("CommunityBewertung")), (QStringList{"8", "9"}));
        QCOMPARE(list.column(QStringLiteral("Laufzeit")), (QStringList{" 02:50:00", " 01:57:00"}));
        QCOMPARE(list.column(QStringLiteral("Regisseur")), (QStringList{" Michael Mann ", " Ridley Scott "}));
    }

    // Letterboxd's ratings export (Date, Name, Year, Letterboxd URI, Rating)
    // rates in stars from 0.5 to 5: each star is two points of ours.
    void aLetterboxdListHasItsStarsDoubled()
    {
        FilmList list;
        const QByteArray bytes = "Date,Name,Year,Letterboxd URI,Rating\n"
                                 "2024-01-05,Heat,1995,https://boxd.it/29Yw,4.5\n"
                                 "2024-01-06,Brazil,1985,https://boxd.it/2bcA,3\n"
                                 "2024-01-07,Zulu,1964,https://boxd.it/1Ssm,0.5\n"
                                 "2024-01-08,Alien,1979,https://boxd.it/2b0k,7\n";
        CsvImportPlan plan;
        QCOMPARE(list.import(bytes, &plan, false), 3);
        QCOMPARE(list.column(QStringLiteral("Titel")), (QStringList{"Heat       ", "Brazil     ", "Zulu       "}));
        QCOMPARE(list.column(QStringLiteral("Bewertung")), (QStringList{"9", "6", "1"}));
        QCOMPARE(plan.skippedLines(false), QStringList{"line 5: rating \"7\" is no number from 0 to 5"});
        // A list of points keeps them.
        FilmList points;
        // Here the header is only Title, Year, Rating, and 7 is stored as 7.
        QCOMPARE(points.import("Title,Year,Rating\nHeat,1995,7\n"), 1);
        QCOMPARE(points.column(QStringLiteral("Bewertung")), QStringList{"7"});
    }

    void skipsRowsWithCellsNoFilmHas()
    {
        FilmList list;
        // One mebibyte of x, far beyond the 65,536 characters a plot may hold.
        const QString huge(1024 * 1024, u'x');
        const QByteArray bytes = ("Title,Plot,Year,FSK\nAlien,\"" + huge + "\",1979,16\nHeat,Plot,1995,16\n"
                                  "Brazil,Plot,1985,12,,\nZulu,Plot,1964,12,extra\n").toUtf8();
        CsvImportPlan plan;
        QCOMPARE(list.import(bytes, &plan, false), 2);
        QCOMPARE(plan.skippedLines(false), (QStringList{"line 2: plot is longer than 65,536 characters",
                                                        "line 5: 5 fields where the header names 4 (a separator "
                                                        "without double quotes?)"}));
        QCOMPARE(list.column(QStringLiteral("Titel")), (QStringList{"Heat       ", "Brazil     "}));
    }

    void refusesFilesThatAreNoFilmList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "The file is empty.";
        QTest::newRow("header only") << QByteArray("Title,Year\r\n") << "only the header line";
        QTest::newRow("no title column") << QByteArray("Name of the film;Jahr\nAlien;1979\n") << "names no title column";
        QTest::newRow("quote never closed") << QByteArray("Title,Plot\nAlien,\"Crew\nHeat,Plot\n") << "on line 2 is never closed";
        QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) << "not a text file";
    }

    void refusesFilesThatAreNoFilmList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        FilmList list;
        list.add(QStringLiteral("Alien"));
        const Rows before = list.rows();
        try {
            list.import(bytes, nullptr, false);
            QFAIL("imported");
        } catch (const CsvRefusal& refusal) {
            QVERIFY2(refusal.message().contains(message), qPrintable(refusal.message()));
        }
        // A refused file must leave the stored film and the rest of the table untouched.
        QCOMPARE(list.rows(), before);
    }

    void refusesAFileTooLargeForAFilmListBeforeReadingIt()
    {
        FilmList list;
        const QString file = list.path(QStringLiteral("huge.csv"));
        QFile huge(file);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // Resizing gives a 200 MiB file without writing any data, so planFile must refuse it from
        // the size alone, naming 200 MB against the 128 MB limit.
        QVERIFY(huge.resize(200LL * 1024 * 1024)); // sparse: nothing is written
        huge.close();
        try {
            FilmCsvImport::planFile(list.database, file, Today, false);
            QFAIL("planned");
        } catch (const CsvRefusal& refusal) {
            QVERIFY2(refusal.message().contains(QStringLiteral("is 200 MB in size. A film list may be at most 128 MB")),
                     qPrintable(refusal.message()));
        }
        QCOMPARE(list.count(), 0);
    }

    void aFailingStoreLeavesTheTableAsItWas()
    {
        FilmList list;
        list.add(QStringLiteral("Alien"));
        // The plan is made while only Alien is stored, before the intruder goes in.
        const CsvImportPlan plan = FilmCsvImport::plan(list.database, "Title\nHeat\nBrazil\n", Today, false);
        // A film stored since the plan, under the ID the import's second film
        // will get (position 4 once Heat took 3): the insert of Brazil fails
        // after Heat's went in.
        NewFilm intruder = FilmList::sample();
        intruder.titel = padTitle(QStringLiteral("Brazil"));
        intruder.genre = QStringLiteral("Other");
        intruder.id = generateID(intruder.genre, intruder.titel, 3);
        list.films.insertFilm(intruder);
        // The snapshot includes the intruder, so equality afterwards means Heat's insert was
        // undone as well.
        const Rows before = list.rows();
        // store must throw ProgramError rather than return a partial count.
        QVERIFY_THROWS_EXCEPTION(ProgramError, FilmCsvImport::store(list.database, plan));
        QCOMPARE(list.rows(), before);
    }
};

QTEST_GUILESS_MAIN(TestFilmCsv)
#include "test_film_csv.moc"
