/*
 * Writes and loads the enciphered backup of the film database. CreateBackup enciphers the plain
 * database into a scratch file through FileReplacement and has CollectionCheck decipher and judge
 * that scratch copy. Only when the check passes does it set the old backup aside and commit the
 * new one. RestoreBackup closes the statement and the database, copies the backup into a scratch
 * file beside the database and checks it the same way. It then asks the user (button only), sets
 * the current file aside, commits, writes a marker holding the backup's SHA-256 digest and
 * restarts the program. The marker lets a start-triggered restore refuse to load the same backup
 * twice in a row, and forgetLoadedBackup removes it.
 */
#include "filmstore/Backup.h"

#include "crypto/DatabaseFile.h"
#include "filmstore/CollectionCheck.h"
#include "filmstore/DatabaseHeader.h"
#include "filmstore/DatabasePaths.h"
#include "filmstore/InstanceControl.h"
#include "filmstore/KeptCopy.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "util/DateTimeText.h"
#include "util/FileError.h"
#include "util/FileReplacement.h"

#include "Database.h"
#include "Query.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// Shown in the INFO box after a successful backup, but only when CreateBackup was asked to show
// messages; SavedGerman is its counterpart.
const QString SavedEnglish = QStringLiteral(
    "Backup was successfully saved to '\\BACKUP\\' !\n\r"
    "-----------------------------------------------------------------------------\n\r"
    "To load a Backup, choose the Option\n\r\"Load Database Backup\" from menue \"Extras/Statistics\" !");
const QString SavedGerman = QStringLiteral(
    "Backup wurde erfolgreich im Programmverzeichnis unter '\\BACKUP\\' erstellt !\n\r"
    "-----------------------------------------------------------------------------\n\r"
    "Um ein Backup einzuspielen, wähle die Option\n\r\"Backup einspielen\" !");
// Has no English counterpart: RestoreBackup shows it in every language setting.
const QString NoBackupFound =
    QStringLiteral("FEHLER: Es konnte kein Datenbank-Backup zum einspielen gefunden werden !");
const QString NotLoadedEnglish = QStringLiteral("ERROR: The Backup couldn´t be loaded !");
const QString NotLoadedGerman = QStringLiteral("FEHLER: Das Backup konnte NICHT eingespielt werden !");

// A path with the platform's separators, for the texts the user reads.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Both language variants are passed in, so each call site keeps its German and English text side
// by side; the literals are UTF-8 because of the umlauts.
QString pick(bool german, const char* germanText, const char* englishText)
{
    return QString::fromUtf8(german ? germanText : englishText);
}

// Hex SHA-256 of the whole file. If the file cannot be opened or read, the result is an empty
// string, which sameBackupLoadedBefore never matches.
QString digestOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file))
        return {};
    return QString::fromLatin1(digest.result().toHex());
}

// Either the count, or the word for unknown when currentFilmCount could not count the films.
QString filmCountText(std::optional<qint64> films, bool german)
{
    return films ? QString::number(*films) : pick(german, "unbekannt", "unknown");
}

} // namespace

// Order of precedence: an access error first, because then the contents were never judged; then a
// file that is not a database at all; then a foreign layout, marked by a non-empty layoutGerman;
// else the engine's damage text. Example: a table whose columns are in another order carries both
// a damage text and layout words, and gets the layout sentence.
QString describeFailedCheck(const CollectionCheck& check, bool german)
{
    if (check.accessError)
        return check.accessError->describe(german);
    if (check.noDatabase)
        return pick(german,
                    "Mit der eingestellten Passphrase (DatabasePassphrase in kelvora.ini) ergibt die Datei keine "
                    "Datenbank: sie ist beschädigt oder wurde mit einer anderen Passphrase verschlüsselt.",
                    "With the passphrase set for it (DatabasePassphrase in kelvora.ini) the file does not decipher "
                    "to a database: it is damaged, or it was enciphered with another passphrase.");
    if (!check.layoutGerman.isEmpty())
        return pick(german, "Es ist keine Filmsammlung dieses Programms: %1.",
                    "It is no film collection of this program: %1.")
            .arg(german ? check.layoutGerman : check.layoutEnglish);
    return pick(german, "Der Inhalt ist beschädigt (die Datenbank meldet: %1).",
                "Its contents are damaged (the database reports: %1).")
        .arg(check.damage);
}

DatabaseBackup::DatabaseBackup(const AppContext& context, Database& database, Query& statement,
                               InstanceControl& instance)
    : context_(context), database_(database), statement_(statement), instance_(instance)
{
}

