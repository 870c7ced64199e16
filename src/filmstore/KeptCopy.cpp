/*
 * Keeps a file under a second name: first as a hard link made under a scratch name and renamed
 * over the kept name, otherwise by copying the whole file through FileReplacement under that same
 * scratch name.
 */
#include "filmstore/KeptCopy.h"

#include "util/FileError.h"
#include "util/FileReplacement.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

QString scratchFor(const QString& keptPath)
{
    const QFileInfo kept(keptPath);
    // The scratch name sits in the kept file's directory with a leading "~", e.g. movies.abs.bak.1
    // uses ~movies.abs.bak.1, so the rename stays on one drive.
    return kept.dir().filePath(QLatin1Char('~') + kept.fileName());
}

} // namespace

void keepCopyOf(const QString& sourcePath, const QString& keptPath)
{
    const QString scratch = scratchFor(keptPath);
    // A leftover scratch file would make create_hard_link fail, so it goes first.
    QFile::remove(scratch);
    std::error_code error;
    std::filesystem::create_hard_link(fsPath(sourcePath), fsPath(scratch), error);
    if (!error) {
        std::filesystem::rename(fsPath(scratch), fsPath(keptPath), error);
        if (!error)
            return;
        QFile::remove(scratch);
        throw FileError::of(keptPath, FileAction::Write, error.value(), QString::fromStdString(error.message()));
    }
    FileReplacement copy(keptPath, scratch);
    copy.copyFrom(sourcePath);
    copy.commit();
}
