#pragma once

#include <functional>

class Database;
class DatabaseBackup;
class Query;
struct AppContext;

// The film store's three buttons of the options page, without the widgets:
// the shell connects the buttons to these handlers. Database errors are not
// caught here; they end the handler and reach the general error dialog.
class BackupOptions {
public:
    BackupOptions(const AppContext& context, DatabaseBackup& backup, Database& database, Query& statement,
                  std::function<void()> updateDatabaseStatistics);

    // Closes the database and writes the backup, with the INFO box.
    void AdvSmoothButtonCREATEDBBACKUPClick();
    // Loads the backup back and restarts the program.
    void AdvSmoothButtonINSERTBACKUPClick();
    // Deletes all films after a question, and on a second question all covers.
    void AdvSmoothButtonDROPDATABASEClick();

    // Deletes every regular file matching cover/*.jpg for good (no_cover.bmp
    // never matches); false when one of them could not be deleted.
    bool deleteAllCovers() const;

private:
    const AppContext& context_;
    DatabaseBackup& backup_;
    Database& database_;
    Query& statement_;
    std::function<void()> updateDatabaseStatistics_;
};