bool DatabaseBackup::CreateBackup(bool showMessage)
{
    const ProgramFolder& folder = context_.services.folder;
    const bool german = context_.german();
    const QString databasePath = DatabasePaths::database(folder);
    const QString backupPath = DatabasePaths::backup(folder);
    try {
        // mkpath also succeeds when BACKUP already exists. On failure, the errno left by that
        // failed call is reported as a write error of the folder.
        const QString backupFolder = folder.path(QLatin1String(DatabasePaths::BackupFolder));
        if (!QDir(folder.root()).mkpath(QLatin1String(DatabasePaths::BackupFolder)))
            throw FileError::of(backupFolder, FileAction::Write, errno);

        // A file that is no plain database (still enciphered, foreign) would
        // turn the last good backup into one that can never be loaded.
        if (QFileInfo(databasePath).isFile() && !DatabaseHeader::fileStartsWithIt(databasePath)) {
            reportBackupFailure(pick(german, "Die Datenbankdatei \"%1\" ist keine lesbare Datenbank.",
                                     "The database file \"%1\" is no readable database.")
                                    .arg(shown(databasePath)),
                                showMessage);
            return false;
        }

        // Writes go to the scratch file. The backup path itself is replaced only by commit()
        // below, so every return or throw before that leaves the previous backup as it was.
        FileReplacement backup(backupPath, folder.path(QLatin1String(DatabasePaths::BackupScratchFile)));
        transformFileInto(databasePath, backup, context_.services.config.databasePassphrase,
                          CipherDirection::Encipher);
        // Read back whole: only a backup that deciphers to an intact
        // collection may take the place of the previous one.
        const CollectionCheck check =
            CollectionCheck::ofEncipheredFile(backup.scratchPath(), DatabasePaths::checkScratch(folder),
                                              context_.services.config.databasePassphrase);
        // The reason from describeFailedCheck goes into the failure text; the scratch copy is not
        // committed.
        if (!check.intact()) {
            reportBackupFailure(pick(german, "Das neue Backup ist beim Nachlesen durchgefallen: %1",
                                     "The new backup failed when it was read back: %1")
                                    .arg(describeFailedCheck(check, german)),
                                showMessage);
            return false;
        }
        // Only an existing backup is kept as the previous one; the very first backup has nothing
        // to keep.
        if (QFileInfo(backupPath).isFile())
            keepCopyOf(backupPath, folder.path(QLatin1String(DatabasePaths::PreviousBackupFile)));
        backup.commit();
    } catch (const FileError& error) {
        reportBackupFailure(error.describe(german), showMessage);
        return false;
    }

    if (showMessage)
        context_.services.dialogs.messageBox(QStringLiteral("INFO"), german ? SavedGerman : SavedEnglish,
                                             Dialogs::Icon::Information);
    return true;
}

// The full text keeps its "\n\r" line breaks for the error box. The log line gets them as spaces
// so it stays one line. The beep and the box come only with showBox.
void DatabaseBackup::reportBackupFailure(const QString& reason, bool showBox)
{
    const bool german = context_.german();
    const QString text =
        pick(german, "FEHLER: Das Backup konnte NICHT erstellt werden !\n\r%1\n\rDas vorherige Backup bleibt "
                     "unverändert erhalten.",
             "ERROR: The backup could NOT be created!\n\r%1\n\rThe previous backup is kept unchanged.")
            .arg(reason);
    // The copy is needed because replace() changes the string in place and text is const.
    context_.log.AppendLogLine(QString(text).replace(QStringLiteral("\n\r"), QStringLiteral(" ")), LogColour::Red);
    if (showBox) {
        context_.services.desktop.beep();
        context_.services.dialogs.error(text);
    }
}

