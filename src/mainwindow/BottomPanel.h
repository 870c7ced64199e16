#pragma once

#include <QFrame>

class QLabel;

// PnlBottom under the pages: the title of the active page, the maker's web
// address and the picture panel with the four media.
class BottomPanel : public QFrame {
    Q_OBJECT
public:
    BottomPanel(const QString& webAddress, QWidget* parent = nullptr);

    QLabel* AdvSmoothLabelTABINFO;
    QLabel* AdvSmoothLabelBLOGURL;
    QFrame* PnlImages;
    QLabel* ImgVHS;
    QLabel* ImgVCD;
    QLabel* ImgDVD;
    QLabel* ImgBluRay;

    static constexpr int Height = 64;
};
