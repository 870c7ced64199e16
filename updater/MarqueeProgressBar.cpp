/*
 * Draws an indeterminate bar by hand: while the range is 0 to 0, a 100 ms timer moves step_
 * through 0 to 9 and repaints. Showing starts that timer and hiding stops it, while any other
 * range falls back to the stock drawing and stops it.
 */
#include "MarqueeProgressBar.h"

#include <QPainter>

MarqueeProgressBar::MarqueeProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 0);
    setTextVisible(false);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &MarqueeProgressBar::advance);
}

void MarqueeProgressBar::advance()
{
    if (!isMarquee()) {
        timer_.stop();
        return;
    }
    step_ = (step_ + 1) % 10;
    update();
}

void MarqueeProgressBar::paintEvent(QPaintEvent* event)
{
    if (!isMarquee()) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    const int inner = width() - 2;
    // The chunk is a tenth of the inner width, so width 202 gives 20 pixels, and step 9 puts it at
    // x 181.
    const int chunk = qMax(1, inner / 10);
    painter.fillRect(QRect(1 + chunk * step_, 1, chunk, height() - 2), palette().color(QPalette::Highlight));
}

void MarqueeProgressBar::showEvent(QShowEvent* event)
{
    QProgressBar::showEvent(event);
    if (isMarquee())
        timer_.start();
}

void MarqueeProgressBar::hideEvent(QHideEvent* event)
{
    timer_.stop();
    QProgressBar::hideEvent(event);
}
