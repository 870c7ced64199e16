// The film statements on a real database file: stored forms, searches and
// their orders, jumps by position, the genre counts and the delete with
// renumbering.

#include "FilmTableFixture.h"

#include "Transaction.h"

#include "util/ProgramError.h"

// Each test slot, and each data row of one, builds its own FilmTable, so no slot relies on rows
// that another slot inserted.
class TestFilmStatements : public QObject {
    Q_OBJECT

    // Four films whose orders differ by title, by table order and by director.
    void addSearchFilms(FilmTable& table)
    {
        // Zulu is added first, so table order differs from title order. Alien and Memento share
        // the year 2000, and Alien, Memento and alien nation share FSK 16. The year and FSK rows
        // of searchOrders rely on these ties.
        table.add(QStringLiteral("Zulu"), QStringLiteral("Action"), 1964, QStringLiteral("Endfield"), 12);
        table.add(QStringLiteral("Alien"), QStringLiteral("Horror"), 2000, QStringLiteral("Scott"), 16);
        table.add(QStringLiteral("Memento"), QStringLiteral("Thriller"), 2000, QStringLiteral("Nolan"), 16);
        table.add(QStringLiteral("alien nation"), QStringLiteral("Science-Fiction"), 1988, QStringLiteral("Baker"), 16);
    }

    // Films whose texts fold in awkward ways; directors, actors and archive
    // places shared by several films, so that descending orders have ties.
    void addAwkwardFilms(FilmTable& table)
    {
        struct Awkward {
            const char* title;
            const char* director;
            const char* actors;
            const char* archive;
        };
        // Each row holds a case pair, a sharp s against SS, a LIKE wildcard, a character outside
        // the BMP, a dotless i, a long s or a ligature. Several rows share a director or an
        // archive place, so the descending orders have ties to break.
        const Awkward films[] = {
            {"Ärger im Paradies", "Straß", "Öl, Weaver", "DVDM01"},
            {"ÄRGER IM PARADIES 2", "STRASS", "öl, weaver", "dvdm01"},
            {"Die Straße", "Straß", "Größe, Hurt", "DVDM01"},
            {"DIE STRASSE", "Ölmann", "GRÖSSE, HURT", "Äußeres Regal"},
            {"100% Wolf", "a_b", "100% Holm", "DVDM_2"},
            {"𐐨𐐩 Deseret", "Straß", "𐐀 Zeichen", "DVDM01"},
            {"ıstanbul ſ", "ölmann", "ﬃ Ligatur", "dvdm02"},
        };
        // The films are added one by one in array order, so table order is array order.
        for (const Awkward& awkward : films) {
            NewFilm film;
            film.titel = padTitle(QString::fromUtf8(awkward.title));
            film.genre = QStringLiteral("Drama");
            // wholeTable returns the number of films stored so far. With generateID numbering
            // count + 1, the n-th film added gets position n.
            film.id = generateID(film.genre, film.titel, table.films.wholeTable());
            film.added = QStringLiteral("01.02.2024");
            film.laufzeit = QTime(1, 30);
            film.regisseur = QString::fromUtf8(awkward.director);
            film.schauspieler = QString::fromUtf8(awkward.actors);
            film.plot = QStringLiteral("Plot");
            film.archiv = QString::fromUtf8(awkward.archive);
            film.quali = QStringLiteral("DVD");
            table.films.insertFilm(film);
        }
    }

