/*
 * Checks the numbered text table, the walk that puts table texts onto tagged controls, the
 * language box handler and the rule that decides the current language. `Window` builds a small
 * control tree whose controls carry object names and "tag" properties like the main window's. Each
 * test hands its root to `TranslateControls` or `LanguageSwitch` with offset 0 for German or 1000
 * for English, then reads captions, hints and titles back. The handler tests first switch to the
 * other language, so that every text they check has to change.
 */
#include "language/CurrentLanguage.h"
#include "language/LanguageSwitch.h"
#include "language/TranslateControls.h"
#include "language/UiTexts.h"
#include "log/LogBook.h"
#include "pages/SearchPage.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// A small window with one tagged control of every kind, carrying the
// design captions of the main window (tab captions with trailing blanks).
struct Window {
    // The root owns every control: pages made without a parent are reparented by `addTab`, and the
    // radio buttons by the layout, so destroying the root frees the whole tree.
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QTabWidget* tabs = nullptr;
    QWidget* TabNEWENTRY = nullptr;
    QGroupBox* OptionsPager = nullptr; // a page that is also a group box
    QLabel* LbTitel = nullptr;
    QLabel* untagged = nullptr;
    QLineEdit* EdTitel = nullptr;
    QTextEdit* MemoPlot = nullptr;
    QPlainTextEdit* MemoSchauspieler = nullptr;
    QComboBox* AdvSmoothComboBoxSearchFor = nullptr;
    QGroupBox* AdvOfficeRadioGroupSearchFor = nullptr;
    QRadioButton* ascending = nullptr;
    QRadioButton* descending = nullptr;
    QGroupBox* AdvGroupBoxSTATISTIKEN = nullptr;
    QToolBar* ToolBarStyles = nullptr;
    QPushButton* BitBtnAddMovie = nullptr;
    QFrame* otherKind = nullptr;
    SearchPage* search = nullptr; // the real page: its field list follows the language switch

    // Creates a control of type T, names it, and sets the "tag" property only for a nonzero tag,
    // so passing 0 leaves the control without a tag at all.
    template <typename T>
    T* add(QWidget* parent, const char* name, int tag)
    {
        auto* control = new T(parent);
        control->setObjectName(QString::fromLatin1(name));
        if (tag)
            control->setProperty("tag", tag);
        return control;
    }

