#pragma once

#include "stats/StatisticsLabels.h"

#include <QString>

class QLabel;
class QProgressBar;
class QWidget;

// The ten genre bars of the start page: one text label inside each bar, and
// PrintStats, which sets a bar and its label from the current counts.
// One instance lives as long as the main window; the labels belong to the
// bars that hold them.
class TStat {
public:
    // Finds the eleven count labels and the ten bars (AdvProgressAction ...
    // AdvProgressOther) below root by their objectNames and creates the bar
    // labels. Throws ProgramError when a control is missing.
    explicit TStat(QWidget* root);

    // Sets ProgressBar1 to the share of genre Genre (1 to 10) and the genre's
    // label to Output, " ", the bar's position and " %". Any other genre
    // number does nothing.
    void PrintStats(QProgressBar* ProgressBar1, const QString& Output, int Genre);

    // PrintStats for genres 1 to 10 in order, each with its own bar and the
    // prefix of the statistics table ("Action" ... "Dokumentationen", "Other"):
    // what the first showing of the window and every opening of TabSTART run.
    void printAllGenres();

    QProgressBar* bar(int genre) const;
    QLabel* label(int genre) const;

    QLabel* LbAction = nullptr;
    QLabel* LbDrama = nullptr;
    QLabel* LbSciFi = nullptr;
    QLabel* LbComedy = nullptr;
    QLabel* LbRomance = nullptr;
    QLabel* LbThriller = nullptr;
    QLabel* LbHorror = nullptr;
    QLabel* LbPorn = nullptr;
    QLabel* LbDocu = nullptr;
    QLabel* LbOther = nullptr;

private:
    QLabel** labelField(int genre);

    StatisticsLabels counts_;
    std::array<QProgressBar*, 10> bars_{};
};
