#pragma once

#include <functional>

class Database;
class Query;
struct AppContext;

// The two CSV buttons of the options tool bar, beside the SQL dump: the
// whole collection into a film list, and a film list into the collection.
// Like the dump, the export always writes the same file in the program's
// folder (CSV-EXPORT/movies.csv), replacing the last one; the list to import
// is chosen in the file dialog. The import reads and checks the whole
// list first, says how many films it would add and how many lines it would
// skip, and stores nothing unless the user agrees. A refused file is reported
// (beep, red log line, error dialog); other failures reach the general error
// dialog, and an import that fails stores none of its films.
class CsvOptions {
public:
    static constexpr const char* Folder = "CSV-EXPORT";
    static constexpr const char* FileName = "CSV-EXPORT/movies.csv";

    // afterImport recounts the statistics and refreshes the grids.
    CsvOptions(const AppContext& context, Database& database, Query& ABSQuery1, std::function<void()> afterImport);

    void AdvSmoothButtonCSVEXPORTClick();
    void AdvSmoothButtonCSVIMPORTClick();

private:
    bool german() const;

    const AppContext& context_;
    Database& database_;
    Query& ABSQuery1_;
    std::function<void()> afterImport_;
};
