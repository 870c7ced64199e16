/*
 * Checks the log book: its two opening lines, the time stamp on every appended line, how texts
 * split at line breaks, and the `lineAppended` signal per line. The saved RTF file is read back
 * with the external `unrtf` tool instead of the book's own code. `readWithUnrtf` turns its HTML
 * output into lines with the colour of each text piece, `decodeEntities` restores characters
 * written as references, and `htmlColour` gives the hex code each `LogColour` should appear as.
 * `FixedClock` and `ScriptedServices` supply a fixed time that tests move forward with `pause`.
 */
#include "log/LogBook.h"
#include "support/ScriptedServices.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextDocumentFragment>

namespace {

// One line of the saved file as `unrtf` shows it, joined from all its text pieces.
struct ReadLine {
    QString text;
    QStringList colours; // the colour of every piece of text in the line
};

// Decodes the character references unrtf writes (&uuml; &acute; &#955; ...).
QString decodeEntities(const QString& html)
{
    // Matches named or numeric references such as `&uuml;` or `&#955;`. Text between matches is
    // copied as is, and each reference is decoded by Qt's HTML parser, so "J&uuml;rgen" becomes
    // "Jürgen".
    static const QRegularExpression entity(QStringLiteral("&#?\\w+;"));
    QString text;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : entity.globalMatch(html)) {
        text += html.mid(done, match.capturedStart() - done);
        text += QTextDocumentFragment::fromHtml(match.captured()).toPlainText();
        done = match.capturedEnd();
    }
    return text + html.mid(done);
}

// The lines of an RTF file as an independent reader sees them: Debian's unrtf
// turns it into HTML, whose <font color> nesting gives each text its colour.
QList<ReadLine> readWithUnrtf(const QString& rtfPath)
{
    // Without `unrtf` the reader returns no lines, so the size comparisons in the saving tests
    // fail instead of passing unchecked.
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty()) {
        qWarning("unrtf is missing (apt-get install -y unrtf)");
        return {};
    }
    QProcess process;
    process.start(unrtf, {QStringLiteral("--html"), rtfPath});
    // A run that times out after 60 seconds or exits with an error also yields no lines.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    const qsizetype bodyStart = html.indexOf(QLatin1String("<body>"));
    const qsizetype bodyEnd = html.lastIndexOf(QLatin1String("</body>"));
    if (bodyStart < 0 || bodyEnd < bodyStart)
        return {};
    // Adding 6 skips the "<body>" tag itself.
    const QString body = html.mid(bodyStart + 6, bodyEnd - bodyStart - 6);

    // Each match is either one whole tag or one run of text up to the next tag.
    static const QRegularExpression token(QStringLiteral("<[^>]*>|[^<]+"));
    static const QRegularExpression colourAttribute(QStringLiteral("color=\"(#[0-9a-fA-F]{6})\""));
    // The reader starts with one open line. The stack's bottom entry, an empty string, stands for
    // "no colour" and is never removed.
    QList<ReadLine> lines{ReadLine{}};
    QStringList colourStack{QString()};
    for (const QRegularExpressionMatch& match : token.globalMatch(body)) {
        const QString piece = match.captured();
        if (piece.startsWith(QLatin1String("<font"))) {
            const QRegularExpressionMatch colour = colourAttribute.match(piece);
            // A `<font>` without a colour repeats the enclosing colour, so every `</font>` can
            // simply pop one entry.
            colourStack << (colour.hasMatch() ? colour.captured(1).toLower() : colourStack.last());
        } else if (piece == QLatin1String("</font>")) {
            // A stray closing tag cannot remove the bottom entry.
            if (colourStack.size() > 1)
                colourStack.removeLast();
        } else if (piece == QLatin1String("<br>")) {
            lines << ReadLine{};
        } else if (!piece.startsWith(QLatin1Char('<'))) {
            QString text = piece;
            text.remove(QLatin1Char('\n')); // the HTML's own line ends
            // Pieces that held only the HTML's line ends add neither text nor a colour.
            if (text.isEmpty())
                continue;
            lines.last().text += decodeEntities(text);
            // Each text piece records the innermost font colour in effect.
            lines.last().colours << colourStack.last();
        }
    }
    if (lines.last().text.isEmpty())
        lines.removeLast(); // after the last line's <br>
    return lines;
}

