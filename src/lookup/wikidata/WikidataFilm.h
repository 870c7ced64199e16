#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the Wikidata source reads from one item of a wbgetentities answer:
// no transfer and no widget, the rules alone. Statements of deprecated rank
// are passed over; values that are no item, no time or no number are too.
struct WikidataFilm {
    QString id;    // "Q47703"
    QString label; // German, else English; empty when it has neither
    bool isFilm = false; // instance of film or one of its usual subclasses (P31)
    QString year;        // of the earliest publication date (P577), empty for none
    QStringList genreIds; // P136, in statement order
    QString directorId;   // the first P57
    QStringList castIds;  // the first ListedActors of P161, in statement order
    QString fskId;        // the first FSK rating (P1981)
    std::optional<int> minutes; // the running time (P2047) in whole minutes
    qint64 tmdbId = 0;          // The Movie Database's film id (P4947), 0 for none
    QString germanArticle;      // the titles of its Wikipedia articles (sitelinks)
    QString englishArticle;

    static constexpr int ListedActors = 3;

    static WikidataFilm fromEntity(const QJsonObject& entity);

    // The items whose labels the fields need: director, genres, cast, FSK rating.
    QStringList referencedIds() const;
};

namespace WikidataFields {

// The label of an entity of a wbgetentities answer: German, else English,
// cleaned; empty when it has neither or it is no sensible label.
QString labelOf(const QJsonObject& entity);

// The first genre whose German (or English) label the genre table knows
// selects its genre; none selects "Other".
int genreIndexOf(const QStringList& genreLabels);

// The FSK rating item's label as the entry's FSK: its digits ("FSK 16" ->
// "16"); "0" for none or a label without digits.
QString fskOf(const QString& fskLabel);

// Text from an answer as a field takes it: without control characters
// (line breaks and tabs kept where `multiline`), direction overrides and
// byte-order marks.
QString cleaned(const QString& text, bool multiline);

// A label longer than this is no name of a person, genre or rating.
inline constexpr int LongestLabel = 400;

} // namespace WikidataFields
