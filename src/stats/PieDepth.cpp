#include "stats/PieDepth.h"

#include <QChart>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Just below the series, above the plot area's background (Qt Charts stacks
// series at 4 and the plot area, grid and axes below it).
constexpr qreal BelowTheSeries = 3.5;
// The side faces the viewer from 3 to 9 o'clock, over the bottom of the pie.
constexpr qreal FrontFrom = 90;
constexpr qreal FrontTo = 270;

// A point of the pie's rim; angles as Qt Charts counts them: 0 at 12 o'clock, clockwise.
QPointF rimPoint(const QPointF& centre, qreal radius, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    return centre + QPointF(radius * std::sin(radians), -radius * std::cos(radians));
}

QRectF circle(const QPointF& centre, qreal radius)
{
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
}

// The visible side between two angles: the rim above, the same rim lowered by
// the depth below. QPainterPath counts from 3 o'clock, counterclockwise.
QPainterPath side(const QPointF& centre, qreal radius, qreal depth, qreal from, qreal to)
{
    const QPointF lowered = centre + QPointF(0, depth);
    QPainterPath path(rimPoint(centre, radius, from));
    path.arcTo(circle(centre, radius), 90 - from, -(to - from));
    path.lineTo(rimPoint(lowered, radius, to));
    path.arcTo(circle(lowered, radius), 90 - to, to - from);
    path.closeSubpath();
    return path;
}

} // namespace

PieDepth::PieDepth(QChart* chart, QPieSeries* series) : QGraphicsObject(chart), chart_(chart), series_(series)
{
    setZValue(BelowTheSeries);
    setFlag(ItemHasNoContents, false);
    setAcceptedMouseButtons(Qt::NoButton);
    connect(chart, &QChart::plotAreaChanged, this, &PieDepth::follow);
    connect(series, &QPieSeries::added, this, &PieDepth::watchSlices);
    connect(series, &QPieSeries::removed, this, &PieDepth::follow);
    watchSlices();
}

void PieDepth::watchSlices()
{
    for (QPieSlice* slice : series_->slices()) {
        // A slice is watched once, however often slices are added.
        if (slice->property("depthWatched").toBool())
            continue;
        slice->setProperty("depthWatched", true);
        for (auto change : {&QPieSlice::startAngleChanged, &QPieSlice::angleSpanChanged, &QPieSlice::colorChanged})
            connect(slice, change, this, &PieDepth::follow);
    }
    follow();
}

void PieDepth::follow()
{
    prepareGeometryChange();
    update();
}

QPointF PieDepth::centre() const
{
    const QRectF area = chart_ ? chart_->plotArea() : QRectF();
    if (!series_)
        return area.center();
    return area.topLeft() + QPointF(area.width() * series_->horizontalPosition(),
                                    area.height() * series_->verticalPosition());
}

qreal PieDepth::radius() const
{
    const QRectF area = chart_ ? chart_->plotArea() : QRectF();
    return std::min(area.width(), area.height()) / 2 * (series_ ? series_->pieSize() : 1.0);
}

QRectF PieDepth::boundingRect() const
{
    const qreal r = radius();
    return circle(centre(), r).adjusted(-1, -1, 1, depth() + 1);
}

void PieDepth::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!series_ || radius() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    for (QPieSlice* slice : series_->slices()) {
        const qreal from = std::max(slice->startAngle(), FrontFrom);
        const qreal to = std::min(slice->startAngle() + slice->angleSpan(), FrontTo);
        if (to <= from)
            continue;
        painter->setBrush(slice->color().darker(150));
        painter->setPen(QPen(slice->color().darker(220), 1));
        painter->drawPath(side(centre(), radius(), depth(), from, to));
    }
}