    // Pages start without a parent because `addTab` reparents them into the tab widget; the tab
    // captions keep the design's trailing blanks.
    Window()
    {
        tabs = add<QTabWidget>(root.get(), "AdvPageControl1", 0);
        TabNEWENTRY = add<QWidget>(nullptr, "TabNEWENTRY", 1);
        // The trailing blanks matter: `englishAndBackRestoresTheGermanTableTexts` checks that
        // switching back yields the table text without them.
        tabs->addTab(TabNEWENTRY, QStringLiteral("Neuen Eintrag hinzufügen   "));
        OptionsPager = add<QGroupBox>(nullptr, "OptionsPager", 96);
        tabs->addTab(OptionsPager, QStringLiteral("Optionen"));

        LbTitel = add<QLabel>(TabNEWENTRY, "LbTitel", 8);
        // Tag 0 leaves this label untagged, so its user-specific text must survive every
        // translation.
        untagged = add<QLabel>(TabNEWENTRY, "LbUser", 0);
        untagged->setText(QStringLiteral("User : tester"));
        EdTitel = add<QLineEdit>(TabNEWENTRY, "EdTitel", 19);
        EdTitel->setText(QStringLiteral("Alien"));
        MemoPlot = add<QTextEdit>(TabNEWENTRY, "MemoPlot", 26);
        MemoSchauspieler = add<QPlainTextEdit>(TabNEWENTRY, "MemoSchauspieler", 25);
        AdvSmoothComboBoxSearchFor = add<QComboBox>(TabNEWENTRY, "AdvSmoothComboBoxSearchFor", 42);
        // German design items; `translatesEachControlKind` checks that `TranslateControls` leaves
        // them unchanged.
        AdvSmoothComboBoxSearchFor->addItems({"Titel", "Erscheinungsjahr", "FSK", "Regisseur", "Schauspieler",
                                              "Archiv", "Bewertung"});
        AdvOfficeRadioGroupSearchFor = add<QGroupBox>(TabNEWENTRY, "AdvOfficeRadioGroupSearchFor", 43);
        AdvOfficeRadioGroupSearchFor->setTitle(QStringLiteral("Sortierung"));
        auto* layout = new QVBoxLayout(AdvOfficeRadioGroupSearchFor);
        // The radio buttons get neither a name nor a tag, so only the search page follower may
        // change their texts.
        ascending = new QRadioButton(QStringLiteral("aufsteigend"));
        descending = new QRadioButton(QStringLiteral("absteigend"));
        layout->addWidget(ascending);
        layout->addWidget(descending);
        AdvGroupBoxSTATISTIKEN = add<QGroupBox>(TabNEWENTRY, "AdvGroupBoxSTATISTIKEN", 29);
        ToolBarStyles = add<QToolBar>(OptionsPager, "ToolBarStyles", 79);
        BitBtnAddMovie = add<QPushButton>(TabNEWENTRY, "BitBtnAddMovie", 28);
        // A tagged control of a kind the translation does not handle; its design hint must stay.
        otherKind = add<QFrame>(TabNEWENTRY, "AdvSmoothPanelGesamt", 30);
        // The real `SearchPage` has its own combo box and radio group beside the copies above.
        // Being inside the root, it is also reached by `TranslateControls`.
        search = new SearchPage;
        tabs->addTab(search, QStringLiteral("Suchen"));
    }

    // The lambda holds only the page pointer, which stays valid as long as `root` lives, so the
    // follower must not outlive the window.
    LanguageSwitch::Follower searchFollower()
    {
        return [page = search](bool german) { page->setSearchOptionTexts(german); };
    }

    // Looks the page's index up first, because `QTabWidget` names captions by index, not by page.
    QString tabText(QWidget* page) const { return tabs->tabText(tabs->indexOf(page)); }
};

// Item texts in box order, so comparisons also catch a reordered list.
QStringList searchOptions(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void loadsTheNumberedTexts_data();
    void loadsTheNumberedTexts();
    void everyGermanTextHasItsEnglishCounterpart();

    void translatesEachControlKind_data();
    void translatesEachControlKind();
    void controlOfTwoKindsReceivesTheTextInBoth();
    void untaggedAndOtherKindsStayAsTheyAre();
    void englishAndBackRestoresTheGermanTableTexts();

    void handlerSwitchesLanguageWithLogLine_data();
    void handlerSwitchesLanguageWithLogLine();
    void otherEntryOnlySetsGermanControlTexts();

    void languageRuleFollowsTheBox();
};

