#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class LogBook;

// How the parts of a TMDb film answer become the entry fields of the
// new-film page. No transfer and no widget: the rules alone.
namespace TmdbFilmFields {

// The year of "release_date" ("1999-03-30" -> "1999"); empty when the date
// does not begin with four digits, which the entry then fails to read.
QString yearOf(const QJsonValue& releaseDate);

// The first of the film's genres ("genres"[].id) that is one of the ten
// genres selects it; none selects "Other".
int genreIndexOf(const QJsonArray& genres);

// The age rating from "release_dates": the German certification (the first
// one given for a theatrical release, else for any release) when it is a
// whole number; else the US certification found the same way, through
// ratingToFSK; else "0".
QString fskOf(const QJsonObject& releaseDates, LogBook& log);

// The first crew member of "credits" whose job is "Director"; empty when none.
QString directorOf(const QJsonObject& credits);

// The first three of the cast by "order" (ties in list order), joined by ", ".
QString actorsOf(const QJsonObject& credits);

// "vote_average" rounded, a half going to the even neighbour; 5 while
// nobody voted ("vote_count" 0 or missing).
int communityRatingOf(const QJsonObject& film);

} // namespace TmdbFilmFields
