/*
 * Runs the PDF export of the toolbar button. One TPDF reads the list over the shared query's
 * database, with that query closed first. Afterwards, a list that was written but could not be
 * opened is reported in the log and in an error box, with its native path.
 */
#include "exports/PdfExport.h"

#include "exports/TPDF.h"
#include "log/LogBook.h"
#include "session/AppContext.h"

#include "Query.h"

#include <QDir>

PdfExport::PdfExport(const AppContext& context, Query& ABSQuery1) : context_(context), ABSQuery1_(ABSQuery1) {}

void PdfExport::AdvSmoothButtonPDFExportClick()
{
    context_.log.AppendLogLine(QStringLiteral("Exportieren der Datenbank als PDF-Dokument."), LogColour::Green);
    // TPDF takes the database connection from the query before the query is closed.
    TPDF pdf(context_, ABSQuery1_.database());
    ABSQuery1_.close();
    bool written = false;
    try {
        written = pdf.ExportToPdf();
    } catch (...) {
        // The part written before the error is a document of its own.
        reportUnopened(pdf);
        // Rethrown after the report, so the general error dialog still shows the failure.
        throw;
    }
    // A false result without an exception logs no completion line, but an unopened file is still
    // reported below.
    if (written)
        context_.log.AppendLogLine(QStringLiteral("Datenbank wurde erfolgreich als PDF-Dokument exportiert."), LogColour::Green);
    reportUnopened(pdf);
}

void PdfExport::reportUnopened(const TPDF& pdf)
{
    // Without a viewer the list is written but nothing shows it: the user
    // learns where it is instead of waiting for a window that never comes.
    if (pdf.writtenPath().isEmpty() || pdf.opened())
        return;
    // Native separators, for example backslashes on Windows, so the path reads as the user's file
    // manager shows it.
    const QString shown = QDir::toNativeSeparators(pdf.writtenPath());
    context_.services.desktop.beep();
    if (context_.german()) {
        context_.log.AppendLogLine(QStringLiteral("Kein Programm zum Anzeigen der PDF-Liste gefunden. Sie liegt unter ") + shown,
                           LogColour::Red);
        context_.services.dialogs.error(QStringLiteral("Die PDF-Liste wurde geschrieben, konnte aber nicht geöffnet werden: Es "
                                               "ist kein Programm zum Anzeigen von PDF-Dokumenten eingerichtet.\n\r"
                                               "Sie finden die Liste unter:\n\r")
                                + shown);
    } else {
        context_.log.AppendLogLine(QStringLiteral("No program found to show the PDF list. It is located at ") + shown,
                           LogColour::Red);
        context_.services.dialogs.error(QStringLiteral("The PDF list was written but could not be opened: there is no program "
                                               "set up to show PDF documents.\n\rYou find the list at:\n\r")
                                + shown);
    }
}
