#pragma once

#include <QPointer>
#include <QStringList>

class Desktop;
class Dialogs;
class LogBook;
class QWidget;
struct Services;

// The style box's handler: six entries, four of them complete looks of their
// own, the standard sky-blue look, and the X-Mas notice that changes nothing.
// Applied to the whole application; the main window is only needed for the
// controls it colours (PnlImages, the five option buttons, LbPositionSearchFor).
class StyleSwitch {
public:
    enum Entry { Standard = 0, OfficeDarkBlue = 1, Metro = 2, DarkRed = 3, XMas = 4, GoldEdition = 5 };

    // The captions of the style box's entries (trailing blanks included).
    static QStringList entryCaptions();

    // Puts the application into the standard look, the window's design state.
    StyleSwitch(const Services& services, LogBook& logBook, QWidget* mainWindow);

    // Also called by the main window's creation with [SkinFile] LastUsed.
    void AdvSmoothComboBoxSTYLESItemChanged(int index);

private:
    void applyStandardLook();

    Dialogs& dialogs_;
    Desktop& desktop_;
    LogBook& logBook_;
    QPointer<QWidget> mainWindow_;
};
