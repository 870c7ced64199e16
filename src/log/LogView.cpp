#include "log/LogView.h"

#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

// The Windows "sky blue" (0xF0CAA6 with red in the low byte).
const QColor SkyBlue(0xA6, 0xCA, 0xF0);

} // namespace

LogView::LogView(LogBook& logBook, QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("RichEditLOGBUCH"));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Lines stay whole; the horizontal bar reaches the long ones.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, SkyBlue);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);

    QFont font;
    // Trajan Pro is rarely installed outside Windows; the others keep the
    // look of a serif display face.
    font.setFamilies({QStringLiteral("Trajan Pro"), QStringLiteral("Trajan"), QStringLiteral("Cinzel"),
                      QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(15);
    font.setBold(true);
    font.setItalic(true);
    setFont(font);
    document()->setDefaultFont(font);

    appendLines(logBook.lines().constData(), logBook.lines().size());
    connect(&logBook, &LogBook::lineAppended, this, &LogView::appendLine);
    connect(&logBook, &LogBook::linesAppended, this, [this, &logBook](qsizetype first) {
        appendLines(logBook.lines().constData() + first, logBook.lines().size() - first);
    });
}

QColor LogView::colourOf(LogColour colour)
{
    const quint32 value = quint32(colour);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void LogView::appendLine(const LogBook::Line& line)
{
    appendLines(&line, 1);
}

void LogView::appendLines(const LogBook::Line* lines, qsizetype count)
{
    if (count <= 0)
        return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < count; ++i) {
        QTextCharFormat format;
        format.setForeground(colourOf(lines[i].colour));
        if (empty_)
            cursor.setBlockCharFormat(format); // the document's first, still empty line
        else
            cursor.insertBlock(QTextBlockFormat(), format);
        cursor.insertText(lines[i].text, format);
        empty_ = false;
    }
    cursor.endEditBlock();

    // The caret goes to the new line, and the view to the log's very end
    // (the caret alone would leave the document's bottom margin hidden).
    cursor.movePosition(QTextCursor::StartOfBlock);
    setTextCursor(cursor);
    ensureCursorVisible();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
