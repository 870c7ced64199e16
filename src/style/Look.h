#pragma once

#include <QColor>
#include <QPalette>

// One complete look of the program: the Fusion style drawn with the look's
// own palette. Looks deliberately use no application style sheet: changing
// one repolishes every widget and would undo the colours that the pages give
// their controls while the program runs (red state labels, the genre bars).
struct Look {
    enum class Key { SkyBlue, OfficeDarkBlue, Metro, DarkRed, Gold };

    Key key;
    QColor window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText, link,
        border;

    static const Look& of(Key key);

    QPalette palette() const;
};

// Sets the look for the whole application: Fusion style and the look's palette.
void ApplyLook(const Look& look);
