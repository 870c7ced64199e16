/*
 * Drives StyleSwitch through its entry handler and checks the results on a small window of
 * widgets: the application style and palette, the log line each entry writes, and the dialog and
 * beep the scripted services record. Each test builds its own Fixture. The fixture's members are
 * built in order, so the log book gets the scripted clock, and the switch gets the services, the
 * log book and the window root. Colours are read in one of two ways: from a widget's palette once
 * posted palette events are delivered, or by rendering the widget to an image and sampling one
 * pixel.
 */
#include "log/LogBook.h"
#include "style/Look.h"
#include "style/StandardColours.h"
#include "style/StyleSwitch.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTest>

#include <memory>

namespace {

// The controls the style handler colours, in a small window of their own.
struct Window {
    // Owns the whole widget tree. The frame, label and buttons below are children of root and are
    // deleted with it, so their raw pointers are valid only while the Window lives.
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QFrame* PnlImages = new QFrame(root.get());
    QLabel* LbPositionSearchFor = new QLabel(QStringLiteral("Gefunden an Position : "), root.get());
    // Filled in the constructor in the order optionButtonNames() gives, so tests can walk it to
    // sample every button.
    QList<QPushButton*> optionButtons;

    Window()
    {
        PnlImages->setObjectName(QStringLiteral("PnlImages"));
        PnlImages->setGeometry(0, 0, 200, 100);
        LbPositionSearchFor->setObjectName(QStringLiteral("LbPositionSearchFor"));
        LbPositionSearchFor->setGeometry(0, 110, 200, 20);
        // Buttons stack down from y = 140 in 45-pixel steps: 40 high plus a 5-pixel gap. With
        // three names they sit at 140, 185 and 230, and top ends at 275, which becomes the window
        // height.
        int top = 140;
        for (const QString& name : StandardColours::optionButtonNames()) {
            auto* button = new QPushButton(root.get());
            button->setObjectName(name);
            button->setGeometry(0, top, 120, 40);
            optionButtons << button;
            top += 45;
        }
        root->resize(220, top);
    }
};

// Member order is construction order. scripted must exist before logBook takes its clock, and
// logBook and window must exist before styles takes references to them. Destruction runs in
// reverse, so styles goes first.
struct Fixture {
    ScriptedServices scripted;
    LogBook logBook{scripted.clock};
    Window window;
    StyleSwitch styles{scripted.services(), logBook, window.root.get()};

    // Requires at least one line in the log book, because last() on an empty list is undefined.
    LogBook::Line lastLine() const { return logBook.lines().last(); }
};

// The application palette reaches the widgets through posted events.
void deliverPaletteChanges()
{
    QCoreApplication::sendPostedEvents();
}

// Renders the widget and reads one pixel, so the check sees what is actually painted by the style,
// not just what the palette holds. ensurePolished applies the current style before the grab.
QColor pixel(QWidget* widget, QPoint at)
{
    deliverPaletteChanges();
    widget->ensurePolished();
    return widget->grab().toImage().pixelColor(at);
}

// Reads the palette entry instead of rendering, because a label's text colour would show only in
// the pixels of its glyphs.
QColor labelWriting(QLabel* label)
{
    deliverPaletteChanges();
    label->ensurePolished();
    return label->palette().color(QPalette::WindowText);
}

} // namespace

class TestStyles : public QObject {
    Q_OBJECT

private slots:
    void offersSixEntries();
    void eachEntryWritesItsLogLine_data();
    void eachEntryWritesItsLogLine();
    void looksAreDistinctAndComplete();
    void standardIsSkyBlueWithTheStandardColours();
    void xmasOnlyShowsTheNotice();
    void goldTurnsThePositionLabelWhiteForGood();
    void unknownEntryFallsBackToTheStandardLook();
    void lookChangeKeepsColoursThePagesSet();
};

void TestStyles::offersSixEntries()
{
    // Compared as exact strings, so the trailing blanks inside the captions are part of the
    // expectation.
    QCOMPARE(StyleSwitch::entryCaptions(),
             (QStringList{"SkyBlue (Standard)    ", "Office | Dark Blue           ", "Metro             ",
                          "Dark Red             ", "X-Mas            ", "GOLD Edition"}));
}

