#pragma once

#include <array>

class QLabel;
class QWidget;

// The eleven count labels of the start page, found by their objectNames
// below a root widget (the start page or the main window). The labels are the
// store of the counts: the recount writes them, the bars and the chart read them.
struct StatisticsLabels {
    QLabel* total = nullptr;
    std::array<QLabel*, 10> genres{}; // genre order 1 to 10

    // Throws ProgramError naming the first label that is missing.
    static StatisticsLabels find(const QWidget* root);

    int totalCount() const;
    // The count of genre 1 to 10.
    int genreCount(int genre) const;
};
