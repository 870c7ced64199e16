#include "exports/PdfExport.h"

#include "exports/TPDF.h"
#include "log/LogBook.h"
#include "session/AppContext.h"

#include "Query.h"

PdfExport::PdfExport(const AppContext& context, Query& ABSQuery1) : context_(context), ABSQuery1_(ABSQuery1)
{
}

void PdfExport::AdvSmoothButtonPDFExportClick()
{
    context_.log.AppendLogLine(QStringLiteral("Exportieren der Datenbank als PDF-Dokument."), LogColour::Green);
    TPDF pdf(context_, ABSQuery1_.database());
    ABSQuery1_.close();
    if (pdf.ExportToPdf())
        context_.log.AppendLogLine(QStringLiteral("Datenbank wurde erfolgreich als PDF-Dokument exportiert."),
                                   LogColour::Green);
}
