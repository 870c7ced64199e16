// The table page's statement on a real collection: which films a text finds
// (every searched field, folded as the searches fold, wildcards), the same
// answer from the texts held in memory and from the table itself, typing on,
// data that changed meanwhile, and the orders of a clicked column.

#include "pages/FilmPagesWorld.h"
#include "search/TableFilter.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// In table order; Blade Runner has neither a year nor actors.
const QList<StoredFilm> Films{
    {"Alien", "Science-Fiction", 1979, "Ridley Scott", "Sigourney Weaver", "Im Weltraum", "DVDM01", "05.03.2024"},
    {"Ärger im Paradies", "Comedy", 1999, "Hans Müller", "Jürgen Groß", "Straße der Sehnsucht", "BOX7", "01.12.2023"},
    {"zodiac", "Thriller", 2007, "David Fincher", "Jake Gyllenhaal", "San Francisco", "DVDM02", "28.02.2025"},
    {"Blade Runner", "Science-Fiction", QVariant(), "Ridley Scott", QString(), "Replikanten 1979", "REGAL3",
     "05.03.2024"},
    {"Der Pate", "Drama", 1972, "Francis Ford Coppola", "Marlon Brando", "Mafia", "DVDM03", "15.07.2022"},
};

// Equal keys in every order, blanks and case that fold away, a negative year.
const QList<StoredFilm> TiedFilms{
    {"alien", "Horror", 1979, "Scott", "Weaver", "a", "DVDM01", "05.03.2024"},
    {"Zulu", "Action", 1964, "Endfield", "Caine", "b", "dvdm01", "05.03.2024"},
    {" Alien ", "horror", 2000, "scott", "Weaver", "c", "DVDM02", "05.03.2024"},
    {"Ärger", "Comedy", -12, "Straß", "Groß", "d", "Äußeres", "05.03.2024"},
    {"ALIEN", "Horror", 1979, "STRASS", "weaver", "e", "DVDM01", "05.03.2024"},
    {"Aliens", "Drama", 0, "Scott", "Weaver, Paxton", "f", " DVDM01 ", "05.03.2024"},
};

// Column indexes of the movies table as the shared statement returns its rows; the ordering test
// also reads column 0 to tell rows apart and sorts by 7 and 10.
constexpr int TitelColumn = 2;
constexpr int GenreColumn = 3;
constexpr int YearColumn = 4;
constexpr int AddedColumn = 1;

// Each test builds its own temporary folder, database file and statement object, so no test sees
// another's data. The members are built in the order declared: the folder before the database that
// lives in it, and the database before the statement bound to it. They are destroyed in reverse,
// so the folder goes last.
struct Collection {
    QTemporaryDir folder;
    Database database;
    Query shared{database};

    Collection()
    {
        database.setFileName(folder.filePath(QStringLiteral("movies.abs")));
        database.setDatabaseName(QStringLiteral("movies"));
        // Without CreateIfMissing, opening a file that does not exist throws, as the engine test
        // shows.
        database.setOpenMode(Database::OpenMode::CreateIfMissing);
        database.open();
        MoviesSchema::create(database);
        // Films are inserted in list order, and that is the table order the expected lists below
        // use.
        FilmPagesWorld::insertFilms(database, Films);
    }

    // The titles the shared statement object shows, trimmed, in its order.
    QStringList shown()
    {
        QStringList titles;
        // Reads each row by index with valueAt; the current row is not used here.
        for (int row = 0; row < shared.recordCount(); ++row)
            titles << shared.valueAt(row, TitelColumn).toString().trimmed();
        return titles;
    }
};

// Calls prepare until it returns true, so the filter then answers open from the texts held in
// memory rather than from the table. The loop has no body because the calls to prepare do the
// work.
void readAll(TableFilter& filter)
{
    while (!filter.prepare(2)) {
    }
}

} // namespace

class TestTableFilter : public QObject {
    Q_OBJECT

private slots:
    void findsTheTextInEverySearchedField_data();
    void findsTheTextInEverySearchedField();
    void emptyTextShowsTheWholeTable();
    void typingOnGivesWhatTheWholeTextGives();
    void changedDataIsFoundAgain();
    void sortsByTheClickedColumn_data();
    void sortsByTheClickedColumn();
    void sortsTheHits();
    void ordersFromTheTextsInMemoryAsSqliteOrders_data();
    void ordersFromTheTextsInMemoryAsSqliteOrders();
};

