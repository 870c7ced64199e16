// The edit page of the real main window: jumps, grid and navigator, changing
// one field after the question, the title change with its new ID and cover,
// and deleting with renumbering.

#include "FilmPagesWorld.h"

#include "pages/DBNavigator.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

// Types the position and presses its jump button; the jump's result set is what world.current()
// then reads.
void jumpToPosition(FilmPagesWorld& world, const QString& position)
{
    world.setText("EdJUMPPOSITION", position);
    world.click("BitBtnJUMPPOSITION");
}

// The answer is queued before the click, because the commit asks its question while the click is
// being handled; true answers yes, false answers no.
void change(FilmPagesWorld& world, int field, const QString& value, bool yes)
{
    world.control<QComboBox>("AdvSmoothComboBoxEDITDB")->setCurrentIndex(field);
    world.setText("MemEDITDB", value);
    world.dialogs().answers.enqueue(yes);
    world.click("BitBtnCommitChanges");
}

// A label counts as green when its style sheet holds #008000; the tests use this to tell a chosen
// film from none.
bool green(const QLabel* label)
{
    return label->styleSheet().contains(QStringLiteral("#008000"));
}

} // namespace

class TestEditPage : public QObject {
    Q_OBJECT

private slots:
    void jumpByPositionSelectsTheSameLastDigits();
    void jumpByTitle();
    void jumpToPositionThatIsNoNumberFails();
    void emptyJumpFieldsAreRefused_data();
    void emptyJumpFieldsAreRefused();
    void gridClickAndNavigatorChooseTheFilm();
    void changingAFieldAsksFirst_data();
    void changingAFieldAsksFirst();
    void genreChangeKeepsTheIdAndDisablesTheFieldList();
    void unreadableValueKeepsTheMemo();
    void saveWithoutFieldIsRefused();
    void titleChangeGivesANewIdAndMovesTheCover();
    void titleChangeToAStoredTitleIsRefused();
    void deleteRenumbersTheFilmsBehind_data();
    void deleteRenumbersTheFilmsBehind();
    void deleteNeedsYes();
};

void TestEditPage::jumpByPositionSelectsTheSameLastDigits()
{
    FilmPagesWorld world(numberedFilms(25));
    jumpToPosition(world, QStringLiteral("5"));
    // Positions run 1 to 25, so the three matches follow from the films created.
    QCOMPARE(world.current().recordCount(), 3); // positions 5, 15 and 25
    // The result starts on position 5 itself, and the label shows its title in green.
    QCOMPARE(world.current().text(QStringLiteral("Titel")), QStringLiteral("Film number 5"));
    auto* label = world.control<QLabel>("LbCURDATASET2");
    QCOMPARE(label->text(), QStringLiteral("Film number 5"));
    QVERIFY(green(label));
    // A successful jump enables every edit control on the page, including the navigator.
    for (const char* name : {"MemEDITDB", "BitBtnCommitChanges", "BitBtnCOVERCHANGE", "BitBtnDELETEDATASET",
                             "DBNavigatorEDITDB", "AdvSmoothComboBoxEDITDB"})
        QVERIFY2(world.control<QWidget>(name)->isEnabled(), name);
    QCOMPARE(world.pages->sql.num, 5);
    // The grid shows the same three rows as the jump's result set.
    QCOMPARE(world.control<QTableView>("MovieDBGridEDIT")->model()->rowCount(), 3);
}

void TestEditPage::jumpByTitle()
{
    FilmPagesWorld world(numberedFilms(12));
    // The upper-case text still finds "Film number 1", so the title jump ignores case and matches
    // the text anywhere in the title.
    world.setText("EdJUMPTITLE", QStringLiteral("NUMBER 1"));
    world.click("BitBtnJUMPTITLE");
    QCOMPARE(world.current().recordCount(), 4); // 1, 10, 11, 12
    QCOMPARE(world.labelText("LbCURDATASET2"), QStringLiteral("Film number 1"));

    world.setText("EdJUMPTITLE", QStringLiteral("Matrix"));
    world.click("BitBtnJUMPTITLE");
    // A title no film contains gives exactly one message, with no error kind checked.
    QCOMPARE(world.dialogs().texts(), QStringList{QStringLiteral("Es wurde kein Ergebnis gefunden !")});
}

