/*
 * Lays out a paginated table report on a QPdfWriter, A4 portrait, at 300 device units per inch.
 * The caller sets the header, footer, column weights and column headers, then draws a title and
 * rows. y_ tracks the next free vertical position between top_ and bottom_, and startPage draws
 * the page frame and repeats the column headers on each new page. finish ends the painter, which
 * completes the document; the destructor ends it only if it is still active.
 */
#include "exports/ReportLayout.h"

#include "util/ProgramError.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>

namespace {

// All millimetre values are converted with this resolution: 1 mm is 300 / 25.4 ≈ 11.81 units, so
// the 10 mm margin is about 118 units.
constexpr int Resolution = 300; // device units per inch
constexpr double MarginMm = 10.0;
constexpr double GapMm = 1.0;      // between the page header or footer and the body
constexpr double PaddingMm = 0.4;  // inside every table cell
constexpr double RuleMm = 0.25;    // thickness of the title's rule and the header line

// The table's texts may carry the line breaks of a memo in any of their forms;
// the text layout breaks lines only at the Unicode line separator.
QString withLineSeparators(QString text)
{
    // The two-character pairs are replaced before the single characters. Otherwise "\r\n" would
    // become two separators, which is a blank line.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1String("\n\r"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

} // namespace

// The writer keeps a pointer to the device, so the device must outlive this layout.
ReportLayout::ReportLayout(QIODevice& device, const QString& documentTitle, const QString& creator)
    : writer_(std::make_unique<QPdfWriter>(&device))
{
    writer_->setResolution(Resolution);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter));
    writer_->setTitle(documentTitle);
    writer_->setCreator(creator);

    painter_ = std::make_unique<QPainter>();
    // begin fails when the device cannot be written; the thrown message carries the device's own
    // error string.
    if (!painter_->begin(writer_.get()))
        throw ProgramError(QStringLiteral("The PDF document cannot be written: %1").arg(device.errorString()));
    // QPdfWriter's width and height are those of the area inside the margins, so all drawing
    // coordinates start at the margin.
    width_ = writer_->width();
    bottom_ = writer_->height();
    startPage();
}

ReportLayout::~ReportLayout()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

double ReportLayout::millimetres(double mm) const
{
    return mm * Resolution / 25.4;
}

double ReportLayout::cellPadding() const
{
    return millimetres(PaddingMm);
}

void ReportLayout::setPageHeader(const QString& left, const QString& right, const QFont& font)
{
    headerLeft_ = left;
    headerRight_ = right;
    headerFont_ = font;
    // top_ is the header line plus the 1 mm gap. The max() moves the body below the header if
    // nothing has been drawn yet, and keeps y_ if something already has. The frame is drawn at
    // once because the current page was started before the header was set.
    top_ = QFontMetricsF(font, writer_.get()).lineSpacing() + millimetres(GapMm);
    y_ = std::max(y_, top_);
    drawPageFrame();
}

void ReportLayout::setPageFooter(const QString& right, const QFont& font)
{
    footer_ = right;
    footerFont_ = font;
    // Example: a footer line of 50 units leaves the body ending about 62 units (50 + 1 mm) above
    // the bottom margin.
    bottom_ = writer_->height() - QFontMetricsF(font, writer_.get()).lineSpacing() - millimetres(GapMm);
    drawPageFrame();
}

void ReportLayout::startPage()
{
    // The first page comes with the painter, so a new page is requested only after the first.
    if (pages_ > 0)
        writer_->newPage();
    ++pages_;
    // A page without rows lets drawRow place a row taller than the page instead of starting yet
    // another page.
    rowsOnPage_ = false;
    y_ = top_;
    drawPageFrame();
    if (!columnHeaders_.isEmpty())
        drawColumnHeaders();
}

void ReportLayout::drawPageFrame()
{
    painter_->save();
    painter_->setPen(Qt::black);
    if (!headerLeft_.isEmpty() || !headerRight_.isEmpty()) {
        painter_->setFont(headerFont_);
        // The left and right header texts share one rectangle at the top and differ only in their
        // alignment.
        const QRectF line(0, 0, width_, QFontMetricsF(headerFont_, writer_.get()).lineSpacing());
        painter_->drawText(line, Qt::AlignLeft | Qt::AlignTop, headerLeft_);
        painter_->drawText(line, Qt::AlignRight | Qt::AlignTop, headerRight_);
    }
    if (!footer_.isEmpty()) {
        painter_->setFont(footerFont_);
        const double height = QFontMetricsF(footerFont_, writer_.get()).lineSpacing();
        painter_->drawText(QRectF(0, writer_->height() - height, width_, height), Qt::AlignRight | Qt::AlignBottom,
                           footer_);
    }
    painter_->restore();
}

