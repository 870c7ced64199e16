#pragma once

class Query;
class TPDF;
struct AppContext;

// The PDF export button of the options toolbar.
class PdfExport {
public:
    // ABSQuery1 is the shared statement object; the list is read over its connection.
    PdfExport(const AppContext& context, Query& ABSQuery1);

    // Logs the start, closes the shared statement object and runs one TPDF.
    // The completion line is logged only when the document was written; an
    // error while reading the table is thrown on to the general error dialog.
    // A written list that no viewer could open is reported with its place.
    void AdvSmoothButtonPDFExportClick();

private:
    void reportUnopened(const TPDF& pdf);

    const AppContext& context_;
    Query& ABSQuery1_;
};
