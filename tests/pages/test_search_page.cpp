// The search page of the real main window: the count dialogs, the orders,
// the detail labels, the navigator and the cover rules.

#include "FilmPagesWorld.h"

#include "pages/DBNavigator.h"
#include "support/Pictures.h"

#include <QTabWidget>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// Six films with title, genre and year, in this order. The order matters: Memento is the third
// row, and it is the first of the three films from 2000. Every title except Memento holds an "a".
QList<StoredFilm> collection()
{
    return {{QStringLiteral("Zodiac"), QStringLiteral("Thriller"), 2007},
            {QStringLiteral("Alien"), QStringLiteral("Science-Fiction"), 1979},
            {QStringLiteral("Memento"), QStringLiteral("Thriller"), 2000},
            {QStringLiteral("Blade Runner"), QStringLiteral("Science-Fiction"), 1982},
            {QStringLiteral("Gladiator"), QStringLiteral("Action"), 2000},
            {QStringLiteral("Cast Away"), QStringLiteral("Drama"), 2000}};
}

} // namespace

// Each slot builds its own FilmPagesWorld, so no state carries over between tests. Each _data slot
// feeds its columns to the QFETCH calls of the slot with the same name.
class TestSearchPage : public QObject {
    Q_OBJECT

private slots:
    void countDialogsAndOrders_data();
    void countDialogsAndOrders();
    void englishCountDialog_data();
    void englishCountDialog();
    void detailLabelsShowTheStoredValues();
    void longTextsOpenAtTheirBeginning();
    void navigatorNextAndFirst();
    void emptySearchIsRefused();
    void yearThatIsNoNumberFails();
    void coverRules_data();
    void coverRules();
};

// Columns of each row: the search field, the search text, whether the order is descending, the one
// dialog expected (empty for none), the title shown first, and whether the navigator ends up
// enabled. The row names tie field 0 to the title, 1 to the year and 6 to the rating.
void TestSearchPage::countDialogsAndOrders_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("firstTitle");
    QTest::addColumn<bool>("navigator");
    // "Matrix" matches no title, so the no-result dialog shows, the title label keeps its bare
    // caption and the navigator stays disabled.
    QTest::newRow("none") << 0 << QStringLiteral("Matrix") << false
                          << QStringLiteral("Es wurde kein Ergebnis gefunden !") << QString() << false;
    // "ALIEN" finds "Alien" whatever the case, and a single hit shows no dialog. Titles shorter
    // than eleven characters come back padded with blanks to eleven: "Alien" has five letters plus
    // six blanks.
    QTest::newRow("one, no dialog") << 0 << QStringLiteral("ALIEN") << false << QString()
                                    << QStringLiteral("Alien      ") << false;
    // "a" matches five films, all but Memento. Ascending by title, Alien comes first.
    QTest::newRow("title ascending") << 0 << QStringLiteral("a") << false
                                     << QStringLiteral("Es wurden 5 Ergebnisse gefunden !")
                                     << QStringLiteral("Alien      ") << true;
    // The same five films sorted descending put Zodiac first.
    QTest::newRow("title descending") << 0 << QStringLiteral("a") << true
                                      << QStringLiteral("Es wurden 5 Ergebnisse gefunden !")
                                      << QStringLiteral("Zodiac     ") << true;
    // Year 2000 matches Memento, Gladiator and Cast Away. In table order Memento comes first
    // because it is inserted before the other two.
    QTest::newRow("year in table order") << 1 << QStringLiteral("2000") << false
                                         << QStringLiteral("Es wurden 3 Ergebnisse gefunden !")
                                         << QStringLiteral("Memento    ") << true;
    // A search by year sorted descending sorts by title, not by year.
    QTest::newRow("year descending by title") << 1 << QStringLiteral("2000") << true
                                              << QStringLiteral("Es wurden 3 Ergebnisse gefunden !")
                                              << QStringLiteral("Memento    ") << true;
    // "%" stands for any run of characters. "l%r" matches Blade Runner and Gladiator, and
    // ascending gives Blade Runner. At twelve characters that title carries no padding.
    QTest::newRow("percent matches any text") << 0 << QStringLiteral("l%r") << false
                                              << QStringLiteral("Es wurden 2 Ergebnisse gefunden !")
                                              << QStringLiteral("Blade Runner") << true;
    // Searching field 6 finds nothing and shows nothing: no dialog, an empty title, a disabled
    // navigator and no beep.
    QTest::newRow("rating has no search") << 6 << QStringLiteral("7") << false << QString() << QString() << false;
}