// Lower-case hex codes, matching the `toLower` applied to the colours read back. An unlisted value
// gives an empty string.
QString htmlColour(LogColour colour)
{
    switch (colour) {
    case LogColour::Black:
        return QStringLiteral("#000000");
    case LogColour::Green:
        return QStringLiteral("#008000");
    case LogColour::Red:
        return QStringLiteral("#ff0000");
    case LogColour::Yellow:
        return QStringLiteral("#ffff00");
    }
    return {};
}

} // namespace

class TestLogBook : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheHeaderAndAnEmptyLine();
    void stampsEachLineWithTheCurrentTime();
    void splitsTextsAtLineBreaks_data();
    void splitsTextsAtLineBreaks();
    void savedFileKeepsTextAndColourOfEveryLine();
    void savingReplacesTheLastRunsFile();
    void savingIntoAMissingFolderFails();

private:
    // The stamp of the fixed clock's moment, as the tests' C.UTF-8 locale writes it.
    static QString stamp(const char* moment = FixedClock::MomentText) { return QStringLiteral("[%1] : ").arg(QLatin1String(moment)); }
};

// A fresh book already holds two lines: the black header and an empty line.
void TestLogBook::startsWithTheHeaderAndAnEmptyLine()
{
    FixedClock clock;
    const LogBook logBook(clock);

    QCOMPARE(logBook.lines().size(), 2);
    // Two backslash characters before the closing underscores.
    QCOMPARE(logBook.lines()[0].text, QString::fromLatin1("__// ..:: Skarnel-Manager v3.0 Logbuch ::..") + QChar('\\')
                                          + QChar('\\') + QString::fromLatin1("__"));
    QCOMPARE(logBook.lines()[0].colour, LogColour::Black);
    QCOMPARE(logBook.lines()[1].text, QString());
}

void TestLogBook::stampsEachLineWithTheCurrentTime()
{
    FixedClock clock;
    LogBook logBook(clock);
    // The spy records one emission per stored line, along with its `LogBook::Line`.
    QSignalSpy appended(&logBook, &LogBook::lineAppended);

    logBook.AppendLogLine("Lade Statistiken...", LogColour::Green);
    // The stamp is taken before the clock moves, so it belongs to the first line.
    const QString first = stamp();
    // Advances the fixed clock by 61 seconds, so the second stamp shows one minute and one second
    // later.
    clock.pause(61000);
    logBook.AppendLogLine("Verwende Offline Modus. (Keine RSS Feeds etc.)", LogColour::Red);

    QCOMPARE(logBook.lines().size(), 4);
    QCOMPARE(logBook.lines()[2].text, first + "Lade Statistiken...");
    QCOMPARE(logBook.lines()[2].colour, LogColour::Green);
    QCOMPARE(logBook.lines()[3].text, stamp("16 Dec 2026 14:31:06") + "Verwende Offline Modus. (Keine RSS Feeds etc.)");
    QCOMPARE(logBook.lines()[3].colour, LogColour::Red);
    QCOMPARE(appended.size(), 2);
    QCOMPARE(appended[1][0].value<LogBook::Line>().text, logBook.lines()[3].text);
}

void TestLogBook::splitsTextsAtLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines"); // the first one after its time stamp

    QTest::newRow("no break") << "Entschlüssele Skarnel" << QStringList{"Entschlüssele Skarnel"};
    QTest::newRow("line feed and carriage return")
        << "FEHLER ! Konnte nicht hashen.\n\rBefindet sich \"Kelvorav3.exe\" im Verzeichnis ?"
        << QStringList{"FEHLER ! Konnte nicht hashen.", "Befindet sich \"Kelvorav3.exe\" im Verzeichnis ?"};
    // "\n\r" counts as one break, so two in a row leave an empty line between "a" and "b".
    QTest::newRow("two breaks in a row") << "a\n\r\n\rb" << QStringList{"a", "", "b"};
    // "\r\n" is a single break as well, not two.
    QTest::newRow("Windows line end") << "a\r\nb" << QStringList{"a", "b"};
    // A lone "\n" or "\r" each break the line.
    QTest::newRow("line feed alone") << "a\nb\rc" << QStringList{"a", "b", "c"};
    // A break at the end leaves a trailing empty line.
    QTest::newRow("break at the end") << "Titel:\n\r" << QStringList{"Titel:", ""};
}

