/*
 * Scans Genres in order, so the first case-insensitive match wins; no match yields
 * OtherGenreIndex.
 */
#include "lookup/GenreMatching.h"

#include "filmstore/RecordRules.h"

int genreIndexOf(const QString& genreText)
{
    for (int i = 0; i < int(Genres.size()); ++i)
        if (genreText.compare(QLatin1String(Genres[i].value), Qt::CaseInsensitive) == 0)
            return i;
    return OtherGenreIndex;
}