void TestSearchPage::countDialogsAndOrders()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, descending);
    QFETCH(QString, dialog);
    QFETCH(QString, firstTitle);
    QFETCH(bool, navigator);
    FilmPagesWorld world(collection());
    world.search(field, text, descending);
    // An empty dialog column means the search opens no dialog at all, not even an empty one.
    QCOMPARE(world.dialogs().texts(), dialog.isEmpty() ? QStringList() : QStringList{dialog});
    QCOMPARE(world.labelText("LbTitelSearchFor"), QStringLiteral("Titel : ") + firstTitle);
    QCOMPARE(world.control<QWidget>("DBNavigatorSearchFor")->isEnabled(), navigator);
    // Every search row, including the refused rating search, must log the yellow start line.
    QVERIFY(world.shell.logged(QStringLiteral("Beginne Suche in der Datenbank."), LogColour::Yellow));
    // The desktop beeps exactly once when a count dialog shows, and never otherwise.
    QCOMPARE(world.shell.scripted.desktop.beeps, dialog.isEmpty() ? 0 : 1);
}

void TestSearchPage::englishCountDialog_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("title") << 0 << QStringLiteral("a") << QStringLiteral("5 results were found !");
    // The storage place's count is German in both languages.
    QTest::newRow("archive") << 5 << QStringLiteral("dvdm") << QStringLiteral("Es wurden 6 Ergebnisse gefunden !");
    QTest::newRow("none") << 0 << QStringLiteral("Matrix") << QStringLiteral("No result found !");
}

void TestSearchPage::englishCountDialog()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, dialog);
    // With false as the second argument the window runs in English, as the expected texts show.
    FilmPagesWorld world(collection(), false);
    world.search(field, text);
    QCOMPARE(world.dialogs().texts(), QStringList{dialog});
    // The detail labels go back to their German captions; the caption above
    // the actors memo is no detail label and stays English.
    QCOMPARE(world.labelText("LbSchauspielerSearchFor"), QStringLiteral("Actors   :"));
}

// Searching "Memento" shows the third stored film. Only title, genre and year come from
// collection(); the other labels show what FilmPagesWorld stores for every film. The spacing
// inside each expected label is part of the check.
void TestSearchPage::detailLabelsShowTheStoredValues()
{
    FilmPagesWorld world(collection());
    world.search(0, QStringLiteral("Memento"));
    // The id is read from row 2 of the table rather than written out, so the check does not depend
    // on how ids are assigned.
    const QString id = world.table().at(2).at(0);
    // The position is the film's row in the table, counted from 1 and padded to five digits: row
    // index 2 gives 00003.
    QCOMPARE(world.labelText("LbPositionSearchFor"), QStringLiteral("Gefunden an Position : 00003"));
    QCOMPARE(world.labelText("LbIDSearchFor"), QStringLiteral("ID : ") + id);
    QCOMPARE(world.labelText("LbGenreSearchFor"), QStringLiteral("Genre :  Thriller "));
    QCOMPARE(world.labelText("LbJahrSearchFor"), QStringLiteral("Erscheinungsjahr : 2000"));
    QCOMPARE(world.labelText("LbLaufzeitSearchFor"), QStringLiteral("Laufzeit :  01:30:00"));
    QCOMPARE(world.labelText("LbFSKSearchFor"), QStringLiteral("FSK : 12"));
    QCOMPARE(world.labelText("LbRegisseurSearchFor"), QStringLiteral("Regisseur :  Regie "));
    QCOMPARE(world.labelText("LbArchivSearchFor"), QStringLiteral("archiviert unter :  DVDM01"));
    QCOMPARE(world.labelText("LbRatingSearchFor"), QStringLiteral("Meine Bewertung : 7"));
    QCOMPARE(world.labelText("LbCommunityRatingSearchFor"), QStringLiteral("Community Bewertung : 5"));
    QCOMPARE(world.control<QPlainTextEdit>("MemSchauspielerSearchFor")->toPlainText(), QStringLiteral(" Cast "));
    QCOMPARE(world.control<QPlainTextEdit>("MemPlotSearchFor")->toPlainText(), QStringLiteral(" Plot "));
    QVERIFY(world.shell.logged(QStringLiteral("Ausgabe der Suchergebnisse."), LogColour::Yellow));

    // A search that finds nothing leaves the bare captions.
    world.search(0, QStringLiteral("Matrix"));
    // The world is reused, so these checks show that a search without hits clears the values the
    // Memento search left behind.
    QCOMPARE(world.labelText("LbIDSearchFor"), QStringLiteral("ID : "));
    QCOMPARE(world.control<QPlainTextEdit>("MemPlotSearchFor")->toPlainText(), QString());
}

