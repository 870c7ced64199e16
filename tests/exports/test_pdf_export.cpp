// The PDF list, read back with poppler-utils: document information, page
// header and footer, title, column headers on every page, running numbers
// without gaps, wrapped long texts, row backgrounds, file name and viewer,
// and the failures.

#include "ExportWorld.h"
#include "PopplerText.h"

#include "exports/PdfExport.h"
#include "exports/TPDF.h"
#include "util/ProgramError.h"

#include <QImage>
#include <QRegularExpression>

namespace {

// The words are separated by single spaces, so containsInOrder can find the title piece by piece
// after pdftotext has wrapped it over several lines, while the whole string on one line must not
// appear.
const QString LongTitle = QStringLiteral("EINE SEHR LANGE REISE DURCH DIE WOLKENLANDSCHAFT");

// Joins names with ", ", each numbered with at least two digits padded by '0': actorList(3) gives
// "Darsteller01, Darsteller02, Darsteller03", and 60 names end with "Darsteller60". The padding
// keeps "Darsteller1" from being a prefix of "Darsteller10".
QString actorList(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Darsteller%1").arg(i, 2, 10, QLatin1Char('0'));
    return names.join(QStringLiteral(", "));
}

// The running numbers at the start of the table's lines, in page order.
QList<int> rowNumbers(const QStringList& pages)
{
    // A line counts as a table row only when, after leading spaces, it starts with digits followed
    // by whitespace. Header, footer and column-header lines start with letters, so they add
    // nothing. The static regex is built once for every call.
    static const QRegularExpression numbered(QStringLiteral("^\\s*(\\d+)\\s"));
    QList<int> numbers;
    for (const QString& page : pages) {
        // Pages are split on '\n' only; a line that begins with a number in mid-text is seen only
        // if pdftotext puts that number at a line start.
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = numbered.match(line);
            if (match.hasMatch())
                numbers << match.captured(1).toInt();
        }
    }
    return numbers;
}

// True when the words occur in the text in this order (lines may lie between them).
bool containsInOrder(const QString& text, const QStringList& words)
{
    // Each search starts just after the previous match, so the words must appear in this order
    // without overlapping. For words "A", "B" in "xA yB", A is found at 1, from becomes 2, and B
    // is found at 4. An empty word list returns true.
    qsizetype from = 0;
    for (const QString& word : words) {
        from = text.indexOf(word, from);
        if (from < 0)
            return false;
        from += word.size();
    }
    return true;
}

enum class Shade { LightBlue, Silver, Other };

Shade shadeOf(QRgb pixel)
{
    // A pixel matches a target colour when each of its red, green and blue channels differs from
    // the target by at most 6.
    const auto near = [pixel](int r, int g, int b) {
        return qAbs(qRed(pixel) - r) <= 6 && qAbs(qGreen(pixel) - g) <= 6 && qAbs(qBlue(pixel) - b) <= 6;
    };
    // Light blue is tested first; a pixel near neither colour, such as white paper or black text,
    // is Other.
    if (near(221, 243, 255))
        return Shade::LightBlue;
    if (near(192, 192, 192))
        return Shade::Silver;
    return Shade::Other;
}

} // namespace

// Each test builds a fresh ExportWorld, runs the export, and reads the document back through the
// poppler tools. initTestCase skips the whole class when they are missing.
class TestPdfExport : public QObject {
    Q_OBJECT

    QString pdfPath(ExportWorld& world) const
    {
        // The path comes from the date of the clock's moment, so it names the exported file only
        // while that moment is unchanged between the export and this lookup.
        return world.seams.path(TPDF::fileName(world.seams.clock.moment.date()));
    }

    bool exportPdf(ExportWorld& world)
    {
        // Calls the document writer directly, without the button's logging, dialogs or viewer; the
        // result is the writer's success flag.
        return TPDF(world.context, world.database).ExportToPdf();
    }

    static QStringList logTexts(const LogBook& log)
    {
        QStringList texts;
        // Keeps what follows the first "] : " in each line, dropping the prefix before it. A line
        // without that marker gives indexOf -1, so mid(3) drops only its first three characters.
        for (const LogBook::Line& line : log.lines())
            texts << line.text.mid(line.text.indexOf(QStringLiteral("] : ")) + 4);
        return texts;
    }

private slots:
    void initTestCase()
    {
        if (!PopplerText::available())
            QSKIP("poppler-utils (pdfinfo, pdftotext) are not installed");
    }

