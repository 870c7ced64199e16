/*
 * Carries movies.abs through one run: at start it is checked, deciphered aside when enciphered,
 * and opened, or the backup is restored when it is damaged. At exit it is released, backed up, and
 * enciphered again. Three flags tie the steps together: fileIsPlain_ says movies.abs is this run's
 * plain collection and must be enciphered, opened_ says the engine opened it and a backup may be
 * written, and ending_ lets only one of the two exit paths run. Every failure to read or write the
 * file goes through reportUnusable and leaves the file untouched. A missing or damaged file goes
 * through restoreDamagedFile to the backup.
 */
#include "filmstore/DatabaseLifecycle.h"

#include "crypto/DatabaseFile.h"
#include "filmstore/Backup.h"
#include "filmstore/CollectionCheck.h"
#include "filmstore/DatabaseHeader.h"
#include "filmstore/DatabasePaths.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "util/FileError.h"
#include "util/FileReplacement.h"
#include "platform/ProgramFolder.h"

#include "Database.h"
#include "Query.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <future>

namespace {

QString pick(bool german, const char* germanText, const char* englishText)
{
    return QString::fromUtf8(german ? germanText : englishText);
}

QString oneLine(QString text)
{
    // Messages break lines with the pair "\n\r"; only that pair becomes a space, so the log book
    // gets one line per message.
    return text.replace(QStringLiteral("\n\r"), QStringLiteral(" "));
}

} // namespace

DatabaseLifecycle::DatabaseLifecycle(const AppContext& context, Database& database, Query& statement,
                                     DatabaseBackup& backup)
    : context_(context), database_(database), statement_(statement), backup_(backup)
{
}

DatabaseLifecycle::Outcome DatabaseLifecycle::openAtStart()
{
    const QString path = DatabasePaths::database(context_.services.folder);
    const bool german = context_.german();
    // A missing file is treated like a damaged one, so it goes to the backup rather than being
    // reported as unusable.
    if (!QFileInfo::exists(path))
        return restoreDamagedFile(FileError(path, FileAction::Read, FileFault::Missing).describe(german));
    {
        QFile readable(path);
        // errno is cleared first so that the number read after a failed open belongs to this open.
        // A folder standing in the file's place counts as unreadable, not damaged.
        errno = 0;
        if (QFileInfo(path).isDir() || !readable.open(QIODevice::ReadOnly)) {
            const int errorNumber = errno;
            reportUnusable(FileError::of(path, FileAction::Read, errorNumber, readable.errorString()));
            return Outcome::Unopened;
        }
    }
    // The file must take the films of this run and its encipherment at exit.
    if (const std::optional<FileFault> fault = FileError::cannotWrite(path)) {
        reportUnusable(FileError(path, FileAction::Write, *fault));
        return Outcome::Unopened;
    }

    // Starts as Unreadable. Each branch below either sets it or returns.
    CollectionCheck check;
    if (DatabaseHeader::fileStartsWithIt(path)) {
        // Deciphering a plain file would make it unreadable.
        context_.log.AppendLogLine(QStringLiteral("Die Datenbankdatei ist unverschlüsselt, das Programm wurde "
                                                  "nicht regulär beendet. Öffne sie ohne Entschlüsselung."),
                                   LogColour::Yellow);
        check = CollectionCheck::ofPlainFile(path);
        // Only an intact file is this run's to encipher at exit; one that is
        // locked or damaged stays exactly as it was found.
        fileIsPlain_ = check.intact();
    } else {
        try {
            // Deciphered aside and checked there: a file that does not
            // decipher to an intact collection stays exactly as it was found.
            FileReplacement plain(path, scratchPathFor(path));
            transformFileInto(path, plain, context_.services.config.databasePassphrase, CipherDirection::Decipher,
                              ScratchSync::ByCaller);
            // The disk takes the scratch file while the check reads it from
            // the system's cache; it replaces movies.abs only when both are done.
            std::future<void> synced = std::async(std::launch::async, [&plain] { plain.syncScratch(); });
            check = CollectionCheck::ofPlainFile(plain.scratchPath());
            synced.get();
            if (check.intact()) {
                plain.commit();
                fileIsPlain_ = true;
                context_.log.AppendLogLine(QStringLiteral("Entschlüssele Skarnel"), LogColour::Green);
            }
        } catch (const FileError& error) {
            reportUnusable(error);
            return Outcome::Unopened;
        }
    }

    // An Unreadable verdict carries its accessError, and it is dereferenced here without a test.
    if (check.verdict == CollectionCheck::Verdict::Unreadable) {
        reportUnusable(*check.accessError);
        return Outcome::Unopened;
    }
    if (check.verdict == CollectionCheck::Verdict::Damaged)
        return restoreDamagedFile(describeFailedCheck(check, german));

    const Outcome outcome = OpenMoviesDatabase();
    if (outcome == Outcome::Opened)
        context_.log.AppendLogLine(QStringLiteral("Registriere Datenbank bei der Datenbank Engine"), LogColour::Green);
    return outcome;
}

