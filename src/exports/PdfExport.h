#pragma once

#include "platform/Services.h"

class CurrentLanguage;
class LogBook;
class Query;
class TPDF;

// The PDF export button of the options toolbar.
class PdfExport {
public:
    // ABSQuery1 is the shared statement object; the list is read over its connection.
    PdfExport(Services services, LogBook& log, Query& ABSQuery1, const CurrentLanguage& language);

    // Logs the start, closes the shared statement object and runs one TPDF.
    // The completion line is logged only when the document was written; an
    // error while reading the table is thrown on to the general error dialog.
    // A written list that no viewer could open is reported with its place.
    void AdvSmoothButtonPDFExportClick();

private:
    void reportUnopened(const TPDF& pdf);

    Services services_;
    LogBook& log_;
    Query& ABSQuery1_;
    const CurrentLanguage& language_;
};
