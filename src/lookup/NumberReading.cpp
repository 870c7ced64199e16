/*
 * Parses the numbers in service answers in the C locale after trimming, with group separators
 * rejected, and rounds decimals to integers. integerValue is the integer parser. readInteger and
 * readDecimal throw a ProgramError that carries the ConversionErrors text of the untrimmed input.
 */
#include "lookup/NumberReading.h"

#include "util/ConversionErrors.h"
#include "util/ProgramError.h"

#include <QLocale>

#include <climits>
#include <cmath>

namespace {

// The C locale, the same on every system; "1,5" is no number, not fifteen.
QLocale numberLocale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

QString notAnIntegerText(const QString& text)
{
    return ConversionErrors::notAnInteger(text);
}

QString notADecimalText(const QString& text)
{
    return ConversionErrors::notADecimal(text);
}

std::optional<int> integerValue(const QString& text)
{
    bool ok = false;
    const int value = numberLocale().toInt(text.trimmed(), &ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int readInteger(const QString& text)
{
    const std::optional<int> value = integerValue(text);
    if (!value)
        throw ProgramError(notAnIntegerText(text));
    return *value;
}

double readDecimal(const QString& text)
{
    bool ok = false;
    const double value = numberLocale().toDouble(text.trimmed(), &ok);
    // A value that is not finite is refused as well, so callers only ever get finite doubles.
    if (!ok || !std::isfinite(value))
        throw ProgramError(notADecimalText(text));
    return value;
}

std::optional<int> roundedHalfToEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The default rounding mode rounds half to even; nothing here changes it.
    const double rounded = std::nearbyint(value);
    // Checked before the cast, since converting a double outside int's range is undefined; 3e9
    // gives nothing.
    if (rounded < double(INT_MIN) || rounded > double(INT_MAX))
        return std::nullopt;
    return int(rounded);
}