DatabaseLifecycle::Outcome DatabaseLifecycle::OpenMoviesDatabase()
{
    const QString path = DatabasePaths::database(context_.services.folder);
    try {
        // On success the restore marker is cleared, so a later damaged start may load the same
        // backup again.
        database_.open(path, QLatin1String(DatabasePaths::DatabaseName));
        opened_ = true;
        // It opened: should it fail at a later start, the backup may help again.
        backup_.forgetLoadedBackup();
        return Outcome::Opened;
    } catch (const ProgramError& failure) {
        // The connection is closed and the file checked again, to tell damage, which goes to the
        // backup, from a fault of access. When the check finds the file intact, or reports no
        // access error, the engine's own message is reported as an Other read fault.
        database_.close();
        const CollectionCheck check = CollectionCheck::ofPlainFile(path);
        if (check.verdict == CollectionCheck::Verdict::Damaged)
            return restoreDamagedFile(describeFailedCheck(check, context_.german()));
        reportUnusable(check.accessError ? *check.accessError
                                         : FileError(path, FileAction::Read, FileFault::Other, failure.message()));
        return Outcome::Unopened;
    }
}

DatabaseLifecycle::Outcome DatabaseLifecycle::restoreDamagedFile(const QString& finding)
{
    // The splash is brought to the front before the information box appears.
    if (splash_)
        context_.services.desktop.raiseWindow(splash_);
    context_.log.AppendLogLine(oneLine(finding), LogColour::Red);
    context_.services.dialogs.information(QStringLiteral("Die Datenbankdatei ist fehlerhaft. Versuche Backup zu "
                                                         "laden...\n\r")
                                          + finding);
    // Restarted means the backup was loaded and this instance ends. Any other outcome of the
    // restore leaves the program without a database.
    if (backup_.RestoreBackup(DatabaseBackup::RestoreTrigger::Start) == DatabaseBackup::RestoreOutcome::Restarted)
        return Outcome::Restarted;
    reportNoUsableBackup(finding);
    return Outcome::Unopened;
}

void DatabaseLifecycle::reportNoUsableBackup(const QString& finding)
{
    const bool german = context_.german();
    const ProgramFolder& folder = context_.services.folder;
    const bool databaseThere = QFileInfo::exists(DatabasePaths::database(folder));
    const bool backupThere = QFileInfo::exists(DatabasePaths::backup(folder));
    QString text = pick(german, "Die Datenbankdatei \"movies.abs\" kann nicht geöffnet werden, und es gibt kein "
                                "verwendbares Backup.\n\r",
                        "The database file \"movies.abs\" cannot be opened, and there is no usable backup.\n\r")
                   + finding;
    // For example, with movies.abs present and no backup file, the text adds only "The database
    // file is kept unchanged."; with neither present, it adds nothing here.
    if (databaseThere || backupThere)
        text += QStringLiteral("\n\r")
                + (databaseThere && backupThere
                       ? pick(german, "Die Datenbankdatei und das Backup bleiben unverändert erhalten.",
                              "The database file and the backup are kept unchanged.")
                   : databaseThere ? pick(german, "Die Datenbankdatei bleibt unverändert erhalten.",
                                          "The database file is kept unchanged.")
                                   : pick(german, "Das Backup bleibt unverändert erhalten.",
                                          "The backup is kept unchanged."));
    text += pick(german,
                 "\n\rDas Programm läuft ohne Datenbank weiter: Filme lassen sich weder anzeigen noch hinzufügen."
                 "\n\rWas Sie tun können: Wurde DatabasePassphrase in kelvora.ini geändert, tragen Sie die frühere "
                 "Passphrase wieder ein. Sonst legen Sie ein intaktes Backup als BACKUP\\movies.abs.bak ab, oder "
                 "beginnen Sie neu, indem Sie \"movies.abs\" an einen anderen Ort verschieben und die leere "
                 "Datenbank TOOLS\\DB\\movies.abs an ihre Stelle kopieren. Starten Sie das Programm dann neu.",
                 "\n\rThe program goes on without a database: films can neither be shown nor added.\n\r"
                 "What you can do: if DatabasePassphrase was changed in kelvora.ini, enter the former passphrase "
                 "again. Otherwise place an intact backup as BACKUP\\movies.abs.bak, or begin anew by moving "
                 "\"movies.abs\" elsewhere and copying the empty database TOOLS\\DB\\movies.abs in its place. "
                 "Then start the program again.");
    context_.log.AppendLogLine(oneLine(text), LogColour::Red);
    context_.services.desktop.beep();
    context_.services.dialogs.error(text);
    withoutDatabase();
}

void DatabaseLifecycle::withoutDatabase()
{
    // The reason is stored in the database object, so later statements answer with it instead of
    // running.
    database_.setWhyNoFile(pick(context_.german(),
                                "Es ist keine Datenbank geöffnet: die Datenbankdatei \"movies.abs\" konnte beim "
                                "Start nicht verwendet werden (die Meldung dazu steht im Logbuch). Beheben Sie die "
                                "Ursache und starten Sie das Programm neu.",
                                "No database is open: the database file \"movies.abs\" could not be used at the "
                                "start (the log book holds the message). Remove the cause and start the program "
                                "again."));
}

