#include "filmstore/RecordRules.h"

#include "log/LogBook.h"
#include "util/ConversionErrors.h"
#include "util/ProgramError.h"

#include "MoviesSchema.h"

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

// One UTF-16 code unit of the title code: upper-case hexadecimal, at least two digits.
QString unitHex(QChar unit)
{
    return QStringLiteral("%1").arg(unit.unicode(), 2, 16, QLatin1Char('0')).toUpper();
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

int titleFieldWidth()
{
    for (const MoviesSchema::Column& column : MoviesSchema::Columns)
        if (QLatin1String(column.name) == QLatin1String("Titel"))
            return column.width;
    return 0;
}

QString cutToTitleWidth(const QString& title)
{
    static const int width = titleFieldWidth();
    qsizetype units = 0;
    for (int characters = 0; units < title.size() && characters < width; ++characters)
        units += title.at(units).isHighSurrogate() && units + 1 < title.size() ? 2 : 1;
    return title.left(units);
}

QString storedTitle(const QString& typedTitle)
{
    return cutToTitleWidth(padTitle(checkTokens(typedTitle)));
}

QString titleHex(const QString& title, qsizetype maxDigits)
{
    const QString padded = padTitle(title);
    QString code;
    const qsizetype units = qMin<qsizetype>(padded.size(), TitleCodeUnits);
    for (qsizetype i = 0; i < units; ++i) {
        const QString unit = unitHex(padded.at(i));
        if (code.size() + unit.size() > maxDigits)
            break;
        code += unit;
    }
    return code;
}

QString generateID(const QString& genre, const QString& title, int count)
{
    const QString position = QStringLiteral("%1").arg(count + 1, PositionDigits, 10, QLatin1Char('0'));
    const QString head = genreCode(genre) + u'-';
    // The ID field cuts what does not fit, and the position stands last: the
    // title code gives up its last characters instead (only titles with
    // characters above U+00FF, or positions from 100000 on, need this).
    const qsizetype titleRoom = IdFieldWidth - 1 - head.size() - 1 - position.size();
    return head + titleHex(title, titleRoom) + u'-' + position;
}

QString generateID(const QString& genre, const QString& title, int count, LogBook& log)
{
    log.AppendLogLine(QLatin1String(GenerateIdLogLine), LogColour::Yellow);
    return generateID(genre, title, count);
}

std::optional<int> readPosition(const QString& id)
{
    const qsizetype dash = id.lastIndexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    const QStringView digits = QStringView(id).mid(dash + 1);
    // Five digits, or more without a leading zero (positions from 100000 on);
    // anything shorter, a sign or a blank means the ID was cut or written by hand.
    if (digits.size() < PositionDigits || (digits.size() > PositionDigits && digits.front() == u'0'))
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int position = digits.toInt(&ok);
    return ok ? std::optional<int>(position) : std::nullopt;
}

int positionOfID(const QString& id)
{
    if (const std::optional<int> position = readPosition(id))
        return *position;
    const QString shown = id.right(PositionDigits);
    throw ProgramError(ConversionErrors::notAnInteger(shown));
}

QString positionText(const QString& id)
{
    return readPosition(id) ? id.mid(id.lastIndexOf(u'-') + 1) : id.right(PositionDigits);
}

QString checkTokens(const QString& input)
{
    QString result = input;
    result.replace(Apostrophe, AcuteAccent);
    return result;
}
