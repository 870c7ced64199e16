/*
 * Holds the last frame handed to it and paints it on black, scaled to fit and centred.
 */
#include "widgets/VideoPanel.h"

#include <QPainter>

VideoPanel::VideoPanel(QWidget* parent) : QWidget(parent)
{
    // Painted completely by paintEvent, so Qt needs not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoPanel::showFrame(const QImage& frame)
{
    frame_ = frame;
    update();
}

void VideoPanel::clear()
{
    frame_ = QImage();
    update();
}

void VideoPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (frame_.isNull())
        return;
    // A 1920 by 1080 frame in an 800 by 600 panel becomes 800 by 450, centred with 75-pixel black
    // bands above and below.
    const QSize fitted = frame_.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), fitted);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame_);
}