    // Rows come back with their blank frames and title padding, so expected titles are compared
    // after trimming. The list is taken by value and the trimmed copy is returned.
    static QStringList trimmed(QStringList values)
    {
        for (QString& value : values)
            value = value.trimmed();
        return values;
    }

private slots:
    // Quotes, backslashes, LIKE wildcards, SQL keywords, line breaks, characters above Latin-1 and
    // the empty text must all be stored and found again unchanged.
    void storesAnyTextExactlyAndFindsItAgain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophes") << "O'Brien's 'Film'";
        QTest::newRow("acute accent") << "Rock´n´Roll";
        QTest::newRow("double quotes") << "Der \"Pate\"";
        QTest::newRow("backslashes") << "C:\\Filme\\neu\\";
        QTest::newRow("percent") << "100% Wolf";
        QTest::newRow("underscore") << "a_b__c";
        QTest::newRow("semicolon and keywords") << "x'); DROP TABLE movies; --";
        QTest::newRow("select") << "SELECT * FROM movies WHERE 1=1";
        QTest::newRow("line breaks") << "erste Zeile\nzweite\r\ndritte";
        QTest::newRow("umlauts") << "Ärger über Öl in Straße";
        QTest::newRow("above latin-1") << "Ωmega 東京 łódź €";
        QTest::newRow("empty") << "";
    }
    void storesAnyTextExactlyAndFindsItAgain()
    {
        QFETCH(QString, text);
        FilmTable table;
        // A first film makes the one under test the second row. Its ID is therefore generated with
        // count 1, which gives position 00002.
        table.add(QStringLiteral("Other film"), QStringLiteral("Drama"), 1990, QStringLiteral("Nobody"));
        NewFilm film;
        film.id = generateID(QStringLiteral("Drama"), padTitle(text), 1);
        film.added = QStringLiteral("24.12.2023");
        film.titel = padTitle(text);
        film.genre = QStringLiteral("Drama");
        film.laufzeit = QTime(0, 0);
        film.regisseur = text;
        film.schauspieler = text;
        film.plot = text;
        film.archiv = text;
        film.quali = text;
        table.films.insertFilm(film);

        // row refers to the fixture's shared statement, and the film calls below reuse it.
        // Whatever they select is what row then reads.
        Query& row = table.statement;
        QCOMPARE(table.films.wholeTable(), 2);
        // wholeTable has just selected every film into the statement, and last moves to the film
        // inserted second.
        row.last();
        // Even with title characters above U+00FF the framed ID fits its field whole.
        QCOMPARE(row.text(QStringLiteral("ID")), u' ' + film.id);
        QCOMPARE(row.text(QStringLiteral("Titel")), padTitle(text));
        QCOMPARE(row.text(QStringLiteral("Genre")), QStringLiteral(" Drama "));
        // A zero running time is stored as " 00:00:00".
        QCOMPARE(row.text(QStringLiteral("Laufzeit")), QStringLiteral(" 00:00:00"));
        for (const char* framedField : {"Regisseur", "Schauspieler", "Plot", "Qualitaet"})
            QCOMPARE(row.text(QLatin1String(framedField)), u' ' + text + u' ');
        QCOMPARE(row.text(QStringLiteral("archiviert")), u' ' + text);

        // titleCount compares against the padded title, so it finds exactly this film.
        QCOMPARE(table.films.titleCount(padTitle(text)), 1);
        for (SearchField field : {SearchField::Titel, SearchField::Regisseur, SearchField::Schauspieler,
                                  SearchField::archiviert}) {
            // The check is at least one rather than exactly one, because some texts, the empty one
            // among them, also match the other film.
            QVERIFY(table.films.searchCount(field, text) >= 1);
            table.films.searchSelect(field, text, SortChoice::Descending);
            // column collects Titel from every row of the select. The film must be among the
            // results whatever order is chosen.
            QVERIFY2(table.column(QStringLiteral("Titel")).contains(padTitle(text)), qPrintable(text));
        }
        // The row whose text holds DROP TABLE was stored as a value, so both films are still
        // there.
        QVERIFY(table.allIds().size() == 2); // the table is still whole
    }

    void searchOrders_data()
    {
        QTest::addColumn<SearchField>("field");
        QTest::addColumn<QString>("text");
        // The number is mapped to std::nullopt or to SortChoice(sort) in the test, which relies on
        // Ascending being 0 and Descending 1.
        QTest::addColumn<int>("sort"); // -1 no order, 0 ascending, 1 descending
        QTest::addColumn<QStringList>("titles");
        using L = QStringList;
        // Title searches ignore case: "alien" and "ALIEN" find the same two films. Ascending puts
        // Alien before alien nation.
        QTest::newRow("title ascending") << SearchField::Titel << "alien" << 0 << L{"Alien", "alien nation"};
        QTest::newRow("title descending") << SearchField::Titel << "ALIEN" << 1 << L{"alien nation", "Alien"};
        QTest::newRow("title without order") << SearchField::Titel << "u" << -1 << L{"Zulu"};
        // On the year and FSK fields, ascending keeps table order, while descending sorts by
        // title, from alien nation down to Alien.
        QTest::newRow("year ascending is table order") << SearchField::Erscheinungsjahr << "2000" << 0 << L{"Alien", "Memento"};
        QTest::newRow("year descending sorts by title") << SearchField::Erscheinungsjahr << "2000" << 1 << L{"Memento", "Alien"};
        QTest::newRow("fsk ascending is table order") << SearchField::FSK << "16" << 0 << L{"Alien", "Memento", "alien nation"};
        // The leading blank in " 16" is still accepted as a number, since the row expects three
        // films.
        QTest::newRow("fsk descending sorts by title") << SearchField::FSK << " 16" << 1 << L{"alien nation", "Memento", "Alien"};
        // "N" matches Endfield and Nolan whatever their case. Ascending lists their films in table
        // order, Zulu before Memento.
        QTest::newRow("director ascending is table order") << SearchField::Regisseur << "N" << 0 << L{"Zulu", "Memento"};
        QTest::newRow("director descending") << SearchField::Regisseur << "n" << 1 << L{"Memento", "Zulu"};
        // The search passes % and _ on as wildcards: "a%n" covers Alien and alien nation, and
        // "_ULU" matches Zulu.
        QTest::newRow("percent matches any text") << SearchField::Titel << "a%n" << 0 << L{"Alien", "alien nation"};
        QTest::newRow("underscore matches one character") << SearchField::Titel << "_ULU" << -1 << L{"Zulu"};
        QTest::newRow("actors") << SearchField::Schauspieler << "weaver" << -1 << L{"Zulu", "Alien", "Memento", "alien nation"};
        // All four films are found, and even descending gives table order, because the films'
        // archive values compare equal.
        QTest::newRow("archive") << SearchField::archiviert << "dvdm" << 1 << L{"Zulu", "Alien", "Memento", "alien nation"};
        QTest::newRow("nothing found") << SearchField::Regisseur << "Kubrick" << 0 << L{};
    }
    // Each row counts first and then selects, the order the grids use.
    void searchOrders()
    {
        QFETCH(SearchField, field);
        QFETCH(QString, text);
        QFETCH(int, sort);
        QFETCH(QStringList, titles);
        FilmTable table;
        addSearchFilms(table);
        QCOMPARE(table.films.searchCount(field, text), titles.size());
        // After a count the statement holds only the Anzahl column, so searchCount runs its own
        // statement on the shared query.
        QCOMPARE(table.statement.fieldNames(), QStringList{QStringLiteral("Anzahl")});
        table.films.searchSelect(field, text, sort < 0 ? std::nullopt : std::optional(SortChoice(sort)));
        QCOMPARE(trimmed(table.column(QStringLiteral("Titel"))), titles);
        // After a select the cursor rests on the first row, or at -1 when nothing matched.
        QCOMPARE(table.statement.currentRow(), titles.isEmpty() ? -1 : 0);
    }

    // The searches find the rows, and give them in the order, that the
    // formulation upper(<field>) LIKE '%' || upper(<text>) || '%' gives: in
    // table order and in both sort orders, ties included.
    void searchesMatchTheUpperLikeFormulation_data()
    {
        QTest::addColumn<SearchField>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("title umlaut") << SearchField::Titel << "ärger";
        QTest::newRow("title sharp s as SS") << SearchField::Titel << "straße";
        QTest::newRow("title SS finds sharp s") << SearchField::Titel << "STRASSE";
        QTest::newRow("title percent") << SearchField::Titel << "d%e";
        QTest::newRow("title underscore") << SearchField::Titel << "_ie";
        QTest::newRow("title non-BMP") << SearchField::Titel << "𐐀𐐁";
        QTest::newRow("title dotless i") << SearchField::Titel << "ISTANBUL S";
        QTest::newRow("title empty") << SearchField::Titel << "";
        QTest::newRow("director with ties") << SearchField::Regisseur << "STRASS";
        QTest::newRow("director umlaut") << SearchField::Regisseur << "öl";
        QTest::newRow("director typed underscore") << SearchField::Regisseur << "a_b";
        QTest::newRow("actors mixed case") << SearchField::Schauspieler << "ÖL, W";
        QTest::newRow("actors ligature") << SearchField::Schauspieler << "ffi";
        QTest::newRow("actors percent") << SearchField::Schauspieler << "%";
        QTest::newRow("archive with ties") << SearchField::archiviert << "dvdm0";
        QTest::newRow("archive underscore") << SearchField::archiviert << "dvdm_";
        QTest::newRow("archive sharp s") << SearchField::archiviert << "ÄUSSERES";
        QTest::newRow("nothing found") << SearchField::archiviert << "Keller";
    }

    // A reference query is built by hand from the field's column and order clauses. Both the count
    // and the exact ID sequence of the search must match it, for table order and for both sort
    // orders.
    void searchesMatchTheUpperLikeFormulation()
    {
        QFETCH(SearchField, field);
        QFETCH(QString, text);
        FilmTable table;
        addAwkwardFilms(table);
        const SearchFieldEntry& rule = searchFieldEntry(field);
        // The column name is put into the SQL text, while the search text is bound as :value. Its
        // quotes and wildcards therefore reach LIKE as part of a value.
        const QString condition =
            QStringLiteral("upper(%1) LIKE '%' || upper(:value) || '%'").arg(QLatin1String(rule.column));
        Query formerly(table.database);
        formerly.setSql(QStringLiteral("SELECT count(*) FROM movies WHERE %1;").arg(condition));
        formerly.bindValue(QStringLiteral("value"), text);
        formerly.open();
        const int count = int(formerly.integer(0));
        QCOMPARE(table.films.searchCount(field, text), count);

        for (const std::optional<SortChoice> order :
             {std::optional<SortChoice>(), std::optional(SortChoice::Ascending), std::optional(SortChoice::Descending)}) {
            // No choice means TableOrder. Otherwise the field's own ascending or descending clause
            // is taken from searchFieldEntry.
            const char* orderBy = !order ? TableOrder : *order == SortChoice::Ascending ? rule.ascending : rule.descending;
            formerly.setSql(QStringLiteral("SELECT * FROM movies WHERE %1 %2;").arg(condition, QLatin1String(orderBy)));
            formerly.bindValue(QStringLiteral("value"), text);
            formerly.open();
            QStringList ids;
            for (; !formerly.eof(); formerly.next())
                ids << formerly.text(QStringLiteral("ID"));
            QCOMPARE(ids.size(), count);

            // The count is run again before every select, as the grids do, so each select follows
            // a count of the same search.
            table.films.searchCount(field, text);
            table.films.searchSelect(field, text, order);
            QCOMPARE(table.statement.recordCount(), count);
            // Comparing IDs rather than titles also checks the order of rows whose titles or
            // values tie.
            QCOMPARE(table.column(QStringLiteral("ID")), ids);
        }
    }

    // Many films with few distinct values, sorted by a sorter short of
    // memory (it merges runs written aside): equal values stay in table
    // order in the former statement's sort and in the search alike.
    void descendingOrdersKeepTableOrderAmongManyTies_data()
    {
        QTest::addColumn<SearchField>("field");
        QTest::newRow("director") << SearchField::Regisseur;
        QTest::newRow("actors") << SearchField::Schauspieler;
        QTest::newRow("archive") << SearchField::archiviert;
    }

    // 1500 films are added in one transaction, then the page cache is shrunk before the descending
    // sort is compared with the reference query.
    void descendingOrdersKeepTableOrderAmongManyTies()
    {
        QFETCH(SearchField, field);
        FilmTable table;
        // Scott, scott and Nolan contain an o whatever their case, while Ölmann and Straße have
        // none.
        const QStringList values{"Scott", "scott", "Nolan", "Ölmann", "Straße"};
        Transaction transaction(table.database);
        for (int i = 0; i < 1500; ++i) {
            NewFilm film;
            // Titles are zero-padded to four digits, so title order equals table order.
            film.titel = QStringLiteral("Film %1").arg(i, 4, 10, QLatin1Char('0'));
            film.genre = QStringLiteral("Drama");
            // Film i gets position i + 1.
            film.id = generateID(film.genre, film.titel, i);
            film.added = QStringLiteral("01.02.2024");
            // The multipliers 7, 3 and 11 are all coprime to 5, so each of the five values fills
            // exactly 300 of the 1500 rows in each column. Three matching values give 3 × 300 =
            // 900. For i = 1 the director is values[2] (Nolan), the actors values[3] (Ölmann) and
            // the archive values[1] (scott).
            film.regisseur = values.at((i * 7) % values.size());
            film.schauspieler = values.at((i * 3) % values.size());
            film.archiv = values.at((i * 11) % values.size());
            // The 200-character plots make each row large, so the sorted rows far exceed the small
            // cache set below.
            film.plot = QString(200, QLatin1Char('p'));
            film.quali = QStringLiteral("DVD");
            table.films.insertFilm(film);
        }
        // The inserts become visible as one commit.
        transaction.commit();
        // A negative SQLite cache_size is given in kibibytes, so this leaves the connection 32 KiB
        // of page cache.
        table.database.executeScript(QStringLiteral("PRAGMA cache_size = -32;"));

        const SearchFieldEntry& rule = searchFieldEntry(field);
        Query formerly(table.database);
        formerly.setSql(QStringLiteral("SELECT * FROM movies WHERE upper(%1) LIKE '%' || upper(:value) || '%' %2;")
                            .arg(QLatin1String(rule.column), QLatin1String(rule.descending)));
        formerly.bindValue(QStringLiteral("value"), QStringLiteral("o"));
        formerly.open();
        QStringList ids;
        for (; !formerly.eof(); formerly.next())
            ids << formerly.text(QStringLiteral("ID"));
        QCOMPARE(ids.size(), 900); // Scott, scott and Nolan

        QCOMPARE(table.films.searchCount(field, QStringLiteral("o")), 900);
        table.films.searchSelect(field, QStringLiteral("o"), SortChoice::Descending);
        QCOMPARE(table.column(QStringLiteral("ID")), ids);
    }

    // Films with equal titles (an old collection may hold them): a title
    // search in either order gives them as the title order of the former
    // statement does, equal titles included.
    void titleOrdersKeepTheFormerOrderAmongEqualTitles_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("ascending") << int(SortChoice::Ascending);
        QTest::newRow("descending") << int(SortChoice::Descending);
    }

    void titleOrdersKeepTheFormerOrderAmongEqualTitles()
    {
        QFETCH(int, order);
        FilmTable table;
        // Six titles contain "nacht": three "Nacht", two "Die Nacht" and one "nacht". "Tag" is
        // left out. The equal titles tie, so only their IDs show whether ties keep the reference
        // order.
        const QStringList titles{"Nacht", "Die Nacht", "nacht", "Nacht", "Die Nacht", "Tag", "Nacht"};
        for (int i = 0; i < titles.size(); ++i) {
            NewFilm film;
            film.titel = padTitle(titles.at(i));
            film.genre = QStringLiteral("Drama");
            // Film i gets position i + 1, so equal titles differ in their IDs.
            film.id = generateID(film.genre, film.titel, i);
            film.added = QStringLiteral("01.02.2024");
            film.plot = QStringLiteral("Plot");
            film.quali = QStringLiteral("DVD");
            table.films.insertFilm(film);
        }
        const SortChoice choice = SortChoice(order);
        const SearchFieldEntry& rule = searchFieldEntry(SearchField::Titel);
        Query formerly(table.database);
        formerly.setSql(QStringLiteral("SELECT * FROM movies WHERE upper(Titel) LIKE '%' || upper(:value) || '%' %1;")
                            .arg(QLatin1String(choice == SortChoice::Ascending ? rule.ascending : rule.descending)));
        formerly.bindValue(QStringLiteral("value"), QStringLiteral("nacht"));
        formerly.open();
        QStringList ids;
        for (; !formerly.eof(); formerly.next())
            ids << formerly.text(QStringLiteral("ID"));
        QCOMPARE(ids.size(), 6);

        QCOMPARE(table.films.searchCount(SearchField::Titel, QStringLiteral("nacht")), 6);
        table.films.searchSelect(SearchField::Titel, QStringLiteral("nacht"), choice);
        QCOMPARE(table.column(QStringLiteral("ID")), ids);
    }

    // The select of a counted search takes the count over, so the grids do
    // not count the rows again; but only while nothing has changed the data
    // and only for the same search.
    void selectTakesOverTheCountOnlyOfTheSameSearchOnUnchangedData_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("rows");
        // The alien search counts 2 before each change. Adding Aliens makes 3. Deleting position 2
        // (Alien) or renaming Alien makes 1. The text memento finds 1, and searching "alien" among
        // directors finds 0.
        QTest::newRow("nothing changed") << "" << 2;
        QTest::newRow("film added") << "insert" << 3;
        QTest::newRow("film deleted") << "delete" << 1;
        QTest::newRow("title changed by another statement") << "update" << 1;
        QTest::newRow("title changed by another connection") << "other connection" << 1;
        QTest::newRow("file closed, changed and opened again") << "reopened" << 1;
        QTest::newRow("another text") << "other text" << 1;
        QTest::newRow("another field") << "other field" << 0;
    }

    void selectTakesOverTheCountOnlyOfTheSameSearchOnUnchangedData()
    {
        QFETCH(QString, change);
        QFETCH(int, rows);
        FilmTable table;
        addSearchFilms(table);
        QCOMPARE(table.films.searchCount(SearchField::Titel, QStringLiteral("alien")), 2);

        SearchField field = SearchField::Titel;
        QString text = QStringLiteral("alien");
        // Titles are stored padded to eleven characters, so the WHERE clause names Alien with six
        // blanks.
        const QString rename = QStringLiteral("UPDATE movies SET Titel = 'Xenomorph' WHERE Titel = 'Alien      ';");
        if (change == QLatin1String("insert")) {
            table.add(QStringLiteral("Aliens"));
        } else if (change == QLatin1String("delete")) {
            // Alien is the second film added, so it sits at position 2. Its ID is read from the
            // selected row and then deleted.
            table.films.selectExactPosition(2);
            table.films.deleteFilm(table.statement.text(QStringLiteral("ID")));
        } else if (change == QLatin1String("update")) {
            Query other(table.database);
            other.setSql(rename);
            other.execute();
        } else if (change == QLatin1String("other connection") || change == QLatin1String("reopened")) {
            if (change == QLatin1String("reopened"))
                table.database.close();
            Database second(table.database.fileName(), QStringLiteral("movies"));
            Query other(second);
            other.setSql(rename);
            other.execute();
        } else if (change == QLatin1String("other text")) {
            text = QStringLiteral("memento");
        } else if (change == QLatin1String("other field")) {
            field = SearchField::Regisseur;
        }

        table.films.searchSelect(field, text, SortChoice::Ascending);
        // recordCount must reflect the change, not the earlier count of 2.
        QCOMPARE(table.statement.recordCount(), rows);
        int seen = 0;
        // Walking the rows counts them without recordCount, so a count that was wrongly taken over
        // cannot hide.
        for (table.statement.first(); !table.statement.eof(); table.statement.next())
            ++seen;
        QCOMPARE(seen, rows);
    }

    void caseFoldingCoversUmlauts()
    {
        FilmTable table;
        table.add(QStringLiteral("ÄRGER IM ÖLFELD"));
        table.add(QStringLiteral("Ärger im Ölfeld 2"));
        table.add(QStringLiteral("Arger"));
        // "ärger im öl" matches both case forms of Ärger im Ölfeld, but not Arger, since A is not
        // Ä.
        QCOMPARE(table.films.searchCount(SearchField::Titel, QStringLiteral("ärger im öl")), 2);
    }

    void numericSearchTextMustBeAWholeNumber()
    {
        FilmTable table;
        addSearchFilms(table);
        // wholeTable leaves the statement at "select * from movies;". The checks below use that to
        // tell whether anything ran afterwards.
        table.films.wholeTable();
        for (SearchField field : {SearchField::Erscheinungsjahr, SearchField::FSK}) {
            // On the year and FSK fields, a text that is not a whole number, "19x9" or empty,
            // raises ProgramError.
            QVERIFY_THROWS_EXCEPTION(ProgramError, table.films.searchCount(field, QStringLiteral("19x9")));
            QVERIFY_THROWS_EXCEPTION(ProgramError, table.films.searchSelect(field, QString(), SortChoice::Ascending));
        }
        // The conversion failed before any statement ran.
        QCOMPARE(table.statement.sql(), QStringLiteral("select * from movies;"));
        QVERIFY(table.statement.isActive());
    }

    void titleCountAndTitleSelectAreExact()
    {
        FilmTable table;
        table.add(QStringLiteral("Alien"));
        table.add(QStringLiteral("Aliens - Die Rückkehr"));
        table.add(QStringLiteral("Predator vs. ALIEN"));
        // titleCount compares the exact stored form: only the title padded to eleven characters
        // matches, and both the unpadded and the lower-case forms find nothing.
        QCOMPARE(table.films.titleCount(QStringLiteral("Alien      ")), 1);
        // The count statement names its single column TitelCheck.
        QCOMPARE(table.statement.fieldNames(), QStringList{QStringLiteral("TitelCheck")});
        QCOMPARE(table.films.titleCount(QStringLiteral("Alien")), 0);
        QCOMPARE(table.films.titleCount(QStringLiteral("alien      ")), 0);

        // selectTitle counts case: "Alien" finds Alien and Aliens - Die Rückkehr, but not the
        // upper-case ALIEN of Predator vs. ALIEN, and "alien" finds nothing.
        table.films.selectTitle(QStringLiteral("Alien"));
        QCOMPARE(trimmed(table.column(QStringLiteral("Titel"))),
                 QStringList({QStringLiteral("Alien"), QStringLiteral("Aliens - Die Rückkehr")}));
        table.films.selectTitle(QStringLiteral("alien"));
        QCOMPARE(table.statement.recordCount(), 0);
        table.films.selectTitle(QStringLiteral("Al%n"));
        QCOMPARE(table.statement.recordCount(), 0); // no wildcards in an exact title
    }

    void jumpByPositionSelectsEveryPositionEndingInTheDigits()
    {
        FilmTable table;
        for (int i = 1; i <= 25; ++i)
            table.add(QStringLiteral("Film %1").arg(i, 2, 10, QLatin1Char('0')));
        // selectPosition(5) takes every position whose number ends in 5. Among 25 films these are
        // 5, 15 and 25, and the cursor stands on the first.
        table.films.selectPosition(5);
        QStringList positions;
        for (const QString& id : table.column(QStringLiteral("ID")))
            positions << QString::number(positionOfID(id));
        QCOMPARE(positions, QStringList({"5", "15", "25"}));
        QCOMPARE(table.statement.currentRow(), 0);
        // "Film 05" has seven characters and is stored padded to eleven.
        QCOMPARE(table.statement.text(QStringLiteral("Titel")), QStringLiteral("Film 05    "));

        // No position ends in the digits 26 among 25 films, so the select is empty and text gives
        // an empty string.
        table.films.selectPosition(26);
        QVERIFY(table.statement.isEmpty());
        QCOMPARE(table.statement.text(QStringLiteral("Titel")), QString());

        // selectExactPosition matches only position 5, not 15 or 25.
        table.films.selectExactPosition(5);
        QCOMPARE(table.column(QStringLiteral("Titel")), QStringList{QStringLiteral("Film 05    ")});
    }

    void deleteAtPositionThreeOfFiveRenumbersTheFilmsBehind()
    {
        FilmTable table;
        table.add(QStringLiteral("Film A"));
        table.add(QStringLiteral("Film B"));
        const QString deleted = table.add(QStringLiteral("Film C"));
        table.add(QStringLiteral("Film D"), QStringLiteral("Drama"));
        table.add(QStringLiteral("Film E"), QStringLiteral("Comedy"));

        // table.add returns the ID without its frame, so the blank is added to match the stored
        // form.
        const FilmStatements::DeleteResult result = table.films.deleteAndRenumber(u' ' + deleted);
        QCOMPARE(result.remaining, 4);
        // Films D and E sit behind the deleted position 3 and move from 4 and 5 to 3 and 4. A and
        // B keep their IDs, frame included. The rewritten IDs are stored without a leading blank.
        // D is a Drama and takes code 002, E a Comedy and takes 004.
        QCOMPARE(result.renumbered, 2);
        // Title and genre codes come from the stored title and genre; the
        // genre's blank frame is no part of the value.
        QCOMPARE(table.allIds(), QStringList({
                                     " 007-46696C6D204120202020-00001",
                                     " 007-46696C6D204220202020-00002",
                                     "002-46696C6D204420202020-00003",
                                     "004-46696C6D204520202020-00004",
                                 }));
        // Afterwards the statement is either closed or back on the whole-table select.
        QVERIFY(!table.statement.isActive() || table.statement.sql() == QStringLiteral("select * from movies;"));
    }

    void deletingTheLastFilmRenumbersNothing()
    {
        FilmTable table;
        table.add(QStringLiteral("Film A"));
        const QString last = table.add(QStringLiteral("Film B"));
        const QStringList before = table.allIds();
        // No film stands behind the last position, so nothing is renumbered and only the first
        // film's ID remains.
        QCOMPARE(table.films.deleteAndRenumber(u' ' + last).renumbered, 0);
        QCOMPARE(table.allIds(), before.first(1));
    }

    void aFailedRenumberingLeavesTheTableAsItWas()
    {
        FilmTable table;
        const QString first = table.add(QStringLiteral("Film A"));
        table.add(QStringLiteral("Film B"));
        // A film (position 9) that already holds the ID Film B would get.
        table.statement.setSql(QStringLiteral("INSERT INTO movies (ID, Hinzugefuegt, Titel, Plot, archiviert, Qualitaet) "
                                              "VALUES (:id, '', 'x', '', '', '')"));
        table.statement.bindValue(QStringLiteral("id"), QStringLiteral("007-46696C6D204220202020-00001"));
        table.statement.execute();
        const QStringList before = table.allIds();
        // The renumbering raises ProgramError. The ID list equals the one taken before, so the
        // delete of Film A did not remain either, and no transaction is left open.
        QVERIFY_THROWS_EXCEPTION(ProgramError, table.films.deleteAndRenumber(u' ' + first));
        QCOMPARE(table.allIds(), before);
        QVERIFY(!table.database.inTransaction());

        // An ID that does not end in a number fails before anything changes.
        QVERIFY_THROWS_EXCEPTION(ProgramError, table.films.deleteAndRenumber(QStringLiteral("007-ABC-0000x")));
        QCOMPARE(table.allIds(), before);
    }

    void gapsInThePositionsLeaveOtherFilmsAlone()
    {
        FilmTable table;
        const QString first = table.add(QStringLiteral("Film A"));
        table.add(QStringLiteral("Film B"));
        // Position 3 is missing; a film with an empty ID comes from an older program.
        table.statement.setSql(QStringLiteral("INSERT INTO movies (ID, Hinzugefuegt, Titel, Plot, archiviert, Qualitaet) "
                                              "VALUES (:id, '', :title, '', '', '')"));
        for (const auto& [id, title] : {std::pair{"007-46696C6D204420202020-00004", "Film D"}, std::pair{"", "no ID"}}) {
            table.statement.bindValue(QStringLiteral("id"), QString::fromUtf8(id));
            table.statement.bindValue(QStringLiteral("title"), QString::fromUtf8(title));
            table.statement.execute();
        }
        // Deleting Film A at position 1 moves B to 1 and D from 4 to 3, since the table held four
        // films. D was inserted without a genre and so takes code 010. The film with the empty ID
        // stays as it is.
        const FilmStatements::DeleteResult result = table.films.deleteAndRenumber(u' ' + first);
        QCOMPARE(result.remaining, 3);
        QCOMPARE(result.renumbered, 2);
        QCOMPARE(table.allIds(), QStringList({"007-46696C6D204220202020-00001", "010-46696C6D204420202020-00003", ""}));
    }

    // Stored IDs as an older program or a hand may have left them; the films
    // are titled "Film A", "Film B", ... in table order and have no genre.
    void renumberingFollowsThePositionByPositionRule_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("deleted"); // index into stored
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("renumbered");

        // "Film X" padded to eleven characters, its first ten as hexadecimal.
        const auto moved = [](char letter, int position) {
            // For 'B' this gives "010-46696C6D204220202020-00001". 010 is the code of a film with
            // no genre, and 42 is the hexadecimal of 'B'.
            return QStringLiteral("010-46696C6D20") + QString::number(int(letter), 16).toUpper()
                   + QStringLiteral("20202020-") + QStringLiteral("%1").arg(position, 5, 10, QLatin1Char('0'));
        };
        // A film at position p above the deleted one moves to p - 1. Only the first film in table
        // order holding p moves. So x-00003 moves to 2 while y-00003 stays.
        QTest::newRow("a position held twice: only the first in table order moves")
            << QStringList{"x-00001", "x-00002", "x-00003", "y-00003", "x-00004"} << 0
            << QStringList{moved('B', 1), moved('C', 2), "y-00003", moved('E', 3)} << 3;
        QTest::newRow("the films before the deleted one keep their IDs")
            << QStringList{"x-00001", "x-00002", "x-00003", "x-00004"} << 1
            << QStringList{"x-00001", moved('C', 2), moved('D', 3)} << 2;
        // The table held three films, so position 9 lies beyond the count and stays.
        QTest::newRow("a position beyond the count stays")
            << QStringList{"x-00001", "x-00002", "x-00009"} << 0 << QStringList{moved('B', 1), "x-00009"} << 1;
        // "x-12" has no five-digit position and "00002" has no dash, so both stay. x-0003x ends in
        // a letter and stays as well.
        QTest::newRow("IDs without a position, or without a dash, stay")
            << QStringList{"x-00001", "x-12", "00002", "x-00002", "x-0003x"} << 0
            << QStringList{"x-12", "00002", moved('D', 1), "x-0003x"} << 1;
        // Films move by their position value: x-00002 becomes 1 and x-00003 becomes 2, whatever
        // their table order.
        QTest::newRow("positions out of table order move by their position")
            << QStringList{"x-00001", "x-00003", "x-00002"} << 0 << QStringList{moved('B', 2), moved('C', 1)} << 2;
    }

    void renumberingFollowsThePositionByPositionRule()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, deleted);
        QFETCH(QStringList, expected);
        QFETCH(int, renumbered);

        FilmTable table;
        table.statement.setSql(QStringLiteral("INSERT INTO movies (ID, Hinzugefuegt, Titel, Plot, archiviert, Qualitaet) "
                                              "VALUES (:id, '', :title, '', '', '')"));
        for (qsizetype i = 0; i < stored.size(); ++i) {
            table.statement.bindValue(QStringLiteral("id"), stored.at(i));
            // The i-th row is titled Film A, Film B and so on, padded as the program stores
            // titles.
            table.statement.bindValue(QStringLiteral("title"), padTitle(QStringLiteral("Film ") + QChar(char16_t(u'A' + i))));
            table.statement.execute();
        }
        // Here the stored ID is passed without a frame, and deleteAndRenumber takes it in that
        // form too.
        const FilmStatements::DeleteResult result = table.films.deleteAndRenumber(stored.at(deleted));
        QCOMPARE(result.remaining, int(stored.size()) - 1);
        QCOMPARE(result.renumbered, renumbered);
        QCOMPARE(table.allIds(), expected);
    }

    void genreCountsCountTheFramedValues()
    {
        FilmTable table;
        table.add(QStringLiteral("A1"), QStringLiteral("Action"));
        table.add(QStringLiteral("A2"), QStringLiteral("Action"));
        table.add(QStringLiteral("H1"), QStringLiteral("Horror"));
        table.add(QStringLiteral("O1"), QStringLiteral("Other"));
        table.add(QStringLiteral("K1"), QStringLiteral("Komödie"));
        // Action (1) has two films, while Horror (7) and Other (10) have one each. Komödie is
        // counted under none of the ten, since the counts compare the stored framed value.
        const QList<int> expected{2, 0, 0, 0, 0, 0, 1, 0, 0, 1};
        for (int genre = 1; genre <= 10; ++genre) {
            QCOMPARE(table.films.genreCount(genre), expected.at(genre - 1));
            // Each count statement names its single column after its entry in
            // GenreCountStatements.
            QCOMPARE(table.statement.fieldNames(), QStringList{QLatin1String(GenreCountStatements.at(genre - 1).column)});
        }
        // Only genres 1 to 10 exist, so 11 raises ProgramError.
        QVERIFY_THROWS_EXCEPTION(ProgramError, table.films.genreCount(11));
        QCOMPARE(table.films.wholeTable(), 5);
    }

    void fieldUpdateChangesOneColumnOfOneFilm()
    {
        FilmTable table;
        const QString id = u' ' + table.add(QStringLiteral("Alien"));
        const QString other = u' ' + table.add(QStringLiteral("Brazil"));
        // Each update finds the film by the ID it is given, so the ID itself is changed last.
        // After that the old ID no longer finds the film.
        table.films.updateField(FilmColumn::Genre, QStringLiteral(" Drama "), id);
        table.films.updateField(FilmColumn::Bewertung, 9, id);
        // A 60-character title comes back cut to 48, the width the table keeps.
        table.films.updateField(FilmColumn::Titel, QString(60, u'T'), id);
        table.films.updateField(FilmColumn::ID, QStringLiteral("007-new-00001"), id);
        table.films.selectExactPosition(1);
        QCOMPARE(table.statement.text(QStringLiteral("ID")), QStringLiteral("007-new-00001"));
        QCOMPARE(table.statement.text(QStringLiteral("Genre")), QStringLiteral(" Drama "));
        QCOMPARE(table.statement.integer(QStringLiteral("Bewertung")), 9);
        QCOMPARE(table.statement.text(QStringLiteral("Titel")), QString(48, u'T'));
        table.films.selectExactPosition(2);
        QCOMPARE(table.statement.text(QStringLiteral("ID")), other);
        // The other film is untouched: its ID keeps its frame, and the genre that add gave it is
        // stored as " Horror ".
        QCOMPARE(table.statement.text(QStringLiteral("Genre")), QStringLiteral(" Horror "));

        table.films.deleteEverything();
        QCOMPARE(table.films.wholeTable(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFilmStatements)
#include "test_film_statements.moc"
