#pragma once

#include <QString>

#include <optional>

// The number readers of the online lookups. A text that is no number ends
// the running film entry with a conversion error (ProgramError) in the
// wording of ConversionErrors, in the current language.

// A decimal integer; blanks around it are tolerated, nothing else.
int readInteger(const QString& text);
// The same without the error: nothing when the text is no integer.
std::optional<int> integerValue(const QString& text);
// A decimal number with a point as its separator ("7.43").
double readDecimal(const QString& text);
// The nearest whole number, a half going to the even neighbour (7.5 -> 8,
// 6.5 -> 6); nothing when the value lies outside the integers.
std::optional<int> roundedHalfToEven(double value);

QString notAnIntegerText(const QString& text); // ConversionErrors::notAnInteger
QString notADecimalText(const QString& text);  // ConversionErrors::notADecimal
