/*
 * Builds the TMDb row of the source list. Each hook is a lambda that creates what it needs from
 * the AppContext at the moment it is called, so no TMDb object outlives a call except the lookup
 * returned by create.
 */
#include "lookup/tmdb/TmdbSource.h"

#include "config/BuildConfig.h"
#include "lookup/tmdb/TmdbKeyEntry.h"
#include "lookup/tmdb/TmdbLookup.h"
#include "lookup/tmdb/TmdbPosters.h"
#include "lookup/tmdb/TmdbTrailer.h"
#include "session/AppContext.h"

FilmSourceChoice tmdbSource()
{
    FilmSourceChoice row;
    row.itemText = QStringLiteral("TMDb");
    row.chosenLine = QStringLiteral("Verwende TMDb (The Movie Database) Internet Skarnel.");
    row.create = [](const AppContext& context, LookupView& view, const SourceCapabilities&) {
        return std::make_unique<TmdbLookup>(context, view);
    };
    // whenChosen makes sure a key exists through TmdbKeyEntry. ready counts the source as usable
    // only while that key is non-empty.
    row.whenChosen = [](const AppContext& context) { TmdbKeyEntry(context).ensureKey(); };
    row.ready = [](const BuildConfig& config) { return !config.tmdbApiKey.isEmpty(); };
    row.trailerVideoId = [](const AppContext& context, const QString& title) {
        return TmdbTrailer(context).videoIdOf(title);
    };
    row.posterOf = [](const AppContext& context, const ExternalIds& ids) {
        // A missing TMDb id (zero or below) yields an empty address without any request.
        return TmdbPosters::posterOfFilm(context.services, ids.tmdbId, context.german());
    };
    return row;
}
