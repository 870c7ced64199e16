#include "filmstore/DatabaseLifecycle.h"

#include "crypto/DatabaseFile.h"
#include "filmstore/Backup.h"
#include "filmstore/DatabaseHeader.h"
#include "filmstore/DatabasePaths.h"
#include "util/FileReplacement.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "util/ProgramError.h"

#include "Database.h"
#include "Query.h"

#include <QCoreApplication>
#include <QFile>

DatabaseLifecycle::DatabaseLifecycle(const AppContext& context, Database& database, Query& statement,
                                     DatabaseBackup& backup)
    : context_(context), database_(database), statement_(statement), backup_(backup)
{
}

DatabaseLifecycle::Outcome DatabaseLifecycle::openAtStart()
{
    const QString path = DatabasePaths::database(context_.services.folder);
    if (DatabaseHeader::fileStartsWithIt(path)) {
        // Deciphering a plain file would make it unreadable.
        fileIsPlain_ = true;
        context_.log.AppendLogLine(QStringLiteral("Die Datenbankdatei ist unverschlüsselt, das Programm wurde "
                                                  "nicht regulär beendet. Öffne sie ohne Entschlüsselung."),
                                   LogColour::Yellow);
    } else {
        try {
            DecryptDatabaseFile(path, context_.services.config.databasePassphrase);
            fileIsPlain_ = true;
            context_.log.AppendLogLine(QStringLiteral("Entschlüssele Skarnel"), LogColour::Green);
        } catch (const ProgramError& failure) {
            // movies.abs is as it was; the opening below fails on it and falls back on the backup.
            context_.services.dialogs.error(failure.message());
        }
    }

    const Outcome outcome = OpenMoviesDatabase();
    if (outcome == Outcome::Opened)
        context_.log.AppendLogLine(QStringLiteral("Registriere Datenbank bei der Datenbank Engine"), LogColour::Green);
    return outcome;
}

DatabaseLifecycle::Outcome DatabaseLifecycle::OpenMoviesDatabase()
{
    try {
        openAndCheck();
        opened_ = true;
        return Outcome::Opened;
    } catch (const ProgramError&) {
        database_.close();
    }

    QCoreApplication::processEvents();
    if (splash_)
        context_.services.desktop.raiseWindow(splash_);
    context_.services.dialogs.information(
        QStringLiteral("Die Datenbankdatei ist fehlerhaft. Versuche Backup zu laden..."));
    return backup_.RestoreBackup() == DatabaseBackup::RestoreOutcome::Restarted ? Outcome::Restarted
                                                                                 : Outcome::Unopened;
}

void DatabaseLifecycle::openAndCheck()
{
    database_.open(DatabasePaths::database(context_.services.folder), QLatin1String(DatabasePaths::DatabaseName));
    // SQLite reads pages only when asked: an empty file opens as an empty
    // database, and a cut-off file shows its damage only where the missing
    // pages are read. Check both now, while the backup can still step in.
    Query check(database_);
    check.setSql(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = 'movies';"));
    check.open();
    if (check.integer(0) != 1)
        throw ProgramError(QStringLiteral("The database file holds no table movies."));
    check.setSql(QStringLiteral("pragma quick_check(1);"));
    check.open();
    if (check.text(0) != QLatin1String("ok"))
        throw ProgramError(QStringLiteral("The database file is damaged: %1").arg(check.text(0)));
    check.close();
}

void DatabaseLifecycle::releaseDatabase()
{
    statement_.close();
    database_.close();
}

void DatabaseLifecycle::protectAtExit()
{
    // Still enciphered (its decipherment failed at start): enciphering it a
    // second time would make it unreadable.
    if (!fileIsPlain_ || !QFile::exists(DatabasePaths::database(context_.services.folder)))
        return;

    bool backupWritten = false;
    if (opened_) {
        try {
            backup_.CreateBackup(false);
            backupWritten = true;
        } catch (const ProgramError& failure) {
            context_.services.dialogs.error(failure.message());
        }
    } else {
        // A file that never opened would replace the last good backup, and
        // every later start would load it again and restart without end.
        context_.log.AppendLogLine(QStringLiteral("Die Datenbank konnte nicht geöffnet werden. Das letzte Backup "
                                                  "bleibt unverändert."),
                                   LogColour::Red);
    }
    encipherAfterBackup(backupWritten);
}

void DatabaseLifecycle::encipherAfterBackup(bool backupWritten)
{
    const QString path = DatabasePaths::database(context_.services.folder);
    try {
        if (backupWritten) {
            // The backup holds exactly the bytes that enciphering movies.abs gives now.
            FileReplacement replacement(path, scratchPathFor(path));
            replacement.copyFrom(DatabasePaths::backup(context_.services.folder));
            replacement.commit();
        } else {
            EncryptDatabaseFile(path, context_.services.config.databasePassphrase);
        }
        fileIsPlain_ = false;
    } catch (const ProgramError& failure) {
        context_.services.dialogs.error(failure.message());
    }
}

void DatabaseLifecycle::runExitSequence(const std::function<void()>& otherPartsSteps)
{
    releaseDatabase();
    if (otherPartsSteps)
        otherPartsSteps();
    protectAtExit();
}
