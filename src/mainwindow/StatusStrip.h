#pragma once

#include <QFrame>

class QLabel;

// PnlMAININFOS under the ribbon: user, build version and online state on the
// left, the clock on the right, in white on the strip's colour.
class StatusStrip : public QFrame {
    Q_OBJECT
public:
    explicit StatusStrip(QWidget* parent = nullptr);

    void setStripColour(const QColor& colour);

    QLabel* LbUser;
    QLabel* LbBUILDVERSION;
    QLabel* LbInternetMode;
    QLabel* LbDateTime;

    static constexpr int Height = 48;
};