void TestLogBook::splitsTextsAtLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    FixedClock clock;
    LogBook logBook(clock);
    QSignalSpy appended(&logBook, &LogBook::lineAppended);
    logBook.AppendLogLine(text, LogColour::Yellow);

    // After the two opening lines comes one line per piece. Only the first carries the stamp, and
    // all share the given colour.
    QCOMPARE(logBook.lines().size(), 2 + lines.size());
    QCOMPARE(appended.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LogBook::Line& line = logBook.lines()[2 + i];
        QCOMPARE(line.text, i == 0 ? stamp() + lines[i] : lines[i]);
        QCOMPARE(line.colour, LogColour::Yellow);
    }
}

// Texts with quotes, umlauts, an acute accent, backslashes, braces, a euro sign, a dash and a
// lambda, which the RTF writer has to escape. One of them holds a break and so spans two lines.
void TestLogBook::savedFileKeepsTextAndColourOfEveryLine()
{
    ScriptedServices world;
    LogBook logBook(world.clock);
    logBook.AppendLogLine("FEHLER beim Abfragen aus der Konfigurationsdatei \"settings.ini\" !", LogColour::Red);
    logBook.AppendLogLine("Entschlüssele Skarnel", LogColour::Green);
    logBook.AppendLogLine("Prüfe auf Redundanzen in der Datenbank.", LogColour::Yellow);
    logBook.AppendLogLine("There´s an available update !", LogColour::Green);
    logBook.AppendLogLine("Titel: Die Brücke am Kwai\n\rPfad: C:\\Filme\\{neu} €5 – λ", LogColour::Red);
    logBook.AppendLogLine("Willkommen, Jürgen", LogColour::Green);

    const QString path = world.path(LogBook::FileName);
    QVERIFY(logBook.SaveLogBook(path));
    const QList<ReadLine> read = readWithUnrtf(path);

    // The count includes the header and the empty line; the empty line has no pieces, so no colour
    // is checked for it.
    QCOMPARE(read.size(), logBook.lines().size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        const LogBook::Line& line = logBook.lines()[i];
        QCOMPARE(read[i].text, line.text);
        for (const QString& colour : read[i].colours)
            QCOMPARE(colour, htmlColour(line.colour));
    }
}

// The first run saves 200 lines. A second run, one day later, saves only three: header, empty line
// and its own line. The file must therefore be replaced, not added to.
void TestLogBook::savingReplacesTheLastRunsFile()
{
    ScriptedServices world;
    const QString path = world.path(LogBook::FileName);
    {
        LogBook lastRun(world.clock);
        for (int i = 0; i < 200; ++i)
            lastRun.AppendLogLine(QStringLiteral("erster Lauf %1").arg(i), LogColour::Yellow);
        QVERIFY(lastRun.SaveLogBook(path));
    }
    // 86400000 ms is one day, which shows in the second run's stamp.
    world.clock.pause(86400000);
    LogBook thisRun(world.clock);
    thisRun.AppendLogLine("zweiter Lauf", LogColour::Green);
    QVERIFY(thisRun.SaveLogBook(path));

    const QList<ReadLine> read = readWithUnrtf(path);
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0].text, LogBook::headerLine());
    QCOMPARE(read[2].text, stamp("17 Dec 2026 14:30:05") + "zweiter Lauf");
}

void TestLogBook::savingIntoAMissingFolderFails()
{
    ScriptedServices world;
    const LogBook logBook(world.clock);
    // The folder named in the path does not exist under the test directory, so saving must report
    // failure.
    QVERIFY(!logBook.SaveLogBook(world.path("gone/Kelvorav3.LOG.rtf")));
}

QTEST_MAIN(TestLogBook)
#include "test_log_book.moc"
