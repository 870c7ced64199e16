#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;

// The language rule of the main program: German when the language box
// stands at entry 0, English for any other entry. Every message that exists
// in both languages asks isGerman() at the moment it is shown.
//
// Before the main window exists the holder carries a plain value (set from
// [Language] LastUsed); once the window binds its language box, the box's
// current entry is the answer.
class CurrentLanguage {
public:
    CurrentLanguage() = default;
    explicit CurrentLanguage(bool german) : german_(german) {}

    bool isGerman() const;
    void setGerman(bool german) { german_ = german; }

    // From now on the answer follows the box's selected entry.
    void bindLanguageBox(QComboBox* languageBox);

    // [Language] LastUsed: exactly "Deutsch" means German, anything else English.
    static bool isGermanSetting(const QString& lastUsed) { return lastUsed == QLatin1String("Deutsch"); }

private:
    bool german_ = true;
    QPointer<QComboBox> box_;
};
