#pragma once

#include <QWidget>

class DBNavigator;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// TabSEARCHENTRY: the search group (field, sort order, text, button and the
// navigator), the found film's details, its cover and the trailer panel.
class SearchPage : public QWidget {
    Q_OBJECT
public:
    explicit SearchPage(QWidget* parent = nullptr);

    QLabel* AdvSmoothLabelSearchFor;
    QComboBox* AdvSmoothComboBoxSearchFor;
    QGroupBox* AdvOfficeRadioGroupSearchFor;
    QRadioButton* ascending;
    QRadioButton* descending;
    QLineEdit* EdSearchFor;
    QPushButton* AdvSmoothButtonSearchFor;
    DBNavigator* DBNavigatorSearchFor;

    QLabel* LbPositionSearchFor;
    QLabel* LbTitelSearchFor;
    QPlainTextEdit* MemSchauspielerSearchFor;
    QPlainTextEdit* MemPlotSearchFor;
    QLabel* ImgCover;

    QFrame* PasLibVlcPlayer1;
    QSlider* AdvTrackBar1;
    QLabel* LbRuntimeStart;
    QLabel* LbRuntimeEnd;

private:
    QGroupBox* buildSearchGroup();
    QWidget* buildDetails();
    QGroupBox* buildCoverGroup();
    QGroupBox* buildTrailerGroup();
};
