#pragma once

#include "csv/CsvFileText.h"
#include "csv/PlannedFilms.h"
#include "filmstore/FilmStatements.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// A row of the list that is not added, and why.
struct SkippedRow {
    int line = 0;
    QString reason;
};

// What an import would do, worked out before anything is stored.
struct CsvImportPlan {
    PlannedFilms films; // the rows that pass every check, in the file's order, without IDs
    QList<SkippedRow> skipped;
    // The lines of planned films whose title is longer than the title field
    // and is stored cut, in the file's order.
    QList<int> cutTitleLines;
    CsvFileText::Encoding encoding = CsvFileText::Encoding::Utf8;
    QChar separator = u',';

    // "Zeile 12: Titel fehlt", one per skipped row.
    QStringList skippedLines(bool german) const;
};

// A film list from a CSV file into the table movies: first the plan (the
// file read and every row checked as the new-film page checks a film, the
// titles compared with the stored ones and with each other), then, once the
// user agrees, all good rows stored together.
namespace FilmCsvImport {

// Reads and checks the file; changes nothing. Throws CsvRefusal when the
// file as a whole cannot be taken (CsvTexts names why).
CsvImportPlan planFile(Database& database, const QString& path, const QDate& today, bool german);
CsvImportPlan plan(Database& database, const QByteArray& bytes, const QDate& today, bool german);

// Adds the planned films in one transaction, each with the ID and position
// the new-film page would give it at that moment (the films before it, plus
// one). Returns the number added. A failure throws ProgramError and leaves
// the table as it was.
int store(Database& database, const CsvImportPlan& plan);

} // namespace FilmCsvImport