    void largeListHasEveryFilmAndTheFrameOnEveryPage()
    {
        ExportWorld world;
        // Row 1000 gets a long title and a 60-name actor list, so one row in the middle of a
        // multi-page document has to wrap in two columns.
        world.addMany(2000);
        Query change(world.database);
        change.setSql(QStringLiteral("update movies set Titel = ?, Schauspieler = ? where rowid = 1000;"));
        change.bindValue(0, LongTitle);
        change.bindValue(1, actorList(60));
        change.execute();

        QVERIFY(exportPdf(world));
        const QString pdf = pdfPath(world);
        const QMap<QString, QString> info = PopplerText::info(pdf);
        QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Skarnel v3.0"));
        QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Skarnel-Manager v3.0"));
        // pdfinfo reports the page size with the paper name in parentheses at the end.
        QVERIFY(info.value(QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")));

        const QStringList pages = PopplerText::pages(pdf);
        // More than ten pages proves the table broke across pages. pdfinfo's page count must equal
        // the number of pages pdftotext produced.
        QVERIFY(pages.size() > 10);
        QCOMPARE(info.value(QStringLiteral("Pages")).toInt(), pages.size());
        const QString stamp = QLatin1String(FixedClock::MomentText);
        // Captures what follows "movies.abs" on the header line, trimmed at both ends, so every
        // page's header stamp can be compared with the clock's moment text.
        static const QRegularExpression headerLine(QStringLiteral("^\\s*movies\\.abs\\s+(\\S.*\\S)\\s*$"),
                                                   QRegularExpression::MultilineOption);
        static const QRegularExpression columnHeaders(
            QStringLiteral("^\\s*Nr\\.\\s+Titel\\s+Jahr\\s+Laufzeit\\s+FSK\\s+Schauspieler\\s+archiviert\\s*$"),
            QRegularExpression::MultilineOption);
        static const QRegularExpression title(QStringLiteral("^\\s*Skarnel\\s*$"), QRegularExpression::MultilineOption);
        for (qsizetype page = 0; page < pages.size(); ++page) {
            const QString& text = pages.at(page);
            // Each page must carry the header stamp, end with the footer, and repeat the column
            // headers; the page index is the failure message.
            QCOMPARE(headerLine.match(text).captured(1), stamp);
            QVERIFY2(text.trimmed().endsWith(QStringLiteral("Skarnel-Manager v3.0")), qPrintable(QString::number(page)));
            QVERIFY2(columnHeaders.match(text).hasMatch(), qPrintable(QString::number(page)));
            // The standalone "Skarnel" title line must appear on the first page and on no other.
            QCOMPARE(title.match(text).hasMatch(), page == 0);
        }

        QList<int> expected;
        for (int number = 1; number <= 2000; ++number)
            expected << number;
        // The running numbers must be exactly 1 to 2000 in order. Any row skipped, doubled or
        // renumbered at a page break fails here, as does a wrapped continuation line that begins
        // with a number.
        QCOMPARE(rowNumbers(pages), expected);
        const QString all = pages.join(QLatin1Char('\n'));
        QVERIFY(all.contains(QStringLiteral("Film 00001")));
        QVERIFY(all.contains(QStringLiteral("Film 02000")));

        // The long title and the actor list wrap inside their columns, complete.
        QVERIFY(!all.contains(LongTitle));
        // The word-order checks allow line breaks and other table text between the pieces, but
        // fail if any word is lost.
        QVERIFY(containsInOrder(all, LongTitle.split(QLatin1Char(' '))));
        QVERIFY(!all.contains(actorList(60)));
        QVERIFY(containsInOrder(all, actorList(60).split(QStringLiteral(", "))));
    }

    void emptyTableGivesTheFrameWithoutRows()
    {
        ExportWorld world;
        QVERIFY(exportPdf(world));
        const QStringList pages = PopplerText::pages(pdfPath(world));
        // Even with no films the document is one page with header, stamp, footer and title, and
        // has no numbered rows.
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().contains(QStringLiteral("movies.abs")));
        QVERIFY(pages.first().contains(QLatin1String(FixedClock::MomentText)));
        QVERIFY(pages.first().contains(QStringLiteral("Skarnel-Manager v3.0")));
        QVERIFY(pages.first().contains(QRegularExpression(QStringLiteral("^\\s*Skarnel\\s*$"),
                                                          QRegularExpression::MultilineOption)));
        QVERIFY(rowNumbers(pages).isEmpty());
    }

    void rowsAlternateLightBlueAndSilver()
    {
        // The page image needs pdftoppm besides the two tools that initTestCase checks.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm is not installed");
        ExportWorld world;
        world.addMany(3);
        QVERIFY(exportPdf(world));
        const QString prefix = world.seams.path(QStringLiteral("page"));
        // With -singlefile, pdftoppm renders only the first page and writes it to prefix + ".png"
        // without a page-number suffix; -r 60 sets 60 pixels per inch.
        PopplerText::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                      QStringLiteral("-singlefile"), pdfPath(world), prefix});
        const QImage image(prefix + QStringLiteral(".png"));
        QVERIFY(!image.isNull());