void TestSearchPage::longTextsOpenAtTheirBeginning()
{
    QStringList lines;
    // Eighty lines are enough to overflow both memos, which is what the maximum > 0 check below
    // relies on.
    for (int line = 1; line <= 80; ++line)
        lines << QStringLiteral("Line %1 of a long text.").arg(line);
    const QString longText = lines.join(u'\n');
    // Seeding this world with a callback leaves the start to the test, so start() must follow. The
    // update has no where clause, which is harmless because only one film is stored.
    FilmPagesWorld world(true, [&longText](Database& database) {
        FilmPagesWorld::insertFilms(database, {{QStringLiteral("Alien")}});
        Query update(database);
        update.setSql(QStringLiteral("update movies set Plot = ?, Schauspieler = ?"));
        update.bindValue(0, longText);
        update.bindValue(1, longText);
        update.execute();
    });
    world.start();

    world.search(0, QStringLiteral("Alien"));
    // Pending events run here so that the memos have laid out their text before their scroll bars
    // are read.
    QCoreApplication::processEvents();

    for (const char* memo : {"MemPlotSearchFor", "MemSchauspielerSearchFor"}) {
        QScrollBar* bar = world.control<QPlainTextEdit>(memo)->verticalScrollBar();
        QVERIFY2(bar->maximum() > 0, memo); // the text is longer than the memo
        QCOMPARE(bar->value(), 0);
    }
}

void TestSearchPage::navigatorNextAndFirst()
{
    FilmPagesWorld world(collection());
    // "a" ascending gives Alien, Blade Runner, Cast Away, Gladiator and Zodiac, so Next moves from
    // Alien to Blade Runner.
    world.search(0, QStringLiteral("a"));
    auto* navigator = world.control<DBNavigator>("DBNavigatorSearchFor");
    // The dialogs are cleared first, so the empty check below proves that Next shows none of its
    // own.
    world.dialogs().shown.clear();
    navigator->button(DBNavigator::Button::Next)->click();
    QCOMPARE(world.labelText("LbTitelSearchFor"), QStringLiteral("Titel : Blade Runner"));
    QVERIFY(world.dialogs().shown.isEmpty());
    QVERIFY(world.shell.logged(QStringLiteral("Beginne Suche nach Titel..."), LogColour::Green));

    // First repeats the search with its count dialog.
    navigator->button(DBNavigator::Button::First)->click();
    // Only the dialog that First raises is listed, because the list was cleared before Next.
    QCOMPARE(world.dialogs().texts(), QStringList{QStringLiteral("Es wurden 5 Ergebnisse gefunden !")});
    QCOMPARE(world.labelText("LbTitelSearchFor"), QStringLiteral("Titel : Alien      "));

    // The navigator stays enabled after a later search with one hit.
    world.search(0, QStringLiteral("Zodiac"));
    // In a fresh world a single hit leaves the navigator disabled (the "one, no dialog" row). Here
    // it stays enabled from the search before.
    QVERIFY(navigator->isEnabled());

    // Opening the edit page closes the result set: the navigator then has
    // nothing to move, and the page keeps what it shows.
    QTabWidget* tabs = world.window()->AdvPageControl1();
    // Switching to the edit page and back is what closes the result set. No search runs in
    // between.
    tabs->setCurrentWidget(world.control<QWidget>("TabEDITDB"));
    tabs->setCurrentWidget(world.control<QWidget>("TabSEARCHENTRY"));
    world.dialogs().shown.clear();
    const QString shown = world.labelText("LbTitelSearchFor");
    navigator->button(DBNavigator::Button::Next)->click();
    // If the check fails, the message lists the shown dialogs joined by "|".
    QVERIFY2(world.dialogs().shown.isEmpty(), qPrintable(world.dialogs().texts().join(u'|')));
    QCOMPARE(world.labelText("LbTitelSearchFor"), shown);
}

