#pragma once

#include <QDate>
#include <QString>

class Database;
class FilmTableCursor;
class ReportLayout;
struct AppContext;

// The PDF list of the whole collection: one table row per film with its
// running number, title, year, running time, age rating, actors and archive
// place, written beside the program as Skarnel_(<short date>)_.pdf and opened
// in the desktop's PDF viewer. A new TPDF serves one export.
class TPDF {
public:
    TPDF(const AppContext& context, Database& database);

    // Builds and writes the document and opens it. The films are read from the
    // table page by page while the pages are written, so neither the table nor
    // the finished pages are ever held whole.
    //
    // Returns true when the document was written. A file that cannot be
    // written shows an error box with the error's text and gives false. When
    // reading the table fails part-way, the document built so far is still
    // written and opened, then the error is thrown on.
    bool ExportToPdf();

    // "Skarnel_(" + the short date + ")_.pdf"; characters of the date that a
    // file name cannot hold (such as "/") become ".".
    static QString fileName(const QDate& date);
    // The same for a date already written out.
    static QString fileNameFor(QString shownDate);

    // After ExportToPdf: the document's path once it was written, and whether
    // the desktop had a viewer to open it.
    const QString& writtenPath() const { return writtenPath_; }
    bool opened() const { return opened_; }

private:
    void buildDocument(ReportLayout& report, FilmTableCursor& films);

    const AppContext& context_;
    Database& database_;
    QString writtenPath_;
    bool opened_ = false;
};
