#include "util/FileReplacement.h"

#include "util/ProgramError.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool syncToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#if defined(Q_OS_WIN)
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Makes the rename itself survive a power loss; a folder that cannot be
// synced is no failure, the file is complete either way.
void syncFolder(const QString& folder)
{
#if !defined(Q_OS_WIN)
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
#else
    Q_UNUSED(folder);
#endif
}

} // namespace

FileReplacement::FileReplacement(const QString& targetPath, const QString& scratchPath)
    : targetPath_(targetPath), scratch_(scratchPath)
{
    if (!scratch_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ProgramError(QStringLiteral("The file \"%1\" cannot be created: %2")
                               .arg(shown(scratchPath), scratch_.errorString()));
}

FileReplacement::~FileReplacement()
{
    if (!committed_) {
        scratch_.close();
        scratch_.remove();
    }
}

void FileReplacement::copyFrom(const QString& sourcePath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("The file \"%1\" cannot be opened: %2")
                               .arg(shown(sourcePath), source.errorString()));
    constexpr qint64 PieceSize = 1 << 20;
    QByteArray piece;
    while (!source.atEnd()) {
        piece = source.read(PieceSize);
        if (piece.isEmpty() && source.error() != QFileDevice::NoError)
            throw ProgramError(QStringLiteral("The file \"%1\" cannot be read: %2")
                                   .arg(shown(sourcePath), source.errorString()));
        if (scratch_.write(piece) != piece.size())
            throw ProgramError(QStringLiteral("The file \"%1\" cannot be written: %2")
                                   .arg(shown(scratch_.fileName()), scratch_.errorString()));
    }
    if (scratch_.size() != source.size())
        throw ProgramError(QStringLiteral("The file \"%1\" was not copied completely.").arg(shown(sourcePath)));
}

void FileReplacement::commit()
{
    if (QFileInfo::exists(targetPath_))
        scratch_.setPermissions(QFileInfo(targetPath_).permissions());
    if (!syncToDisk(scratch_))
        throw ProgramError(QStringLiteral("The file \"%1\" cannot be written: %2")
                               .arg(shown(scratch_.fileName()), scratch_.errorString()));
    scratch_.close();

    std::error_code error;
    std::filesystem::rename(std::filesystem::path(scratch_.fileName().toStdU16String()),
                            std::filesystem::path(targetPath_.toStdU16String()), error);
    if (error)
        throw ProgramError(QStringLiteral("The file \"%1\" cannot be replaced: %2")
                               .arg(shown(targetPath_), QString::fromStdString(error.message())));
    committed_ = true;
    syncFolder(QFileInfo(targetPath_).absolutePath());
}
