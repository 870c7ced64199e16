#pragma once

#include <QString>
#include <QTime>

// How the film operations read typed text as numbers and times. A text that
// cannot be read throws ProgramError with the conversion's message, which
// ends the running operation before any statement uses the value.
namespace ValueReading {

// A whole number, as the year, age rating, position and rating fields hold it.
int wholeNumber(const QString& text);
// A number with an optional decimal point ("5", "5.0", "7.6").
double number(const QString& text);
// A time of day "h:m:s" or "h:m" (hours 0 to 23).
QTime timeOfDay(const QString& text);

} // namespace ValueReading
