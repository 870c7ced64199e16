#pragma once

#include <QString>

#include <functional>
#include <optional>

class Database;
class InstanceControl;
class Query;
struct AppContext;
struct CollectionCheck;

// The enciphered copy of the database in BACKUP/movies.abs.bak: writing it
// (read back and checked before it replaces the previous one, which is kept
// as movies.abs.bak.1), and loading it back with a restart of the program
// (checked before it replaces anything; what it replaces is kept as
// movies.abs.before-restore).
class DatabaseBackup {
public:
    enum class RestoreOutcome {
        NoBackup,  // nothing found; nothing changed
        Declined,  // the user answered No; nothing changed
        Failed,    // reported; movies.abs is as it was
        Restarted  // movies.abs replaced, new instance started, this one ends
    };

    // Who asks for the restore: the button asks the user first; the start
    // after a failed open does not, but never loads the same backup twice in a row.
    enum class RestoreTrigger { Button, Start };

    // The steps of a restore, for tests that end the program between two of them.
    enum class RestoreStep { BackupCopied, BackupChecked, CurrentKept, Replaced, MarkerWritten };

    DatabaseBackup(const AppContext& context, Database& database, Query& statement, InstanceControl& instance);

    // Enciphers the plain movies.abs into a scratch file, reads it back and
    // checks it whole; only then does it replace the backup (the previous one
    // stays as movies.abs.bak.1). The database must not be open. A failure
    // leaves the previous backup as it was and says so: in an error box as
    // well as a red log line with showMessage, else in the red log line only.
    // With showMessage the INFO box follows a success. True when written.
    bool CreateBackup(bool showMessage);

    // Replaces movies.abs by the checked backup and restarts the program.
    RestoreOutcome RestoreBackup(RestoreTrigger trigger = RestoreTrigger::Button);

    // The start opened the database: a later failure may load the backup again.
    void forgetLoadedBackup();

    // Called after each step of a restore; a test ends the restore there by throwing.
    std::function<void(RestoreStep)> afterRestoreStep;

private:
    std::optional<qint64> currentFilmCount();
    bool askBeforeRestore(const QString& backupDate, qint64 backupFilms, std::optional<qint64> currentFilms);
    bool sameBackupLoadedBefore(const QString& backupDigest) const;
    void reportRestoreFailure(const QString& reason);
    void reportBackupFailure(const QString& reason, bool showBox);
    void step(RestoreStep done);

    const AppContext& context_;
    Database& database_;
    Query& statement_;
    InstanceControl& instance_;
};

// Empties the table: closes the result set, clears the statement, deletes every row.
void DeleteAllFilms(Query& statement);

// The words for a check that failed: what is damaged, or why it could not be read.
QString describeFailedCheck(const CollectionCheck& check, bool german);