// Each row pairs a search text with the exact titles expected, in table order.
void TestTableFilter::findsTheTextInEverySearchedField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("title, other case") << "ALIEN" << QStringList{"Alien"};
    QTest::newRow("umlaut typed small") << "ärger" << QStringList{"Ärger im Paradies"};
    QTest::newRow("umlaut typed capital") << "ÄRGER" << QStringList{"Ärger im Paradies"};
    // The actor Jürgen Groß folds to GROSS, so "gross" finds this film.
    QTest::newRow("sharp s as SS") << "gross" << QStringList{"Ärger im Paradies"};
    QTest::newRow("director") << "ridley" << QStringList{"Alien", "Blade Runner"};
    QTest::newRow("actors") << "weaver" << QStringList{"Alien"};
    QTest::newRow("genre") << "thriller" << QStringList{"zodiac"};
    QTest::newRow("storage") << "box7" << QStringList{"Ärger im Paradies"};
    // The plot "Straße der Sehnsucht" folds to STRASSE DER SEHNSUCHT.
    QTest::newRow("plot with umlaut") << "STRASSE" << QStringList{"Ärger im Paradies"};
    QTest::newRow("year and plot") << "1979" << QStringList{"Alien", "Blade Runner"};
    // "197" matches Alien's year 1979, the plot "Replikanten 1979" of Blade Runner, and Der Pate's
    // year 1972.
    QTest::newRow("part of a year") << "197" << QStringList{"Alien", "Blade Runner", "Der Pate"};
    QTest::newRow("nothing") << "xyz" << QStringList{};
    // SCOTT is in the director field and SIGOURNEY in the actors field of the same film, but each
    // field is matched on its own, so there is no hit.
    QTest::newRow("not across two fields") << "SCOTT SIGOURNEY" << QStringList{};
    // The underscore stands for the i in Fincher.
    QTest::newRow("underscore is one character") << "f_ncher" << QStringList{"zodiac"};
    QTest::newRow("percent is any text") << "sigourney%weaver" << QStringList{"Alien"};
    // Storage texts such as DVDM01 have no blank after DVD, so a hit could only come from the
    // quality column, and none is expected.
    QTest::newRow("quality is not searched") << "DVD " << QStringList{};
}

// Runs the same text against the table and against the texts in memory; both must give the same
// count and the same titles in the same order.
void TestTableFilter::findsTheTextInEverySearchedField()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    Collection collection;

    // Straight from the table, before the texts are read.
    TableFilter fromTable(collection.database, collection.shared);
    // open returns the number of hits, and the shared statement then shows exactly those films.
    QCOMPARE(fromTable.open(text, std::nullopt), titles.size());
    QCOMPARE(collection.shown(), titles);
    // The statement keeps all 14 columns, not just the searched ones.
    QCOMPARE(collection.shared.fieldCount(), 14);

    // From the texts in memory.
    TableFilter fromTexts(collection.database, collection.shared);
    readAll(fromTexts);
    QCOMPARE(fromTexts.open(text, std::nullopt), titles.size());
    QCOMPARE(collection.shown(), titles);
    // filmCount counts every film read into memory, not the hits.
    QCOMPARE(fromTexts.filmCount(), Films.size());
}

void TestTableFilter::emptyTextShowsTheWholeTable()
{
    Collection collection;
    TableFilter filter(collection.database, collection.shared);
    // Narrows to one hit first, so the empty text must widen the result again.
    QCOMPARE(filter.open(QStringLiteral("alien"), std::nullopt), 1);
    QCOMPARE(filter.open(QString(), std::nullopt), Films.size());
    // An empty text with no sort gives the plain statement, without a where clause or an order.
    QCOMPARE(collection.shared.sql(), QStringLiteral("select * from movies"));
    QCOMPARE(collection.shown(),
             (QStringList{"Alien", "Ärger im Paradies", "zodiac", "Blade Runner", "Der Pate"}));
}