// German texts sit at their number and English ones at number + 1000. The rows pin exact spacing,
// quotes, umlauts and a kept misspelling. Gaps, 0, numbers past 113 or 1113, 1000, 2001 and
// negatives all give an empty string.
void TestLanguage::loadsTheNumberedTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("1 German") << 1 << QString("Neuen Eintrag hinzufügen");
    QTest::newRow("1001 trailing blanks") << 1001 << QString("Add new Entry           ");
    QTest::newRow("1003 trailing blanks") << 1003 << QString("Edit Datasets                ");
    QTest::newRow("15 trailing blank") << 15 << QString("Plot : ");
    QTest::newRow("1017 a single blank") << 1017 << QString(" ");
    QTest::newRow("31 quotes") << 31 << QString("davon \"Action\" ");
    QTest::newRow("1039 leading blanks") << 1039 << QString("  \"Documentations\"  ");
    QTest::newRow("1041") << 1041 << QString("   ..:: Search for ::..  ");
    QTest::newRow("1056 typo kept") << 1056 << QString("Releasse Year : ");
    QTest::newRow("74 umlaut") << 74 << QString("Änderungen :");
    QTest::newRow("84") << 84 << QString("Datenbank zurücksetzen --> löschen");
    QTest::newRow("105") << 105 << QString("Backup einspielen");
    QTest::newRow("1105 English") << 1105 << QString("Load DB Backup");
    QTest::newRow("106") << 106 << QString("Trailer im Browser ansehen");
    QTest::newRow("1106 English") << 1106 << QString("Watch trailer in browser");
    QTest::newRow("107 the lookup's Cancel") << 107 << QString("Abbrechen");
    QTest::newRow("1107 English") << 1107 << QString("Cancel");
    QTest::newRow("7 gap") << 7 << QString();
    QTest::newRow("1085 gap") << 1085 << QString();
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("113 last") << 113 << QString("Filmliste aus CSV (*.csv)");
    QTest::newRow("1113 last English") << 1113 << QString("Film list from CSV (*.csv)");
    QTest::newRow("114 beyond") << 114 << QString();
    QTest::newRow("1000") << 1000 << QString();
    QTest::newRow("2001") << 2001 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void TestLanguage::loadsTheNumberedTexts()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    // An exact comparison, so a trimmed or padded text fails just as a wrong one does.
    QCOMPARE(LoadUiText(number), text);
}

void TestLanguage::everyGermanTextHasItsEnglishCounterpart()
{
    // A gap in German must also be a gap in English (7 and 1007, 85 and 1085), and no German text
    // may exceed 255 characters.
    for (int number = 1; number <= 113; ++number) {
        QCOMPARE(LoadUiText(number).isEmpty(), LoadUiText(number + 1000).isEmpty());
        QVERIFY(LoadUiText(number).size() <= 255);
    }
}

// Offset 0 selects the German table texts and 1000 the English ones. Only the English tab caption
// keeps its trailing blanks.
void TestLanguage::translatesEachControlKind_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("expected"); // tab, label, line edit tip, memo tips, combo tip, group, tool bar, button

    QTest::newRow("German") << 0
                            << QStringList{"Neuen Eintrag hinzufügen", "Titel :",
                                           "Filmtitel angeben (Feld DARF NICHT leer bleiben)",
                                           "Eingabe des Filminhalts", "Schauspieler angeben (Feld KANN leer bleiben)",
                                           "Suchoption wählen", "STATISTIKEN", "Programmstil / Sprache ändern",
                                           "Film in der Skarnel eintragen"};
    QTest::newRow("English") << 1000
                             << QStringList{"Add new Entry           ", "Title : ",
                                            "Enter movie title (field cannot be empty)",
                                            "Enter the plot of the movie in a very short summary",
                                            "Actors (Field can be empty)", "set Search-Option", "STATISTICS",
                                            "Change Theme / Language", "Add Movie to Database"};
}

void TestLanguage::translatesEachControlKind()
{
    QFETCH(int, offset);
    QFETCH(QStringList, expected);
    Window window;

    // One root is enough: controls nested inside the tab pages are found and translated too.
    TranslateControls({window.root.get()}, offset);

    QCOMPARE(window.tabText(window.TabNEWENTRY), expected[0]);
    QCOMPARE(window.LbTitel->text(), expected[1]);
    QCOMPARE(window.EdTitel->toolTip(), expected[2]);
    QCOMPARE(window.EdTitel->text(), QString("Alien")); // the hint only, never the value
    QCOMPARE(window.MemoPlot->toolTip(), expected[3]);
    QCOMPARE(window.MemoPlot->toPlainText(), QString());
    QCOMPARE(window.MemoSchauspieler->toolTip(), expected[4]);
    QCOMPARE(window.AdvSmoothComboBoxSearchFor->toolTip(), expected[5]);
    QCOMPARE(window.AdvGroupBoxSTATISTIKEN->title(), expected[6]);
    QCOMPARE(window.ToolBarStyles->windowTitle(), expected[7]);
    QCOMPARE(window.BitBtnAddMovie->text(), expected[8]);
    // TranslateControls leaves the search options alone; only the language box's handler sets them.
    QCOMPARE(searchOptions(window.AdvSmoothComboBoxSearchFor).first(), QString("Titel"));
    // The untagged radio buttons keep their design captions after the walk.
    QCOMPARE(window.ascending->text(), QString("aufsteigend"));
}

