#pragma once

#include <QWidget>

class DBNavigator;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class VideoPanel;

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
    QLabel* LbIDSearchFor;
    QLabel* LbTitelSearchFor;
    QLabel* LbGenreSearchFor;
    QLabel* LbJahrSearchFor;
    QLabel* LbLaufzeitSearchFor;
    QLabel* LbFSKSearchFor;
    QLabel* LbRegisseurSearchFor;
    QLabel* LbArchivSearchFor;
    QLabel* LbRatingSearchFor;
    QLabel* LbCommunityRatingSearchFor;
    QLabel* LbSimilarMoviesSearchFor;
    QLabel* LbSchauspielerSearchFor;
    QPlainTextEdit* MemSchauspielerSearchFor;
    QPlainTextEdit* MemPlotSearchFor;
    QLabel* ImgCover;

    VideoPanel* PasLibVlcPlayer1; // the trailer's picture
    QSlider* AdvTrackBar1;
    QLabel* LbRuntimeStart;
    QLabel* LbRuntimeEnd;
    // On the runtime strip, checkable, their pictures following the check:
    // checked, the trailer is paused (or over) and the sound is off.
    QPushButton* BtnTrailerPause;
    QPushButton* BtnTrailerMute;
    // Inside the panel, shown only when the trailer cannot be played here.
    QPushButton* BtnTrailerBrowser;

    // The found film's detail labels back to their bare captions (all but
    // the actors' caption above the memo), both memos emptied.
    void resetDetailLabels();
    // The field list, the sort group's caption and its two orders in the
    // chosen language (they carry no numbered text).
    void setSearchOptionTexts(bool german);

private:
    QGroupBox* buildSearchGroup();
    QWidget* buildDetails();
    QGroupBox* buildCoverGroup();
    QGroupBox* buildTrailerGroup();
};
