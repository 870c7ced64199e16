/*
 * Moves a film's cover file to the name of its new title and tells the user how that went.
 * RenameCover stores the old title's cover path in the public CoverName and leaves silently when
 * no regular file is there. Otherwise it forms the new name by the CoverFiles rule, asks
 * freeCoverPath for a name no file holds, and renames. report writes a coloured log line and shows
 * a box, in German or English as the context says at that moment.
 */
#include "covers/TCover.h"

#include "covers/CoverFiles.h"
#include "log/LogBook.h"
#include "session/AppContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TCover::TCover(const AppContext& context) : context_(context)
{
}

QString TCover::freeCoverPath(const QString& wanted)
{
    // A dangling symbolic link makes exists() false but still holds the name, so it counts as
    // taken as well.
    if (!QFileInfo::exists(wanted) && !QFileInfo(wanted).isSymLink())
        return wanted;
    const QFileInfo info(wanted);
    // For "cover/Heat.jpg" the stem is "cover/Heat" and the extension ".jpg", so the candidates
    // are "cover/Heat (2).jpg", then "cover/Heat (3).jpg", and so on.
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString extension = QLatin1Char('.') + info.suffix();
    // The loop has no upper bound and ends only at the first free candidate.
    for (int number = 2;; ++number) {
        const QString candidate = stem + QStringLiteral(" (%1)").arg(number) + extension;
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

void TCover::RenameCover(const QString& presentTitle, const QString& newTitle)
{
    CoverName = CoverFiles::coverFilePath(context_.services.folder, presentTitle);
    const QFileInfo present(CoverName);
    if (!present.isFile())
        return;
    const QString wanted = CoverFiles::coverFilePath(context_.services.folder, newTitle);
    // Two titles can share a file name once unsafe characters are replaced;
    // then the cover is already where it belongs.
    if (QFileInfo(wanted).absoluteFilePath() == present.absoluteFilePath()) {
        report(true);
        return;
    }
    // The rename goes to a name that was free when freeCoverPath checked, so an existing cover of
    // the new title stays untouched.
    report(QFile::rename(CoverName, freeCoverPath(wanted)));
}

void TCover::report(bool moved)
{
    const bool german = context_.german();
    if (moved) {
        const QString text = german ? QStringLiteral("Cover wurde erfolgreich geändert. ")
                                    : QStringLiteral("Cover was changed successfully. ");
        context_.log.AppendLogLine(text, LogColour::Green);
        context_.services.dialogs.information(text);
        return;
    }
    const QString text = german ? QStringLiteral("FEHLER beim aktualisieren des Covers. ")
                                : QStringLiteral("An ERROR occured while changing the Cover. ");
    context_.log.AppendLogLine(text, LogColour::Red);
    context_.services.dialogs.error(text);
}
