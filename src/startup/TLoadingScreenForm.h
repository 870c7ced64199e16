#pragma once

#include "startup/SplashView.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QProgressBar;

// The start-up splash: a borderless, transparent host window in the middle
// of the desktop carrying the splash (722 x 484) with the program picture,
// a gradient fill, the progress bar and the step text. It stays until the
// main window takes its place (a time-out of its own would leave the screen
// empty while the start still runs).
class TLoadingScreenForm : public QWidget, public SplashView {
    Q_OBJECT
public:
    static constexpr int SplashWidth = 722;
    static constexpr int SplashHeight = 484;

    explicit TLoadingScreenForm(QWidget* parent = nullptr);

    void resetSplash() override;
    void showSplash() override;
    void setProgress(int value) override;
    void showStepText(const QString& html) override;
    void bringToFront() override;
    void hideAndDestroy() override;

    QProgressBar* progressBar() const { return progress_; }
    QLabel* stepLabel() const { return stepText_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    qreal fillOpacity_ = 1.0;
    QProgressBar* progress_;
    QLabel* stepText_;
};
