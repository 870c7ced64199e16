#pragma once

#include "lookup/FilmSource.h"
#include "lookup/FilmSourceChoices.h"
#include "lookup/wikidata/WikidataAccess.h"
#include "lookup/wikidata/WikidataFetch.h"
#include "lookup/wikidata/WikidataFilm.h"

#include <QHash>

// Wikidata, which needs no key: the typed title is searched among film
// items, the films found are read with their statements in one request and
// the labels of the people, genres and ratings they name in another, and
// each is offered by title, year and director. The taken film's plot is the
// summary of its German Wikipedia article, else of its English one. Texts
// follow the user's language; declining every film stores nothing. Four
// requests for a film in all: search, items, labels, summary.
class WikidataLookup final : public FilmSource {
public:
    // `others` names the poster (Wikidata knows the film's ids, not its pictures).
    WikidataLookup(const AppContext& context, LookupView& view,
                   const SourceCapabilities& others = SourceCapabilities::none());

    // All labels of the offered films fit into one request.
    static constexpr int OfferedHits = 5;
    static constexpr int CommunityRating = 5;

    // The poster another source offers for the taken film's ids (TMDb's,
    // when the user has a TMDb key and Wikidata knows the film's TMDb id).
    QString posterAddress() override;

    int requestCount() const { return fetch_.requestCount(); }

private:
    SearchResult search(const QString& typedTitle) override;
    std::optional<FilmDetails> detailsBeforeQuestion(const Candidate& candidate) override;
    Question confirmation(const Candidate& candidate, const QString& typedTitle) const override;
    std::optional<FilmDetails> detailsAfterYes(const Candidate& candidate) override;
    bool goOnWhenAllDeclined() override;
    QString communityRatingText(const FilmDetails& inFields) const override;
    QStringList workingFileNames() const override { return {}; }

    QStringList filmIds(const QString& typedTitle);
    void readLabels(const QStringList& ids);
    QString label(const QString& id) const { return labels_.value(id); }
    QString plotOf(const WikidataFilm& film);
    QString inLanguage(const QString& german, const QString& english) const;

    WikidataAccess access_;
    WikidataFetch fetch_;
    QList<WikidataFilm> films_; // by candidate position
    QHash<QString, QString> labels_;
    const SourceCapabilities& others_;
    ExternalIds takenIds_;
};
