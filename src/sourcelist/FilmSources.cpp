#include "sourcelist/FilmSources.h"

#include "lookup/ofdb/OfdbSource.h"
#include "lookup/rottentomatoes/RottenTomatoesSource.h"
#include "lookup/tmdb/TmdbSource.h"
#include "lookup/wikidata/WikidataSource.h"

const FilmSourceList& filmSources()
{
    // One line per source: a new source adds its folder's row here.
    static const FilmSourceList sources({
        ofdbSource(),
        rottenTomatoesSource(),
        tmdbSource(),
        wikidataSource(),
    });
    return sources;
}
