#pragma once

#include <functional>

class Database;
class DatabaseBackup;
class Query;
class QWidget;
struct AppContext;

// movies.abs from the start of the main window to its close: deciphered and
// opened at start (or restored from the backup when it cannot be opened),
// released, backed up and enciphered again at exit.
class DatabaseLifecycle {
public:
    enum class Outcome {
        Opened,    // the database is open and holds the table movies
        Restarted, // it could not be opened; the backup was loaded and this instance ends
        Unopened   // it could not be opened and no backup could be loaded; the program goes on
    };

    DatabaseLifecycle(const AppContext& context, Database& database, Query& statement, DatabaseBackup& backup);

    // The start-up splash, brought to the front before the message about a
    // damaged database file.
    void setSplashWindow(QWidget* splash) { splash_ = splash; }

    // Start: decipher movies.abs (a file an abnormal end left plain is taken
    // as it is), open it, and fall back on the backup. After Restarted the
    // caller performs no further start step.
    Outcome openAtStart();

    // Opens the database file through the engine and checks that it is an
    // intact database with the table movies; otherwise shows the message
    // about the damaged file and loads the backup.
    Outcome OpenMoviesDatabase();

    // Exit step 1: closes the statement object and the connection.
    void releaseDatabase();
    // Exit steps 3 and 4: the silent backup, then movies.abs enciphered again.
    // The enciphered bytes are computed once: the backup file is copied over
    // movies.abs. Failures go to the error dialog; the remaining step still runs.
    void protectAtExit();
    // The whole exit order, with the other parts' steps between.
    void runExitSequence(const std::function<void()>& otherPartsSteps);

    bool isPlainNow() const { return fileIsPlain_; }
    bool wasOpened() const { return opened_; }

private:
    void openAndCheck();
    void encipherAfterBackup(bool backupWritten);

    const AppContext& context_;
    Database& database_;
    Query& statement_;
    DatabaseBackup& backup_;
    QWidget* splash_ = nullptr;
    bool fileIsPlain_ = false; // movies.abs holds plain bytes (deciphered, or left plain)
    bool opened_ = false;      // it opened as an intact database in this run
};
