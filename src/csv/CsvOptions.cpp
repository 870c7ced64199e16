/*
 * Carries out the options bar's CSV export and import. The export closes the query, makes sure the
 * export folder exists, writes the list through FilmCsvExport and reports the film count in the
 * log and a box. The import lets the user pick a file and plans it whole with today's date through
 * FilmCsvImport. A refusal is reported and stops the import. Otherwise skipped lines and cut
 * titles are logged, the user must confirm, and only then is the plan stored and afterImport
 * called.
 */
#include "csv/CsvOptions.h"

#include "csv/CsvRefusal.h"
#include "csv/CsvTexts.h"
#include "csv/FilmCsvExport.h"
#include "csv/FilmCsvImport.h"
#include "log/LogBook.h"
#include "session/AppContext.h"

#include "util/ProgramError.h"

#include "Query.h"

#include <QDir>

CsvOptions::CsvOptions(const AppContext& context, Database& database, Query& ABSQuery1,
                       std::function<void()> afterImport)
    : context_(context), database_(database), ABSQuery1_(ABSQuery1), afterImport_(std::move(afterImport))
{
}

bool CsvOptions::german() const
{
    return context_.german();
}

void CsvOptions::AdvSmoothButtonCSVEXPORTClick()
{
    Services& services = context_.services;
    context_.log.AppendLogLine(QStringLiteral("Erstelle einen CSV Export der Datenbank."), LogColour::Yellow);
    ABSQuery1_.close();
    const QString folder = services.folder.path(QLatin1String(Folder));
    // mkpath also succeeds when the folder already exists. Only a folder that cannot be created
    // throws, and that ProgramError leaves this method uncaught.
    if (!QDir().mkpath(folder))
        throw ProgramError(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder)));
    const QString path = services.folder.path(QLatin1String(FileName));
    const int films = FilmCsvExport::write(database_, path, german());
    context_.log.AppendLogLine(QStringLiteral("CSV Export mit %1 Filmen erstellt.").arg(films), LogColour::Green);
    services.dialogs.messageBox(QStringLiteral("INFO"), CsvTexts::exported(films, german()),
                                Dialogs::Icon::None);
}

void CsvOptions::AdvSmoothButtonCSVIMPORTClick()
{
    Services& services = context_.services;
    context_.log.AppendLogLine(QStringLiteral("Importiere Filme aus einer CSV-Datei."), LogColour::Yellow);
    const QString path = services.dialogs.openFileName(CsvTexts::importCaption(german()), services.folder.root(),
                                                       CsvTexts::fileFilter(german()));
    // A cancelled file dialog gives an empty path: the query stays open and nothing is read.
    if (path.isEmpty())
        return;
    ABSQuery1_.close();

    CsvImportPlan plan;
    try {
        // Only CsvRefusal is caught here. Any other exception from planning goes on to the caller,
        // and nothing has been stored at that point.
        plan = FilmCsvImport::planFile(database_, path, services.clock.now().date(), german());
    } catch (const CsvRefusal& refusal) {
        services.desktop.beep();
        context_.log.AppendLogLine(refusal.message(), LogColour::Red);
        services.dialogs.error(refusal.message());
        return;
    }
    // The skipped lines are made once and used for the log, the error text, the confirmation and
    // the final count.
    const QStringList skipped = plan.skippedLines(german());
    for (const QString& line : skipped)
        context_.log.AppendLogLine(line, LogColour::Red);
    // An empty plan ends with an error box even when no line was skipped, for example for a list
    // holding only a header.
    if (plan.films.isEmpty()) {
        services.desktop.beep();
        services.dialogs.error(CsvTexts::nothingToImport(int(skipped.size()), skipped, german()));
        return;
    }

    const QString cut = CsvTexts::titlesCut(plan.cutTitleLines, german());
    if (!cut.isEmpty())
        context_.log.AppendLogLine(cut, LogColour::Yellow);
    // The cut-title note is kept for the closing information box, behind a line break.
    const QString cutNote = cut.isEmpty() ? QString() : QStringLiteral("\n\r") + cut;
    services.desktop.beep();
    const bool confirmed = services.dialogs.askYesNo(
        CsvTexts::importCaption(german()),
        CsvTexts::confirmImport(int(plan.films.size()), int(skipped.size()), skipped, plan.cutTitleLines, german()),
        Dialogs::Icon::Question, false);
    if (!confirmed) {
        context_.log.AppendLogLine(QStringLiteral("CSV Import abgebrochen, es wurde nichts hinzugefügt."),
                                   LogColour::Yellow);
        return;
    }
    const int added = FilmCsvImport::store(database_, plan);
    // afterImport runs only after a confirmed store, before the success line and box.
    if (afterImport_)
        afterImport_();
    context_.log.AppendLogLine(QStringLiteral("%1 Filme aus der CSV-Datei hinzugefügt.").arg(added), LogColour::Green);
    services.desktop.beep();
    services.dialogs.information(CsvTexts::imported(added, int(skipped.size()), german()) + cutNote);
}
