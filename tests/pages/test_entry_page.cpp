// Adding films through the new-film page of the real main window: the
// checks, the stored forms, the messages in both languages, the cleared page,
// the duplicate refusal and awkward characters in the typed values.

#include "FilmPagesWorld.h"

#include "entry/KeyFilters.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

class TestEntryPage : public QObject {
    Q_OBJECT

private slots:
    void addingStoresTheFilmAndClearsThePage_data();
    void addingStoresTheFilmAndClearsThePage();
    void secondFilmGetsTheNextPosition();
    void duplicateTitleIsRefused();
    void missingInputIsRefused_data();
    void missingInputIsRefused();
    void untouchedBoxesStoreNoPrompt();
    void unreadableRunningTimeStoresNothing_data();
    void unreadableRunningTimeStoresNothing();
    void conversionMessagesFollowTheLanguage_data();
    void conversionMessagesFollowTheLanguage();
    void awkwardCharactersAreStoredAndFoundAgain_data();
    void awkwardCharactersAreStoredAndFoundAgain();
    void keyFilters_data();
    void keyFilters();
};

void TestEntryPage::addingStoresTheFilmAndClearsThePage_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("German") << true << QStringLiteral("Eintrag wurde der Datenbnak erfolgreich hinzugefügt !")
                            << QStringLiteral("Eintrag wurde hinzugefügt");
    QTest::newRow("English") << false << QStringLiteral("Entry was successfully added to the database !")
                             << QStringLiteral("Entry added successfully");
}

void TestEntryPage::addingStoresTheFilmAndClearsThePage()
{
    QFETCH(bool, german);
    QFETCH(QString, logLine);
    QFETCH(QString, dialog);
    FilmPagesWorld world({}, german);
    world.fillEntry(QStringLiteral("Alien"));
    world.click("BitBtnAddMovie");

    // Offline: the cover notice first, then the success.
    QCOMPARE(world.dialogs().shown.size(), 2);
    QCOMPARE(world.dialogs().shown.at(0).kind, QStringLiteral("information"));
    QVERIFY(world.dialogs().shown.at(0).text.contains(german ? QStringLiteral("OFFLINE bzw.") : QStringLiteral("OFFLINE at")));
    QCOMPARE(world.dialogs().shown.at(1).kind, QStringLiteral("information"));
    QCOMPARE(world.dialogs().shown.at(1).text, dialog);
    QVERIFY(world.shell.logged(logLine, LogColour::Green));
    QVERIFY(world.shell.logged(QStringLiteral("Füge Film der Datenbank hinzu."), LogColour::Green));
    QVERIFY(world.shell.logged(QStringLiteral("Prüfe auf Redundanzen in der Datenbank."), LogColour::Yellow));

    const QList<QStringList> rows = world.table(QStringLiteral(
        "ID, Hinzugefuegt, Titel, Genre, Erscheinungsjahr, Laufzeit, FSK, Regisseur, Schauspieler, Plot, archiviert, "
        "Qualitaet, Bewertung, CommunityBewertung"));
    QCOMPARE(rows.size(), 1);
    const QStringList expected{u' ' + generateID(QStringLiteral("Science-Fiction"), QStringLiteral("Alien      "), 0),
                               QStringLiteral("16.12.2026"), QStringLiteral("Alien      "),
                               QStringLiteral(" Science-Fiction "), QStringLiteral("1999"), QStringLiteral(" 01:45:00"),
                               QStringLiteral("16"), QStringLiteral(" Ridley Scott "), QStringLiteral(" Sigourney Weaver "),
                               QStringLiteral(" In space "), QStringLiteral(" DVDM07"), QStringLiteral(" BR "),
                               QStringLiteral("9"), QStringLiteral("5")};
    QCOMPARE(rows.at(0), expected);
    QVERIFY(rows.at(0).at(0).endsWith(QStringLiteral("-00001")));

    // The cleared page: the running time and the boxes show their prompts
    // greyed, as placeholders, not as text.
    QCOMPARE(world.control<QLineEdit>("EdTitel")->text(), QString());
    QCOMPARE(world.control<QLineEdit>("EdJahr")->text(), QString());
    QCOMPARE(world.control<QLineEdit>("EdLaufzeit")->text(), QString());
    QCOMPARE(world.control<QLineEdit>("EdLaufzeit")->placeholderText(), QStringLiteral("hh:mm:ss"));
    QCOMPARE(world.control<QLineEdit>("EdArchiv")->text(), QString());
    QCOMPARE(world.control<QPlainTextEdit>("MemoPlot")->toPlainText(), QString());
    QCOMPARE(world.control<QPlainTextEdit>("MemoPlot")->placeholderText(),
             QStringLiteral("Hier die Inhaltsangabe des Films reinschreiben\nInsert Plot here"));
    QCOMPARE(world.control<QPlainTextEdit>("MemoSchauspieler")->toPlainText(), QString());
    QCOMPARE(world.control<QPlainTextEdit>("MemoSchauspieler")->placeholderText(),
             QStringLiteral("Hier die Schauspieler reinschreiben\nInsert Actors here"));
    for (const char* list : {"AdvSmoothComboBoxGENRE", "AdvSmoothComboBoxQUALI", "AdvSmoothComboBoxRATING"})
        QCOMPARE(world.control<QComboBox>(list)->currentIndex(), 0);
    QVERIFY(world.control<QWidget>("BitBtnAddMovie")->isEnabled());
}

