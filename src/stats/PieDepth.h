#pragma once

#include <QGraphicsObject>
#include <QPointer>

class QChart;
class QPieSeries;

// The depth of the genre pie, seen from above at an angle: under each slice,
// the part of its side that faces the viewer, in a darker shade of the
// slice. Qt Charts draws a pie flat; this item lies just below the pie in the
// chart and follows its slices, size and place.
class PieDepth : public QGraphicsObject {
    Q_OBJECT
public:
    // The side's height as a share of the pie's radius.
    static constexpr qreal DepthShare = 0.16;

    PieDepth(QChart* chart, QPieSeries* series);

    // Where the pie's top face lies in the chart, as Qt Charts places it.
    QPointF centre() const;
    qreal radius() const;
    qreal depth() const { return radius() * DepthShare; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void follow();
    void watchSlices();

    QPointer<QChart> chart_;
    QPointer<QPieSeries> series_;
};
