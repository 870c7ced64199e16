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
