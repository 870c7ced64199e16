#include "csv/CsvValueReading.h"

#include "csv/FilmCsvColumns.h"
#include "filmstore/RecordRules.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace {

struct Alias {
    const char* key; // in the folded form of headerKey()
    int index;       // into Genres or Qualities
};

// German and English names of the genres, as lists of other programs write them.
constexpr Alias GenreAliases[] = {
    {"action", 0}, {"actionfilm", 0},
    {"drama", 1}, {"dramen", 1},
    {"sciencefiction", 2}, {"scifi", 2}, {"sf", 2},
    {"comedy", 3}, {"komoedie", 3}, {"komödie", 3}, {"komodie", 3}, {"lustspiel", 3},
    {"romance", 4}, {"romanze", 4}, {"romantik", 4}, {"liebesfilm", 4}, {"romantic", 4},
    {"thriller", 5}, {"krimi", 5}, {"crime", 5},
    {"horror", 6}, {"horrorfilm", 6},
    {"porn", 7}, {"porno", 7}, {"adult", 7},
    {"documentation", 8}, {"documentary", 8}, {"doku", 8}, {"dokumentation", 8}, {"dokumentarfilm", 8},
    {"other", 9}, {"sonstige", 9}, {"sonstiges", 9}, {"andere", 9}, {"anderes", 9},
};

constexpr Alias QualityAliases[] = {
    {"dvd", 0}, {"vhs", 1}, {"videokassette", 1},
    {"br", 2}, {"bluray", 2}, {"bluraydisc", 2}, {"bd", 2},
    {"tsld", 3}, {"tsmd", 4}, {"telecine", 5}, {"dvdrip", 6},
    {"webripvod", 7}, {"webrip", 7}, {"vod", 7}, {"webdl", 7}, {"stream", 7}, {"streaming", 7},
    {"brrip", 8}, {"bdrip", 8},
};

template <size_t N>
QHash<QString, int> aliasTable(const Alias (&aliases)[N])
{
    QHash<QString, int> table;
    for (const Alias& alias : aliases)
        table.insert(QString::fromUtf8(alias.key), alias.index);
    return table;
}

// A decimal number with a point or a comma, nothing else.
std::optional<double> decimal(QString text)
{
    text = text.trimmed();
    text.replace(u',', u'.');
    static const QRegularExpression form(QStringLiteral("^\\d{1,3}(\\.\\d+)?$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

} // namespace

namespace CsvValueReading {

std::optional<int> wholeNumber(const QString& text, int maxDigits)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > maxDigits)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return digits.toInt();
}

std::optional<int> ageRating(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(?:FSK\\s*)?(?:ab\\s*)?(\\d{1,2})\\s*\\+?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

std::optional<QTime> runningTime(const QString& text)
{
    static const QRegularExpression minutes(QStringLiteral("^\\s*(\\d{1,4})\\s*(?:min\\.?|minutes|minuten|m)?\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression clock(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    if (const QRegularExpressionMatch match = minutes.match(text); match.hasMatch()) {
        const int total = match.captured(1).toInt();
        if (total >= 24 * 60)
            return std::nullopt;
        return QTime(total / 60, total % 60);
    }
    if (const QRegularExpressionMatch match = clock.match(text); match.hasMatch()) {
        const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<int> rating(const QString& text, int highest)
{
    QString value = text.trimmed();
    static const QRegularExpression outOf(QStringLiteral("\\s*/\\s*10$"));
    value.remove(outOf);
    const std::optional<double> number = decimal(value);
    if (!number)
        return std::nullopt;
    const long rounded = std::lround(*number);
    if (rounded < 0 || rounded > highest)
        return std::nullopt;
    return int(rounded);
}

std::optional<QString> addedDate(const QString& text)
{
    static const QRegularExpression german(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    QDate date;
    if (const QRegularExpressionMatch match = german.match(text); match.hasMatch())
        date = QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    else if (const QRegularExpressionMatch match = iso.match(text); match.hasMatch())
        date = QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString genre(const QString& text)
{
    static const QHash<QString, int> aliases = aliasTable(GenreAliases);
    static const QRegularExpression between(QStringLiteral("[,;/|]"));
    for (const QString& part : text.split(between)) {
        const auto known = aliases.constFind(headerKey(part));
        if (known != aliases.cend())
            return QLatin1String(Genres[size_t(*known)].value);
    }
    return QLatin1String(Genres[OtherGenreIndex].value);
}

QString quality(const QString& text)
{
    static const QHash<QString, int> aliases = aliasTable(QualityAliases);
    const auto known = aliases.constFind(headerKey(text));
    return known != aliases.cend() ? QString::fromUtf8(Qualities[size_t(*known)].value) : text;
}

} // namespace CsvValueReading