void ReportLayout::advanceHalfLine(const QFont& font)
{
    y_ += QFontMetricsF(font, writer_.get()).lineSpacing() / 2;
}

void ReportLayout::drawTitle(const QString& text, const QFont& font)
{
    const double height = QFontMetricsF(font, writer_.get()).lineSpacing();
    painter_->save();
    painter_->setFont(font);
    painter_->setPen(Qt::black);
    painter_->drawText(QRectF(0, y_, width_, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    // 0.5 mm under the title comes the rule, then a 2 mm gap before the body.
    y_ += height + millimetres(0.5);
    painter_->setPen(QPen(Qt::black, millimetres(RuleMm)));
    painter_->drawLine(QPointF(0, y_), QPointF(width_, y_));
    painter_->restore();
    y_ += millimetres(2 * GapMm);
}

void ReportLayout::setColumns(const QList<int>& weights)
{
    double sum = 0;
    for (const int weight : weights)
        sum += weight;
    columnLeft_.clear();
    columnWidth_.clear();
    double left = 0;
    for (const int weight : weights) {
        // Widths are proportional to the weights. Example: weights {1, 3} on a width of 2244 units
        // give columns of 561 and 1683 units, starting at 0 and at 561.
        const double width = width_ * weight / sum;
        columnLeft_ << left;
        columnWidth_ << width;
        left += width;
    }
}

void ReportLayout::setColumnHeaders(const QStringList& headers, const QFont& font, const QColor& colour)
{
    columnHeaders_ = headers;
    columnHeaderFont_ = font;
    columnHeaderColour_ = colour;
    drawColumnHeaders();
}

void ReportLayout::drawColumnHeaders()
{
    const double padding = cellPadding();
    const double height = QFontMetricsF(columnHeaderFont_, writer_.get()).lineSpacing() + 2 * padding;
    painter_->save();
    painter_->setFont(columnHeaderFont_);
    painter_->setPen(columnHeaderColour_);
    // Only columns that have both a header and a geometry are drawn, so setColumns must come
    // before setColumnHeaders.
    for (qsizetype column = 0; column < columnHeaders_.size() && column < columnLeft_.size(); ++column) {
        const QRectF cell(columnLeft_[column] + padding, y_ + padding, columnWidth_[column] - 2 * padding,
                          height - 2 * padding);
        painter_->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, columnHeaders_[column]);
    }
    y_ += height;
    painter_->setPen(QPen(Qt::gray, millimetres(RuleMm)));
    painter_->drawLine(QPointF(0, y_), QPointF(width_, y_));
    painter_->restore();
    // 0.5 mm of space under the grey line before the first row.
    y_ += millimetres(0.5);
}

void ReportLayout::drawRow(const QStringList& texts, const QFont& font, const QColor& background)
{
    const double padding = cellPadding();
    QTextOption wrapping(Qt::AlignLeft);
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Lay the cells out first: the tallest one decides the row's height.
    std::vector<std::unique_ptr<QTextLayout>> cells;
    double textHeight = 0;
    for (qsizetype column = 0; column < columnLeft_.size(); ++column) {
        // There is one layout per column of the geometry. texts.value() gives an empty string for
        // a column with no text, so a short list leaves cells blank.
        auto layout = std::make_unique<QTextLayout>(withLineSeparators(texts.value(column)), font, writer_.get());
        layout->setTextOption(wrapping);
        layout->setCacheEnabled(true);
        // At least 1 unit wide, so a column narrower than its padding still gets a line width and
        // still wraps.
        const double lineWidth = std::max(1.0, columnWidth_[column] - 2 * padding);
        double height = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        textHeight = std::max(textHeight, height);
        cells.push_back(std::move(layout));
    }

    const double rowHeight = textHeight + 2 * padding;
    // A row that does not fit goes to a new page; a row taller than a whole
    // page is cut at the foot of a page of its own rather than pushed on for ever.
    if (y_ + rowHeight > bottom_ && (rowsOnPage_ || pages_ == 1))
        startPage();
    // The rectangle stops at bottom_, and the clip cuts an oversized row at the foot of its page.
    const QRectF row(0, y_, width_, std::min(rowHeight, bottom_ - y_));
    painter_->save();
    painter_->setClipRect(row);
    painter_->fillRect(row, background);
    painter_->setPen(Qt::black);
    for (std::size_t column = 0; column < cells.size(); ++column)
        cells[column]->draw(painter_.get(), QPointF(columnLeft_[qsizetype(column)] + padding, y_ + padding));
    painter_->restore();
    // y_ advances by the full row height even for a cut row, so the next row goes to a new page.
    y_ += rowHeight;
    rowsOnPage_ = true;
}

bool ReportLayout::finish()
{
    // A false result means the document could not be completed. The painter is inactive
    // afterwards, so the destructor does not end it again.
    return painter_->end();
}
