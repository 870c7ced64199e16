#pragma once

#include "lookup/FilmSource.h"

#include <QJsonArray>
#include <QJsonObject>

// The Rotten Tomatoes lookup over its public JSON interface. The hits of the
// first page are offered by title and year; only the film the user takes is
// fetched in detail (genre, directors). English only. The key of the build
// configuration goes into every request and nowhere else: never into the log
// book, a box or an error text.
class TRottenTomatoesLookup final : public FilmSource {
public:
    TRottenTomatoesLookup(const AppContext& context, LookupView& view);

    static constexpr const char* SearchFile = "rottentomatoes.json";
    static constexpr const char* DetailFile = "rottentomatoes_detail.json";

private:
    SearchResult search(const QString& typedTitle) override;
    std::optional<FilmDetails> detailsBeforeQuestion(const Candidate& candidate) override;
    Question confirmation(const Candidate& candidate, const QString& typedTitle) const override;
    std::optional<FilmDetails> detailsAfterYes(const Candidate& candidate) override;
    QString communityRatingText(const FilmDetails&) const override { return QStringLiteral("5.0"); }
    QStringList workingFileNames() const override;

    QString searchAddress(const QString& typedTitle) const;
    QString detailAddress(const QString& id) const;
    QJsonObject fetchObject(const QString& address, const QString& fileName);
    QString actorsOf(const QJsonObject& movie);
    QString directorOf(const QJsonObject& detail);

    QJsonArray movies_;
};
