#include "crypto/DatabaseFile.h"

#include "crypto/DatabaseCipher.h"
#include "util/ProgramError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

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

// Forces the file's bytes to the disk, so that the rename below never makes
// a name point at data that a power loss could still take away.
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

// Makes the rename itself durable; a folder that cannot be synced is no
// reason to fail, the file itself is complete either way.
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

// The complete result goes to the scratch file first and only then replaces
// the database file by one rename: at any moment the database file is either
// the old file or the new one, never a part of either.
void transformInPlace(const QString& databasePath, const QString& passphrase, bool encipher)
{
    QFile input(databasePath);
    if (!input.exists())
        throw ProgramError(QStringLiteral("The database file \"%1\" does not exist.").arg(shown(databasePath)));
    if (!input.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("The database file \"%1\" cannot be opened: %2")
                               .arg(shown(databasePath), input.errorString()));

    const QString scratchPath = scratchPathFor(databasePath);
    QFile scratch(scratchPath);
    if (!scratch.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ProgramError(QStringLiteral("The scratch file \"%1\" cannot be created: %2")
                               .arg(shown(scratchPath), scratch.errorString()));
    // Whatever fails from here on, the scratch file goes and the database file stays.
    bool replaced = false;
    const auto removeScratch = qScopeGuard([&] {
        if (!replaced) {
            scratch.close();
            QFile::remove(scratchPath);
        }
    });

    try {
        const DatabaseCipher cipher(passphrase);
        const qint64 length = input.size();
        if (encipher)
            cipher.EncipherStream(input, scratch, length);
        else
            cipher.DecipherStream(input, scratch, length);
    } catch (const ProgramError& failure) {
        throw ProgramError(QStringLiteral("The database file \"%1\" cannot be processed: %2")
                               .arg(shown(databasePath), failure.message()));
    }
    input.close();

    // The replaced file keeps its access rights.
    scratch.setPermissions(QFileInfo(databasePath).permissions());
    if (!syncToDisk(scratch))
        throw ProgramError(QStringLiteral("The scratch file \"%1\" cannot be written: %2")
                               .arg(shown(scratchPath), scratch.errorString()));
    scratch.close();

    std::error_code error;
    std::filesystem::rename(std::filesystem::path(scratchPath.toStdU16String()),
                            std::filesystem::path(databasePath.toStdU16String()), error);
    if (error)
        throw ProgramError(QStringLiteral("The database file \"%1\" cannot be replaced: %2")
                               .arg(shown(databasePath), QString::fromStdString(error.message())));
    replaced = true;
    syncFolder(QFileInfo(databasePath).absolutePath());
}

} // namespace

QString scratchPathFor(const QString& databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("~temp_movies.abs"));
}

void EncryptDatabaseFile(const QString& databasePath, const QString& passphrase)
{
    transformInPlace(databasePath, passphrase, true);
}

void DecryptDatabaseFile(const QString& databasePath, const QString& passphrase)
{
    transformInPlace(databasePath, passphrase, false);
}
