/*
 * Turns parts of a TMDb film answer into the values of the entry fields: year, genre index, age
 * rating, director, actors and community rating. Every function reads only the JSON it is given
 * and falls back to an empty or default value when a member is missing. Only fskOf calls out, to
 * ratingToFSK, handing it the log book for its messages.
 */
#include "lookup/tmdb/TmdbFilmFields.h"

#include "filmstore/RecordRules.h"
#include "lookup/GenreMatching.h"
#include "lookup/NumberReading.h"
#include "lookup/RatingConversion.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// How many cast names actorsOf joins.
constexpr int ListedActors = 3;
constexpr int RatingWithoutVotes = 5;

// TMDb's genre ids of the ten genres; its other genres (animation,
// fantasy, ...) have no counterpart.
struct TmdbGenre {
    int id;
    const char* name;
};
// A TMDb genre id that is absent here is skipped, and the next genre of the film is tried.
constexpr TmdbGenre MappedGenres[] = {
    {28, "Action"},  {18, "Drama"},    {878, "Science-Fiction"}, {35, "Comedy"},
    {10749, "Romance"}, {53, "Thriller"}, {27, "Horror"},        {99, "Documentation"},
};

// Release types 2 and 3: theatrical (limited) and theatrical.
bool isTheatrical(const QJsonObject& release)
{
    const int type = release.value(QLatin1String("type")).toInt();
    return type == 2 || type == 3;
}

// Only the first entry of the given country is read; inside it a theatrical certification wins at
// once. Example: releases [type 4 "12", type 3 "16"] give "16"; with no theatrical one, "12".
// Blank certifications are skipped, and an entry holding only blank ones gives an empty string.
QString certificationIn(const QJsonObject& releaseDates, const QString& country)
{
    for (const QJsonValue& entry : releaseDates.value(QLatin1String("results")).toArray()) {
        const QJsonObject countryEntry = entry.toObject();
        if (countryEntry.value(QLatin1String("iso_3166_1")).toString() != country)
            continue;
        const QJsonArray releases = countryEntry.value(QLatin1String("release_dates")).toArray();
        QString anyRelease;
        for (const QJsonValue& value : releases) {
            const QJsonObject release = value.toObject();
            const QString certification = release.value(QLatin1String("certification")).toString().trimmed();
            if (certification.isEmpty())
                continue;
            if (isTheatrical(release))
                return certification;
            if (anyRelease.isEmpty())
                anyRelease = certification;
        }
        return anyRelease;
    }
    return {};
}

} // namespace

namespace TmdbFilmFields {

QString yearOf(const QJsonValue& releaseDate)
{
    const QString year = releaseDate.toString().left(4);
    // Example: "99-12-01" gives "99-1", which has a non-digit, so the result is empty; a date
    // shorter than four characters is empty too.
    if (year.size() != 4 || !std::all_of(year.begin(), year.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    return year;
}

int genreIndexOf(const QJsonArray& genres)
{
    // The film's own list order decides: genres [16, 35, 28] select Comedy, because 16 is not
    // mapped and 35 comes before 28.
    for (const QJsonValue& genre : genres) {
        const int id = genre.toObject().value(QLatin1String("id")).toInt(-1);
        for (const TmdbGenre& mapped : MappedGenres)
            if (mapped.id == id)
                return ::genreIndexOf(QString::fromLatin1(mapped.name));
    }
    return OtherGenreIndex;
}

QString fskOf(const QJsonObject& releaseDates, LogBook& log)
{
    // A German certification that is empty or no whole number falls through to the US one rather
    // than ending in "0".
    if (const std::optional<int> german = integerValue(certificationIn(releaseDates, QStringLiteral("DE"))))
        return QString::number(*german);
    const QString us = certificationIn(releaseDates, QStringLiteral("US"));
    if (!us.isEmpty())
        return ratingToFSK(us, log);
    return QStringLiteral("0");
}

QString directorOf(const QJsonObject& credits)
{
    for (const QJsonValue& member : credits.value(QLatin1String("crew")).toArray()) {
        const QJsonObject person = member.toObject();
        if (person.value(QLatin1String("job")).toString() == QLatin1String("Director"))
            return person.value(QLatin1String("name")).toString();
    }
    return {};
}

QString actorsOf(const QJsonObject& credits)
{
    QList<std::pair<int, QString>> cast;
    for (const QJsonValue& member : credits.value(QLatin1String("cast")).toArray()) {
        const QJsonObject person = member.toObject();
        // A member without "order" gets INT_MAX and so sorts behind every ranked member.
        cast.append({person.value(QLatin1String("order")).toInt(INT_MAX), person.value(QLatin1String("name")).toString()});
    }
    // The stable sort keeps members with equal order in their list order. Example: orders [2, 0,
    // missing, 1] list the names of 0, 1 and 2.
    std::stable_sort(cast.begin(), cast.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (qsizetype i = 0; i < std::min<qsizetype>(cast.size(), ListedActors); ++i)
        names << cast[i].second;
    return names.join(QStringLiteral(", "));
}

int communityRatingOf(const QJsonObject& film)
{
    // A missing "vote_count" reads as 0 here, so the default rating applies.
    if (film.value(QLatin1String("vote_count")).toDouble() <= 0)
        return RatingWithoutVotes;
    // When roundedHalfToEven gives no value, the default rating is used as well.
    return roundedHalfToEven(film.value(QLatin1String("vote_average")).toDouble()).value_or(RatingWithoutVotes);
}

} // namespace TmdbFilmFields
