/*
 * Gives the facts the cover wall shows about a file: its size as short text with the locale's
 * decimal separator, its last change time, and a fixed day/month/year date with the locale's
 * separator. readFileInfo combines QFileInfo with sizeDescription, and it falls back to the clock
 * when the time stamp is invalid.
 */
#include "videoschrank/TFileInfo.h"

#include "platform/Clock.h"

#include <QFileInfo>

namespace {

constexpr qint64 Kilo = 1024;

// "####0.##": two decimals at most, trailing zeros and a bare separator dropped.
QString fraction(double value, const QLocale& locale)
{
    // Format 'f' with 2 always writes a point, so chopping zeros stops there: "10.00" becomes
    // "10." and then "10", and "1.50" becomes "1.5".
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A locale whose decimal point is a comma turns "1.5" into "1,5".
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

} // namespace

QString sizeDescription(qint64 bytes, const QLocale& locale)
{
    if (bytes < Kilo)
        return QString::number(bytes) + QStringLiteral(" bytes");
    // 1536 bytes give 1.5 and "1.5 Kb".
    if (bytes < Kilo * Kilo)
        return fraction(double(bytes) / Kilo, locale) + QStringLiteral(" Kb");
    if (bytes < Kilo * Kilo * Kilo)
        return fraction(double(bytes) / Kilo / Kilo, locale) + QStringLiteral(" Mb");
    return fraction(double(bytes) / Kilo / Kilo / Kilo, locale) + QStringLiteral(" Gb");
}

QChar dateSeparator(const QLocale& locale)
{
    // Skips letters, spaces and quotes, so a format such as dd.MM.yy yields '.'.
    for (QChar character : locale.dateFormat(QLocale::ShortFormat))
        if (!character.isLetter() && !character.isSpace() && character != QLatin1Char('\''))
            return character;
    // A format with no such character falls back to '/'.
    return QLatin1Char('/');
}

QString shortSlashDate(const QDate& date, const QLocale& locale)
{
    const QChar separator = dateSeparator(locale);
    // The order is always day, month, year; only the separator follows the locale.
    return date.toString(QStringLiteral("dd/MM/yy")).replace(QLatin1Char('/'), separator);
}

TFileInfo readFileInfo(const QString& path, Clock& clock, const QLocale& locale)
{
    const QFileInfo file(path);
    TFileInfo info;
    info.Size = file.size();
    info.SizeDescription = sizeDescription(info.Size, locale);
    const QDateTime changed = file.lastModified();
    info.DateTime = changed.isValid() ? changed.toLocalTime() : clock.now();
    return info;
}
