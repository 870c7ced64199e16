/*
 * Handles the options page's backup, restore and reset buttons. Each handler writes a log line and
 * then hands the work to DatabaseBackup, DeleteAllFilms or deleteAllCovers. The reset handler asks
 * its questions in the chosen language from a pair of text tables. At the end it refreshes the
 * statistics through the callback passed to the constructor.
 */
#include "filmstore/BackupOptions.h"

#include "filmstore/Backup.h"
#include "filmstore/DatabasePaths.h"
#include "log/LogBook.h"
#include "session/AppContext.h"

#include "Database.h"
#include "Query.h"

#include <QDir>
#include <QFile>

namespace {

// One language's texts for the reset: the two questions, the box title and the two results of
// deleting covers.
struct ResetTexts {
    const char* deleteFilms;
    const char* deleteCovers;
    const char* title;
    const char* coversDeleted;
    const char* coversNotDeleted;
};

constexpr ResetTexts English{
    "Are you sure you want to delete all datasets from the database ?",
    "Shall all covers be deleted too ?",
    "Attention",
    "All covers were successfully deleted !",
    "ERROR while deleting the covers!",
};
constexpr ResetTexts German{
    "Alle Datensätze der Datenbank wirklich löschen ?",
    "Sollen alle Cover aus der Ablage entfernt werden ?",
    "Achtung",
    "Alle Cover wurden gelöscht !",
    "FEHLER beim löschen der Cover!",
};

} // namespace

BackupOptions::BackupOptions(const AppContext& context, DatabaseBackup& backup, Database& database,
                             Query& statement, std::function<void()> updateDatabaseStatistics)
    : context_(context), backup_(backup), database_(database), statement_(statement),
      updateDatabaseStatistics_(std::move(updateDatabaseStatistics))
{
}

void BackupOptions::AdvSmoothButtonCREATEDBBACKUPClick()
{
    context_.log.AppendLogLine(QStringLiteral("Erstelle Backup der Datenbank."), LogColour::Yellow);
    // The engine must not hold movies.abs while it is read; the next
    // statement opens it again.
    statement_.close();
    // CreateBackup needs the database closed; it is not opened again here.
    database_.close();
    backup_.CreateBackup(true);
}

void BackupOptions::AdvSmoothButtonINSERTBACKUPClick()
{
    context_.log.AppendLogLine(QStringLiteral("Lade Backup der Datenbank."), LogColour::Yellow);
    // The default trigger is the button, so the user is asked first. The outcome is not used,
    // since RestoreBackup reports each case itself.
    backup_.RestoreBackup();
}

void BackupOptions::AdvSmoothButtonDROPDATABASEClick()
{
    const ResetTexts& texts = context_.german() ? German : English;
    const QString title = QString::fromUtf8(texts.title);
    Dialogs& dialogs = context_.services.dialogs;

    context_.services.desktop.beep();
    // Answering No deletes nothing, but the statistics are still refreshed below.
    if (dialogs.askYesNo(title, QString::fromUtf8(texts.deleteFilms), Dialogs::Icon::Warning, false)) {
        context_.log.AppendLogLine(QStringLiteral("Setze Datenbank zurück !"), LogColour::Red);
        DeleteAllFilms(statement_);
        // Covers are asked about only after the films were deleted; answering No keeps every
        // cover.
        if (dialogs.askYesNo(title, QString::fromUtf8(texts.deleteCovers), Dialogs::Icon::Warning, false)) {
            const bool deleted = deleteAllCovers();
            context_.services.desktop.beep();
            if (deleted)
                dialogs.information(QString::fromUtf8(texts.coversDeleted));
            else
                dialogs.error(QString::fromUtf8(texts.coversNotDeleted));
        }
    }
    // Runs after every answer. It is skipped only when an exception from DeleteAllFilms ends the
    // handler first.
    updateDatabaseStatistics_();
}

// Lists regular files matching the cover pattern, including hidden and system files. A missing or
// empty folder gives an empty list and so true.
bool BackupOptions::deleteAllCovers() const
{
    const QDir covers(context_.services.folder.path(QLatin1String(DatabasePaths::CoverFolder)));
    bool allDeleted = true;
    const QFileInfoList matches = covers.entryInfoList({QLatin1String(DatabasePaths::CoverPattern)},
                                                       QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& cover : matches)
        allDeleted = QFile::remove(cover.absoluteFilePath()) && allDeleted;
    return allDeleted;
}
