#include "covers/CoverFiles.h"

#include "filmstore/RecordRules.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

namespace CoverFiles {

namespace {

bool refusedInFileName(QChar character)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    return character.isNull() || refused.contains(character);
}

} // namespace

QString safeTitle(const QString& title)
{
    QString safe = title;
    for (QChar& character : safe)
        if (refusedInFileName(character))
            character = QLatin1Char('_');
    return safe;
}

QString coverFileName(const QString& title)
{
    // The stored title is the typed one after the apostrophe rule, the
    // padding and the cut to the field's width; all three are no-ops on a
    // title read back from the table, so a cover found by the typed title and
    // one found by the stored title are the same file.
    return QLatin1String(CoverFolder) + QLatin1Char('/') + safeTitle(storedTitle(title)) +
           QLatin1String(CoverExtension);
}

QString coverFilePath(const ProgramFolder& folder, const QString& title)
{
    return folder.path(coverFileName(title));
}

QString noCoverPath(const ProgramFolder& folder)
{
    return folder.path(QLatin1String(NoCoverFile));
}

bool deleteCover(const ProgramFolder& folder, const QString& title)
{
    const QString path = coverFilePath(folder, title);
    const QFileInfo cover(path);
    if (!cover.exists() && !cover.isSymLink())
        return true;
    if (cover.isDir())
        return false;
    return QFile::remove(path);
}

} // namespace CoverFiles
