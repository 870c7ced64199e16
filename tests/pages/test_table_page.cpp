// The table page of the real main window: the filter field above the grid
// (every searched field, umlauts, the year, the count of hits, the empty
// field), the column titles that sort both ways, and what the page keeps
// when it is opened again.

#include "FilmPagesWorld.h"

#include "pages/ShowDatabasePage.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// In table order.
const QList<StoredFilm> Films{
    {"Alien", "Science-Fiction", 1979, "Ridley Scott", "Sigourney Weaver", "Im Weltraum", "DVDM01"},
    {"Ärger im Paradies", "Comedy", 1999, "Hans Müller", "Jürgen Groß", "Straße der Sehnsucht", "BOX7"},
    {"zodiac", "Thriller", 2007, "David Fincher", "Jake Gyllenhaal", "San Francisco", "DVDM02"},
    {"Blade Runner", "Science-Fiction", 1982, "Ridley Scott", "Harrison Ford", "Replikanten", "REGAL3"},
    {"Der Pate", "Drama", 1972, "Francis Ford Coppola", "Marlon Brando", "Mafia 1979", "DVDM03"},
};

struct TablePage {
    FilmPagesWorld world;
    QTableView* grid = nullptr;
    QLineEdit* filter = nullptr;
    QLabel* count = nullptr;

    explicit TablePage(bool german = true)
        : world(german, [](Database& database) { FilmPagesWorld::insertFilms(database, Films); })
    {
        world.start();
        grid = world.control<QTableView>("MovieDBGrid");
        filter = world.control<QLineEdit>("EdTableFilter");
        count = world.control<QLabel>("LbTableFilterCount");
        open();
    }

    void open() { world.window()->AdvPageControl1()->setCurrentWidget(world.control<QWidget>("TabSHOWDB")); }

    // The titles the grid shows, without their padding, in its order.
    QStringList titles() const
    {
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << grid->model()->data(grid->model()->index(row, 2)).toString().trimmed();
        return shown;
    }

    // Typed as the user types, key by key.
    void type(const QString& text)
    {
        filter->selectAll();
        if (text.isEmpty())
            QTest::keyClick(filter, Qt::Key_Backspace);
        // Umlauts too: a key's code is its capital's character.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, filter, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }

    void clickTitle(int column)
    {
        QHeaderView* header = grid->horizontalHeader();
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    }
};

const QStringList AllFilms{"Alien", "Ärger im Paradies", "zodiac", "Blade Runner", "Der Pate"};

} // namespace

class TestTablePage : public QObject {
    Q_OBJECT

private slots:
    void filterFollowsTheTyping_data();
    void filterFollowsTheTyping();
    void emptyFieldShowsEveryFilm();
    void enterFiltersAtOnce();
    void countInEnglish();
    void titleClickSortsBothWays();
    void filterAndOrderStayWhenThePageOpensAgain();
};

void TestTablePage::filterFollowsTheTyping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("title, small letters") << "alien" << QStringList{"Alien"};
    QTest::newRow("title with umlaut") << "ärger" << QStringList{"Ärger im Paradies"};
    QTest::newRow("umlaut in capitals") << "MÜLLER" << QStringList{"Ärger im Paradies"};
    QTest::newRow("director") << "ridley" << QStringList{"Alien", "Blade Runner"};
    QTest::newRow("actors") << "brando" << QStringList{"Der Pate"};
    QTest::newRow("genre") << "thriller" << QStringList{"zodiac"};
    QTest::newRow("storage") << "dvdm0" << QStringList{"Alien", "zodiac", "Der Pate"};
    QTest::newRow("plot") << "straße" << QStringList{"Ärger im Paradies"};
    QTest::newRow("year, also in a plot") << "1979" << QStringList{"Alien", "Der Pate"};
    QTest::newRow("nothing") << "matrix" << QStringList{};
}

void TestTablePage::filterFollowsTheTyping()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    TablePage page;
    QCOMPARE(page.count->text(), QStringLiteral("5 Filme"));

    page.type(text);
    const QString expected = QStringLiteral("%1 von 5 Filmen").arg(titles.size());
    QTRY_COMPARE(page.count->text(), expected);
    QCOMPARE(page.titles(), titles);
    QVERIFY(page.world.dialogs().shown.isEmpty());
}