        // Down the empty right end of the last column, the rows' backgrounds:
        // runs of one shade at least a few pixels high (a row is about eight),
        // so that the edges of the header's letters do not count.
        const int x = int(image.width() * (1.0 - 12.0 / 210.0));
        QList<Shade> shades;
        Shade run = Shade::Other;
        int length = 0;
        for (int y = 0; y < image.height(); ++y) {
            const Shade shade = shadeOf(image.pixel(x, y));
            // length counts consecutive pixels of the current shade; any change of shade restarts
            // it at 1.
            length = shade == run ? length + 1 : 1;
            run = shade;
            // A shade is recorded once, when its run reaches exactly four pixels, and only when it
            // differs from the last recorded shade. Light blue, then two pixels of Other, then
            // light blue again therefore records light blue once.
            if (length == 4 && shade != Shade::Other && (shades.isEmpty() || shades.last() != shade))
                shades << shade;
        }
        // Three films must give three row backgrounds, starting with light blue and alternating.
        QCOMPARE(shades, (QList<Shade>{Shade::LightBlue, Shade::Silver, Shade::LightBlue}));
    }

    void fileCarriesTheDateAndOpensInTheViewer()
    {
        ExportWorld world;
        world.add(QStringLiteral("Alien"));
        QVERIFY(exportPdf(world));
        const QString name = TPDF::fileName(world.seams.clock.moment.date());
        // The clock's date appears between "Skarnel_(" and ")_.pdf".
        QCOMPARE(name, QStringLiteral("Skarnel_(16 Dec 2026)_.pdf"));
        QVERIFY(QFile::exists(world.seams.path(name)));
        // The export must open exactly this one file, and one film fits on one page.
        QCOMPARE(world.seams.desktop.opened, QStringList{world.seams.path(name)});
        QCOMPARE(PopplerText::info(world.seams.path(name)).value(QStringLiteral("Pages")), QStringLiteral("1"));
    }

    void fileNameReplacesWhatAFileNameCannotHold_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        // Slashes, backslashes, colons and stars become dots; digits, dots, letters and spaces
        // stay. "2013\12:14*" thus becomes "2013.12.14.".
        QTest::newRow("German") << "14.12.2013" << "Skarnel_(14.12.2013)_.pdf";
        QTest::newRow("slashes") << "12/14/2013" << "Skarnel_(12.14.2013)_.pdf";
        QTest::newRow("backslash, colon, star") << "2013\\12:14*" << "Skarnel_(2013.12.14.)_.pdf";
        QTest::newRow("words") << "14 Dec 2013" << "Skarnel_(14 Dec 2013)_.pdf";
    }

    void fileNameReplacesWhatAFileNameCannotHold()
    {
        QFETCH(QString, date);
        QFETCH(QString, name);
        // fileNameFor takes the date text as it is, so any date spelling can be tested without
        // moving the clock.
        QCOMPARE(TPDF::fileNameFor(date), name);
    }

    void exportReplacesTheSameDaysFile()
    {
        ExportWorld world;
        world.add(QStringLiteral("Alien"));
        // A non-PDF file of the same name is written before the export.
        QFile old(pdfPath(world));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older list");
        old.close();
        QVERIFY(exportPdf(world));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The export replaced the old bytes: the file now starts with the PDF signature, and its
        // text holds the film.
        QVERIFY(old.readAll().startsWith("%PDF-"));
        QVERIFY(PopplerText::pages(pdfPath(world)).join(QString()).contains(QStringLiteral("Alien")));
    }

    void buttonLogsTheStepsAndTheSuccess()
    {
        ExportWorld world;
        world.add(QStringLiteral("Alien"));
        world.films.wholeTable();
        // Only the log lines written by the click are compared, counted from this point.
        const qsizetype before = world.log.lines().size();
        PdfExport(world.context, world.ABSQuery1).AdvSmoothButtonPDFExportClick();
        // The click must leave ABSQuery1 inactive.
        QVERIFY(!world.ABSQuery1.isActive());
        QCOMPARE(logTexts(world.log).mid(before),
                 (QStringList{"Exportieren der Datenbank als PDF-Dokument.", "Erstelle PDF Header...",
                              "Erstelle Tabelle...", "Lese Datenbank und schreibe Daten in die PDF...",
                              "Datenbank wurde erfolgreich als PDF-Dokument exportiert."}));
        QList<LogColour> colours;
        for (qsizetype i = before; i < world.log.lines().size(); ++i)
            colours << world.log.lines().at(i).colour;
        // The start and success lines are green; the three step lines are yellow.
        QCOMPARE(colours, (QList<LogColour>{LogColour::Green, LogColour::Yellow, LogColour::Yellow, LogColour::Yellow,
                                            LogColour::Green}));
        QCOMPARE(world.seams.desktop.opened.size(), 1);
    }

    void failedWriteShowsTheErrorAndLogsNoSuccess()
    {
        ExportWorld world;
        world.add(QStringLiteral("Alien"));
        // A folder of the document's name: the finished document cannot take its place.
        QVERIFY(QDir().mkpath(pdfPath(world)));
        PdfExport(world.context, world.ABSQuery1).AdvSmoothButtonPDFExportClick();
        // Exactly one error dialog must name the blocked path. No viewer may open, and no success
        // line may be logged.
        QCOMPARE(world.seams.dialogs.shown.size(), 1);
        QCOMPARE(world.seams.dialogs.shown.first().kind, QStringLiteral("error"));
        QVERIFY(world.seams.dialogs.shown.first().text.contains(pdfPath(world)));
        QVERIFY(world.seams.desktop.opened.isEmpty());
        QVERIFY(!logTexts(world.log).contains(QStringLiteral("Datenbank wurde erfolgreich als PDF-Dokument exportiert.")));
        // No file whose name contains ".pdf" may remain in the root folder. QDir::Files leaves out
        // the folder created above, even though its name matches the pattern.
        QCOMPARE(QDir(world.seams.folder().root()).entryList({QStringLiteral("*.pdf*")}, QDir::Files), QStringList{});
    }

    void withoutViewerTheBoxSaysWhereTheListIs_data()
    {
        QTest::addColumn<bool>("german");
        QTest::newRow("German") << true;
        QTest::newRow("English") << false;
    }

    void withoutViewerTheBoxSaysWhereTheListIs()
    {
        QFETCH(bool, german);
        ExportWorld world;
        world.add(QStringLiteral("Alien"));
        world.language.setGerman(german);
        // The viewer's open reports failure, while writing the file still works.
        world.seams.desktop.openSucceeds = false;

        PdfExport(world.context, world.ABSQuery1).AdvSmoothButtonPDFExportClick();

        // The list is there; the user is told where, not that it was shown.
        const QString shown = QDir::toNativeSeparators(pdfPath(world));
        QVERIFY(QFileInfo::exists(pdfPath(world)));
        QCOMPARE(world.seams.desktop.beeps, 1);
        QCOMPARE(world.seams.dialogs.shown.size(), 1);
        QCOMPARE(world.seams.dialogs.shown.first().kind, QStringLiteral("error"));
        // The dialog text ends with "\n\r" followed by the path.
        QVERIFY(world.seams.dialogs.shown.first().text.endsWith(QStringLiteral("\n\r") + shown));
        QVERIFY(world.seams.dialogs.shown.first().text.startsWith(
            german ? QStringLiteral("Die PDF-Liste wurde geschrieben, konnte aber nicht geöffnet werden")
                   : QStringLiteral("The PDF list was written but could not be opened")));
        const QStringList lines = logTexts(world.log);
        // Success is logged second to last. The last line tells where the list lies and must be
        // red.
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("Datenbank wurde erfolgreich als PDF-Dokument exportiert."));
        QCOMPARE(lines.last(), (german ? QStringLiteral("Kein Programm zum Anzeigen der PDF-Liste gefunden. Sie liegt unter ")
                                       : QStringLiteral("No program found to show the PDF list. It is located at ")) +
                                   shown);
        QCOMPARE(world.log.lines().last().colour, LogColour::Red);
    }

    void readFailureWritesWhatWasBuiltThenReportsTheError()
    {
        ExportWorld world;
        world.addMany(300, 200);
        // With the read failing part way, the click must throw ProgramError but still write and
        // open what it had built.
        world.cutOverflowChain();
        PdfExport button(world.context, world.ABSQuery1);
        QVERIFY_THROWS_EXCEPTION(ProgramError, button.AdvSmoothButtonPDFExportClick());
        QVERIFY(!logTexts(world.log).contains(QStringLiteral("Datenbank wurde erfolgreich als PDF-Dokument exportiert.")));
        QCOMPARE(world.seams.desktop.opened, QStringList{pdfPath(world)});
        const QList<int> numbers = rowNumbers(PopplerText::pages(pdfPath(world)));
        // The partial document has some rows but fewer than 200, numbered 1, 2, 3 and so on
        // without gaps.
        QVERIFY(!numbers.isEmpty() && numbers.size() < 200);
        for (qsizetype i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers.at(i), int(i + 1));
    }
};

QTEST_MAIN(TestPdfExport)
#include "test_pdf_export.moc"
