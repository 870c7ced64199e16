#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// TabNEWENTRY: the fields of a new film, quality and own rating with the
// quality explanations beside them, and the add button.
class NewEntryPage : public QWidget {
    Q_OBJECT
public:
    explicit NewEntryPage(QWidget* parent = nullptr);

    // The prompts the empty fields show greyed; they are never a field's text.
    static const QString RunningTimePrompt;
    static const QString ActorsPrompt;
    static const QString PlotPrompt;

    // Lookup mode: only the title is typed, a source fills the rest, so the
    // seven fields it fills are off; manual mode: every field is typed.
    void setLookupMode(bool lookup);
    // The fields a lookup fills, in the page's order.
    QList<QWidget*> fieldsFilledByLookup() const;

    QLineEdit* EdTitel;
    QComboBox* AdvSmoothComboBoxGENRE;
    QLineEdit* EdJahr;
    QLineEdit* EdLaufzeit;
    QLineEdit* EdFSK;
    QLineEdit* EdRegisseur;
    QPlainTextEdit* MemoSchauspieler;
    QPlainTextEdit* MemoPlot;
    QLineEdit* EdArchiv;
    QComboBox* AdvSmoothComboBoxQUALI;
    QComboBox* AdvSmoothComboBoxRATING;
    QPushButton* BitBtnAddMovie;
    QLabel* LbRetries;
    QLabel* LbOFDBStatus;
    QPushButton* BtnCancelLookup;
};
