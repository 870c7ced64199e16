#pragma once

#include "log/LogBook.h"

#include <QColor>
#include <QPlainTextEdit>

// RichEditLOGBUCH, the log page's view of the log book: read-only for the
// user, every line in its own colour, always scrolled to the newest line.
// A plain-text view: it lays out only what is on screen, so a log of a
// hundred thousand lines (a renumbered large collection) still comes quickly.
class LogView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LogView(LogBook& logBook, QWidget* parent = nullptr);

    // The screen colour of a Windows colour value (red in the low byte).
    static QColor colourOf(LogColour colour);

private:
    void appendLine(const LogBook::Line& line);
    // Appends lines with one cursor and scrolls once at the end.
    void appendLines(const LogBook::Line* lines, qsizetype count);

    bool empty_ = true;
};
