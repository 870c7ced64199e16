#include "filmstore/Backup.h"

#include "crypto/DatabaseCipher.h"
#include "crypto/DatabaseFile.h"
#include "filmstore/DatabaseHeader.h"
#include "filmstore/DatabasePaths.h"
#include "util/FileReplacement.h"
#include "filmstore/InstanceControl.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "util/ProgramError.h"

#include "Database.h"
#include "Query.h"

#include <QDir>
#include <QFile>

namespace {

const QString SavedEnglish = QStringLiteral(
    "Backup was successfully saved to '\\BACKUP\\' !\n\r"
    "-----------------------------------------------------------------------------\n\r"
    "To load a Backup, choose the Option\n\r\"Load Database Backup\" from menue \"Extras/Statistics\" !");
const QString SavedGerman = QStringLiteral(
    "Backup wurde erfolgreich im Programmverzeichnis unter '\\BACKUP\\' erstellt !\n\r"
    "-----------------------------------------------------------------------------\n\r"
    "Um ein Backup einzuspielen, wähle die Option\n\r\"Backup einspielen\" !");
const QString NoBackupFound =
    QStringLiteral("FEHLER: Es konnte kein Datenbank-Backup zum einspielen gefunden werden !");
const QString LoadedEnglish =
    QStringLiteral("The Database Backup was successfully loaded !\n\rThe Application will restart...");
const QString LoadedGerman =
    QStringLiteral("Das Backup wurde erfolgreich eingespielt !\n\rDas Programm wird neu gestartet...");
const QString NotLoadedEnglish = QStringLiteral("ERROR: The Backup couldn´t be loaded !");
const QString NotLoadedGerman = QStringLiteral("FEHLER: Das Backup konnte NICHT eingespielt werden !");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

DatabaseBackup::DatabaseBackup(const AppContext& context, Database& database, Query& statement,
                               InstanceControl& instance)
    : context_(context), database_(database), statement_(statement), instance_(instance)
{
}

void DatabaseBackup::CreateBackup(bool showMessage)
{
    const ProgramFolder& folder = context_.services.folder;
    if (!QDir(folder.root()).mkpath(QLatin1String(DatabasePaths::BackupFolder)))
        throw ProgramError(QStringLiteral("The folder \"%1\" cannot be created.")
                               .arg(shown(folder.path(QLatin1String(DatabasePaths::BackupFolder)))));

    // The old backup is only replaced once movies.abs has been opened and
    // completely enciphered.
    const QString databasePath = DatabasePaths::database(folder);
    QFile input(databasePath);
    if (!input.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("The database file \"%1\" cannot be opened: %2")
                               .arg(shown(databasePath), input.errorString()));
    // A file that is no plain database (still enciphered, foreign) would turn
    // the last good backup into one that can never be loaded.
    if (!DatabaseHeader::matches(input.peek(DatabaseHeader::Length)))
        throw ProgramError(QStringLiteral("The database file \"%1\" is no readable database; "
                                          "the backup was left as it was.")
                               .arg(shown(databasePath)));

    FileReplacement backup(DatabasePaths::backup(folder),
                           folder.path(QLatin1String(DatabasePaths::BackupScratchFile)));
    const DatabaseCipher cipher(context_.services.config.databasePassphrase);
    cipher.EncipherStream(input, backup.scratch(), input.size());
    input.close();
    backup.commit();

    if (showMessage)
        context_.services.dialogs.messageBox(QStringLiteral("INFO"), context_.german() ? SavedGerman : SavedEnglish,
                                             Dialogs::Icon::Information);
}

bool DatabaseBackup::backupLooksUsable() const
{
    return DatabaseHeader::encipheredFileStartsWithIt(DatabasePaths::backup(context_.services.folder),
                                                      context_.services.config.databasePassphrase);
}

DatabaseBackup::RestoreOutcome DatabaseBackup::RestoreBackup()
{
    const QString backupPath = DatabasePaths::backup(context_.services.folder);
    if (!QFile::exists(backupPath)) {
        context_.services.dialogs.messageBox(QStringLiteral("FEHLER"), NoBackupFound, Dialogs::Icon::Error);
        return RestoreOutcome::NoBackup;
    }

    statement_.close();
    database_.close();

    // A backup written under another passphrase would make every start fail
    // and restore it again, without end; movies.abs stays as it is.
    if (!backupLooksUsable()) {
        reportRestoreFailure();
        return RestoreOutcome::Failed;
    }
    // The copy replaces movies.abs in one rename once it is complete, so a
    // failed copy leaves the database file as it was.
    try {
        const QString databasePath = DatabasePaths::database(context_.services.folder);
        FileReplacement replacement(databasePath, scratchPathFor(databasePath));
        replacement.copyFrom(backupPath);
        replacement.commit();
    } catch (const ProgramError&) {
        reportRestoreFailure();
        return RestoreOutcome::Failed;
    }

    context_.services.dialogs.information(context_.german() ? LoadedGerman : LoadedEnglish);
    // The new instance checks the lock at once; it must be free before the start.
    instance_.releaseSingleInstanceLock();
    context_.services.desktop.startDetached(instance_.programFilePath(), {});
    instance_.endWithoutExitSequence();
    return RestoreOutcome::Restarted;
}

void DatabaseBackup::reportRestoreFailure()
{
    const QString text = context_.german() ? NotLoadedGerman : NotLoadedEnglish;
    context_.log.AppendLogLine(text, LogColour::Red);
    context_.services.dialogs.error(text);
}

void DeleteAllFilms(Query& statement)
{
    statement.close();
    statement.clearSql();
    statement.setSql(QStringLiteral("delete from movies;"));
    statement.execute();
}
