#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QProgressBar;
class QTreeWidget;

// TabSTART: the three news lists on the left, the genre statistics on the
// right (a count panel per genre and one bar per genre).
class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent = nullptr);

    QTreeWidget* ListViewKINONEWS;
    QTreeWidget* ListViewKINOCHARTS;
    QTreeWidget* ListViewFILMNEWS;

    QGroupBox* AdvGroupBoxSTATISTIKEN;
    QLabel* AdvSmoothLabelGesamtStat;
    // In genre order 1 to 10 (Action ... Other).
    std::array<QLabel*, 10> genreCountLabels{};
    std::array<QProgressBar*, 10> genreBars{};

private:
    QGroupBox* buildNews();
    QGroupBox* buildStatistics();
};
