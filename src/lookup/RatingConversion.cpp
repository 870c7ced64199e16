#include "lookup/RatingConversion.h"

#include "log/LogBook.h"
#include "lookup/NumberReading.h"
#include "util/ConversionErrors.h"
#include "util/ProgramError.h"

#include <array>

namespace {

struct UsRating {
    const char* us;
    const char* fsk;
};

// The television table has TV-15 and no TV-14, so TV-14 falls through to "0".
constexpr std::array<UsRating, 11> UsRatings{{
    {"G", "0"},
    {"PG", "6"},
    {"PG-13", "12"},
    {"R", "16"},
    {"NC-17", "18"},
    {"TV-Y", "0"},
    {"TV-Y7", "6"},
    {"TV-G", "0"},
    {"TV-PG", "12"},
    {"TV-15", "16"},
    {"TV-MA", "18"},
}};

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString ratingToFSK(const QString& usRating, LogBook& log)
{
    log.AppendLogLine(QString::fromUtf8(RatingToFskLogLine), LogColour::Yellow);
    for (const UsRating& row : UsRatings)
        if (usRating.compare(QLatin1String(row.us), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(row.fsk);
    return QStringLiteral("0");
}

QString minutesToRuntime(const QString& runningTime, LogBook& log)
{
    log.AppendLogLine(QString::fromUtf8(MinutesToRuntimeLogLine), LogColour::Yellow);
    if (runningTime.isEmpty())
        return QStringLiteral("00:00:00");

    // "142 min": the number before the first blank; otherwise the whole text.
    const qsizetype blank = runningTime.indexOf(QLatin1Char(' '));
    const std::optional<int> leading = blank < 0 ? std::nullopt : integerValue(runningTime.left(blank));
    const int minutes = leading ? *leading : readInteger(runningTime);
    // A negative length would give a text such as "00:0-5:00" that no field accepts.
    if (minutes < 0)
        throw ProgramError(ConversionErrors::notARunningTime(runningTime));

    return twoDigits(minutes / 60) + QLatin1Char(':') + twoDigits(minutes % 60) + QStringLiteral(":00");
}
