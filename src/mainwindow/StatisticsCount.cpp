/*
 * Logs a yellow line, writes the collection's total into the start page's overall label, then
 * fills the genre labels in order: label 0 gets genre 1's count, label 1 gets genre 2's, and so
 * on.
 */
#include "mainwindow/StatisticsCount.h"

#include "filmstore/FilmStatements.h"
#include "log/LogBook.h"
#include "pages/StartPage.h"

#include <QLabel>

void updateDatabaseStatistics(FilmStatements& films, LogBook& log, StartPage& page)
{
    log.AppendLogLine(QStringLiteral("Aktualisiere die Datenbank-Statistik."), LogColour::Yellow);
    page.AdvSmoothLabelGesamtStat->setText(QString::number(films.wholeTable()));
    // A failing count leaves the labels after it as they were.
    for (int genre = 1; genre <= int(page.genreCountLabels.size()); ++genre)
        page.genreCountLabels[size_t(genre - 1)]->setText(QString::number(films.genreCount(genre)));
}
