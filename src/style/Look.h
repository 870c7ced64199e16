#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

// One complete look of the program: a palette and a style sheet on the
// Fusion style, both made from the look's colours.
struct Look {
    enum class Key { SkyBlue, OfficeDarkBlue, Metro, DarkRed, Gold };

    Key key;
    QColor window, panel, windowText, base, alternateBase, text, button, buttonText, highlight,
        highlightedText, accent, accentText, border;

    static const Look& of(Key key);

    QPalette palette() const;
    QString styleSheet() const;
};

// Sets the look for the whole application: Fusion style, palette, style sheet.
void ApplyLook(const Look& look);