void TestStyles::eachEntryWritesItsLogLine_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");
    QTest::addColumn<LogColour>("colour");

    QTest::newRow("0 standard") << 0 << QString("Verwende \"Standard\"-Style") << LogColour::Yellow;
    QTest::newRow("1 office") << 1 << QString("Verwende \"Office\"-Style") << LogColour::Yellow;
    QTest::newRow("2 metro") << 2 << QString("Verwende \"Metropolis\"-Style") << LogColour::Yellow;
    QTest::newRow("3 dark red") << 3 << QString("Verwende \"Dark Red\"-Style") << LogColour::Yellow;
    QTest::newRow("4 x-mas") << 4 << QString("Der \"XMAS\" Stil steht erst wieder zu Weihnachten zur Verfügung :-).")
                             << LogColour::Red;
    QTest::newRow("5 gold") << 5 << QString("Verwende \"Dark Blue\"-Style") << LogColour::Yellow;
    // Indexes outside 0 to 5, above and below the range, log the customStyle line in red instead
    // of an entry's own line.
    QTest::newRow("6 custom") << 6 << QString("Verwende \"customStyle\"") << LogColour::Red;
    QTest::newRow("-1 custom") << -1 << QString("Verwende \"customStyle\"") << LogColour::Red;
}

void TestStyles::eachEntryWritesItsLogLine()
{
    QFETCH(int, index);
    QFETCH(QString, line);
    QFETCH(LogColour, colour);
    Fixture fixture;
    // Counted rather than assumed to be zero, so lines written while the fixture is built do not
    // affect the check.
    const qsizetype before = fixture.logBook.lines().size();

    fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(index);

    QCOMPARE(fixture.logBook.lines().size(), before + 1);
    // Only the text after the "] : " separator is compared; the prefix before it is not checked.
    QVERIFY(fixture.lastLine().text.endsWith(QStringLiteral("] : ") + line));
    QCOMPARE(fixture.lastLine().colour, colour);
    // Only entry 4 shows a dialog and beeps; the out-of-range rows 6 and -1 do neither.
    QCOMPARE(fixture.scripted.dialogs.shown.size(), index == 4 ? 1 : 0);
    QCOMPARE(fixture.scripted.desktop.beeps, index == 4 ? 1 : 0);
}

void TestStyles::looksAreDistinctAndComplete()
{
    Fixture fixture;
    QSet<QRgb> windows;
    QSet<QRgb> buttons;
    QSet<QRgb> highlights;
    // Entry 4 is left out because it installs no look; each of the other five does.
    for (int index : {0, 1, 2, 3, 5}) {
        fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(index);
        // The style name is lowercased before the comparison.
        QCOMPARE(QApplication::style()->name().toLower(), QString("fusion"));
        windows << QApplication::palette().color(QPalette::Window).rgb();
        buttons << QApplication::palette().color(QPalette::Button).rgb();
        highlights << QApplication::palette().color(QPalette::Highlight).rgb();
    }
    // Five entries in each set means no two looks share a window, button or highlight colour.
    QCOMPARE(windows.size(), 5);
    QCOMPARE(buttons.size(), 5);
    QCOMPARE(highlights.size(), 5);

    // The writing stays readable on its background in every look.
    for (Look::Key key : {Look::Key::SkyBlue, Look::Key::OfficeDarkBlue, Look::Key::Metro, Look::Key::DarkRed,
                          Look::Key::Gold}) {
        const QPalette palette = Look::of(key).palette();
        // Absolute difference of QColor lightness, which runs from 0 to 255. Black on white gives
        // 255, so the threshold of 100 rejects pairs that are close in brightness even when their
        // hues differ.
        const auto contrast = [](const QColor& a, const QColor& b) { return std::abs(a.lightness() - b.lightness()); };
        QVERIFY(contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window)) > 100);
        QVERIFY(contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)) > 100);
        QVERIFY(contrast(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)) > 100);
    }
}

