#pragma once

#include <QObject>

#include <memory>

class GermanQtTexts;
class QComboBox;

// The texts the program does not write itself (Qt's buttons, file dialogs
// and error texts, the conversion messages) follow the language box: German
// while entry 0 is chosen, English (their source language) otherwise.
class QtTranslations : public QObject {
    Q_OBJECT
public:
    QtTranslations();
    ~QtTranslations() override;

    // Applies the box's language now and at every change of its entry.
    void follow(QComboBox* languageBox);
    void apply(bool german);

private:
    std::unique_ptr<GermanQtTexts> german_;
};
