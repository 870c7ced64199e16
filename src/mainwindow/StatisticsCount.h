#pragma once

class FilmStatements;
class LogBook;
class StartPage;

// Recounts the collection: the total and the ten genre buckets, written into
// the count labels of the start page (the bars take them up when they are
// next drawn).
void updateDatabaseStatistics(FilmStatements& films, LogBook& log, StartPage& page);
