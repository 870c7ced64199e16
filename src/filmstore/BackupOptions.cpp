#include "filmstore/BackupOptions.h"

#include "filmstore/Backup.h"
#include "filmstore/DatabasePaths.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"

#include "Database.h"
#include "Query.h"

#include <QDir>
#include <QFile>

namespace {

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

BackupOptions::BackupOptions(Services services, LogBook& log, const CurrentLanguage& language,
                             DatabaseBackup& backup, Database& database, Query& statement,
                             std::function<void()> updateDatabaseStatistics)
    : services_(services), log_(log), language_(language), backup_(backup), database_(database),
      statement_(statement), updateDatabaseStatistics_(std::move(updateDatabaseStatistics))
{
}

void BackupOptions::AdvSmoothButtonCREATEDBBACKUPClick()
{
    log_.AppendLogLine(QStringLiteral("Erstelle Backup der Datenbank."), LogColour::Yellow);
    // The engine must not hold movies.abs while it is read; the next
    // statement opens it again.
    statement_.close();
    database_.close();
    backup_.CreateBackup(true);
}

void BackupOptions::AdvSmoothButtonINSERTBACKUPClick()
{
    log_.AppendLogLine(QStringLiteral("Lade Backup der Datenbank."), LogColour::Yellow);
    backup_.RestoreBackup();
}

void BackupOptions::AdvSmoothButtonDROPDATABASEClick()
{
    const ResetTexts& texts = language_.isGerman() ? German : English;
    const QString title = QString::fromUtf8(texts.title);
    Dialogs& dialogs = services_.dialogs;

    services_.desktop.beep();
    if (dialogs.askYesNo(title, QString::fromUtf8(texts.deleteFilms), Dialogs::Icon::Warning, false)) {
        log_.AppendLogLine(QStringLiteral("Setze Datenbank zurück !"), LogColour::Red);
        DeleteAllFilms(statement_);
        if (dialogs.askYesNo(title, QString::fromUtf8(texts.deleteCovers), Dialogs::Icon::Warning, false)) {
            const bool deleted = deleteAllCovers();
            services_.desktop.beep();
            if (deleted)
                dialogs.information(QString::fromUtf8(texts.coversDeleted));
            else
                dialogs.error(QString::fromUtf8(texts.coversNotDeleted));
        }
    }
    updateDatabaseStatistics_();
}

bool BackupOptions::deleteAllCovers() const
{
    const QDir covers(services_.folder.path(QLatin1String(DatabasePaths::CoverFolder)));
    bool allDeleted = true;
    const QFileInfoList matches = covers.entryInfoList({QLatin1String(DatabasePaths::CoverPattern)},
                                                       QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& cover : matches)
        allDeleted = QFile::remove(cover.absoluteFilePath()) && allDeleted;
    return allDeleted;
}
