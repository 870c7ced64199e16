/*
 * Builds the export header and the list of stored fields from the column table, and matches an
 * imported header row to the columns. All matching goes through headerKey, which keeps only
 * lower-cased letters and digits. So mapHeader, ratesInFiveStars, titleTypeColumn and isNoFilm
 * ignore how a name is spaced, capitalised or punctuated.
 */
#include "csv/FilmCsvColumns.h"

QStringList csvHeaderNames()
{
    QStringList names;
    for (const CsvColumnEntry& entry : CsvColumns)
        names << QLatin1String(entry.header);
    return names;
}

QStringList csvStoredFields()
{
    QStringList fields;
    for (const CsvColumnEntry& entry : CsvColumns)
        fields << QLatin1String(entry.storedField);
    return fields;
}

QString headerKey(const QString& name)
{
    QString key;
    key.reserve(name.size());
    // Blanks, underscores and other punctuation are dropped, and letters such as ü stay as they
    // are: "Veröffentlichungs_Jahr" gives "veröffentlichungsjahr".
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            key += c.toLower();
    }
    return key;
}

std::array<std::optional<int>, CsvColumnCount> mapHeader(const QStringList& header)
{
    std::array<std::optional<int>, CsvColumnCount> positions;
    for (int field = 0; field < header.size(); ++field) {
        const QString key = headerKey(header.at(field));
        if (key.isEmpty())
            continue;
        for (const CsvColumnEntry& entry : CsvColumns) {
            std::optional<int>& position = positions[size_t(entry.column)];
            // A column keeps the first field that matched it. A later field with the same alias is
            // tried against the other columns and, finding none, is ignored. The break below lets
            // one field take at most one column.
            if (position)
                continue;
            // Keys are compared whole against each alias, so "titel" matches Title but "titelde"
            // matches nothing.
            const QStringList aliases = QString::fromUtf8(entry.aliases).split(u'|');
            if (aliases.contains(key)) {
                position = field;
                break;
            }
        }
    }
    return positions;
}

bool ratesInFiveStars(const QStringList& header)
{
    for (const QString& name : header)
        if (headerKey(name) == QLatin1String("letterboxduri"))
            return true;
    return false;
}

std::optional<int> titleTypeColumn(const QStringList& header)
{
    for (int field = 0; field < header.size(); ++field)
        if (headerKey(header.at(field)) == QLatin1String("titletype"))
            return field;
    return std::nullopt;
}

bool isNoFilm(const QString& titleType)
{
    static const QStringList NoFilms{QStringLiteral("tvseries"),  QStringLiteral("tvminiseries"),
                                     QStringLiteral("tvepisode"), QStringLiteral("videogame"),
                                     QStringLiteral("series"),    QStringLiteral("miniseries"),
                                     QStringLiteral("episode"),   QStringLiteral("game")};
    // "TV Series" folds to "tvseries" and is caught. "movie" or an empty cell folds to a key
    // outside the list and counts as a film.
    return NoFilms.contains(headerKey(titleType));
}
