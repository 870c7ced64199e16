#pragma once

#include <QProgressBar>
#include <QTimer>

// The updater's running bar: an indeterminate progress bar (minimum and
// maximum 0) whose chunk, a tenth of the bar long, moves one place every
// 100 ms and starts again at the left after the tenth place. It runs only
// while the bar is shown, so a hidden window costs nothing.
class MarqueeProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit MarqueeProgressBar(QWidget* parent = nullptr);

    // The chunk's place, 0 to 9.
    int step() const { return step_; }
    bool isRunning() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void advance();
    bool isMarquee() const { return minimum() == 0 && maximum() == 0; }

    QTimer timer_;
    int step_ = 0;
};