DatabaseBackup::RestoreOutcome DatabaseBackup::RestoreBackup(RestoreTrigger trigger)
{
    const ProgramFolder& folder = context_.services.folder;
    const bool german = context_.german();
    const QString backupPath = DatabasePaths::backup(folder);
    const QString databasePath = DatabasePaths::database(folder);
    // Nothing has been closed or read yet, so the database stays open when no backup exists.
    if (!QFileInfo(backupPath).isFile()) {
        context_.services.dialogs.messageBox(QStringLiteral("FEHLER"), NoBackupFound, Dialogs::Icon::Error);
        return RestoreOutcome::NoBackup;
    }

    // Counted while the database is still open, because it is closed just below. A start-triggered
    // restore never asks the user, so it needs no count.
    const std::optional<qint64> currentFilms =
        trigger == RestoreTrigger::Button ? currentFilmCount() : std::nullopt;
    // Releases movies.abs before it is read and replaced; nothing in this method opens it again.
    statement_.close();
    database_.close();

    // Taken before any check, so the same digest is both compared with the marker and written into
    // it after a successful restore.
    const QString backupDigest = digestOf(backupPath);
    if (trigger == RestoreTrigger::Start && sameBackupLoadedBefore(backupDigest)) {
        // It was loaded at the last start, and the database still does not
        // open: loading it again would restart the program without end.
        const QString text = pick(
            german,
            "Das Backup wurde bereits beim letzten Start eingespielt, und die Datenbankdatei lässt sich trotzdem "
            "nicht öffnen.\n\rEs wird NICHT noch einmal eingespielt, damit das Programm nicht endlos neu startet."
            "\n\rDas Programm läuft ohne Datenbank weiter; \"%1\" bleibt unverändert.",
            "The backup was already loaded at the last start, and the database file still cannot be opened.\n\r"
            "It is NOT loaded again, so that the program does not restart without end.\n\r"
            "The program goes on without a database; \"%1\" stays as it is.")
                                 .arg(QLatin1String(DatabasePaths::DatabaseFile));
        context_.log.AppendLogLine(QString(text).replace(QStringLiteral("\n\r"), QStringLiteral(" ")),
                                   LogColour::Red);
        context_.services.desktop.beep();
        context_.services.dialogs.error(text);
        return RestoreOutcome::Failed;
    }

    // A file that is there but cannot be read is never replaced.
    if (QFileInfo::exists(databasePath)) {
        QFile current(databasePath);
        // errno is reset so the value read after a failed open belongs to that open, and it is
        // saved at once, before further calls can change it.
        errno = 0;
        if (!current.open(QIODevice::ReadOnly)) {
            const int errorNumber = errno;
            reportRestoreFailure(FileError::of(databasePath, FileAction::Read, errorNumber, current.errorString())
                                     .describe(german));
            return RestoreOutcome::Failed;
        }
    }

    // The backup's modification time in the short date and long time format, shown in the question
    // and in the success text.
    const QString backupDate = DateTimeText::shortDateLongTime(QFileInfo(backupPath).lastModified());
    qint64 backupFilms = 0;
    // Decides whether the success text names the before-restore file.
    bool keptCurrent = false;
    try {
        // The very bytes that will become movies.abs are checked: copied
        // beside it, deciphered into a scratch file, opened, counted and
        // checked by the engine.
        FileReplacement replacement(databasePath, scratchPathFor(databasePath));
        // The backup's bytes are copied into the scratch file, and the scratch file is synced, so
        // the check below judges exactly what commit will put in place.
        replacement.copyFrom(backupPath);
        replacement.syncScratch();
        // Each step calls the hook. A throw from it that is not a FileError leaves RestoreBackup
        // past the catch below, with the file state of that step.
        step(RestoreStep::BackupCopied);
        const CollectionCheck check =
            CollectionCheck::ofEncipheredFile(replacement.scratchPath(), DatabasePaths::checkScratch(folder),
                                              context_.services.config.databasePassphrase);
        // A failed check returns before commit, so movies.abs is untouched.
        if (!check.intact()) {
            reportRestoreFailure(pick(german, "Das Backup ist nicht verwendbar: %1", "The backup cannot be used: %1")
                                     .arg(describeFailedCheck(check, german)));
            return RestoreOutcome::Failed;
        }
        // Taken from the check, so the question and the success text count the films of the copy
        // that will be used.
        backupFilms = check.films;
        step(RestoreStep::BackupChecked);

        if (trigger == RestoreTrigger::Button && !askBeforeRestore(backupDate, backupFilms, currentFilms))
            return RestoreOutcome::Declined;

        // A missing database file, as after its loss at a start, leaves nothing to keep, and
        // keptCurrent stays false.
        if (QFileInfo(databasePath).isFile()) {
            keepCopyOf(databasePath, folder.path(QLatin1String(DatabasePaths::BeforeRestoreFile)));
            keptCurrent = true;
        }
        step(RestoreStep::CurrentKept);
        replacement.commit();
        step(RestoreStep::Replaced);
    } catch (const FileError& error) {
        reportRestoreFailure(error.describe(german));
        return RestoreOutcome::Failed;
    }

    // Written only after the replacement. If the marker cannot be opened, nothing is written and
    // the restore still goes on to the restart.
    QFile marker(folder.path(QLatin1String(DatabasePaths::RestoreMarkerFile)));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.write(backupDigest.toLatin1());
    marker.close();
    step(RestoreStep::MarkerWritten);

    QString text = pick(german, "Das Backup wurde erfolgreich eingespielt !\n\r(Backup vom %1 mit %2 Filmen)",
                        "The Database Backup was successfully loaded !\n\r(backup of %1 with %2 films)")
                       .arg(backupDate)
                       .arg(backupFilms);
    if (keptCurrent)
        text += pick(german, "\n\rDie bisherige Datenbankdatei bleibt als \"%1\" erhalten.",
                     "\n\rThe previous database file is kept as \"%1\".")
                    .arg(QLatin1String(DatabasePaths::BeforeRestoreFile));
    text += pick(german, "\n\rDas Programm wird neu gestartet...", "\n\rThe Application will restart...");
    // Shown before the restart, so the user reads it while this instance still runs.
    context_.services.dialogs.information(text);
    // The new instance checks the lock at once; it must be free before the start.
    instance_.releaseSingleInstanceLock();
    // The new instance gets no arguments. This one then ends without its exit sequence, so its
    // shutdown steps do not run behind the new start.
    context_.services.desktop.startDetached(instance_.programFilePath(), {});
    instance_.endWithoutExitSequence();
    return RestoreOutcome::Restarted;
}

