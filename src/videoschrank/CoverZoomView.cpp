/*
 * Shows one cover enlarged as a hidden child of the wall. showPicture decodes the file shrunk to
 * the room left inside a 10-pixel border, then shows the view and gives it focus. paintEvent fits
 * the picture again for the current size, and a click or Escape hides the view.
 */
#include "videoschrank/CoverZoomView.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int Border = 10;

} // namespace

CoverZoomView::CoverZoomView(QWidget* wall) : QWidget(wall)
{
    setObjectName(QStringLiteral("CoverZoomView"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void CoverZoomView::showPicture(const QString& path, const QRect& area)
{
    setGeometry(area);
    QImageReader reader(path);
    // Covers are all called .jpg, whatever picture the image search delivered.
    reader.setDecideFormatFromContent(true);
    // An area of 800 by 600 leaves 780 by 580.
    const QSize room = area.size() - QSize(2 * Border, 2 * Border);
    const QSize full = reader.size();
    // Only shrinks: a 4000 by 3000 picture is read at 773 by 580. An unreadable header gives an
    // invalid size and an unscaled read.
    if (full.isValid() && (full.width() > room.width() || full.height() > room.height()))
        reader.setScaledSize(full.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    picture_ = reader.read();
    show();
    // Raised above the wall's other children, such as the information box.
    raise();
    setFocus();
    update();
}

void CoverZoomView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 200));
    // With no readable picture, only the dark overlay is drawn.
    if (picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect room = rect().adjusted(Border, Border, -Border, -Border);
    // Fitted again in each paint, since the wall may resize the view after the picture was read.
    QRect target(QPoint(0, 0), picture_.size().scaled(room.size(), Qt::KeepAspectRatio));
    target.moveCenter(room.center());
    painter.drawImage(target, picture_);
}

void CoverZoomView::mousePressEvent(QMouseEvent*)
{
    hide();
}

void CoverZoomView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}