void TestEditPage::jumpToPositionThatIsNoNumberFails()
{
    FilmPagesWorld world(numberedFilms(3));
    // "1234x" can't be read as a position; the one error dialog quotes the input, and the edit
    // controls stay disabled.
    jumpToPosition(world, QStringLiteral("1234x"));
    QCOMPARE(world.dialogs().shown.size(), 1);
    QCOMPARE(world.dialogs().shown.at(0).kind, QStringLiteral("error"));
    QVERIFY(world.dialogs().shown.at(0).text.contains(QStringLiteral("1234x")));
    QVERIFY(!world.control<QWidget>("BitBtnDELETEDATASET")->isEnabled());
    QVERIFY(!world.control<QWidget>("MemEDITDB")->isEnabled());
}

void TestEditPage::emptyJumpFieldsAreRefused_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("message");
    // Both German rows expect this same text, double blank and \n\r included; the two English
    // texts differ only in the capital of "Input".
    const QString germanText = QStringLiteral("FEHLER : Bei der Eingabe  handelt \n\res sich um eine leere Sprungmarke !");
    QTest::newRow("position German") << "EdJUMPPOSITION" << "BitBtnJUMPPOSITION" << true << germanText;
    QTest::newRow("position English") << "EdJUMPPOSITION" << "BitBtnJUMPPOSITION" << false
                                      << QStringLiteral("ERROR : Invalid input ");
    QTest::newRow("title English") << "EdJUMPTITLE" << "BitBtnJUMPTITLE" << false
                                   << QStringLiteral("ERROR : Invalid Input ");
    QTest::newRow("title German") << "EdJUMPTITLE" << "BitBtnJUMPTITLE" << true << germanText;
}

void TestEditPage::emptyJumpFieldsAreRefused()
{
    QFETCH(QString, edit);
    QFETCH(QString, button);
    QFETCH(bool, german);
    QFETCH(QString, message);
    // Each row starts its own world in the row's language.
    FilmPagesWorld world(numberedFilms(3), german);
    world.setText(qPrintable(edit), QString());
    world.click(qPrintable(button));
    QCOMPARE(world.dialogs().texts(), QStringList{message});
    QCOMPARE(world.dialogs().shown.at(0).kind, QStringLiteral("error"));
    QVERIFY(!world.control<QWidget>("BitBtnDELETEDATASET")->isEnabled());
    // Besides the error dialog, an empty jump field beeps exactly once.
    QCOMPARE(world.shell.scripted.desktop.beeps, 1);
}