// Without a database file there is nothing to count. A ProgramError from the query also gives
// nullopt, and the question then says the count is unknown.
std::optional<qint64> DatabaseBackup::currentFilmCount()
{
    if (!QFileInfo(DatabasePaths::database(context_.services.folder)).isFile())
        return std::nullopt;
    try {
        Query count(database_);
        count.setSql(QStringLiteral("select count(*) from movies;"));
        count.open();
        return count.integer(0);
    } catch (const ProgramError&) {
        return std::nullopt;
    }
}

// Builds the question from the backup's date and film count, the current count or the word for
// unknown, and the name under which the current file is kept. The answer decides between going on
// and Declined.
bool DatabaseBackup::askBeforeRestore(const QString& backupDate, qint64 backupFilms,
                                      std::optional<qint64> currentFilms)
{
    const bool german = context_.german();
    const QString question =
        pick(german,
             "Backup vom %1 mit %2 Filmen einspielen ?\n\rDie aktuelle Sammlung hat %3 Filme.\n\r"
             "Sie bleibt als \"%4\" im Programmverzeichnis erhalten.",
             "Load the backup of %1 with %2 films ?\n\rThe current collection has %3 films.\n\r"
             "It is kept as \"%4\" in the program folder.")
            .arg(backupDate)
            .arg(backupFilms)
            .arg(filmCountText(currentFilms, german), QLatin1String(DatabasePaths::BeforeRestoreFile));
    return context_.services.dialogs.askYesNo(pick(german, "Backup einspielen", "Load backup"), question,
                                              Dialogs::Icon::Warning, false);
}

// True only when the digest is non-empty, the marker can be read and its trimmed contents equal
// the digest. A missing marker or an unreadable backup therefore never blocks a restore.
bool DatabaseBackup::sameBackupLoadedBefore(const QString& backupDigest) const
{
    QFile marker(context_.services.folder.path(QLatin1String(DatabasePaths::RestoreMarkerFile)));
    if (backupDigest.isEmpty() || !marker.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLatin1(marker.readAll()).trimmed() == backupDigest;
}

// Removes the marker; a marker that is not there leaves nothing to do, and the result of remove is
// not used.
void DatabaseBackup::forgetLoadedBackup()
{
    QFile::remove(context_.services.folder.path(QLatin1String(DatabasePaths::RestoreMarkerFile)));
}

// Without a hook, the steps pass silently.
void DatabaseBackup::step(RestoreStep done)
{
    if (afterRestoreStep)
        afterRestoreStep(done);
}

// Unlike reportBackupFailure, it always shows the error box, without a beep. The log line again
// gets the line breaks as spaces.
void DatabaseBackup::reportRestoreFailure(const QString& reason)
{
    const bool german = context_.german();
    const QString text = (german ? NotLoadedGerman : NotLoadedEnglish) + QStringLiteral("\n\r") + reason
                         + pick(german, "\n\rDie aktuelle Datenbankdatei bleibt unverändert.",
                                "\n\rThe current database file stays as it is.");
    context_.log.AppendLogLine(QString(text).replace(QStringLiteral("\n\r"), QStringLiteral(" ")), LogColour::Red);
    context_.services.dialogs.error(text);
}

// The open result set is closed and the old statement text cleared before the delete is set and
// run.
void DeleteAllFilms(Query& statement)
{
    statement.close();
    statement.clearSql();
    statement.setSql(QStringLiteral("delete from movies;"));
    statement.execute();
}
