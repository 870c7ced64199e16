#pragma once

class Database;
class InstanceControl;
class Query;
struct AppContext;

// The one enciphered copy of the database in BACKUP/movies.abs.bak: writing
// it, and loading it back with a restart of the program.
class DatabaseBackup {
public:
    enum class RestoreOutcome {
        NoBackup,  // nothing found; nothing changed
        Failed,    // reported; movies.abs is as it was
        Restarted  // movies.abs replaced, new instance started, this one ends
    };

    DatabaseBackup(const AppContext& context, Database& database, Query& statement, InstanceControl& instance);

    // Enciphers the plain movies.abs into the backup file, which is replaced
    // only by a complete new backup. The database must not be open. Throws
    // ProgramError (for the general error dialog) when movies.abs cannot be
    // read or is no database, or the backup cannot be written; the previous
    // backup then stays as it was. With showMessage the INFO box follows.
    void CreateBackup(bool showMessage);

    // Replaces movies.abs by the backup and restarts the program.
    RestoreOutcome RestoreBackup();

    // True when the backup file deciphers to a database file under the
    // configured passphrase (only its first two blocks are looked at).
    bool backupLooksUsable() const;

private:
    void reportRestoreFailure();

    const AppContext& context_;
    Database& database_;
    Query& statement_;
    InstanceControl& instance_;
};

// Empties the table: closes the result set, clears the statement, deletes every row.
void DeleteAllFilms(Query& statement);

