#pragma once

#include <QTabWidget>

class OnOffSlider;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// The ribbon AdvOfficePager1 at the top of the main window with its three
// pages: options (style, language, the database buttons, the online-mode
// switch, close, online source), help / about, and tools.
class Ribbon : public QTabWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent = nullptr);

    QWidget* OptionsPager;
    QWidget* AboutPager;
    QWidget* ToolPager;

    QGroupBox* ToolBarStyles;
    QComboBox* AdvSmoothComboBoxSTYLES;
    QComboBox* AdvSmoothComboBoxLANGUAGE;

    QGroupBox* ToolBarOptionen;
    QPushButton* AdvSmoothButtonPDFExport;
    QPushButton* AdvSmoothButtonDUMP;
    QPushButton* AdvSmoothButtonCSVEXPORT;
    QPushButton* AdvSmoothButtonCSVIMPORT;
    QPushButton* AdvSmoothButtonCREATEDBBACKUP;
    QPushButton* AdvSmoothButtonINSERTBACKUP;
    QPushButton* AdvSmoothButtonDROPDATABASE;
    OnOffSlider* AdvSmoothSlider1;
    QLabel* LbLookupMode;

    QGroupBox* ToolBarCloseAPP;
    QToolButton* SpeedButtonCLOSEAPP;

    QFrame* PnlINetMirror;
    QComboBox* AdvSmoothComboBoxINetMirror;

    QGroupBox* ToolBarABOUT;
    QToolButton* SpeedButtonHELP;
    QGroupBox* AdvToolBarEMAIL;
    QToolButton* SpeedButtonEMAIL;
    QToolButton* ImgHomepage;

    QToolButton* SpeedButtonPATCHER;

private:
    QWidget* buildOptionsPage();
    QWidget* buildAboutPage();
    QWidget* buildToolPage();
    QGroupBox* buildStylesToolBar(QWidget* page);
    QGroupBox* buildOptionsToolBar(QWidget* page);
    QGroupBox* buildCloseToolBar(QWidget* page);
    QFrame* buildMirrorPanel(QWidget* page);
};
