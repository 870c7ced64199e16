#pragma once

#include "stats/StatisticsLabels.h"

#include <QColor>
#include <QObject>

class LogBook;
class PieDepth;
class QChartView;
class QGraphicsSimpleTextItem;
class QPieSeries;
class Random;

// The genre pie chart of TabGRAPH (chart DBChartGENRE with its one pie series
// Series1): ten slices in genre order with the counts of the start page's
// count labels, rebuilt every time the page opens.
class GenreChart : public QObject {
    Q_OBJECT
public:
    // Applies the chart's settings (titles, legend, slice marks) to the chart
    // of DBChartGENRE and to Series1, which must belong to that chart. root
    // holds the count labels (the start page or the main window).
    GenreChart(QChartView* DBChartGENRE, QPieSeries* Series1, QWidget* root, Random& random, LogBook& log,
               QObject* parent = nullptr);

    // What opening TabGRAPH does after the page title: the log line, then the
    // ten slices anew (Action sky blue, Horror maroon, every other slice a new
    // random colour drawn red, green, blue from 0 to 254).
    void rebuild();

    // The pie's side under the slices.
    PieDepth* depth() const { return depth_; }

    static constexpr const char* ChartTitle = "Genres";
    static constexpr const char* LegendTitle = "Legende";
    static constexpr const char* SeriesTitle = "Genreverteilung";
    static constexpr const char* SeriesLegendTitle = "LEGENDE";

private:
    void applySettings();
    void placeLegendTitle();
    QColor sliceColour(int genre);

    QChartView* view_;
    QPieSeries* series_;
    StatisticsLabels counts_;
    Random& random_;
    LogBook& log_;
    QGraphicsSimpleTextItem* legendTitle_ = nullptr;
    PieDepth* depth_ = nullptr;
};
