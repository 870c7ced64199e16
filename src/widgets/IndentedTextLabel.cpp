/*
 * Draws the label's plain text through a QTextDocument built on each call, turning each line's
 * leading tabs into a left margin so wrapped lines stay under their own start. layOut is shared by
 * heightForWidth, sizeHint and paintEvent, so the measured and the drawn text agree. Both paths
 * subtract the same contents margins and margin().
 */
#include "widgets/IndentedTextLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int TabStep = 80;       // the usual tab stop of plain text
constexpr int TabsAcrossPage = 18; // on narrow pages, eight tabs leave more than half the width
constexpr int PreferredWidth = 600;

} // namespace

IndentedTextLabel::IndentedTextLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int IndentedTextLabel::tabIndent(int width)
{
    // At 600 pixels a tab is 600/18 = 33; from 1440 pixels on it is the full 80; below 18 pixels
    // it stays 1.
    return qMax(1, qMin(TabStep, width / TabsAcrossPage));
}

int IndentedTextLabel::innerWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return qMax(1, width - margins.left() - margins.right() - 2 * margin());
}

void IndentedTextLabel::layOut(QTextDocument& document, int width) const
{
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    const int inner = innerWidth(width);
    const int indent = tabIndent(inner);
    QTextCursor cursor(&document);
    const QStringList lines = text().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        qsizetype tabs = 0;
        while (tabs < line.size() && line.at(tabs) == QLatin1Char('\t'))
            ++tabs;
        QTextBlockFormat paragraph;
        // A line indented beyond the page still keeps a third of it for its words.
        paragraph.setLeftMargin(qMin<qreal>(qreal(tabs) * indent, inner * 2 / 3));
        // A new document already holds one empty block, so the first line takes its format instead
        // of adding a block.
        if (i == 0)
            cursor.setBlockFormat(paragraph);
        else
            cursor.insertBlock(paragraph);
        cursor.insertText(line.mid(tabs));
    }
    // The width makes the layout wrap the lines there, which the height reading depends on.
    document.setTextWidth(inner);
}

int IndentedTextLabel::heightForWidth(int width) const
{
    QTextDocument document;
    layOut(document, width);
    const QMargins margins = contentsMargins();
    return qCeil(document.size().height()) + margins.top() + margins.bottom() + 2 * margin();
}

QSize IndentedTextLabel::sizeHint() const
{
    return QSize(PreferredWidth, heightForWidth(PreferredWidth));
}

QSize IndentedTextLabel::minimumSizeHint() const
{
    // Any width will do: the lines wrap.
    return QSize(fontMetrics().averageCharWidth() * 10, fontMetrics().height());
}

void IndentedTextLabel::paintEvent(QPaintEvent*)
{
    QTextDocument document;
    layOut(document, width());
    QPainter painter(this);
    const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    painter.translate(area.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The document draws in the Text colour, so that colour is set to the label's foreground
    // colour.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    context.clip = QRectF(0, 0, area.width(), area.height());
    document.documentLayout()->draw(&painter, context);
}
