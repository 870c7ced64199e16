#pragma once

#include <QStringList>

class LogBook;
class QWidget;

// The language box's handler. Works on the main window's controls found by
// objectName below the given root, so it needs no window class:
//   AdvSmoothComboBoxSearchFor    the seven search options (items 0..6)
//   AdvOfficeRadioGroupSearchFor  the sort-order group (QGroupBox); its
//                                 QRadioButton children, in creation order,
//                                 are sort order 0 ("aufsteigend") and 1.
class LanguageSwitch {
public:
    LanguageSwitch(LogBook& logBook, QWidget* root);

    // The captions of the language box's entries: "Deutsch", "Englisch".
    static QStringList entryCaptions();

    // Entry 0: German, with the yellow line "akt. Sprache : Deutsch"; entry 1:
    // English, with "language changed to english."; both also set the search
    // options, the group caption and the sort orders. Any other entry only
    // sets the German control texts.
    void AdvSmoothComboBoxLANGUAGEItemChanged(int index);

    // The search options, the sort-order group caption and the two sort orders.
    void setSearchOptionTexts(bool german);

private:
    LogBook& logBook_;
    QWidget* root_;
};
