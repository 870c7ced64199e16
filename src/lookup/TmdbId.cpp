/*
 * Accepts only whole JSON numbers from 1 to 9e15 as ids; text, fractions, zero and negatives give
 * nothing.
 */
#include "lookup/TmdbId.h"

#include <cmath>

std::optional<qint64> tmdbIdOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number < 1 || number > 9.0e15 || std::trunc(number) != number)
        return std::nullopt;
    return qint64(number);
}
