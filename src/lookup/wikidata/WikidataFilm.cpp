/*
 * Reads one wbgetentities entity into a WikidataFilm. The helpers pick statements by property,
 * skip deprecated ones, and keep only ids that pass isItemId, so the referenced ids can safely go
 * into a later labels request. referencedIds gathers director, genres, cast and age rating for
 * that request. The WikidataFields functions then turn the returned labels into record fields: the
 * label choice, the genre index, the FSK age, and the removal of control characters.
 */
#include "lookup/wikidata/WikidataFilm.h"

#include "filmstore/RecordRules.h"
#include "lookup/GenreMatching.h"
#include "lookup/TmdbId.h"
#include "lookup/wikidata/WikidataAccess.h"

#include <QJsonArray>

#include <cmath>
#include <tuple>

namespace {

// Unit entity addresses, compared as exact strings in runningMinutes.
const QString MinuteUnit = QStringLiteral("http://www.wikidata.org/entity/Q7727");
const QString HourUnit = QStringLiteral("http://www.wikidata.org/entity/Q25235");
const QString SecondUnit = QStringLiteral("http://www.wikidata.org/entity/Q11574");

// The statements of one property that count: deprecated ones do not.
QList<QJsonObject> statementsOf(const QJsonObject& entity, const char* property)
{
    QList<QJsonObject> statements;
    // A missing claims object or property gives an empty array and so an empty list.
    const QJsonArray all = entity.value(QLatin1String("claims")).toObject().value(QLatin1String(property)).toArray();
    for (const QJsonValue& value : all) {
        const QJsonObject statement = value.toObject();
        if (statement.value(QLatin1String("rank")).toString() != QLatin1String("deprecated"))
            statements << statement;
    }
    return statements;
}

QJsonValue valueOf(const QJsonObject& statement)
{
    // If any level is missing the result is undefined, and the callers' toObject or toString then
    // give empty values.
    return statement.value(QLatin1String("mainsnak")).toObject().value(QLatin1String("datavalue")).toObject().value(
        QLatin1String("value"));
}

QStringList itemIdsOf(const QJsonObject& entity, const char* property, int most = -1)
{
    QStringList ids;
    for (const QJsonObject& statement : statementsOf(entity, property)) {
        // Checked before adding, so `most` caps the count of valid ids; invalid ids are never
        // counted. -1 means no cap.
        if (most >= 0 && ids.size() >= most)
            break;
        const QString id = valueOf(statement).toObject().value(QLatin1String("id")).toString();
        if (WikidataAccess::isItemId(id))
            ids << id;
    }
    return ids;
}

// "+1995-12-15T00:00:00Z" as (year, month, day); a month or day of 00 (a
// date known to the year only) comes before every day of that year.
std::optional<std::tuple<int, int, int>> dateOf(const QString& time)
{
    // The leading "+" rule drops years before the common era; the size check rejects texts too
    // short to hold a date.
    if (!time.startsWith(u'+') || time.size() < 11)
        return std::nullopt;
    const QStringList parts = time.mid(1, time.indexOf(u'T') - 1).split(u'-');
    if (parts.size() != 3)
        return std::nullopt;
    bool yearOk = false, monthOk = false, dayOk = false;
    const int year = parts[0].toInt(&yearOk);
    const int month = parts[1].toInt(&monthOk);
    const int day = parts[2].toInt(&dayOk);
    // Only four-digit years pass.
    if (!yearOk || !monthOk || !dayOk || year < 1000 || year > 9999)
        return std::nullopt;
    // Tuples compare element by element, so (1995,0,0) sorts before (1995,12,15).
    return std::tuple{year, month, day};
}

QString earliestYear(const QJsonObject& entity)
{
    std::optional<std::tuple<int, int, int>> earliest;
    for (const QJsonObject& statement : statementsOf(entity, "P577")) {
        const auto date = dateOf(valueOf(statement).toObject().value(QLatin1String("time")).toString());
        // The earliest date of publication wins: 1996-02-01 and 1995-12-15 give "1995".
        if (date && (!earliest || *date < *earliest))
            earliest = date;
    }
    return earliest ? QString::number(std::get<0>(*earliest)) : QString();
}

std::optional<int> runningMinutes(const QJsonObject& entity)
{
    // A preferred statement wins; otherwise the first one.
    const QList<QJsonObject> statements = statementsOf(entity, "P2047");
    const QJsonObject* chosen = nullptr;
    // chosen points into `statements`, which lives until the function returns.
    for (const QJsonObject& statement : statements)
        if (!chosen || (statement.value(QLatin1String("rank")).toString() == QLatin1String("preferred")
                        && chosen->value(QLatin1String("rank")).toString() != QLatin1String("preferred")))
            chosen = &statement;
    if (!chosen)
        return std::nullopt;
    const QJsonObject quantity = valueOf(*chosen).toObject();
    bool number = false;
    const double amount = quantity.value(QLatin1String("amount")).toString().toDouble(&number);
    // Non-numbers, infinities, negatives and amounts above 100000 give no running time.
    if (!number || !std::isfinite(amount) || amount < 0 || amount > 100000)
        return std::nullopt;
    const QString unit = quantity.value(QLatin1String("unit")).toString();
    double minutes = amount;
    // 2 hours gives 120 and 7380 seconds gives 123; any unit other than the three gives no running
    // time.
    if (unit == HourUnit)
        minutes = amount * 60;
    else if (unit == SecondUnit)
        minutes = amount / 60;
    else if (unit != MinuteUnit)
        return std::nullopt;
    // lround rounds halves away from zero: 90.5 minutes gives 91.
    return int(std::lround(minutes));
}

QString articleOf(const QJsonObject& entity, const char* site)
{
    const QString title = entity.value(QLatin1String("sitelinks"))
                              .toObject()
                              .value(QLatin1String(site))
                              .toObject()
                              .value(QLatin1String("title"))
                              .toString();
    // Cleaned first, then cut to LongestLabel characters.
    return WikidataFields::cleaned(title, false).left(WikidataFields::LongestLabel);
}

// German and English labels of the genres, as Wikidata names the genre
// items, and the genre each selects.
struct GenreLabel {
    const char* label;
    const char* genre;
};
// Labels are compared without regard to case.
constexpr GenreLabel GenreTable[] = {
    {"Actionfilm", "Action"},
    {"action film", "Action"},
    {"Filmdrama", "Drama"},
    {"Drama", "Drama"},
    {"drama film", "Drama"},
    {"Science-Fiction-Film", "Science-Fiction"},
    {"Science-Fiction", "Science-Fiction"},
    {"science fiction film", "Science-Fiction"},
    {"Filmkomödie", "Comedy"},
    {"Komödie", "Comedy"},
    {"comedy film", "Comedy"},
    {"Liebesfilm", "Romance"},
    {"romance film", "Romance"},
    {"Thriller", "Thriller"},
    {"Kriminalfilm", "Thriller"},
    {"thriller film", "Thriller"},
    {"crime film", "Thriller"},
    {"Horrorfilm", "Horror"},
    {"horror film", "Horror"},
    {"Pornofilm", "Porn"},
    {"pornographic film", "Porn"},
    {"Dokumentarfilm", "Documentation"},
    {"documentary film", "Documentation"},
};

} // namespace

