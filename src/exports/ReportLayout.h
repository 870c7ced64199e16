#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

#include <memory>

class QIODevice;
class QPainter;
class QPdfWriter;

// A small report writer over QPdfWriter and QPainter: A4 portrait pages with
// 10 mm margins, a page header and footer on every page, a title with a rule,
// and a table whose columns share the printable width by relative weights.
// Column headers repeat at the top of every page; a row whose cells wrap to
// several lines grows, and a row that does not fit any more starts a new page.
//
// Every page goes to the device as soon as it is full, so memory stays flat
// however long the document grows.
class ReportLayout {
public:
    // Writes to the open device; documentTitle and creator become the PDF's
    // document information.
    ReportLayout(QIODevice& device, const QString& documentTitle, const QString& creator);
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    // Page header and footer of every page, including the current one.
    void setPageHeader(const QString& left, const QString& right, const QFont& font);
    void setPageFooter(const QString& right, const QFont& font);

    // Moves down by half a line of the font.
    void advanceHalfLine(const QFont& font);
    // Left-aligned title with a rule under it across the printable width.
    void drawTitle(const QString& text, const QFont& font);

    // Columns by relative widths; the headers are drawn now and on every new page.
    void setColumns(const QList<int>& weights);
    void setColumnHeaders(const QStringList& headers, const QFont& font, const QColor& colour);
    // One row across the columns on the given background; texts wrap inside their column.
    void drawRow(const QStringList& texts, const QFont& font, const QColor& background);

    // Finishes the last page; false when the device could not take the document.
    bool finish();
    int pageCount() const { return pages_; }

private:
    void startPage();
    void drawPageFrame();
    void drawColumnHeaders();
    double cellPadding() const;
    double millimetres(double mm) const;

    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    double width_ = 0;  // printable width in device units
    double bottom_ = 0; // lowest y the body may use on a page
    double top_ = 0;    // first y of the body below the page header
    double y_ = 0;
    int pages_ = 0;
    bool rowsOnPage_ = false;

    QString headerLeft_;
    QString headerRight_;
    QFont headerFont_;
    QString footer_;
    QFont footerFont_;

    QList<double> columnLeft_;
    QList<double> columnWidth_;
    QStringList columnHeaders_;
    QFont columnHeaderFont_;
    QColor columnHeaderColour_;
};