// Tag 96 sits on a page that is also a group box, so its text must land both in the tab caption
// and in the group box title.
void TestLanguage::controlOfTwoKindsReceivesTheTextInBoth()
{
    Window window;
    TranslateControls({window.root.get()}, 1000);
    QCOMPARE(window.tabText(window.OptionsPager), QString("Options"));
    QCOMPARE(window.OptionsPager->title(), QString("Options"));
}

// Three controls the walk must leave alone: an untagged label, a tagged `QFrame` whose hint is
// preset, and a label, which takes a caption but no hint.
void TestLanguage::untaggedAndOtherKindsStayAsTheyAre()
{
    Window window;
    window.otherKind->setToolTip(QStringLiteral("design"));
    TranslateControls({window.root.get()}, 1000);
    QCOMPARE(window.untagged->text(), QString("User : tester"));
    QCOMPARE(window.otherKind->toolTip(), QString("design"));
    QCOMPARE(window.LbTitel->toolTip(), QString()); // a label gets its caption, not a hint
}

// Texts are taken from the table on every switch, not restored from the design. After English and
// back, the tab caption loses its design blanks and equals the first German pass.
void TestLanguage::englishAndBackRestoresTheGermanTableTexts()
{
    Window window;
    TranslateControls({window.root.get()}, 0);
    const QString germanTab = window.tabText(window.TabNEWENTRY);
    const QString germanTip = window.EdTitel->toolTip();

    TranslateControls({window.root.get()}, 1000);
    QCOMPARE(window.LbTitel->text(), QString("Title : "));
    TranslateControls({window.root.get()}, 0);

    QCOMPARE(window.tabText(window.TabNEWENTRY), QString("Neuen Eintrag hinzufügen")); // no design blanks
    QCOMPARE(window.tabText(window.TabNEWENTRY), germanTab);
    QCOMPARE(window.EdTitel->toolTip(), germanTip);
    QCOMPARE(window.LbTitel->text(), QString("Titel :"));
    // Tag 43 gets its German title back after the English pass.
    QCOMPARE(window.AdvOfficeRadioGroupSearchFor->title(), QString("Sortierung"));
}

// Entry 0 is German and entry 1 English. Each row gives the expected log message, label caption,
// search options, and the sorting group's title and radio captions.
void TestLanguage::handlerSwitchesLanguageWithLogLine_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("sorting"); // caption, order 0, order 1

    QTest::newRow("Deutsch") << 0 << QString("akt. Sprache : Deutsch") << QString("Titel :")
                             << QStringList{"Titel", "Erscheinungsjahr", "FSK", "Regisseur", "Schauspieler",
                                            "Archiv", "Bewertung"}
                             << QStringList{"Sortierung", "aufsteigend", "absteigend"};
    QTest::newRow("Englisch") << 1 << QString("language changed to english.") << QString("Title : ")
                              << QStringList{"Title", "Release Year", "MPAA Rating", "Director", "Actor", "Archive",
                                             "Rating"}
                              << QStringList{"Sorting", "ascending", "descending"};
}

