#pragma once

#include "lookup/FilmSource.h"
#include "lookup/tmdb/TmdbAccess.h"
#include "lookup/tmdb/TmdbFetch.h"

// The Movie Database (TMDb) over its v3 JSON interface, with the user's own
// key (asked for when none is set). The first ten hits are offered by title,
// original title and year; only the film the user takes is fetched in
// detail. Answers and texts follow the user's language; when the German
// overview is empty, the English one becomes the plot. Declining every hit
// stores nothing. The taken film's TMDb id and poster path come with its
// details (filledDetails()). An entry typed as an IMDb id ("tt0113277") is
// looked up by that id.
class TmdbLookup final : public FilmSource {
public:
    TmdbLookup(const AppContext& context, LookupView& view);

    static constexpr const char* SearchFile = "tmdb_search.json";
    static constexpr const char* DetailFile = "tmdb_detail.json";
    static constexpr const char* OverviewFile = "tmdb_overview.json";
    static constexpr int OfferedHits = 10;

    // The taken film's poster, at the picture address TMDb names (asked once per run).
    QString posterAddress() override;

private:
    struct Hit {
        QString originalTitle;
    };

    SearchResult search(const QString& typedTitle) override;
    std::optional<FilmDetails> detailsBeforeQuestion(const Candidate& candidate) override;
    Question confirmation(const Candidate& candidate, const QString& typedTitle) const override;
    std::optional<FilmDetails> detailsAfterYes(const Candidate& candidate) override;
    bool goOnWhenAllDeclined() override;
    QString communityRatingText(const FilmDetails& inFields) const override;
    QStringList workingFileNames() const override;

    QJsonObject fetch(const ServiceRequest& request, const char* fileName);
    QString englishOverview(qint64 id);
    QString inLanguage(const QString& german, const QString& english) const;

    TmdbAccess access_;
    TmdbFetch fetch_;
    QList<Hit> hits_; // by candidate position
};
