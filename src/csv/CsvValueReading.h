#pragma once

#include <QString>
#include <QTime>

#include <optional>

// How the cells of a film list are read into the values of a film record.
// Lists from other programs write the same thing in many ways; each reader
// takes the common ones and gives nothing for a text it cannot read.
namespace CsvValueReading {

// Digits only (blanks around them allowed), at most maxDigits of them.
std::optional<int> wholeNumber(const QString& text, int maxDigits);
// A year: up to four digits, or the year of a date ("1995-12-15",
// "15.12.1995"), as a release date gives it.
std::optional<int> year(const QString& text);
// The age rating: "12", also "FSK 12", "ab 12" or "12+".
std::optional<int> ageRating(const QString& text);
// The running time: whole minutes ("112", "112 min") or a time of day as the
// new-film page reads it ("1:52", "01:52:00"); below 24 hours.
std::optional<QTime> runningTime(const QString& text);
// A rating from 0 to highest: "7", "7.5" or "7,5" (rounded as the add rounds
// the community rating), also "7/10".
std::optional<int> rating(const QString& text, int highest);
// Stars from 0 to 5, halves included ("3.5"), as points to 10: two per star.
std::optional<int> starRating(const QString& text);
// The date a film was added: "dd.mm.yyyy" (also "d.m.yyyy") or "yyyy-mm-dd",
// given back as "dd.mm.yyyy".
std::optional<QString> addedDate(const QString& text);

// The actors as the program keeps them, one ", " between two names: a list
// that names roles ("Al Pacino::Vincent Hanna; Robert De Niro::Neil
// McCauley", "Al Pacino (Vincent Hanna), …") loses them, and its names are
// separated by ";", "," or line breaks. A text without roles stays as it is.
QString actors(const QString& text);

// One of the ten genre values: the value itself or a German or English name
// for it, ignoring case; of several genres ("Action, Thriller") the first
// that is known. Anything else is "Other".
QString genre(const QString& text);
// One of the nine quality values when the text names one ("dvd", "Blu-ray",
// "Streaming", ...); any other text stays as it is, as the edit page stores
// a typed quality.
QString quality(const QString& text);

} // namespace CsvValueReading