void TestLanguage::handlerSwitchesLanguageWithLogLine()
{
    QFETCH(int, index);
    QFETCH(QString, logLine);
    QFETCH(QString, label);
    QFETCH(QStringList, options);
    QFETCH(QStringList, sorting);

    FixedClock clock;
    LogBook logBook(clock);
    Window window;
    // The switch writes to the log book, translates the tree below the root, and hands the chosen
    // language to the follower for the search page.
    LanguageSwitch languageSwitch(logBook, window.root.get(), window.searchFollower());
    // Start from the other language so that every text has to change.
    languageSwitch.AdvSmoothComboBoxLANGUAGEItemChanged(1 - index);
    // Counts the lines after the first switch, so only the switch under test is measured.
    const qsizetype before = logBook.lines().size();

    languageSwitch.AdvSmoothComboBoxLANGUAGEItemChanged(index);

    // Each real switch adds exactly one yellow line; its message follows the time stamp's closing
    // "] : ".
    QCOMPARE(logBook.lines().size(), before + 1);
    QVERIFY(logBook.lines().last().text.endsWith(QStringLiteral("] : ") + logLine));
    QCOMPARE(logBook.lines().last().colour, LogColour::Yellow);
    QCOMPARE(window.LbTitel->text(), label);
    // The search page's options and sorting texts change only through the follower, so these
    // checks prove the handler called it.
    QCOMPARE(searchOptions(window.search->AdvSmoothComboBoxSearchFor), options);
    QCOMPARE(window.search->AdvOfficeRadioGroupSearchFor->title(), sorting[0]);
    QCOMPARE(window.search->ascending->text(), sorting[1]);
    QCOMPARE(window.search->descending->text(), sorting[2]);
}

// Entry 2 is neither language. The handler writes no log line and translates with the German
// texts, but leaves the follower uncalled, so the search page's untagged English texts remain from
// the previous switch.
void TestLanguage::otherEntryOnlySetsGermanControlTexts()
{
    FixedClock clock;
    LogBook logBook(clock);
    Window window;
    LanguageSwitch languageSwitch(logBook, window.root.get(), window.searchFollower());
    languageSwitch.AdvSmoothComboBoxLANGUAGEItemChanged(1);
    const qsizetype before = logBook.lines().size();

    languageSwitch.AdvSmoothComboBoxLANGUAGEItemChanged(2);

    QCOMPARE(logBook.lines().size(), before);
    QCOMPARE(window.LbTitel->text(), QString("Titel :"));
    QCOMPARE(window.search->AdvSmoothComboBoxSearchFor->itemText(0), QString("Title"));
    QCOMPARE(window.search->ascending->text(), QString("ascending"));
    // The group box is tagged and gets its German title back, while its untagged radio buttons
    // keep English.
    QCOMPARE(window.search->AdvOfficeRadioGroupSearchFor->title(), QString("Sortierung")); // tag 43 is German again
}

// `isGermanSetting` accepts only the exact, case-sensitive "Deutsch". Once a box is bound, its
// current index decides: 0 is German, any other entry English. Without a box, the value given to
// the constructor decides.
void TestLanguage::languageRuleFollowsTheBox()
{
    CurrentLanguage language(CurrentLanguage::isGermanSetting(QStringLiteral("Englisch")));
    QVERIFY(!language.isGerman());
    QVERIFY(CurrentLanguage::isGermanSetting(QStringLiteral("Deutsch")));
    QVERIFY(!CurrentLanguage::isGermanSetting(QStringLiteral("deutsch")));

    // Held by `unique_ptr` so the box can be destroyed in mid-test, to check the fallback to the
    // held value.
    auto box = std::make_unique<QComboBox>();
    box->addItems(LanguageSwitch::entryCaptions());
    box->addItem(QStringLiteral("third"));
    language.bindLanguageBox(box.get());
    // A fresh box stands at index 0, so the bound language is German although the held value is
    // English.
    QVERIFY(language.isGerman());
    box->setCurrentIndex(1);
    QVERIFY(!language.isGerman());
    box->setCurrentIndex(2); // any entry but 0 is English
    QVERIFY(!language.isGerman());
    box->setCurrentIndex(0);
    QVERIFY(language.isGerman());
    box.reset();
    QVERIFY(!language.isGerman()); // back to the held value
}

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