void TestTablePage::emptyFieldShowsEveryFilm()
{
    TablePage page;
    page.type(QStringLiteral("ridley"));
    QTRY_COMPARE(page.count->text(), QStringLiteral("2 von 5 Filmen"));
    page.type(QString());
    QTRY_COMPARE(page.count->text(), QStringLiteral("5 Filme"));
    QCOMPARE(page.titles(), AllFilms);
    QCOMPARE(page.world.current().sql(), QStringLiteral("select * from movies"));
}

void TestTablePage::enterFiltersAtOnce()
{
    TablePage page;
    QTest::keyClicks(page.filter, QStringLiteral("fincher"));
    QTest::keyClick(page.filter, Qt::Key_Return);
    QCOMPARE(page.titles(), QStringList{"zodiac"});
    QCOMPARE(page.count->text(), QStringLiteral("1 von 5 Filmen"));
    // The film shown is the current one, as after every statement.
    QCOMPARE(page.world.current().text(QStringLiteral("Titel")).trimmed(), QStringLiteral("zodiac"));
}

void TestTablePage::countInEnglish()
{
    TablePage page(false);
    QCOMPARE(page.count->text(), QStringLiteral("5 films"));
    QCOMPARE(page.world.control<QLabel>("LbTableFilter")->text(), QStringLiteral("Filter films : "));
    QTest::keyClicks(page.filter, QStringLiteral("science"));
    QTest::keyClick(page.filter, Qt::Key_Return);
    QCOMPARE(page.count->text(), QStringLiteral("2 of 5 films"));

    // The language box turns the page's texts at once.
    auto* language = page.world.control<QComboBox>("AdvSmoothComboBoxLANGUAGE");
    language->setCurrentIndex(0);
    emit language->activated(0);
    QCOMPARE(page.count->text(), QStringLiteral("2 von 5 Filmen"));
    QCOMPARE(page.world.control<QLabel>("LbTableFilter")->text(), QStringLiteral("Filme filtern : "));
}

void TestTablePage::titleClickSortsBothWays()
{
    TablePage page;
    QHeaderView* header = page.grid->horizontalHeader();
    QVERIFY(!header->isSortIndicatorShown());

    page.clickTitle(2);
    QCOMPARE(page.titles(), (QStringList{"Alien", "Blade Runner", "Der Pate", "zodiac", "Ärger im Paradies"}));
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), 2);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

    page.clickTitle(2);
    QCOMPARE(page.titles(), (QStringList{"Ärger im Paradies", "zodiac", "Der Pate", "Blade Runner", "Alien"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // Another column starts ascending; years sort as numbers.
    page.clickTitle(4);
    QCOMPARE(page.titles(), (QStringList{"Der Pate", "Alien", "Blade Runner", "Ärger im Paradies", "zodiac"}));
    QCOMPARE(header->sortIndicatorSection(), 4);

    // Sorted and filtered together; the column order stays as it is.
    QTest::keyClicks(page.filter, QStringLiteral("dvdm"));
    QTest::keyClick(page.filter, Qt::Key_Return);
    QCOMPARE(page.titles(), (QStringList{"Der Pate", "Alien", "zodiac"}));
    QCOMPARE(header->visualIndex(4), 4);
    QVERIFY(page.world.dialogs().shown.isEmpty());
}

void TestTablePage::filterAndOrderStayWhenThePageOpensAgain()
{
    TablePage page;
    page.clickTitle(2);
    QTest::keyClicks(page.filter, QStringLiteral("ridley"));
    QTest::keyClick(page.filter, Qt::Key_Return);
    // A column the user widened keeps its width while the grid follows the field.
    page.grid->setColumnWidth(9, 77);
    page.type(QStringLiteral("ridley scott"));
    QTRY_COMPARE(page.count->text(), QStringLiteral("2 von 5 Filmen"));
    QCOMPARE(page.grid->columnWidth(9), 77);

    // Leaving and opening the page reads the table again, with the same
    // text and order, and the widths the page starts with.
    page.world.window()->AdvPageControl1()->setCurrentWidget(page.world.control<QWidget>("TabSTART"));
    page.open();
    QCOMPARE(page.filter->text(), QStringLiteral("ridley scott"));
    QCOMPARE(page.titles(), (QStringList{"Alien", "Blade Runner"}));
    QCOMPARE(page.count->text(), QStringLiteral("2 von 5 Filmen"));
    QCOMPARE(page.grid->columnWidth(9), ShowDatabasePage::ColumnWidths[9]);
}

QTEST_MAIN(TestTablePage)
#include "test_table_page.moc"