void TestStyles::standardIsSkyBlueWithTheStandardColours()
{
    Fixture fixture;
    // Metro is set first, so entry 0 is a real switch back rather than the state the switch starts
    // in.
    fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(2);
    fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(0);

    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(166, 202, 240));
    // The Windows value keeps red in its low byte: 0x1096A9 splits into A9 = 169 red, 96 = 150
    // green and 10 = 16 blue.
    QCOMPARE(StandardColours::fromWindowsColour(0x1096A9), QColor(169, 150, 16));
    for (QPushButton* button : fixture.window.optionButtons)
        QCOMPARE(pixel(button, {60, 20}), QColor(169, 150, 16));
    // Rows 5 and 45 of the 100-pixel-high frame both show the plain window colour. Row 99, its
    // last row, has to be nearly pure blue.
    QCOMPARE(pixel(fixture.window.PnlImages, {100, 5}), QColor(166, 202, 240));   // fill
    QCOMPARE(pixel(fixture.window.PnlImages, {100, 45}), QColor(166, 202, 240));  // mirror
    const QColor mirrorEnd = pixel(fixture.window.PnlImages, {100, 99});          // running into blue
    QVERIFY(mirrorEnd.blue() > 200 && mirrorEnd.red() < 20 && mirrorEnd.green() < 20);
}

void TestStyles::xmasOnlyShowsTheNotice()
{
    Fixture fixture;
    // Dark Red is set first, so the unchanged palette, style and label colour checked below belong
    // to a chosen look and not only to the startup state.
    fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(3);
    const QPalette palette = QApplication::palette();
    const QString style = QApplication::style()->name();
    const QColor writing = labelWriting(fixture.window.LbPositionSearchFor);

    fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(4);

    QCOMPARE(fixture.scripted.desktop.beeps, 1);
    QCOMPARE(fixture.scripted.dialogs.shown.size(), 1);
    QCOMPARE(fixture.scripted.dialogs.shown[0].kind, QString("information"));
    QCOMPARE(fixture.scripted.dialogs.shown[0].text,
             QString("Der \"XMAS\" Stil steht erst wieder zu Weihnachten zur Verfügung :-)."));
    QCOMPARE(QApplication::palette(), palette);
    QCOMPARE(QApplication::style()->name(), style);
    QCOMPARE(labelWriting(fixture.window.LbPositionSearchFor), writing);
}

void TestStyles::goldTurnsThePositionLabelWhiteForGood()
{
    Fixture fixture;
    fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(0);
    // Precondition: the standard look does not already write the label in white, so the later
    // check proves that Gold caused it.
    QVERIFY(labelWriting(fixture.window.LbPositionSearchFor) != QColor(Qt::white));

    fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(5);
    QCOMPARE(labelWriting(fixture.window.LbPositionSearchFor), QColor(Qt::white));
    QCOMPARE(QApplication::palette().color(QPalette::Window), Look::of(Look::Key::Gold).window);

    // The loop ends on entry 1, so the label's window colour checked below must be the Office
    // look's, while its writing stays white.
    for (int later : {2, 0, 1}) {
        fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(later);
        QCOMPARE(labelWriting(fixture.window.LbPositionSearchFor), QColor(Qt::white));
    }
    // Only the writing is fixed; the label's other colours still follow the look.
    deliverPaletteChanges();
    QCOMPARE(fixture.window.LbPositionSearchFor->palette().color(QPalette::Window),
             Look::of(Look::Key::OfficeDarkBlue).window);
}

void TestStyles::unknownEntryFallsBackToTheStandardLook()
{
    Fixture fixture;
    fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(3);
    // 17 is past the last entry, yet it must bring back the standard colours. Setting Dark Red
    // just before proves that a change actually took place.
    fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(17);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(166, 202, 240));
    QCOMPARE(pixel(fixture.window.optionButtons[0], {60, 20}), QColor(169, 150, 16));
}

void TestStyles::lookChangeKeepsColoursThePagesSet()
{
    Fixture fixture;
    // Created after the switch was built, so it stands for a control that a page adds later. The
    // window is shown and exposed before the looks change.
    auto* stateLabel = new QLabel(QStringLiteral("Kein Datensatz gewählt"), fixture.window.root.get());
    fixture.window.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window.root.get()));
    fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(1);

    // A page colours its label while the program runs, then the user changes the look.
    QPalette red;
    red.setColor(QPalette::WindowText, Qt::red);
    stateLabel->setPalette(red);
    // The sequence ends on entry 3, Dark Red. The label must take that look's window colour while
    // keeping its own red writing.
    for (int index : {2, 0, 5, 3})
        fixture.styles.AdvSmoothComboBoxSTYLESItemChanged(index);

    QCOMPARE(labelWriting(stateLabel), QColor(Qt::red));
    deliverPaletteChanges();
    QCOMPARE(stateLabel->palette().color(QPalette::Window), Look::of(Look::Key::DarkRed).window);
}

QTEST_MAIN(TestStyles)
#include "test_styles.moc"
