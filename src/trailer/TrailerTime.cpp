#include "trailer/TrailerTime.h"

QString trailerTimeText(qint64 milliseconds)
{
    const qint64 ms = qMax<qint64>(0, milliseconds);
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    // Hours are counted, not wrapped at a day: a recording of 25 hours shows 25.
    return twoDigits(ms / 3600000) + u':' + twoDigits(ms / 60000 % 60) + u':' + twoDigits(ms / 1000 % 60) + u'.'
           + twoDigits(ms % 1000);
}
