#include "stats/GenreChart.h"

#include "log/LogBook.h"
#include "platform/Random.h"
#include "stats/GenreStatisticsTable.h"
#include "stats/PieDepth.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QTimer>

namespace {

const QColor SkyBlue(166, 202, 240);
const QColor Maroon(128, 0, 0);
// Genre numbers with a fixed colour.
constexpr int ActionGenre = 1;
constexpr int HorrorGenre = 7;
// Each colour component of a random slice is drawn from 0 to 254.
constexpr int ColourDraws = 255;

QFont boldUnderlined(QFont font, int pointSize)
{
    font.setPointSize(pointSize);
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

// The chart title is a text item of the chart's scene, made when the chart is
// first laid out; it carries the black shadow.
void shadowTitle(QChart* chart)
{
    if (!chart->scene())
        return;
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || text->graphicsEffect() || text->toPlainText() != QLatin1String(GenreChart::ChartTitle))
            continue;
        auto* shadow = new QGraphicsDropShadowEffect;
        shadow->setColor(Qt::black);
        shadow->setOffset(2, 2);
        shadow->setBlurRadius(0);
        text->setGraphicsEffect(shadow);
    }
}

} // namespace

GenreChart::GenreChart(QChartView* DBChartGENRE, QPieSeries* Series1, QWidget* root, Random& random, LogBook& log,
                       QObject* parent)
    : QObject(parent), view_(DBChartGENRE), series_(Series1), counts_(StatisticsLabels::find(root)), random_(random), log_(log)
{
    applySettings();
}

void GenreChart::applySettings()
{
    QChart* chart = view_->chart();
    chart->setTitle(QLatin1String(ChartTitle));
    chart->setTitleFont(boldUnderlined(chart->titleFont(), 16));
    shadowTitle(chart);

    series_->setName(QLatin1String(SeriesTitle));
    series_->setProperty("legendTitle", QLatin1String(SeriesLegendTitle));
    // Seen from above at an angle (elevation 315): the round starts at the top
    // (rotation 360) and the pie stands a little high to show its side below.
    series_->setPieStartAngle(0);
    series_->setPieEndAngle(360);
    series_->setPieSize(0.6);
    series_->setVerticalPosition(0.46);
    depth_ = new PieDepth(chart, series_);

    QLegend* legend = chart->legend();
    legend->setVisible(true);
    legend->setAlignment(Qt::AlignRight);
    legendTitle_ = new QGraphicsSimpleTextItem(QLatin1String(LegendTitle), legend);
    legendTitle_->setFont(boldUnderlined(legend->font(), 11));
    legendTitle_->setBrush(QColor(Qt::blue));
    // Room above the markers for the legend's title.
    legend->setContentsMargins(0, legendTitle_->boundingRect().height() + 4, 0, 0);
    connect(legend, &QGraphicsWidget::geometryChanged, this, [this] { placeLegendTitle(); });
    view_->setRenderHint(QPainter::Antialiasing);
}

// The title stands just above the topmost legend entry.
void GenreChart::placeLegendTitle()
{
    QLegend* legend = view_->chart()->legend();
    qreal top = -1;
    QList<QGraphicsItem*> pending = legend->childItems();
    while (!pending.isEmpty()) {
        QGraphicsItem* item = pending.takeLast();
        if (item == legendTitle_)
            continue;
        pending += item->childItems();
        // The entries' texts; the legend's own frames span its whole height.
        if (!dynamic_cast<QGraphicsTextItem*>(item))
            continue;
        const QRectF box = item->mapRectToItem(legend, item->boundingRect());
        if (item->isVisible() && !box.isEmpty() && (top < 0 || box.top() < top))
            top = box.top();
    }
    const qreal height = legendTitle_->boundingRect().height();
    legendTitle_->setPos(4, qMax<qreal>(0, top - height - 6));
}

QColor GenreChart::sliceColour(int genre)
{
    if (genre == ActionGenre)
        return SkyBlue;
    if (genre == HorrorGenre)
        return Maroon;
    const int red = random_.bounded(ColourDraws);
    const int green = random_.bounded(ColourDraws);
    const int blue = random_.bounded(ColourDraws);
    return QColor(red, green, blue);
}

void GenreChart::rebuild()
{
    log_.AppendLogLine(QStringLiteral("Erstelle Kreisdiagramm der Genre-Verteilung."), LogColour::Green);
    series_->clear();
    // All ten slices in one append: one update of the chart instead of ten.
    QList<QPieSlice*> slices;
    for (int genre = 1; genre <= GenreBuckets; ++genre) {
        auto* slice = new QPieSlice(QLatin1String(GenreStatisticsRows[size_t(genre - 1)].chartLabel),
                                    counts_.genreCount(genre));
        slice->setColor(sliceColour(genre));
        // Every slice shows its mark outside, with a pointer to the slice; an
        // empty genre has no slice to point at, and its mark would only cover
        // its neighbours' (the legend still lists it).
        slice->setLabelVisible(slice->value() > 0);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        // Long enough to lead the mark past the pie's side below.
        slice->setLabelArmLengthFactor(PieDepth::DepthShare + 0.14);
        slices << slice;
    }
    series_->append(slices);
    view_->chart()->update();
    view_->viewport()->update();
    // The legend lays out its new entries later; the title follows them.
    QTimer::singleShot(0, this, [this] {
        shadowTitle(view_->chart());
        placeLegendTitle();
    });
}
