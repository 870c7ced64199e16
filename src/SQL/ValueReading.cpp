/*
 * Reads typed text as an int, a double or a QTime through Qt's own parsing. Text that does not
 * parse throws ProgramError with the matching ConversionErrors message, so no default value ever
 * comes back.
 */
#include "SQL/ValueReading.h"

#include "util/ConversionErrors.h"
#include "util/ProgramError.h"

#include <QStringList>

#include <algorithm>

namespace ValueReading {

int wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw ProgramError(ConversionErrors::notAnInteger(text));
    return value;
}

double number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw ProgramError(ConversionErrors::notADecimal(text));
    return value;
}

QTime timeOfDay(const QString& text)
{
    // The text is trimmed before the split, so " 7:05 " gives the two parts 7 and 05 with the
    // seconds left at 0. A text such as "7:05:30:1" has four parts and throws.
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() == 2 || parts.size() == 3) {
        int values[3] = {0, 0, 0};
        bool all = true;
        for (qsizetype i = 0; i < parts.size() && all; ++i) {
            bool ok = false;
            values[i] = parts.at(i).toInt(&ok);
            // Digits only: no signs, no blanks inside the parts.
            all = ok && !parts.at(i).isEmpty() && parts.at(i).size() <= 2
                  && std::all_of(parts.at(i).begin(), parts.at(i).end(), [](QChar c) { return c.isDigit(); });
        }
        // QTime rejects hour 24 or minute 60, so "24:00" throws even though both parts pass the
        // digit check.
        const QTime time(values[0], values[1], values[2]);
        if (all && time.isValid())
            return time;
    }
    throw ProgramError(ConversionErrors::notATime(text));
}

} // namespace ValueReading
