#include "csv/CsvValueReading.h"

#include "csv/FilmCsvColumns.h"
#include "filmstore/RecordRules.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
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

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

template <size_t N>
QHash<QString, int> aliasTable(const Alias (&aliases)[N])
{
    QHash<QString, int> table;
    for (const Alias& alias : aliases)
        table.insert(QString::fromUtf8(alias.key), alias.index);
    return table;
}

// Up to three digits, then optionally a point or a comma and more digits.
std::optional<double> decimal(QStringView text)
{
    // The later of a point or a comma is taken as the decimal separator. "7,5" gives 7.5, while
    // "1.234,5" splits at the comma, fails on the whole part "1.234" and is refused.
    const qsizetype separator = std::max(text.indexOf(u'.'), text.indexOf(u','));
    const QStringView whole = separator < 0 ? text : text.first(separator);
    const QStringView fraction = separator < 0 ? QStringView() : text.sliced(separator + 1);
    if (whole.isEmpty() || whole.size() > 3 || !allDigits(whole)
        || (separator >= 0 && (fraction.isEmpty() || !allDigits(fraction))))
        return std::nullopt;
    QString number = text.toString();
    number.replace(u',', u'.');
    return number.toDouble();
}

// Parts of one or two digits between the separators, as many as asked.
std::optional<QList<int>> numberParts(QStringView text, QChar separator, qsizetype minimum, qsizetype maximum,
                                      qsizetype lastDigits = 2)
{
    const QList<QStringView> parts = text.split(separator);
    if (parts.size() < minimum || parts.size() > maximum)
        return std::nullopt;
    QList<int> numbers;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Only the last part may have lastDigits digits, so a date's year can have four while its
        // day and month keep at most two.
        const qsizetype digits = i + 1 == parts.size() ? lastDigits : 2;
        if (parts[i].isEmpty() || parts[i].size() > digits || !allDigits(parts[i]))
            return std::nullopt;
        numbers << parts[i].toInt();
    }
    return numbers;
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
    // A plain number of up to two digits is accepted before the regular expression is tried.
    if (const std::optional<int> plain = wholeNumber(text, 2))
        return plain;
    // "FSK 12", "FSK12", "ab 12", "12+", also with the country the rating is of: "FSK 12 (DE)".
    static const QRegularExpression form(
        QStringLiteral("^\\s*(?:FSK\\s*)?(?:ab\\s*)?(\\d{1,2})\\s*\\+?\\s*(?:\\((?:DE|D|DEU|GER)\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

std::optional<QTime> runningTime(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.contains(u':')) {
        const std::optional<QList<int>> parts = numberParts(trimmed, u':', 2, 3);
        if (!parts)
            return std::nullopt;
        // QTime refuses hours above 23 and minutes or seconds above 59, so "25:00" and "1:75" give
        // nothing; "1:5" is read as 1:05.
        const QTime time(parts->at(0), parts->at(1), parts->size() == 3 ? parts->at(2) : 0);
        return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
    }
    static const QRegularExpression minutes(QStringLiteral("^(\\d{1,4})\\s*(?:min\\.?|minutes|minuten|m)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = minutes.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const int total = match.captured(1).toInt();
    // 1440 minutes would be a whole day, which no QTime holds; "112 min" gives 1:52.
    if (total >= 24 * 60)
        return std::nullopt;
    return QTime(total / 60, total % 60);
}

std::optional<int> rating(const QString& text, int highest)
{
    QStringView value = QStringView(text).trimmed();
    // "7/10" is read as "7", whatever highest is.
    if (value.endsWith(u"/10"))
        value = value.chopped(3).trimmed();
    const std::optional<double> number = decimal(value);
    if (!number)
        return std::nullopt;
    // std::lround rounds halves away from zero, so "7.5" gives 8 and "7,4" gives 7.
    const long rounded = std::lround(*number);
    if (rounded < 0 || rounded > highest)
        return std::nullopt;
    return int(rounded);
}

std::optional<int> starRating(const QString& text)
{
    const std::optional<double> stars = decimal(QStringView(text).trimmed());
    if (!stars || *stars < 0 || *stars > 5)
        return std::nullopt;
    // Two points per star: "3.5" gives 7, and "4.3" gives 8.6, rounded to 9.
    return int(std::lround(*stars * 2));
}

std::optional<QString> addedDate(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    QDate date;
    // Counts the characters after the last point, so only a four-digit year passes the dotted form
    // and "15.12.95" is refused rather than read as year 95.
    const bool fourDigitYear = trimmed.size() - trimmed.lastIndexOf(u'.') - 1 == 4;
    if (const std::optional<QList<int>> german = numberParts(trimmed, u'.', 3, 3, 4); german && fourDigitYear)
        date = QDate(german->at(2), german->at(1), german->at(0));
    else if (trimmed.size() >= 8 && trimmed.at(4) == u'-') {
        const std::optional<QList<int>> iso = numberParts(trimmed.sliced(5), u'-', 2, 2);
        if (iso && allDigits(trimmed.first(4)))
            date = QDate(trimmed.first(4).toInt(), iso->at(0), iso->at(1));
    }
    // QDate refuses impossible days, so "31.02.2000" gives nothing.
    if (!date.isValid())
        return std::nullopt;
    // The result is zero-padded: "5.3.2001" comes back as "05.03.2001".
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

std::optional<int> year(const QString& text)
{
    // A plain number of up to four digits is tried first; otherwise the last four characters of
    // the normalised date are its year.
    if (const std::optional<int> plain = wholeNumber(text, 4))
        return plain;
    if (const std::optional<QString> date = addedDate(text))
        return date->right(4).toInt();
    return std::nullopt;
}

QString actors(const QString& text)
{
    static const QRegularExpression role(QStringLiteral("::|\\("));
    // Without "::" or "(" the text is kept unchanged, commas and all.
    if (!text.contains(role))
        return text;
    static const QRegularExpression between(QStringLiteral("[;\\n]"));
    static const QRegularExpression comma(QStringLiteral(","));
    QStringList names;
    // A semicolon or line break anywhere makes those the separators, and commas inside an entry
    // then stay; otherwise commas split. "Al Pacino (Vincent Hanna), Robert De Niro (Neil
    // McCauley)" gives "Al Pacino, Robert De Niro".
    for (const QString& entry : text.split(text.contains(u';') || text.contains(u'\n') ? between : comma)) {
        QString name = entry;
        if (const qsizetype roleAt = name.indexOf(QStringLiteral("::")); roleAt >= 0)
            name.truncate(roleAt);
        if (const qsizetype roleAt = name.indexOf(u'('); roleAt >= 0)
            name.truncate(roleAt);
        name = name.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

QString genre(const QString& text)
{
    static const QHash<QString, int> aliases = aliasTable(GenreAliases);
    static const QRegularExpression between(QStringLiteral("[,;/|]"));
    // The parts are tried in order, so "Action, Thriller" gives the action value.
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
    // An unknown quality is given back as typed, not in its folded form.
    return known != aliases.cend() ? QString::fromUtf8(Qualities[size_t(*known)].value) : text;
}

} // namespace CsvValueReading
