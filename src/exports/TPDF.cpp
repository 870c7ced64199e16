#include "exports/TPDF.h"

#include "exports/FilmTableCursor.h"
#include "exports/ReportLayout.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "util/DateTimeText.h"

#include <QSaveFile>

#include <exception>

namespace {

const QColor SkyBlue(166, 202, 240);
const QColor LightBlue(221, 243, 255); // rows with an odd running number
const QColor Silver(192, 192, 192);    // rows with an even running number

// The default font of the report pages is Tahoma. Where it is missing, a
// narrow face of similar width keeps the bold column headers inside their
// columns (a regular-width substitute is too wide for "Laufzeit" and "archiviert").
QFont defaultFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow")});
    font.setPointSize(12);
    return font;
}

QFont withStyle(QFont font, int pointSize, bool bold, bool italic)
{
    font.setPointSize(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

TPDF::TPDF(const AppContext& context, Database& database) : context_(context), database_(database)
{
}

QString TPDF::fileName(const QDate& date)
{
    return fileNameFor(DateTimeText::shortDate(date));
}

QString TPDF::fileNameFor(QString shownDate)
{
    for (QChar& c : shownDate) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = QLatin1Char('.');
    }
    return QStringLiteral("Skarnel_(") + shownDate + QStringLiteral(")_.pdf");
}

bool TPDF::ExportToPdf()
{
    FilmTableCursor films(database_, {QStringLiteral("Titel"), QStringLiteral("Erscheinungsjahr"),
                                      QStringLiteral("Laufzeit"), QStringLiteral("FSK"),
                                      QStringLiteral("Schauspieler"), QStringLiteral("archiviert")});
    context_.log.AppendLogLine(QStringLiteral("Erstelle PDF Header..."), LogColour::Yellow);

    const QDateTime moment = context_.services.clock.now();
    const QString path = context_.services.folder.path(fileName(moment.date()));
    // The document goes to a scratch file that replaces an earlier one of the
    // same name only once it is complete; a failed write keeps the old list.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        context_.services.dialogs.error(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }

    ReportLayout report(file, QStringLiteral("Skarnel v3.0"), QStringLiteral("Skarnel-Manager v3.0"));
    std::exception_ptr readError;
    try {
        report.setPageHeader(QStringLiteral("movies.abs"), DateTimeText::shortDateLongTime(moment), defaultFont());
        buildDocument(report, films);
    } catch (...) {
        // What was built so far is still written and opened; the error follows.
        readError = std::current_exception();
    }

    const bool written = report.finish() && file.commit();
    if (written) {
        writtenPath_ = path;
        opened_ = context_.services.desktop.open(path);
    } else
        context_.services.dialogs.error(QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (readError)
        std::rethrow_exception(readError);
    return written;
}

void TPDF::buildDocument(ReportLayout& report, FilmTableCursor& films)
{
    report.setPageFooter(QStringLiteral("Skarnel-Manager v3.0"), withStyle(defaultFont(), 8, false, true));

    report.advanceHalfLine(defaultFont());
    report.drawTitle(QStringLiteral("Skarnel"), withStyle(defaultFont(), 14, true, false));

    context_.log.AppendLogLine(QStringLiteral("Erstelle Tabelle..."), LogColour::Yellow);
    report.setColumns({5, 32, 7, 12, 7, 40, 14});
    report.setColumnHeaders({QStringLiteral("Nr."), QStringLiteral("Titel"), QStringLiteral("Jahr"),
                             QStringLiteral("Laufzeit"), QStringLiteral("FSK"), QStringLiteral("Schauspieler"),
                             QStringLiteral("archiviert")},
                            withStyle(defaultFont(), 12, true, true), SkyBlue);

    const QFont rowFont = withStyle(defaultFont(), 6, false, false);
    context_.log.AppendLogLine(QStringLiteral("Lese Datenbank und schreibe Daten in die PDF..."), LogColour::Yellow);
    QStringList texts;
    for (int number = 1; !films.atEnd(); ++number) {
        texts.clear();
        texts << QString::number(number);
        for (int column = 0; column < films.columnCount(); ++column)
            texts << films.text(column);
        report.drawRow(texts, rowFont, number % 2 == 1 ? LightBlue : Silver);
        films.next();
    }
}
