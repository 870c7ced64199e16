#pragma once

#include "csv/FilmCsvColumns.h"
#include "filmstore/FilmStatements.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

// One film as a row of a film list, both ways.
namespace FilmCsvRow {

// A longer cell is no value of a film record (a plot of some pages is a few
// thousand characters); its row is skipped.
inline constexpr int MaximumCellLength = 65536;
// What a film gets for its quality when the list has no quality column: the
// same request the converter writes into films of the old version.
inline constexpr const char* QualityToFillIn = "Bitte Quali nachtragen";
// The community rating of a film entered by hand.
inline constexpr int HandEntryCommunityRating = 5;

// The values the export writes for one stored film, given in the order of
// csvStoredFields(): without the blanks the add operation frames them with,
// the title without the blanks of its padding, a text that a spreadsheet
// would run as a formula guarded.
QStringList exportValues(const QVariantList& stored);

using Cells = std::array<std::optional<QString>, CsvColumnCount>; // nothing: the list has no such column

struct Reading {
    NewFilm film;   // everything but the ID; the title after both title rules
    QString reason; // why the row cannot be added; empty when it can
};

// Reads one row with the checks of the new-film page: a title is required,
// and so are year, age rating, quality and rating in a list that has those
// columns. A column the list does not have gets the value a film has without
// it: genre "Other", year and age rating 0, running time 00:00:00, empty
// texts, quality QualityToFillIn, rating 0 (not rated), community rating 5,
// added `today`. A list that rates in five stars has its own rating doubled.
Reading read(const Cells& cells, const QDate& today, bool german, bool fiveStars = false);

// The title under which a film is stored and compared for duplicates: after
// both title rules, cut to the width of the title field.
QString storedTitle(const QString& titleAfterRules);

} // namespace FilmCsvRow