void TestEntryPage::secondFilmGetsTheNextPosition()
{
    FilmPagesWorld world(numberedFilms(3));
    world.fillEntry(QStringLiteral("The Thing"));
    world.click("BitBtnAddMovie");
    const QList<QStringList> rows = world.table();
    QCOMPARE(rows.size(), 4);
    QVERIFY(rows.at(3).at(0).endsWith(QStringLiteral("-00004")));
    QCOMPARE(world.pages->sql.num, 3);
}

void TestEntryPage::duplicateTitleIsRefused()
{
    // A title of 9 characters and the same title with two trailing blanks
    // are the same film once padded.
    FilmPagesWorld world({{QStringLiteral("Ghostship")}});
    world.fillEntry(QStringLiteral("Ghostship  "));
    world.click("BitBtnAddMovie");
    QCOMPARE(world.dialogs().shown.last().kind, QStringLiteral("error"));
    QCOMPARE(world.dialogs().shown.last().text,
             QStringLiteral("FEHLER: Dieser Eintrag befindet sich \n\rbereits in der Datenbank !"));
    QVERIFY(world.shell.logged(QStringLiteral("FEHLER: Dieser Eintrag befindet sich bereits in der Datenbank !"),
                               LogColour::Red));
    QCOMPARE(world.table().size(), 1);
    // The page keeps what the user typed.
    QCOMPARE(world.control<QLineEdit>("EdTitel")->text(), QStringLiteral("Ghostship  "));
    QCOMPARE(world.control<QLineEdit>("EdJahr")->text(), QStringLiteral("1999"));
}

void TestEntryPage::missingInputIsRefused_data()
{
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("message");
    const QString fields =
        QStringLiteral("Die Felder \"Titel\", \"Genre\", \"Erscheinungsjahr\" ODER \"FSK\" dürfen NICHT leer sein !");
    const QString choices = QStringLiteral("Die Felder \"Qualität\" UND \"Bewertung\" dürfen NICHT leer sein !");
    QTest::newRow("title") << QStringLiteral("EdTitel") << fields;
    QTest::newRow("year") << QStringLiteral("EdJahr") << fields;
    QTest::newRow("age rating") << QStringLiteral("EdFSK") << fields;
    QTest::newRow("quality") << QStringLiteral("AdvSmoothComboBoxQUALI") << choices;
    QTest::newRow("rating") << QStringLiteral("AdvSmoothComboBoxRATING") << choices;
}

