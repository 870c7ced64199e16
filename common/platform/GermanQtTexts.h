#pragma once

#include <QString>

#include <memory>

class QTranslator;

// German for the texts the programs do not write themselves: Qt's own (the
// buttons of a question, the file dialog, the error of an unreadable
// picture), from the system's Qt translations, and the conversion messages.
// Installed in the application for as long as the holder lives.
class GermanQtTexts {
public:
    GermanQtTexts();
    ~GermanQtTexts();
    GermanQtTexts(const GermanQtTexts&) = delete;
    GermanQtTexts& operator=(const GermanQtTexts&) = delete;

    // The folder of Qt's translation files, as this Qt was installed.
    static QString folder();

    // Whether Qt's German translation files were found.
    bool qtTextsFound() const { return qtTexts_ != nullptr; }

private:
    std::unique_ptr<QTranslator> qtTexts_;
    std::unique_ptr<QTranslator> conversions_;
};
