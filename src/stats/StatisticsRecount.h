#pragma once

class FilmStatements;
class LogBook;
struct StatisticsLabels;

// Recounts the collection: the total and the ten genre buckets, written as
// decimal text into the count labels (the bars and the chart take them up the
// next time their page opens).
//
// The counts come from one grouped statement over the genre index instead of
// eleven separate ones; the shared statement object is then left open on the
// Other count, the last result the recount has always left behind, so the
// grids and the statement look the same afterwards. Database errors are not
// caught: they reach the caller, and the labels set before them keep their
// new values.
void updateDatabaseStatistics(FilmStatements& films, LogBook& log, const StatisticsLabels& labels);