void TestEntryPage::missingInputIsRefused()
{
    QFETCH(QString, emptied);
    QFETCH(QString, message);
    FilmPagesWorld world;
    world.fillEntry(QStringLiteral("Alien"));
    if (auto* list = world.window()->findChild<QComboBox*>(emptied))
        list->setCurrentIndex(-1);
    else
        world.setText(qPrintable(emptied), QString());
    world.click("BitBtnAddMovie");
    QCOMPARE(world.dialogs().shown.size(), 1);
    QCOMPARE(world.dialogs().shown.at(0).kind, QStringLiteral("box"));
    QCOMPARE(world.dialogs().shown.at(0).title, QStringLiteral("FEHLER"));
    QCOMPARE(world.dialogs().shown.at(0).text, message);
    QVERIFY(world.shell.logged(QStringLiteral("Fehlende Eingaben. Kann Film nicht eintragen..."), LogColour::Red));
    QCOMPARE(world.table().size(), 0);
}

// A manual entry whose actors and plot boxes were never touched stores no
// text for them: the prompts they show are no values.
void TestEntryPage::untouchedBoxesStoreNoPrompt()
{
    FilmPagesWorld world;
    // Fills only what every entry needs, the running time only when given.
    const auto add = [&world](const QString& title, const QString& year, const QString& runningTime) {
        world.setText("EdTitel", title);
        world.setText("EdJahr", year);
        world.setText("EdFSK", QStringLiteral("16"));
        if (!runningTime.isEmpty())
            world.setText("EdLaufzeit", runningTime);
        world.control<QComboBox>("AdvSmoothComboBoxQUALI")->setCurrentIndex(2);
        world.control<QComboBox>("AdvSmoothComboBoxRATING")->setCurrentIndex(8);
        world.click("BitBtnAddMovie");
    };
    add(QStringLiteral("Alien"), QStringLiteral("1979"), QStringLiteral("01:57:00"));
    const QList<QStringList> rows = world.table(QStringLiteral("Titel, Schauspieler, Plot"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0), QStringLiteral("Alien      "));
    QCOMPARE(rows.at(0).at(1).trimmed(), QString());
    QCOMPARE(rows.at(0).at(2).trimmed(), QString());

    // The next film straight after, on the cleared page: still no prompt,
    // and the untouched running time is an empty one.
    world.dialogs().shown.clear();
    add(QStringLiteral("Heat"), QStringLiteral("1995"), QString());
    QCOMPARE(world.dialogs().texts(), QStringList{QStringLiteral("'' ist keine gültige Zeit")});
    QCOMPARE(world.table().size(), 1);
}

void TestEntryPage::unreadableRunningTimeStoresNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("left empty") << QString() << QStringLiteral("'' ist keine gültige Zeit");
    // A pasted prompt is no time either; it counts as nothing typed.
    QTest::newRow("the prompt pasted") << QStringLiteral("hh:mm:ss") << QStringLiteral("'' ist keine gültige Zeit");
    QTest::newRow("past midnight") << QStringLiteral("25:00:00") << QStringLiteral("'25:00:00' ist keine gültige Zeit");
}

void TestEntryPage::unreadableRunningTimeStoresNothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    FilmPagesWorld world;
    world.fillEntry(QStringLiteral("Alien"));
    world.setText("EdLaufzeit", typed);
    world.click("BitBtnAddMovie");
    QCOMPARE(world.dialogs().shown.size(), 1);
    QCOMPARE(world.dialogs().shown.at(0).kind, QStringLiteral("error"));
    QCOMPARE(world.dialogs().shown.at(0).text, message);
    QCOMPARE(world.table().size(), 0);
    // The conversion failed before the add: the page keeps its content.
    QCOMPARE(world.control<QLineEdit>("EdTitel")->text(), QStringLiteral("Alien"));
    QVERIFY(world.control<QWidget>("BitBtnAddMovie")->isEnabled());
}

