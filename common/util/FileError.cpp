/*
 * Turns a failed file call into a FileFault and a sentence a user can act on. diagnose checks in a
 * fixed order. A folder in the file's place comes first, then the error number, then the file's
 * and drive's present state: existence and readability for reads, and for writes the drive, its
 * free room, the folder and the file. cannotWrite runs the same write checks before any write
 * happens. causeText and sentence put a fault into English or German words. The constructor stores
 * the English sentence as the ProgramError message, and describe can rebuild it in either language
 * from the stored parts.
 */
#include "util/FileError.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

#if !defined(Q_OS_WIN)
#include <unistd.h>
#endif

namespace {

// Less room than this on a drive that just refused a write counts as full.
constexpr qint64 NearlyFullBytes = 256 * 1024;

// On Windows this asks Qt whether the folder is writable; elsewhere it uses access(W_OK), which
// also fails on a read-only mount.
bool folderTakesWrites(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
#if defined(Q_OS_WIN)
    return QFileInfo(folder).isWritable();
#else
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
#endif
}

// Maps an errno value to a fault only where that value alone decides it. Any other value, 0
// included, gives nothing, so diagnose goes on to look at the file itself. The #ifdef guards cover
// codes that not every platform defines.
std::optional<FileFault> faultOfErrorNumber(const QString& path, FileAction action, int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileFault::DiskFull;
#ifdef EROFS
    case EROFS:
        return FileFault::ReadOnlyFolder;
#endif
    case EISDIR:
        return FileFault::IsFolder;
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return FileFault::InUse;
    case EACCES:
    case EPERM:
        // A refused write is put down to the folder when the folder itself takes no writes;
        // otherwise the file itself refuses.
        if (action == FileAction::Write && !folderTakesWrites(path))
            return FileFault::ReadOnlyFolder;
        return FileFault::NoPermission;
    default:
        return std::nullopt;
    }
}

} // namespace

FileError::FileError(const QString& path, FileAction action, FileFault fault, const QString& systemText)
    : ProgramError(sentence(path, action, fault, systemText, false)), path_(path), action_(action), fault_(fault),
      systemText_(systemText)
{
}

FileFault FileError::diagnose(const QString& path, FileAction action, int errorNumber)
{
    const QFileInfo info(path);
    // A folder standing in the file's place wins over any error number.
    if (info.isDir())
        return FileFault::IsFolder;
    if (const std::optional<FileFault> fault = faultOfErrorNumber(path, action, errorNumber))
        return *fault;
    if (action == FileAction::Read) {
        if (!info.exists())
            return FileFault::Missing;
        if (!info.isReadable())
            return FileFault::NoPermission;
        return FileFault::Other;
    }
    // For writes, the checks run in this order: a read-only drive, a nearly full drive, a folder
    // that takes no writes, a write-protected file.
    const QStorageInfo drive(info.absolutePath());
    if (drive.isValid() && drive.isReadOnly())
        return FileFault::ReadOnlyFolder;
    // With 100 KiB left, which is below the 256 KiB limit, this gives DiskFull even when errno was
    // 0. A negative count is never taken as full.
    if (drive.isValid() && drive.bytesAvailable() >= 0 && drive.bytesAvailable() < NearlyFullBytes)
        return FileFault::DiskFull;
    if (!folderTakesWrites(path))
        return FileFault::ReadOnlyFolder;
    if (info.exists() && !info.isWritable())
        return FileFault::NoPermission;
    if (!QFileInfo::exists(info.absolutePath()))
        return FileFault::Missing;
    return FileFault::Other;
}

FileError FileError::of(const QString& path, FileAction action, int errorNumber, const QString& systemText)
{
    return FileError(path, action, diagnose(path, action, errorNumber), systemText);
}

// Runs the write checks of diagnose without an error number and without the free-room check, so a
// drive that is merely low on room reports nothing here.
std::optional<FileFault> FileError::cannotWrite(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return FileFault::IsFolder;
    const QStorageInfo drive(info.absolutePath());
    if (drive.isValid() && drive.isReadOnly())
        return FileFault::ReadOnlyFolder;
    if (!folderTakesWrites(path))
        return FileFault::ReadOnlyFolder;
    if (info.exists() && !info.isWritable())
        return FileFault::NoPermission;
    return std::nullopt;
}

QString FileError::causeText(FileFault fault, bool german, const QString& systemText)
{
    switch (fault) {
    case FileFault::Missing:
        return german ? QStringLiteral("sie existiert nicht.") : QStringLiteral("it does not exist.");
    case FileFault::IsFolder:
        return german ? QStringLiteral("an ihrer Stelle steht ein Ordner.")
                      : QStringLiteral("a folder stands in its place.");
    case FileFault::NoPermission:
        return german ? QStringLiteral("das System verweigert den Zugriff (fehlende Berechtigung).")
                      : QStringLiteral("the system denies access (no permission).");
    case FileFault::ReadOnlyFolder:
        return german ? QStringLiteral("der Ordner bzw. das Laufwerk ist schreibgeschützt.")
                      : QStringLiteral("the folder or drive is read-only.");
    case FileFault::DiskFull:
        return german ? QStringLiteral("der Datenträger ist voll.") : QStringLiteral("the disk is full.");
    case FileFault::InUse:
        return german ? QStringLiteral("sie wird gerade von einem anderen Programm verwendet.")
                      : QStringLiteral("another program is using it.");
    case FileFault::Other:
        break;
    }
    // Other with the text "Input/output error" gives "system error (Input/output error)."; an
    // empty systemText gives "system error (?).".
    const QString detail = systemText.isEmpty() ? QStringLiteral("?") : systemText;
    return german ? QStringLiteral("Fehler des Systems (%1).").arg(detail)
                  : QStringLiteral("system error (%1).").arg(detail);
}

QString FileError::describe(bool german) const
{
    return sentence(path_, action_, fault_, systemText_, german);
}

QString FileError::sentence(const QString& path, FileAction action, FileFault fault, const QString& systemText,
                            bool german)
{
    // Native separators make the path read as the platform writes it, with backslashes on Windows.
    const QString shown = QDir::toNativeSeparators(path);
    if (german) {
        const QString verb = action == FileAction::Read ? QStringLiteral("gelesen") : QStringLiteral("geschrieben");
        return QStringLiteral("Die Datei \"%1\" kann nicht %2 werden: %3")
            .arg(shown, verb, causeText(fault, true, systemText));
    }
    const QString verb = action == FileAction::Read ? QStringLiteral("read") : QStringLiteral("written");
    return QStringLiteral("The file \"%1\" cannot be %2: %3").arg(shown, verb, causeText(fault, false, systemText));
}
