#include "exports/PdfExport.h"

#include "exports/TPDF.h"
#include "log/LogBook.h"

#include "Query.h"

PdfExport::PdfExport(Services services, LogBook& log, Query& ABSQuery1)
    : services_(services), log_(log), ABSQuery1_(ABSQuery1)
{
}

void PdfExport::AdvSmoothButtonPDFExportClick()
{
    log_.AppendLogLine(QStringLiteral("Exportieren der Datenbank als PDF-Dokument."), LogColour::Green);
    TPDF pdf(services_, log_, ABSQuery1_.database());
    ABSQuery1_.close();
    if (pdf.ExportToPdf())
        log_.AppendLogLine(QStringLiteral("Datenbank wurde erfolgreich als PDF-Dokument exportiert."), LogColour::Green);
}