void DatabaseLifecycle::reportUnusable(const FileError& error)
{
    const bool german = context_.german();
    // Access faults never count as damage: the backup is not loaded, and the file keeps its bytes.
    const QString text =
        pick(german,
             "Die Datenbankdatei kann nicht verwendet werden.\n\r%1\n\rSie gilt deshalb nicht als beschädigt und "
             "wird NICHT durch das Backup ersetzt. Das Programm läuft ohne Datenbank weiter; beheben Sie die "
             "Ursache und starten Sie es neu.",
             "The database file cannot be used.\n\r%1\n\rIt is therefore not taken as damaged and is NOT replaced "
             "by the backup. The program goes on without a database; remove the cause and start it again.")
            .arg(error.describe(german));
    context_.log.AppendLogLine(oneLine(text), LogColour::Red);
    context_.services.desktop.beep();
    context_.services.dialogs.error(text);
    withoutDatabase();
}

void DatabaseLifecycle::releaseDatabase()
{
    statement_.close();
    database_.close();
}

bool DatabaseLifecycle::backupAtExit()
{
    // Still enciphered (it was not used in this run): there is nothing new to keep.
    if (!fileIsPlain_ || !QFileInfo::exists(DatabasePaths::database(context_.services.folder)))
        return false;
    // fileIsPlain_ may be true while opened_ is false, for example when a deciphered, intact file
    // was committed but the engine then failed to open it. In that case no backup is written, but
    // encipherAtExit still enciphers the file.
    if (!opened_) {
        // A file that never opened would replace the last good backup.
        context_.log.AppendLogLine(QStringLiteral("Die Datenbank konnte nicht geöffnet werden. Das letzte Backup "
                                                  "bleibt unverändert."),
                                   LogColour::Red);
        return false;
    }
    return backup_.CreateBackup(false);
}

std::optional<QString> DatabaseLifecycle::encipherAtExit(bool backupWritten)
{
    const QString path = DatabasePaths::database(context_.services.folder);
    if (!fileIsPlain_ || !QFileInfo::exists(path))
        return std::nullopt;
    try {
        // The backup holds the enciphered form, so copying it over movies.abs gives the same bytes
        // as enciphering the file again; commit swaps them in.
        if (backupWritten) {
            // The backup holds exactly the bytes that enciphering movies.abs
            // gives now, and it has been read back whole.
            FileReplacement replacement(path, scratchPathFor(path));
            replacement.copyFrom(DatabasePaths::backup(context_.services.folder));
            replacement.commit();
        } else {
            EncryptDatabaseFile(path, context_.services.config.databasePassphrase);
        }
        // Cleared only after success, so a failed encipherment leaves the flag set and the file
        // plain; the next start then opens it as plain.
        fileIsPlain_ = false;
        return std::nullopt;
    } catch (const FileError& error) {
        const bool german = context_.german();
        return error.describe(german)
               + pick(german,
                      "\n\rDie Datenbankdatei \"movies.abs\" bleibt deshalb unverschlüsselt; der nächste Start "
                      "öffnet sie so, wie sie ist.",
                      "\n\rThe database file \"movies.abs\" therefore stays unenciphered; the next start opens it "
                      "as it is.");
    }
}

void DatabaseLifecycle::runExitSequence(const std::function<void()>& otherPartsSteps)
{
    // Set first, so an abnormal end during this sequence does nothing in secureAtAbnormalEnd. The
    // connection is released before the backup reads the file. The other parts' steps run between
    // backup and encipherment, and each step runs even when the one before it failed.
    ending_ = true;
    releaseDatabase();
    const bool backupWritten = backupAtExit();
    if (otherPartsSteps)
        otherPartsSteps();
    if (const std::optional<QString> failure = encipherAtExit(backupWritten)) {
        context_.services.desktop.beep();
        context_.services.dialogs.error(*failure);
    }
}

QStringList DatabaseLifecycle::secureAtAbnormalEnd()
{
    if (ending_)
        return {};
    ending_ = true;
    releaseDatabase();
    const QString path = DatabasePaths::database(context_.services.folder);
    // The header is read again from disk, because a restore may have put the enciphered backup in
    // place while the flag still says plain. In that case the flag is cleared and nothing is
    // written.
    if (!fileIsPlain_ || !DatabaseHeader::fileStartsWithIt(path)) {
        fileIsPlain_ = false;
        return {};
    }
    const bool backupWritten = backupAtExit();
    // No box can be shown here, so the failure goes to the log book and back to the caller as one
    // line.
    if (const std::optional<QString> failure = encipherAtExit(backupWritten)) {
        context_.log.AppendLogLine(oneLine(*failure), LogColour::Red);
        return {oneLine(*failure)};
    }
    return {};
}