void TestTableFilter::typingOnGivesWhatTheWholeTextGives()
{
    Collection collection;
    TableFilter filter(collection.database, collection.shared);
    readAll(filter);
    // Each prefix is compared: "r", "ri", and so on up to "ridley s".
    const QString typed = QStringLiteral("ridley s");
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        const QString text = typed.left(length);
        const int found = filter.open(text, std::nullopt);
        const QStringList titles = collection.shown();
        // fresh never reads the texts, so it answers from the table. It shares the statement
        // object, so its open replaces what filter showed, which is why the titles are saved
        // first.
        TableFilter fresh(collection.database, collection.shared);
        QCOMPARE(fresh.open(text, std::nullopt), found);
        QCOMPARE(collection.shown(), titles);
    }
    // Opens the whole text again, because the last loop step left fresh's result in the shared
    // statement.
    filter.open(typed, std::nullopt);
    QCOMPARE(collection.shown(), (QStringList{"Alien", "Blade Runner"}));
    // Back to a shorter text: the films it finds, not the last ones.
    QCOMPARE(filter.open(QStringLiteral("r"), std::nullopt), 5);
}

void TestTableFilter::changedDataIsFoundAgain()
{
    Collection collection;
    TableFilter filter(collection.database, collection.shared);
    readAll(filter);
    // Alien and Blade Runner have the director Ridley Scott.
    QCOMPARE(filter.open(QStringLiteral("ridley"), std::nullopt), 2);

    Query update(collection.database);
    // Stored titles carry trailing blanks, so the where clause names the padded title. The new
    // director has framing blanks that the search must still see through.
    update.setSql(QStringLiteral("UPDATE movies SET Regisseur = ' Ridley X ' WHERE Titel = 'zodiac     ';"));
    update.execute();
    // Three hits although the texts were read before the update: a change made through another
    // statement is found without reading again.
    QCOMPARE(filter.open(QStringLiteral("ridley"), std::nullopt), 3);
    QCOMPARE(filter.open(QStringLiteral("ridley x"), std::nullopt), 1);
    QCOMPARE(collection.shown(), QStringList{"zodiac"});
    // An update changes no film count.
    QCOMPARE(filter.filmCount(), Films.size());

    // Read again, the texts know the change too.
    readAll(filter);
    QCOMPARE(filter.open(QStringLiteral("RIDLEY X"), std::nullopt), 1);
    update.setSql(QStringLiteral("DELETE FROM movies WHERE Titel = 'Alien      ';"));
    update.execute();
    // After Alien is deleted, Blade Runner and zodiac remain.
    QCOMPARE(filter.open(QStringLiteral("ridley"), std::nullopt), 2);
    // The deleted film is gone from the count without another readAll.
    QCOMPARE(filter.filmCount(), Films.size() - 1);
}

void TestTableFilter::sortsByTheClickedColumn_data()
{
    // Each row holds the clicked column, the direction, and the titles in the order expected.
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("titles");
    // Folded and without the framing blanks; an umlaut after the plain letters.
    QTest::newRow("title") << TitelColumn << false
                           << QStringList{"Alien", "Blade Runner", "Der Pate", "zodiac", "Ärger im Paradies"};
    // Descending is the exact reverse here, because no two titles fold to the same key.
    QTest::newRow("title, the other way")
        << TitelColumn << true << QStringList{"Ärger im Paradies", "zodiac", "Der Pate", "Blade Runner", "Alien"};
    // A film without a year first; years as numbers.
    QTest::newRow("year") << YearColumn << false
                          << QStringList{"Blade Runner", "Der Pate", "Alien", "Ärger im Paradies", "zodiac"};
    // Dates by year, month and day; equal dates keep the table order either way.
    QTest::newRow("added") << AddedColumn << false
                           << QStringList{"Der Pate", "Ärger im Paradies", "Alien", "Blade Runner", "zodiac"};
    // 28.02.2025, then the two films of 05.03.2024 still as Alien then Blade Runner, then
    // 01.12.2023 and 15.07.2022.
    QTest::newRow("added, the other way")
        << AddedColumn << true << QStringList{"zodiac", "Alien", "Blade Runner", "Ärger im Paradies", "Der Pate"};
    // Comedy, Drama, the two Science-Fiction films in table order, then Thriller.
    QTest::newRow("genre") << GenreColumn << false
                           << QStringList{"Ärger im Paradies", "Der Pate", "Alien", "Blade Runner", "zodiac"};
}