void TestEditPage::gridClickAndNavigatorChooseTheFilm()
{
    FilmPagesWorld world(numberedFilms(25));
    jumpToPosition(world, QStringLiteral("5"));
    auto* grid = world.control<QTableView>("MovieDBGridEDIT");
    // The grid is shown so that visualRect returns the cell's real place for the click.
    grid->show();
    // Row 1 of the result for position 5 is position 15, so clicking there chooses "Film number
    // 15".
    const QRect cell = grid->visualRect(grid->model()->index(1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(world.labelText("LbCURDATASET2"), QStringLiteral("Film number 15"));
    QCOMPARE(world.current().currentRow(), 1);

    // Last moves to the third row, position 25.
    world.control<DBNavigator>("DBNavigatorEDITDB")->button(DBNavigator::Button::Last)->click();
    QCOMPARE(world.labelText("LbCURDATASET2"), QStringLiteral("Film number 25"));
    QVERIFY(green(world.control<QLabel>("LbCURDATASET2")));

    // The delete now acts on the film the navigator chose.
    world.dialogs().answers.enqueue(true);
    world.click("BitBtnDELETEDATASET");
    // 24 rows remain and the last now holds "Film number 24", so the film at position 25 was
    // deleted.
    QCOMPARE(world.table().size(), 24);
    QCOMPARE(world.table().last().at(1), QStringLiteral("Film number 24"));

    // The delete emptied the grid: a click into it shows that no film is chosen.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // After the delete the label returns to the "none chosen" text and loses its green.
    QCOMPARE(world.labelText("LbCURDATASET2"), QStringLiteral("Kein Datensatz gewählt ..."));
    QVERIFY(!green(world.control<QLabel>("LbCURDATASET2")));
}

void TestEditPage::changingAFieldAsksFirst_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // field is the entry in the edit field list; typed and stored differ where the commit
    // reformats, e.g. "1:5:7" stored as " 01:05:07" (two-digit parts behind a blank) and the
    // apostrophe in "Ridley's" stored as ´.
    QTest::newRow("year") << 2 << "Erscheinungsjahr" << "1984" << "1984";
    QTest::newRow("running time") << 3 << "Laufzeit" << "1:5:7" << " 01:05:07";
    QTest::newRow("age rating") << 4 << "FSK" << "18" << "18";
    QTest::newRow("director") << 5 << "Regisseur" << "Ridley's" << "Ridley´s";
    QTest::newRow("quality") << 9 << "Qualitaet" << "VHS" << "VHS";
    QTest::newRow("rating") << 10 << "Bewertung" << "3" << "3";
}

void TestEditPage::changingAFieldAsksFirst()
{
    QFETCH(int, field);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FilmPagesWorld world(numberedFilms(3));
    jumpToPosition(world, QStringLiteral("2"));
    // Row 1 of the table is position 2, the film the jump chose.
    const QString before = world.table(column).at(1).at(0);

    // No changes nothing but still empties the memo.
    change(world, field, typed, false);
    QCOMPARE(world.table(column).at(1).at(0), before);
    QCOMPARE(world.control<QPlainTextEdit>("MemEDITDB")->toPlainText(), QString());
    // The question is the last dialog shown, with title "Achtung" and a warning icon.
    const ScriptedDialogs::Shown question = world.dialogs().shown.last();
    QCOMPARE(question.kind, QStringLiteral("question"));
    QCOMPARE(question.title, QStringLiteral("Achtung"));
    QCOMPARE(question.icon, Dialogs::Icon::Warning);
    const QString caption = world.control<QComboBox>("AdvSmoothComboBoxEDITDB")->currentText();
    // The question text quotes the caption of the chosen field entry and the film's title, with
    // exact blanks and \n\r.
    QCOMPARE(question.text, QStringLiteral("Soll \"") + caption
                                + QStringLiteral("\" des aktuell gewählten Datensatzes \n\r\"Film number 2\"\n\r"
                                                 "wirklich geändert werden ?"));
    // The green "Ändere" line is logged even though the answer was no.
    QVERIFY(world.shell.logged(QStringLiteral("Ändere ") + caption, LogColour::Green));

    change(world, field, typed, true);
    // With yes, the column holds the reformatted value from the data row.
    QCOMPARE(world.table(column).at(1).at(0), stored);
    // After the change: the film is shown again by its title, the field list
    // is reset and disabled, the buttons are off, the navigator stays.
    QCOMPARE(world.current().text(QStringLiteral("Titel")), QStringLiteral("Film number 2"));
    auto* fields = world.control<QComboBox>("AdvSmoothComboBoxEDITDB");
    // Index -1 means no field entry is chosen after the change.
    QCOMPARE(fields->currentIndex(), -1);
    QVERIFY(!fields->isEnabled());
    for (const char* name : {"BitBtnCommitChanges", "BitBtnCOVERCHANGE", "BitBtnDELETEDATASET",
                             "AdvSmoothComboBoxEDITDBGENRE"})
        QVERIFY2(!world.control<QWidget>(name)->isEnabled(), name);
    QVERIFY(world.control<QWidget>("DBNavigatorEDITDB")->isEnabled());
}

void TestEditPage::genreChangeKeepsTheIdAndDisablesTheFieldList()
{
    FilmPagesWorld world(numberedFilms(3));
    jumpToPosition(world, QStringLiteral("1"));
    // The ID is read before the change, to show later that a genre change keeps it.
    const QString id = world.table().at(0).at(0);
    auto* genres = world.control<QComboBox>("AdvSmoothComboBoxEDITDBGENRE");
    // Entry 1 of the field list enables the separate genre list, which supplies the new value
    // instead of the memo.
    world.control<QComboBox>("AdvSmoothComboBoxEDITDB")->setCurrentIndex(1);
    QVERIFY(genres->isEnabled());
    genres->setCurrentIndex(6);
    world.dialogs().answers.enqueue(true);
    world.click("BitBtnCommitChanges");
    // The new genre is stored framed by blanks, as the add stores texts, and the ID stays as it
    // was.
    QCOMPARE(world.table(QStringLiteral("ID, Genre")).at(0), (QStringList{id, QStringLiteral(" Horror ")}));
    QVERIFY(!genres->isEnabled());
    QVERIFY(!world.control<QWidget>("AdvSmoothComboBoxEDITDB")->isEnabled());
    // The statistics labels reflect the change at once.
    QCOMPARE(StatisticsLabels::find(world.window()).genreCount(7), 1);
}

void TestEditPage::unreadableValueKeepsTheMemo()
{
    FilmPagesWorld world(numberedFilms(3));
    jumpToPosition(world, QStringLiteral("1"));
    // Entry 2 with "nineteen" is refused with an error; the memo keeps the typed text so it can be
    // corrected.
    change(world, 2, QStringLiteral("nineteen"), true);
    QCOMPARE(world.dialogs().shown.last().kind, QStringLiteral("error"));
    QCOMPARE(world.control<QPlainTextEdit>("MemEDITDB")->toPlainText(), QStringLiteral("nineteen"));
}

void TestEditPage::saveWithoutFieldIsRefused()
{
    FilmPagesWorld world(numberedFilms(3));
    jumpToPosition(world, QStringLiteral("1"));
    // Index -1 leaves no field chosen, so the commit is refused with the empty-field error.
    world.control<QComboBox>("AdvSmoothComboBoxEDITDB")->setCurrentIndex(-1);
    world.click("BitBtnCommitChanges");
    QCOMPARE(world.dialogs().texts(),
             QStringList{QStringLiteral("FEHLER : Die Felder \"Änderungen\" ODER  \n\r\"neue Eingabe\" dürfen NICHT LEER sein !")});
}

void TestEditPage::titleChangeGivesANewIdAndMovesTheCover()
{
    FilmPagesWorld world(numberedFilms(3));
    // A cover under the old title, so its renaming can be checked.
    QFile cover(world.shell.path(QStringLiteral("cover/Film number 2.jpg")));
    QVERIFY(cover.open(QIODevice::WriteOnly));
    cover.write("picture");
    cover.close();
    jumpToPosition(world, QStringLiteral("2"));
    change(world, 0, QStringLiteral("Heat"), true);

    // Padded to 11 characters, the title code from the padded form, position kept.
    const QString newTitle = QStringLiteral("Heat       ");
    // The ID's third argument is the row index, 1 for position 2 (insertFilms numbers from 0), so
    // the film keeps its position under its new title.
    QCOMPARE(world.table().at(1), (QStringList{generateID(QStringLiteral("Action"), newTitle, 1), newTitle}));
    QCOMPARE(world.labelText("LbCURDATASET2"), newTitle);
    // The cover file follows the title: the old name is gone and the padded new name exists.
    QVERIFY(!world.shell.exists(QStringLiteral("cover/Film number 2.jpg")));
    QVERIFY(world.shell.exists(QStringLiteral("cover/Heat       .jpg")));
    // The result set now holds only the renamed film.
    QCOMPARE(world.current().recordCount(), 1);
    QCOMPARE(world.current().text(QStringLiteral("Titel")), newTitle);
}

void TestEditPage::titleChangeToAStoredTitleIsRefused()
{
    FilmPagesWorld world(numberedFilms(3));
    jumpToPosition(world, QStringLiteral("2"));
    // "Film number 3" is already stored, so the change is refused with an error.
    change(world, 0, QStringLiteral("Film number 3"), true);
    QCOMPARE(world.dialogs().shown.last().kind, QStringLiteral("error"));
    QCOMPARE(world.dialogs().shown.last().text,
             QStringLiteral("FEHLER: Dieser Eintrag befindet sich \n\rbereits in der Datenbank !"));
    // The title at position 2 is unchanged, and the memo is still emptied.
    QCOMPARE(world.table().at(1).at(1), QStringLiteral("Film number 2"));
    QCOMPARE(world.control<QPlainTextEdit>("MemEDITDB")->toPlainText(), QString());
}

void TestEditPage::deleteRenumbersTheFilmsBehind_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("german");
    QTest::newRow("middle, German") << 3 << true;
    QTest::newRow("last, English") << 5 << false;
    QTest::newRow("first") << 1 << true;
}

