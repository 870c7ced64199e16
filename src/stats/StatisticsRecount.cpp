#include "stats/StatisticsRecount.h"

#include "filmstore/FilmStatements.h"
#include "log/LogBook.h"
#include "stats/StatisticsLabels.h"

#include "Query.h"

#include <QLabel>

#include <array>

namespace {

struct Counts {
    int total = 0;
    std::array<int, 10> genres{};
};

// One pass over the genre index: every stored genre value with its number of
// films. A bucket counts only its exact stored value (' Action ', blanks
// included, case as stored); other values and empty genres count in the total only.
Counts countByGenre(Database& database)
{
    Query grouped(database);
    grouped.setSql(QStringLiteral("select Genre, count(*) as Anzahl from movies group by Genre;"));
    grouped.open();
    Counts counts;
    const int groups = grouped.recordCount();
    for (int row = 0; row < groups; ++row) {
        const QVariant genre = grouped.valueAt(row, 0);
        const int films = grouped.valueAt(row, 1).toInt();
        counts.total += films;
        if (genre.isNull())
            continue;
        const QString stored = genre.toString();
        for (size_t bucket = 0; bucket < GenreCountStatements.size(); ++bucket)
            if (stored == QLatin1String(GenreCountStatements[bucket].storedGenre))
                counts.genres[bucket] = films;
    }
    return counts;
}

} // namespace

void updateDatabaseStatistics(FilmStatements& films, LogBook& log, const StatisticsLabels& labels)
{
    log.AppendLogLine(QStringLiteral("Aktualisiere die Datenbank-Statistik."), LogColour::Yellow);
    const Counts counts = countByGenre(films.statement().database());
    labels.total->setText(QString::number(counts.total));
    const int lastBucket = int(labels.genres.size());
    for (int genre = 1; genre < lastBucket; ++genre)
        labels.genres[size_t(genre - 1)]->setText(QString::number(counts.genres[size_t(genre - 1)]));
    // The last count runs on the shared statement object and stays open there.
    labels.genres[size_t(lastBucket - 1)]->setText(QString::number(films.genreCount(lastBucket)));
}
