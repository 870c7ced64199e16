/*
 * Builds a LogView over a LogBook driven by a FixedClock and checks the view's fixed look and how
 * each LogColour maps to a shown QColor. It also checks that every line of the book becomes one
 * text block in that line's colour, including lines appended before the view existed. Finally it
 * checks that appending lines keeps the newest line scrolled into view.
 */
#include "log/LogView.h"
#include "support/ScriptedServices.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

// The log page shows the log book: every line in its own colour, the newest in view.
class TestLogView : public QObject {
    Q_OBJECT

private slots:
    void isTheReadOnlySkyBlueLogPage();
    void convertsWindowsColourValues_data();
    void convertsWindowsColourValues();
    void showsEveryLineInItsColour();
    void scrollsToTheNewestLine();

private:
    // Reads the foreground of the block's first fragment, so a block is judged by the colour its
    // text starts with; an empty block has no fragment to read, which is why the loop below skips
    // empty lines.
    static QColor colourOfBlock(const QTextBlock& block) { return block.begin().fragment().charFormat().foreground().color(); }
};

void TestLogView::isTheReadOnlySkyBlueLogPage()
{
    FixedClock clock;
    LogBook logBook(clock);
    LogView view(logBook);

    QCOMPARE(view.objectName(), QString("RichEditLOGBUCH"));
    QVERIFY(view.isReadOnly());
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Base is the palette role painted behind the text, so this is the page's background colour.
    QCOMPARE(view.palette().color(QPalette::Base), QColor(0xA6, 0xCA, 0xF0));
    QCOMPARE(view.font().families().value(0), QString("Trajan Pro"));
    QCOMPARE(view.font().pixelSize(), 15);
    QVERIFY(view.font().bold());
    QVERIFY(view.font().italic());
}

void TestLogView::convertsWindowsColourValues_data()
{
    QTest::addColumn<LogColour>("colour");
    QTest::addColumn<QColor>("shown");

    // Each row pairs a LogColour with the exact QColor the view must paint; green uses 128, not
    // 255.
    QTest::newRow("green") << LogColour::Green << QColor(0, 128, 0);
    QTest::newRow("red") << LogColour::Red << QColor(255, 0, 0);
    QTest::newRow("yellow") << LogColour::Yellow << QColor(255, 255, 0);
    QTest::newRow("black") << LogColour::Black << QColor(0, 0, 0);
}

void TestLogView::convertsWindowsColourValues()
{
    QFETCH(LogColour, colour);
    QFETCH(QColor, shown);
    QCOMPARE(LogView::colourOf(colour), shown);
}

void TestLogView::showsEveryLineInItsColour()
{
    FixedClock clock;
    LogBook logBook(clock);
    logBook.AppendLogLine("Verwende Offline Modus. (Keine RSS Feeds etc.)", LogColour::Red);
    LogView view(logBook); // created after the first lines: shows them too
    logBook.AppendLogLine("Entschlüssele Skarnel", LogColour::Green);
    // Whatever lines the book keeps for this text with its \n\r break, the loop below requires
    // exactly one block per book line with equal text.
    logBook.AppendLogLine("Aktualisiere die Datenbank-Statistik.\n\rzweite Zeile", LogColour::Yellow);

    QTextDocument* document = view.document();
    QCOMPARE(document->blockCount(), logBook.lines().size());
    for (int i = 0; i < document->blockCount(); ++i) {
        const QTextBlock block = document->findBlockByNumber(i);
        const LogBook::Line& line = logBook.lines()[i];
        QCOMPARE(block.text(), line.text);
        if (!line.text.isEmpty())
            QCOMPARE(colourOfBlock(block), LogView::colourOf(line.colour));
    }
    // Block 2 is the first appended, red line, because the book already holds two lines before it,
    // as the settings tests count.
    QCOMPARE(colourOfBlock(document->findBlockByNumber(2)), QColor(255, 0, 0));
    QCOMPARE(colourOfBlock(document->lastBlock()), QColor(255, 255, 0));
}

void TestLogView::scrollsToTheNewestLine()
{
    FixedClock clock;
    LogBook logBook(clock);
    LogView view(logBook);
    // A shown, exposed window of fixed size gives the scroll bar a real range: 200 lines in a
    // 200-pixel-high view overflow it, so the maximum is above zero.
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    for (int i = 0; i < 200; ++i)
        logBook.AppendLogLine(QStringLiteral("Zeile %1").arg(i), LogColour::Green);
    // Runs pending events so any layout and scrolling queued by the appends has happened before
    // the bar is read.
    QCoreApplication::processEvents();

    const QScrollBar* bar = view.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    // Beyond the bar being at the bottom, the text cursor must also sit in the last block.
    QCOMPARE(view.textCursor().block(), view.document()->lastBlock());
}

QTEST_MAIN(TestLogView)
#include "test_log_view.moc"
