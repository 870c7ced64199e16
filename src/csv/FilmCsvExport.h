#pragma once

#include <QString>

class Database;

// The film list as a CSV file: UTF-8 with a byte-order mark (so spreadsheets
// show umlauts), a header row with the thirteen columns, then every film in
// the table's stored order, as FilmCsvRow writes them.
namespace FilmCsvExport {

// Writes the list to path, replacing the file only once it is complete;
// returns the number of films. Throws ProgramError when the table cannot be
// read or the file cannot be written (an earlier file of that name stays);
// a file that cannot be written is named with the cause, in German or English.
int write(Database& database, const QString& path, bool german);

} // namespace FilmCsvExport
