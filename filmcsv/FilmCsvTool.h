#pragma once

#include "platform/ProgramFolder.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class CollectionInMemory;

class QTextStream;

// filmcsv, the film list for scripts:
//   filmcsv export FILE
//   filmcsv import FILE [--dry-run]
// It works on movies.abs of the portable folder with the main program's
// rules for the file at rest (CollectionInMemory), and only while the main
// program is closed: it takes the main program's single-instance lock for
// the whole run, so neither can start while the other works. The import
// prints every skipped line with its reason, then the summary.
class FilmCsvTool {
public:
    enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

    struct Setup {
        ProgramFolder folder; // the portable folder: the one above TOOLS
        QString lockFolder;   // where the main program keeps its single-instance lock
        QDate today;          // the date added of films whose list has none
    };

    FilmCsvTool(Setup setup, QTextStream& out, QTextStream& errors);

    // The arguments without the program's name; gives the exit code.
    int run(const QStringList& arguments);

private:
    // movies.abs of the folder under the passphrase of its kelvora.ini;
    // throws ProgramError when it is missing or cannot be read.
    std::unique_ptr<CollectionInMemory> openCollection() const;
    int exportTo(const QString& file);
    int importFrom(const QString& file, bool dryRun);

    Setup setup_;
    QTextStream& out_;
    QTextStream& errors_;
    bool german_ = false;
};
