/*
 * Writes new content to a scratch file and swaps it in for the target. The constructor opens the
 * scratch, write and copyFrom fill it, and syncScratch or flushScratch make it readable by path
 * for a check. commit then syncs the scratch, renames it over the target and syncs the folder.
 * Each step clears errno before its call and passes what the call left to FileError::of, so a
 * value left over from earlier is never taken for the cause. The destructor removes the scratch
 * unless commit has got past the rename.
 */
#include "util/FileReplacement.h"

#include "util/FileError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

bool syncToDisk(QFile& file)
{
    // Qt's own buffer has to reach the system before the handle is forced to the disk, or the sync
    // would miss the last bytes.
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
    errno = 0;
    if (!scratch_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const int errorNumber = errno;
        throw FileError::of(scratchPath, FileAction::Write, errorNumber, scratch_.errorString());
    }
}

FileReplacement::~FileReplacement()
{
    // After a commit the scratch path no longer names a file of ours, so nothing is removed then.
    if (!committed_) {
        scratch_.close();
        scratch_.remove();
    }
}

void FileReplacement::copyFrom(const QString& sourcePath)
{
    QFile source(sourcePath);
    errno = 0;
    if (!source.open(QIODevice::ReadOnly)) {
        const int errorNumber = errno;
        throw FileError::of(sourcePath, FileAction::Read, errorNumber, source.errorString());
    }
    // Reading in pieces of 1 MiB keeps a large file from being held in memory whole.
    constexpr qint64 PieceSize = 1 << 20;
    QByteArray piece;
    while (!source.atEnd()) {
        errno = 0;
        piece = source.read(PieceSize);
        if (piece.isEmpty() && source.error() != QFileDevice::NoError) {
            const int errorNumber = errno;
            throw FileError::of(sourcePath, FileAction::Read, errorNumber, source.errorString());
        }
        write(piece.constData(), piece.size());
    }
    // The whole scratch size is compared with the source size, so nothing may be written to the
    // scratch before copyFrom.
    if (scratch_.size() != source.size())
        throw FileError(sourcePath, FileAction::Read, FileFault::Other,
                        QStringLiteral("%1 of %2 bytes").arg(scratch_.size()).arg(source.size()));
}

void FileReplacement::write(const char* data, qint64 count)
{
    errno = 0;
    if (scratch_.write(data, count) != count) {
        const int errorNumber = errno;
        throw FileError::of(scratch_.fileName(), FileAction::Write, errorNumber, scratch_.errorString());
    }
}

void FileReplacement::syncScratch()
{
    errno = 0;
    if (!syncToDisk(scratch_)) {
        const int errorNumber = errno;
        throw FileError::of(scratch_.fileName(), FileAction::Write, errorNumber, scratch_.errorString());
    }
}

void FileReplacement::flushScratch()
{
    errno = 0;
    if (!scratch_.flush()) {
        const int errorNumber = errno;
        throw FileError::of(scratch_.fileName(), FileAction::Write, errorNumber, scratch_.errorString());
    }
}

void FileReplacement::commit()
{
    // The new file keeps the rights of the one it replaces, but always stays
    // readable and writable for its owner: a file without them could never
    // be opened again.
    if (QFileInfo::exists(targetPath_))
        scratch_.setPermissions(QFileInfo(targetPath_).permissions() | QFile::ReadOwner | QFile::WriteOwner);
    // The scratch is synced and closed before the rename, so the target's name never points at
    // content still on its way to the disk.
    syncScratch();
    scratch_.close();

    std::error_code error;
    std::filesystem::rename(std::filesystem::path(scratch_.fileName().toStdU16String()),
                            std::filesystem::path(targetPath_.toStdU16String()), error);
    // The error code's value goes to FileError::of as the error number, and its message becomes
    // the system text.
    if (error)
        throw FileError::of(targetPath_, FileAction::Write, error.value(), QString::fromStdString(error.message()));
    // committed_ is set before the folder sync, which never throws, so the destructor leaves the
    // renamed file alone.
    committed_ = true;
    syncFolder(QFileInfo(targetPath_).absolutePath());
}
