#pragma once

#include <QWidget>

class DBNavigator;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// TabEDITDB: choosing a film (by position, by title, in the grid, with the
// navigator), the field to change with its new value, delete and cover.
class EditPage : public QWidget {
    Q_OBJECT
public:
    explicit EditPage(QWidget* parent = nullptr);

    QLabel* LbCURDATASET2;
    DBNavigator* DBNavigatorEDITDB;
    QPushButton* BitBtnDELETEDATASET;
    QPushButton* BitBtnCOVERCHANGE;
    QComboBox* AdvSmoothComboBoxEDITDB;
    QComboBox* AdvSmoothComboBoxEDITDBGENRE;
    QPushButton* BitBtnCommitChanges;
    QPlainTextEdit* MemEDITDB;
    QLineEdit* EdJUMPPOSITION;
    QPushButton* BitBtnJUMPPOSITION;
    QLineEdit* EdJUMPTITLE;
    QPushButton* BitBtnJUMPTITLE;
    QTableView* MovieDBGridEDIT;

    // Red while no film is chosen, green with the chosen film's title.
    void showCurrentDataset(const QString& text, bool chosen);
};
