#pragma once

#include <QString>

class Query;
struct AppContext;

// The SQL dump of the options toolbar: the whole table movies as MySQL
// statements in SQL-DUMP/movies.sql (Windows-1252, CR LF after every line).
// The films go into INSERT statements of at most about a megabyte each
// (SqlDumpStatements), so that a server takes a collection of any size.
//
// The file is written under a scratch name and only replaces the previous
// dump once it is complete, so a failed export (the table cannot be read to
// its end, the disk is full) leaves the last good dump in place and reports
// the failure as such: the error reaches the general error dialog and no
// completion message is shown.
class SqlDumpExport {
public:
    static constexpr const char* Folder = "SQL-DUMP";
    static constexpr const char* FileName = "SQL-DUMP/movies.sql";

    // ABSQuery1 is the shared statement object; the table is read over its connection.
    SqlDumpExport(const AppContext& context, Query& ABSQuery1);

    // Logs the start, closes the shared statement object, writes the dump.
    void AdvSmoothButtonDUMPClick();
    // Writes the dump and shows the completion message. Throws ProgramError
    // when the folder or the file cannot be written or the table cannot be read.
    void ExportSqlDump();

    static QString completionMessage(bool german);

private:
    const AppContext& context_;
    Query& ABSQuery1_;
};