void TestEntryPage::conversionMessagesFollowTheLanguage_data()
{
    QTest::addColumn<bool>("startGerman");
    QTest::addColumn<int>("switchTo"); // entry of the language box picked before the add; -1: none
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("German time") << true << -1 << "EdLaufzeit" << "1:2:3:4" << "'1:2:3:4' ist keine gültige Zeit";
    QTest::newRow("English time") << false << -1 << "EdLaufzeit" << "1:2:3:4" << "'1:2:3:4' is not a valid time";
    QTest::newRow("German year") << true << -1 << "EdJahr" << "E" << "'E' ist kein gültiger ganzzahliger Wert";
    QTest::newRow("English age rating") << false << -1 << "EdFSK" << "ab" << "'ab' is not a valid integer value";
    QTest::newRow("switched to English") << true << 1 << "EdJahr" << "E" << "'E' is not a valid integer value";
    QTest::newRow("switched to German") << false << 0 << "EdLaufzeit" << "1h 45" << "'1h 45' ist keine gültige Zeit";
}

void TestEntryPage::conversionMessagesFollowTheLanguage()
{
    QFETCH(bool, startGerman);
    QFETCH(int, switchTo);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    FilmPagesWorld world({}, startGerman);
    if (switchTo >= 0) {
        auto* box = world.control<QComboBox>("AdvSmoothComboBoxLANGUAGE");
        box->setCurrentIndex(switchTo);
        emit box->activated(switchTo);
    }
    world.fillEntry(QStringLiteral("Alien"));
    world.setText(qPrintable(field), typed);
    world.dialogs().shown.clear();

    world.click("BitBtnAddMovie");

    QCOMPARE(world.dialogs().shown.size(), 1);
    QCOMPARE(world.dialogs().shown.at(0).kind, QStringLiteral("error"));
    QCOMPARE(world.dialogs().shown.at(0).text, message);
}

void TestEntryPage::awkwardCharactersAreStoredAndFoundAgain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("apostrophe") << QStringLiteral("Schindler's List") << QStringLiteral("Schindler´s List");
    QTest::newRow("acute accent") << QStringLiteral("Ocean´s Eleven") << QStringLiteral("Ocean´s Eleven");
    QTest::newRow("double quotes") << QStringLiteral("The \"Thing\"") << QStringLiteral("The \"Thing\"");
    QTest::newRow("statement text") << QStringLiteral("x'); drop table movies; --")
                                    << QStringLiteral("x´); drop table movies; --");
    QTest::newRow("percent") << QStringLiteral("100% Wolf") << QStringLiteral("100% Wolf  ");
    QTest::newRow("underscore") << QStringLiteral("File_Name") << QStringLiteral("File_Name  ");
    QTest::newRow("backslashes") << QStringLiteral("C:\\films\\a") << QStringLiteral("C:\\films\\a");
    QTest::newRow("umlauts") << QStringLiteral("Das Boot über Wölfe") << QStringLiteral("Das Boot über Wölfe");
    // Pasted past the key filter: stored, and its ID still carries the position.
    QTest::newRow("above Latin-1") << QStringLiteral("Léon – Der Profi") << QStringLiteral("Léon – Der Profi");
    QTest::newRow("only wide characters") << QStringLiteral("七人の侍") << QStringLiteral("七人の侍       ");
}

void TestEntryPage::awkwardCharactersAreStoredAndFoundAgain()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FilmPagesWorld world({{QStringLiteral("Another film")}});
    world.fillEntry(typed);
    world.setText("MemoPlot", typed);
    world.click("BitBtnAddMovie");
    const QList<QStringList> rows = world.table(QStringLiteral("Titel, Plot"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).at(0), stored);
    QCOMPARE(rows.at(1).at(1), u' ' + checkTokens(typed) + u' ');

    // The title search finds exactly this film, typed in other case.
    world.dialogs().shown.clear();
    world.search(0, stored.trimmed().toLower());
    QVERIFY2(world.dialogs().shown.isEmpty(), qPrintable(world.dialogs().texts().join(u'|')));
    QCOMPARE(world.labelText("LbTitelSearchFor"), QStringLiteral("Titel : ") + stored);
    QCOMPARE(world.labelText("LbPositionSearchFor"), QStringLiteral("Gefunden an Position : 00002"));
}