void TestSearchPage::emptySearchIsRefused()
{
    FilmPagesWorld world(collection());
    world.search(0, QString());
    // The double blank and "\n\r" in the message sit where the search text would be.
    const QString message = QStringLiteral("FEHLER : Bei der Eingabe  handelt \n\res sich um eine leere Suchanfrage !");
    QCOMPARE(world.dialogs().texts(), QStringList{message});
    bool logged = false;
    // The log is searched for a red line containing the phrase, so the exact wording of that line
    // is not pinned.
    for (const LogBook::Line& line : world.window()->logBook().lines())
        logged = logged || (line.text.contains(QStringLiteral("leere Suchanfrage")) && line.colour == LogColour::Red);
    QVERIFY(logged);

    world.dialogs().shown.clear();
    // Index -1 leaves no field chosen. Even with "Alien" typed in, the search is refused with the
    // same message.
    world.control<QComboBox>("AdvSmoothComboBoxSearchFor")->setCurrentIndex(-1);
    world.setText("EdSearchFor", QStringLiteral("Alien"));
    world.click("AdvSmoothButtonSearchFor");
    QCOMPARE(world.dialogs().texts(), QStringList{message});
}

void TestSearchPage::yearThatIsNoNumberFails()
{
    FilmPagesWorld world(collection());
    // Text that is no number, searched as a year, raises one error dialog and leaves the title
    // empty.
    world.search(1, QStringLiteral("Suchen nach..."));
    QCOMPARE(world.dialogs().shown.size(), 1);
    QCOMPARE(world.dialogs().shown.at(0).kind, QStringLiteral("error"));
    QCOMPARE(world.labelText("LbTitelSearchFor"), QStringLiteral("Titel : "));
}

void TestSearchPage::coverRules_data()
{
    // "-" means no cover file is written at all. An empty QByteArray still writes an empty file.
    QTest::addColumn<QByteArray>("coverBytes"); // "-" for no cover file
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<bool>("redLine");
    QTest::addColumn<int>("shownWidth");
    // A 7 by 9 red PNG. A shown width of 7 proves the film's own cover is used, and 3 marks the
    // picture shown instead.
    const QByteArray picture = pictureBytes(7, 9, "PNG", Qt::red);
    const QString error = QStringLiteral("Beim Laden des Covers trat ein Fehler auf. Lade Standard-Cover.");
    QTest::newRow("own cover") << picture << QStringList() << false << 7;
    QTest::newRow("no cover file") << QByteArray("-") << QStringList() << false << 3;
    QTest::newRow("empty cover file") << QByteArray() << QStringList() << true << 3;
    // An unreadable cover raises two dialogs. "*" lets the first be any text, and the second must
    // be the load error.
    QTest::newRow("not a picture") << QByteArray("plain text") << QStringList{QStringLiteral("*"), error} << true << 3;
}

void TestSearchPage::coverRules()
{
    QFETCH(QByteArray, coverBytes);
    QFETCH(QStringList, dialogs);
    QFETCH(bool, redLine);
    QFETCH(int, shownWidth);
    FilmPagesWorld world(collection());
    if (coverBytes != "-") {
        // The cover file is named after the padded title with a .jpg ending, whatever bytes it
        // holds.
        QFile cover(world.shell.path(QStringLiteral("cover/Memento    .jpg")));
        QVERIFY(cover.open(QIODevice::WriteOnly));
        cover.write(coverBytes);
    }
    world.search(0, QStringLiteral("Memento"));
    const QStringList texts = world.dialogs().texts();
    QCOMPARE(texts.size(), dialogs.size());
    // Counts must match exactly, but entries marked "*" skip the text comparison.
    for (int i = 0; i < dialogs.size(); ++i) {
        if (dialogs.at(i) != QStringLiteral("*"))
            QCOMPARE(texts.at(i), dialogs.at(i));
    }
    QCOMPARE(world.shell.logged(QStringLiteral("Beim Laden des Covers trat ein Fehler auf. Lade Standard-Cover."),
                                LogColour::Red),
             redLine);
    auto* cover = world.control<QLabel>("ImgCover");
    // The cover label is visible in every row, so only the pixmap's width tells which picture was
    // loaded.
    QVERIFY(!cover->isHidden());
    QCOMPARE(cover->pixmap().width(), shownWidth);
}

QTEST_MAIN(TestSearchPage)
#include "test_search_page.moc"
