#pragma once

#include <QStringList>

#include <functional>

class LogBook;
class QWidget;

// The language box's handler. Translates the numbered texts of every control
// below the given root (found by their tags); texts that are not numbered,
// such as the search page's field list, follow through the hook.
class LanguageSwitch {
public:
    // Told the new language after the numbered texts changed (true: German).
    using Follower = std::function<void(bool german)>;

    LanguageSwitch(LogBook& logBook, QWidget* root, Follower follower = {});

    // The captions of the language box's entries: "Deutsch", "Englisch".
    static QStringList entryCaptions();

    // Entry 0: German, with the yellow line "akt. Sprache : Deutsch"; entry 1:
    // English, with "language changed to english."; both also tell the
    // follower. Any other entry only sets the German control texts.
    void AdvSmoothComboBoxLANGUAGEItemChanged(int index);

private:
    LogBook& logBook_;
    QWidget* root_;
    Follower follower_;
};