void TestTableFilter::sortsByTheClickedColumn()
{
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QStringList, titles);
    Collection collection;
    TableFilter filter(collection.database, collection.shared);
    // An empty text with a sort orders the whole table, so all five films are counted.
    QCOMPARE(filter.open(QString(), TableSort{column, descending}), Films.size());
    QCOMPARE(collection.shown(), titles);
}

void TestTableFilter::sortsTheHits()
{
    Collection collection;
    TableFilter filter(collection.database, collection.shared);
    // Only the genre Science-Fiction contains "science"; sorted by title descending, Blade Runner
    // comes before Alien.
    QCOMPARE(filter.open(QStringLiteral("science"), TableSort{TitelColumn, true}), 2);
    QCOMPARE(collection.shown(), (QStringList{"Blade Runner", "Alien"}));
    readAll(filter);
    // "dvdm" matches the storage of Alien (1979), zodiac (2007) and Der Pate (1972); by year
    // descending that gives zodiac, Alien, Der Pate.
    QCOMPARE(filter.open(QStringLiteral("dvdm"), TableSort{YearColumn, true}), 3);
    QCOMPARE(collection.shown(), (QStringList{"zodiac", "Alien", "Der Pate"}));
    // The current film is the first one shown, as after every statement.
    QCOMPARE(collection.shared.currentRow(), 0);
    QCOMPARE(collection.shared.text(QStringLiteral("Titel")).trimmed(), QStringLiteral("zodiac"));
}

void TestTableFilter::ordersFromTheTextsInMemoryAsSqliteOrders_data()
{
    QTest::addColumn<bool>("withNull");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    // With a NULL, the films of Films are added as well; Blade Runner there has no year and no
    // actors, so some keys are NULL.
    for (const bool withNull : {false, true}) {
        // Every combination is run: two NULL settings, five columns and two directions give 20
        // rows.
        for (const int column : {TitelColumn, GenreColumn, YearColumn, 7, 10}) {
            for (const bool descending : {false, true}) {
                QTest::addRow("%s column %d %s", withNull ? "a NULL," : "no NULL,", column,
                              descending ? "descending" : "ascending")
                    << withNull << column << descending;
            }
        }
    }
}

// The order a click gives once the texts are in memory is the order SQLite
// gives before: equal keys in table order either way, NULLs where SQLite puts them.
void TestTableFilter::ordersFromTheTextsInMemoryAsSqliteOrders()
{
    QFETCH(bool, withNull);
    QFETCH(int, column);
    QFETCH(bool, descending);
    Collection collection;
    // Empties the table so that TiedFilms, whose keys tie after trimming and folding (alien, "
    // Alien ", ALIEN; Straß, STRASS), come first in table order.
    collection.database.executeScript(QStringLiteral("DELETE FROM movies;"));
    FilmPagesWorld::insertFilms(collection.database, TiedFilms);
    if (withNull)
        FilmPagesWorld::insertFilms(collection.database, Films);
    // Compares column 0 of every row rather than titles, so that rows with equal sort keys are
    // still told apart.
    const auto ids = [&collection] {
        QStringList shown;
        for (int row = 0; row < collection.shared.recordCount(); ++row)
            shown << collection.shared.valueAt(row, 0).toString();
        return shown;
    };
    TableFilter fromTable(collection.database, collection.shared);
    // This filter has not read the texts, so the order comes from SQLite.
    fromTable.open(QString(), TableSort{column, descending});
    const QStringList sqliteOrder = ids();
    // Built on the same shared statement; after readAll it orders from memory, and both orders
    // must match row for row.
    TableFilter fromTexts(collection.database, collection.shared);
    readAll(fromTexts);
    fromTexts.open(QString(), TableSort{column, descending});
    QCOMPARE(ids(), sqliteOrder);
}

QTEST_GUILESS_MAIN(TestTableFilter)
#include "test_table_filter.moc"