void TestEditPage::deleteRenumbersTheFilmsBehind()
{
    QFETCH(int, position);
    QFETCH(bool, german);
    FilmPagesWorld world(numberedFilms(5), german);
    const QString title = QStringLiteral("Film number %1").arg(position);
    // An empty cover file for the film to be deleted, so its removal can be checked.
    QFile cover(world.shell.path(QStringLiteral("cover/%1.jpg").arg(title)));
    QVERIFY(cover.open(QIODevice::WriteOnly));
    cover.close();
    jumpToPosition(world, QString::number(position));
    world.dialogs().answers.enqueue(true);
    world.click("BitBtnDELETEDATASET");

    // The first dialog is the confirmation naming the film; the last one is the success box
    // without icon.
    const ScriptedDialogs::Shown confirm = world.dialogs().shown.at(0);
    QCOMPARE(confirm.title, german ? QStringLiteral("Bestätigen") : QStringLiteral("Confirm"));
    QCOMPARE(confirm.text, german ? QStringLiteral("Soll der Datensatz \"%1\"\n\rwirklich gelöscht werden ?").arg(title)
                                  : QStringLiteral("Are you sure you want to delete dataset \"%1\" ?").arg(title));
    const ScriptedDialogs::Shown done = world.dialogs().shown.last();
    QCOMPARE(done.kind, QStringLiteral("box"));
    QCOMPARE(done.icon, Dialogs::Icon::None);
    QCOMPARE(done.title, german ? QStringLiteral("Löschen erfolgreich") : QStringLiteral("Deleting successful"));
    QCOMPARE(done.text, german ? QStringLiteral("Datensatz wurde gelöscht und Nachfolgepositionen angepasst !")
                               : QStringLiteral("Dataset was deleted and subsequent positions were calculated !"));

    const QList<QStringList> rows = world.table();
    QCOMPARE(rows.size(), 4);
    for (int i = 0; i < rows.size(); ++i) {
        // Rows before the deleted position keep their number and those behind move up one; e.g.
        // for position 3: rows 0 to 3 hold films 1, 2, 4, 5.
        const QString expectedTitle = QStringLiteral("Film number %1").arg(i + 1 < position ? i + 1 : i + 2);
        QCOMPARE(rows.at(i).at(1), expectedTitle);
        // Renumbered films carry their new ID without the leading blank.
        const QString id = generateID(QStringLiteral("Action"), expectedTitle, i);
        // trimmed() is needed because untouched films keep the leading blank from insertFilms,
        // while renumbered ones have none.
        QCOMPARE(rows.at(i).at(0).trimmed(), id);
    }
    QCOMPARE(world.pages->sql.num, 4);
    QVERIFY(!world.shell.exists(QStringLiteral("cover/%1.jpg").arg(title)));
    QVERIFY(!world.control<QWidget>("BitBtnDELETEDATASET")->isEnabled());
    // The delete closes the result set and empties the grid, yet the label still shows the deleted
    // title.
    QVERIFY(!world.current().isActive());
    QCOMPARE(world.control<QTableView>("MovieDBGridEDIT")->model()->rowCount(), 0);
    QCOMPARE(world.labelText("LbCURDATASET2"), title);

    // Each renumbered film logs its new ID, in the log book and on the log page.
    const auto generated = [](const QString& line) { return line.endsWith(QStringLiteral("] : Generiere Film-ID.")); };
    int logged = 0;
    for (const LogBook::Line& line : world.window()->logBook().lines())
        logged += generated(line.text) && line.colour == LogColour::Yellow;
    QCOMPARE(logged, 5 - position);
    const QStringList shownLines =
        world.control<QPlainTextEdit>("RichEditLOGBUCH")->toPlainText().split(u'\n');
    // The log page shows the same number of these lines as the log book.
    QCOMPARE(int(std::count_if(shownLines.begin(), shownLines.end(), generated)), 5 - position);

    // With the result set closed, the navigator has nothing to move.
    world.dialogs().shown.clear();
    // With the result set closed, Next and Refresh must raise no dialog.
    for (const auto button : {DBNavigator::Button::Next, DBNavigator::Button::Refresh})
        world.control<DBNavigator>("DBNavigatorEDITDB")->button(button)->click();
    QVERIFY2(world.dialogs().shown.isEmpty(), qPrintable(world.dialogs().texts().join(u'|')));
}

void TestEditPage::deleteNeedsYes()
{
    FilmPagesWorld world(numberedFilms(3));
    jumpToPosition(world, QStringLiteral("2"));
    world.dialogs().answers.enqueue(false);
    world.click("BitBtnDELETEDATASET");
    // Answering no keeps all three films, and the question is the only dialog shown.
    QCOMPARE(world.table().size(), 3);
    QCOMPARE(world.dialogs().shown.size(), 1);
}

QTEST_MAIN(TestEditPage)
#include "test_edit_page.moc"
