#include "filmstore/RecordRules.h"

#include "log/LogBook.h"
#include "util/ProgramError.h"

namespace {

constexpr QChar Apostrophe(u'\'');
constexpr QChar AcuteAccent(u'\u00B4');

// Strips exactly the storage frame: the blanks the add operation and the
// genre edit put around the value.
QString withoutFrame(const QString& stored)
{
    qsizetype first = 0;
    qsizetype last = stored.size();
    while (first < last && stored.at(first) == u' ')
        ++first;
    while (last > first && stored.at(last - 1) == u' ')
        --last;
    return stored.mid(first, last - first);
}

} // namespace

QStringList genreValues()
{
    QStringList values;
    for (const GenreEntry& genre : Genres)
        values << QString::fromUtf8(genre.value);
    return values;
}

QStringList qualityValues()
{
    QStringList values;
    for (const QualityEntry& quality : Qualities)
        values << QString::fromUtf8(quality.value);
    return values;
}

QStringList ratingEntries()
{
    QStringList entries{QStringLiteral("1 Stern")};
    for (int stars = 2; stars <= HighestRating; ++stars)
        entries << QStringLiteral("%1 Sterne").arg(stars);
    return entries;
}

QString genreCode(const QString& genre)
{
    const QString value = withoutFrame(genre);
    for (int i = 0; i < OtherGenreIndex; ++i) {
        if (value == QLatin1StringView(Genres[i].value))
            return QString::fromLatin1(Genres[i].code);
    }
    return QString::fromLatin1(Genres[OtherGenreIndex].code);
}

QString padTitle(const QString& title)
{
    if (title.size() < TitlePadThreshold)
        return title.leftJustified(PaddedTitleLength, u' ');
    return title;
}

QString titleHex(const QString& title)
{
    const QString padded = padTitle(title);
    QString code;
    const qsizetype units = qMin<qsizetype>(padded.size(), TitleCodeUnits);
    for (qsizetype i = 0; i < units; ++i)
        code += QStringLiteral("%1").arg(padded.at(i).unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return code;
}

QString generateID(const QString& genre, const QString& title, int count)
{
    return genreCode(genre) + u'-' + titleHex(title) + u'-'
        + QStringLiteral("%1").arg(count + 1, PositionDigits, 10, QLatin1Char('0'));
}

QString generateID(const QString& genre, const QString& title, int count, LogBook& log)
{
    log.AppendLogLine(QLatin1String(GenerateIdLogLine), LogColour::Yellow);
    return generateID(genre, title, count);
}

int positionOfID(const QString& id)
{
    const QString digits = id.right(PositionDigits);
    // Only plain digits are a position: a sign or a blank in these places
    // means the ID was cut or written by hand.
    bool isNumber = digits.size() == PositionDigits;
    for (const QChar c : digits)
        isNumber = isNumber && c >= u'0' && c <= u'9';
    if (!isNumber)
        throw ProgramError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    return digits.toInt();
}

QString checkTokens(const QString& input)
{
    QString result = input;
    result.replace(Apostrophe, AcuteAccent);
    return result;
}
