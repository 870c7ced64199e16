// The keys of the real main window: Enter in the search field searches,
// Enter in the edit page's jump fields jumps, Ctrl+F opens the search page
// with the cursor in its field, F1 opens the help.

#include "FilmPagesWorld.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace {

QList<StoredFilm> collection()
{
    return {{QStringLiteral("Zodiac"), QStringLiteral("Thriller"), 2007},
            {QStringLiteral("Alien"), QStringLiteral("Science-Fiction"), 1979},
            {QStringLiteral("Memento"), QStringLiteral("Thriller"), 2000}};
}

// The window in front, so that its keys reach it.
void activate(FilmPagesWorld& world)
{
    // activateWindow only asks for activation; the wait makes sure the window is really active
    // before any key is sent. A failed QVERIFY returns from this helper only, and the calling test
    // goes on.
    world.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(world.window()));
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void enterInTheSearchFieldSearches();
    void enterInTheJumpFieldsJumps_data();
    void enterInTheJumpFieldsJumps();
    void ctrlFOpensTheSearchField();
    void f1OpensTheHelp();
};

void TestKeyboard::enterInTheSearchFieldSearches()
{
    FilmPagesWorld world(collection());
    // The page is switched first, so the search field is on the visible page when the key arrives.
    world.window()->AdvPageControl1()->setCurrentWidget(world.control<QWidget>("TabSEARCHENTRY"));
    // Index 0 is the criterion under which "alien" is matched against the titles below.
    world.control<QComboBox>("AdvSmoothComboBoxSearchFor")->setCurrentIndex(0);
    auto* field = world.control<QLineEdit>("EdSearchFor");
    field->setText(QStringLiteral("alien"));
    // The lower-case text still finds "Alien". The label pads the title to eleven characters:
    // "Alien" plus six spaces.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(world.labelText("LbTitelSearchFor"), QStringLiteral("Titel : Alien      "));

    // As the button does: more films, the count first.
    field->setText(QStringLiteral("e"));
    // Key_Enter is the keypad key, checked in addition to Return above. "e" occurs in Alien and
    // Memento but not in Zodiac, so the count box reports 2.
    QTest::keyClick(field, Qt::Key_Enter);
    QCOMPARE(world.dialogs().texts(), QStringList{"Es wurden 2 Ergebnisse gefunden !"});

    // Nothing while the button is disabled.
    world.dialogs().shown.clear();
    world.control<QAbstractButton>("AdvSmoothButtonSearchFor")->setEnabled(false);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(world.dialogs().shown.isEmpty());
}

void TestKeyboard::enterInTheJumpFieldsJumps_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // Position 3 is Memento, the third film in the order collection() gives. Sorted by title, it
    // would be Zodiac.
    QTest::newRow("position") << QByteArray("EdJUMPPOSITION") << "3" << "Memento    ";
    // The lower-case prefix "zod" is enough to reach Zodiac. Both expected titles are padded to
    // eleven characters.
    QTest::newRow("title") << QByteArray("EdJUMPTITLE") << "zod" << "Zodiac     ";
}

void TestKeyboard::enterInTheJumpFieldsJumps()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(QString, title);
    FilmPagesWorld world(collection());
    world.window()->AdvPageControl1()->setCurrentWidget(world.control<QWidget>("TabEDITDB"));
    // control() takes a plain char pointer, hence constData on the fetched byte array.
    auto* edit = world.control<QLineEdit>(field.constData());
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(world.labelText("LbCURDATASET2"), title);
    // A successful jump enables committing changes. The jump raises no dialog.
    QVERIFY(world.control<QWidget>("BitBtnCommitChanges")->isEnabled());
    QVERIFY(world.dialogs().shown.isEmpty());
}

void TestKeyboard::ctrlFOpensTheSearchField()
{
    FilmPagesWorld world(collection());
    activate(world);
    QTabWidget* pages = world.window()->AdvPageControl1();
    pages->setCurrentWidget(world.control<QWidget>("TabEDITDB"));
    world.control<QLineEdit>("EdJUMPTITLE")->setFocus();

    // The key goes to whatever holds focus, here a field on the edit page, so Ctrl+F is shown to
    // work from another page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSEARCHENTRY"));
    auto* field = world.control<QLineEdit>("EdSearchFor");
    QCOMPARE(QApplication::focusWidget(), field);
    // The text is chosen, so typing replaces "Suchen nach...".
    QCOMPARE(field->selectedText(), QStringLiteral("Suchen nach..."));
    // The logged name is the current tab's caption, read back from the tab widget rather than
    // fixed.
    QVERIFY(world.shell.logged(QStringLiteral("Wechsel zum Tab ") + pages->tabText(pages->currentIndex()),
                               LogColour::Green));

    world.control<QComboBox>("AdvSmoothComboBoxSearchFor")->setCurrentIndex(0);
    QTest::keyClicks(field, QStringLiteral("memento"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(world.labelText("LbTitelSearchFor"), QStringLiteral("Titel : Memento    "));
}

void TestKeyboard::f1OpensTheHelp()
{
    FilmPagesWorld world(collection());
    // An empty path gives the program folder, in which the README folder is created.
    QDir(world.shell.path(QString())).mkpath(QStringLiteral("README"));
    QFile help(world.shell.path(QStringLiteral("README/Readme_v3.0.pdf")));
    QVERIFY(help.open(QIODevice::WriteOnly));
    // A few bytes are enough: the check is that the file's path is handed on, not that it is read.
    help.write("%PDF");
    help.close();
    activate(world);
    world.control<QLineEdit>("EdTitel")->setFocus();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // The scripted desktop records the path it was asked to open instead of opening it.
    QCOMPARE(world.shell.scripted.desktop.opened, QStringList{world.shell.path(QStringLiteral("README/Readme_v3.0.pdf"))});
    QVERIFY(world.shell.logged(QStringLiteral("Lade Hilfe-PDF..."), LogColour::Green));
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
