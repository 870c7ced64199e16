/*
 * Paints a checkable button as a rounded track, green when checked and grey otherwise, lightened
 * when disabled. A white knob sits at the right when on and at the left when off, and the state's
 * caption fills the space the knob leaves.
 */
#include "widgets/OnOffSlider.h"

#include <QPainter>
#include <QPainterPath>

OnOffSlider::OnOffSlider(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize OnOffSlider::sizeHint() const
{
    return QSize(104, 32);
}

void OnOffSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1-pixel inset keeps the antialiased outline inside the widget; half the height as radius
    // makes round ends.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;

    QPainterPath outline;
    outline.addRoundedRect(track, radius, radius);
    const QColor trackColour = isOn() ? QColor(46, 160, 67) : QColor(150, 150, 150);
    painter.fillPath(outline, isEnabled() ? trackColour : trackColour.lighter(140));
    painter.setPen(QPen(trackColour.darker(130), 1));
    painter.drawPath(outline);

    // The caption of the state sits on the side the knob has left.
    const qreal knobSize = track.height() - 4;
    const QRectF knob(isOn() ? track.right() - knobSize - 2 : track.left() + 2, track.top() + 2, knobSize, knobSize);
    // At the hinted 104 by 32 the knob is 26 pixels; when on it starts at 75, and the caption
    // fills 1 to 75.
    const QRectF captionArea = isOn() ? QRectF(track.left(), track.top(), knob.left() - track.left(), track.height())
                                      : QRectF(knob.right(), track.top(), track.right() - knob.right(), track.height());
    painter.setPen(Qt::white);
    QFont captionFont = font();
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.drawText(captionArea, Qt::AlignCenter,
                     QString::fromLatin1(isOn() ? OnCaption : OffCaption));

    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawEllipse(knob);
}