namespace {

// How typed text reaches the control.
enum class Delivery {
    Keys,        // one key press per character
    AltGrKeys,   // the same with AltGr (Ctrl and Alt) held, as on a German keyboard
    Shortcuts,   // the same with Ctrl and Shift held
    OneKey,      // one key press carrying the whole text (a surrogate pair, say)
    InputMethod  // finished by an input method (dead keys, compose)
};

void deliver(QWidget* field, const QString& typed, Delivery delivery)
{
    switch (delivery) {
    case Delivery::Keys:
    case Delivery::AltGrKeys:
    case Delivery::Shortcuts: {
        const Qt::KeyboardModifiers held = delivery == Delivery::Keys        ? Qt::NoModifier
                                           : delivery == Delivery::AltGrKeys ? Qt::ControlModifier | Qt::AltModifier
                                                                             : Qt::ControlModifier | Qt::ShiftModifier;
        for (QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, 0, held, QString(c));
            QApplication::sendEvent(field, &press);
        }
        break;
    }
    case Delivery::OneKey: {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(field, &press);
        break;
    }
    case Delivery::InputMethod: {
        QInputMethodEvent finished;
        finished.setCommitString(typed);
        QApplication::sendEvent(field, &finished);
        break;
    }
    }
}

} // namespace

void TestEntryPage::keyFilters_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("delivery");
    QTest::addColumn<QString>("shown");
    const int keys = int(Delivery::Keys);
    QTest::newRow("title colon and apostrophe") << QStringLiteral("EdTitel") << QStringLiteral("Alien: Ripley's")
                                                << keys << QStringLiteral("Alien- Ripley´s");
    QTest::newRow("year digits only") << QStringLiteral("EdJahr") << QStringLiteral("19a9-9") << keys
                                      << QStringLiteral("1999");
    QTest::newRow("running time") << QStringLiteral("EdLaufzeit") << QStringLiteral("01:4x5:00") << keys
                                  << QStringLiteral("01:45:00");
    QTest::newRow("director letters") << QStringLiteral("EdRegisseur") << QStringLiteral("Jöhn-Paul 2, Doe") << keys
                                      << QStringLiteral("JhnPaul , Doe");
    QTest::newRow("plot apostrophe") << QStringLiteral("MemoPlot") << QStringLiteral("it's") << keys
                                     << QStringLiteral("it´s");
    QTest::newRow("title above Latin-1") << QStringLiteral("EdTitel") << QStringLiteral("Léon – Profi") << keys
                                         << QStringLiteral("Léon  Profi");
    QTest::newRow("AltGr characters in the year") << QStringLiteral("EdJahr") << QStringLiteral("1@9\\µ9{9")
                                                  << int(Delivery::AltGrKeys) << QStringLiteral("1999");
    // A shortcut types nothing, so the filter leaves it to the control.
    QTest::newRow("shortcuts in the title") << QStringLiteral("EdTitel") << QStringLiteral(":'")
                                            << int(Delivery::Shortcuts) << QString();
    QTest::newRow("surrogate pair in the director") << QStringLiteral("EdRegisseur") << QStringLiteral("Ann🎬a")
                                                    << int(Delivery::OneKey) << QStringLiteral("Anna");
    QTest::newRow("surrogate pair in the plot") << QStringLiteral("MemoPlot") << QStringLiteral("🎬")
                                                << int(Delivery::OneKey) << QString();
    QTest::newRow("composed letter in the director") << QStringLiteral("EdRegisseur") << QStringLiteral("é")
                                                     << int(Delivery::InputMethod) << QString();
    QTest::newRow("composed apostrophe in the title") << QStringLiteral("EdTitel") << QStringLiteral("'é")
                                                      << int(Delivery::InputMethod) << QStringLiteral("´é");
}

void TestEntryPage::keyFilters()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(int, delivery);
    QFETCH(QString, shown);
    FilmPagesWorld world;
    world.setText(qPrintable(control), QString());
    QWidget* field = world.window()->findChild<QWidget*>(control);
    field->setFocus();
    deliver(field, typed, Delivery(delivery));
    const auto* edit = qobject_cast<QLineEdit*>(field);
    QCOMPARE(edit ? edit->text() : qobject_cast<QPlainTextEdit*>(field)->toPlainText(), shown);
}

QTEST_MAIN(TestEntryPage)
#include "test_entry_page.moc"
