#pragma once

#include "csv/FilmCsvColumns.h"

#include <QList>
#include <QString>

// Every text of the CSV export and import, German and English: the refusals
// of a whole file, the reasons a row is skipped, and what the options page
// and filmcsv tell the user. Line breaks inside box texts are "\n\r", as in
// every message of the program.
namespace CsvTexts {

// Refusals of a whole file.
QString unreadable(const QString& path, const QString& cause, bool german);
QString tooLarge(const QString& path, qint64 bytes, qint64 limit, bool german);
QString empty(bool german);
QString binary(bool german);
QString workbook(bool german);
QString unclosedQuote(int line, bool german);
QString noTitleColumn(bool german);
QString headerOnly(bool german);

// Reasons a row is skipped.
QString missing(CsvColumn column, bool german);
QString notWholeNumber(CsvColumn column, const QString& value, int digits, bool german);
QString notRunningTime(const QString& value, bool german);
QString notRating(CsvColumn column, const QString& value, int highest, bool german);
QString notDate(const QString& value, bool german);
QString tooLong(CsvColumn column, int limit, bool german);
QString extraFields(int header, int row, bool german);
QString alreadyStored(bool german);
QString sameTitleAs(int line, bool german);
// A row whose title type names a series, an episode or a game.
QString notAFilm(const QString& titleType, bool german);

// "Zeile 12: Titel fehlt" / "line 12: title missing"
QString skippedLine(int line, const QString& reason, bool german);

// The options page.
QString importCaption(bool german);
QString fileFilter(bool german);
QString exported(int films, bool german);
QString confirmImport(int films, int skipped, const QStringList& skippedLines, const QList<int>& cutTitleLines,
                      bool german);
QString imported(int films, int skipped, bool german);
// The lines whose title is longer than the title field and is stored cut;
// empty when there are none.
QString titlesCut(const QList<int>& lines, bool german);
QString nothingToImport(int skipped, const QStringList& skippedLines, bool german);

} // namespace CsvTexts