WikidataFilm WikidataFilm::fromEntity(const QJsonObject& entity)
{
    WikidataFilm film;
    film.id = entity.value(QLatin1String("id")).toString();
    film.label = WikidataFields::labelOf(entity);
    // isFilm is true if any instance-of item is one of the film classes.
    for (const QString& instanceOf : itemIdsOf(entity, "P31"))
        film.isFilm = film.isFilm || WikidataAccess::filmClasses().contains(instanceOf);
    film.year = earliestYear(entity);
    film.genreIds = itemIdsOf(entity, "P136");
    // Only the first valid director is kept; value(0) is empty when there is none.
    film.directorId = itemIdsOf(entity, "P57", 1).value(0);
    // The cast is capped at ListedActors valid ids.
    film.castIds = itemIdsOf(entity, "P161", ListedActors);
    film.fskId = itemIdsOf(entity, "P1981", 1).value(0);
    film.minutes = runningMinutes(entity);
    for (const QJsonObject& statement : statementsOf(entity, "P4947")) {
        // The id arrives as a string. toLongLong gives 0 for non-digits, and the first statement
        // that tmdbIdOf accepts sets the id.
        if (const std::optional<qint64> id = tmdbIdOf(QJsonValue(valueOf(statement).toString().toLongLong()))) {
            film.tmdbId = *id;
            break;
        }
    }
    film.germanArticle = articleOf(entity, "dewiki");
    film.englishArticle = articleOf(entity, "enwiki");
    return film;
}

QStringList WikidataFilm::referencedIds() const
{
    QStringList ids;
    if (!directorId.isEmpty())
        ids << directorId;
    // Order: director, genres, cast, age rating. Duplicates are kept.
    ids << genreIds << castIds;
    if (!fskId.isEmpty())
        ids << fskId;
    return ids;
}

namespace WikidataFields {

QString labelOf(const QJsonObject& entity)
{
    const QJsonObject labels = entity.value(QLatin1String("labels")).toObject();
    // German is tried first; English is used only when the cleaned German label is empty.
    for (const char* language : {"de", "en"}) {
        const QString text =
            cleaned(labels.value(QLatin1String(language)).toObject().value(QLatin1String("value")).toString(), false)
                .trimmed();
        if (!text.isEmpty())
            return text.size() <= LongestLabel ? text : QString();
    }
    return {};
}

int genreIndexOf(const QStringList& genreLabels)
{
    // Labels form the outer loop, so the earliest label that matches any row wins; "Kriminalfilm"
    // gives Thriller.
    for (const QString& label : genreLabels)
        for (const GenreLabel& row : GenreTable)
            if (label.compare(QString::fromUtf8(row.label), Qt::CaseInsensitive) == 0)
                return ::genreIndexOf(QString::fromLatin1(row.genre));
    // No matching label gives OtherGenreIndex.
    return OtherGenreIndex;
}

QString fskOf(const QString& fskLabel)
{
    QString digits;
    // Only the first run of digits counts: "FSK 12" gives "12" and "16/18" gives "16".
    for (const QChar c : fskLabel) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (!digits.isEmpty())
            break;
    }
    // EdFSK holds two digits; anything longer is no age.
    if (digits.isEmpty() || digits.size() > 2)
        return QStringLiteral("0");
    // toInt drops leading zeros: "06" gives "6".
    return QString::number(digits.toInt());
}

QString cleaned(const QString& text, bool multiline)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // In multiline text, line breaks and tabs survive.
        if (multiline && (u == u'\n' || u == u'\t')) {
            kept += c;
            continue;
        }
        // C0 controls below 0x20 plus DEL and C1 controls up to 0x9F are dropped.
        const bool control = u < 0x20 || (u >= 0x7F && u < 0xA0);
        // Direction marks, embeddings, overrides and isolates are dropped, as is U+FEFF.
        const bool direction = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F;
        if (control || direction || u == 0xFEFF)
            continue;
        kept += c;
    }
    return kept;
}

} // namespace WikidataFields
