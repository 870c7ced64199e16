#pragma once

#include <QWidget>

class LogBook;
class QChartView;
class QLabel;
class QListWidget;
class QPieSeries;
class QScrollArea;

// The four pages that are one control each.

// TabVideoSchrank: the wall of cover thumbnails.
class VideoSchrankPage : public QWidget {
    Q_OBJECT
public:
    explicit VideoSchrankPage(QWidget* parent = nullptr);
    QListWidget* AdvSmoothImageListBox1;
};

// TabGRAPH: the genre pie chart.
class GraphPage : public QWidget {
    Q_OBJECT
public:
    explicit GraphPage(QWidget* parent = nullptr);
    QChartView* DBChartGENRE;
    QPieSeries* Series1;
};

// TabLOGBUCH: the log book's view.
class LogPage : public QWidget {
    Q_OBJECT
public:
    LogPage(LogBook& logBook, QWidget* parent = nullptr);
};

// TabINFO: the information text, typed out when the page opens.
class InfoPage : public QWidget {
    Q_OBJECT
public:
    explicit InfoPage(QWidget* parent = nullptr);
    QLabel* LbInfoText;
    QScrollArea* InfoScroll;

private:
    bool followsEnd_ = true;
};
