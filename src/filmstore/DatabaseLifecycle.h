#pragma once

#include <functional>
#include <optional>

#include <QStringList>

class Database;
class DatabaseBackup;
class FileError;
class Query;
class QWidget;
struct AppContext;

// movies.abs from the start of the main window to its close: deciphered and
// opened at start (or restored from the backup when it is damaged), released,
// backed up and enciphered again at exit.
//
// A file that cannot be read or written (rights, a lock, a full disk, a
// folder in its place) is not damaged: it is left as it is, the cause is
// named, and the program goes on without the database. Only a file that was
// read whole and is no intact collection is replaced by the backup.
class DatabaseLifecycle {
public:
    enum class Outcome {
        Opened,    // the database is open and holds the table movies
        Restarted, // it was damaged; the backup was loaded and this instance ends
        Unopened   // it could not be used and was left as it is; the program goes on
    };

    DatabaseLifecycle(const AppContext& context, Database& database, Query& statement, DatabaseBackup& backup);

    // The start-up splash, brought to the front before the message about a
    // damaged database file.
    void setSplashWindow(QWidget* splash) { splash_ = splash; }

    // Start: decipher movies.abs into the scratch file and check it there; it
    // replaces movies.abs only when intact (a file an abnormal end left plain
    // is checked as it is). Then open it, or fall back on the backup. After
    // Restarted the caller performs no further start step.
    Outcome openAtStart();

    // Opens the database file through the engine; a file that opens but is
    // no intact collection is reported as damaged and the backup is loaded.
    Outcome OpenMoviesDatabase();

    // Exit step 1: closes the statement object and the connection.
    void releaseDatabase();
    // The whole exit order: release, the silent backup (read back before it
    // replaces the previous one; a failure is a red line in the log book that
    // the other parts' steps then save), the other parts' steps, and
    // movies.abs enciphered again. Failures of one step do not stop the next.
    void runExitSequence(const std::function<void()>& otherPartsSteps);
    // An end that bypasses the close (a termination signal, the display lost,
    // a fatal error): the exit sequence's backup and encipherment, without a
    // box (none can be shown any more); what failed comes back in words.
    // Runs once, never inside the exit sequence (which does it itself), and
    // only while movies.abs is this run's plain collection: a file that is
    // enciphered already (a restore put the backup in its place) is left alone.
    QStringList secureAtAbnormalEnd();

    bool isPlainNow() const { return fileIsPlain_; }
    bool wasOpened() const { return opened_; }

private:
    Outcome restoreDamagedFile(const QString& finding);
    void reportUnusable(const FileError& error);
    // The start found no usable collection and no usable backup: what
    // happened, what was kept and what the user can do.
    void reportNoUsableBackup(const QString& finding);
    // Every later statement names why there is no database, in words.
    void withoutDatabase();
    bool backupAtExit();
    // The failure in words, or nothing when movies.abs is enciphered (or had nothing to encipher).
    std::optional<QString> encipherAtExit(bool backupWritten);

    const AppContext& context_;
    Database& database_;
    Query& statement_;
    DatabaseBackup& backup_;
    QWidget* splash_ = nullptr;
    bool fileIsPlain_ = false; // movies.abs holds the intact plain collection, to be enciphered at exit
    bool opened_ = false;      // it opened as an intact database in this run
    bool ending_ = false;      // the exit sequence or the abnormal end's securing has begun
};
