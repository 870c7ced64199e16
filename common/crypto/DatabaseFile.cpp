#include "crypto/DatabaseFile.h"

#include "crypto/DatabaseCipher.h"
#include "util/FileError.h"
#include "util/FileReplacement.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace {

// The complete result goes to the scratch file first and only then replaces
// the database file by one rename: at any moment the database file is either
// the old file or the new one, never a part of either.
void transformInPlace(const QString& databasePath, const QString& passphrase, CipherDirection direction)
{
    // A missing file or a folder in its place needs no scratch file to tell.
    if (!QFileInfo(databasePath).isFile())
        throw FileError::of(databasePath, FileAction::Read, 0);
    FileReplacement replacement(databasePath, scratchPathFor(databasePath));
    transformFileInto(databasePath, replacement, passphrase, direction);
    replacement.commit();
}

} // namespace

void transformFileInto(const QString& sourcePath, FileReplacement& target, const QString& passphrase,
                       CipherDirection direction, ScratchSync sync)
{
    QFile input(sourcePath);
    errno = 0;
    if (!input.open(QIODevice::ReadOnly)) {
        const int errorNumber = errno;
        throw FileError::of(sourcePath, FileAction::Read, errorNumber, input.errorString());
    }
    try {
        const DatabaseCipher cipher(passphrase);
        const qint64 length = input.size();
        errno = 0;
        if (direction == CipherDirection::Encipher)
            cipher.EncipherStream(input, target.scratch(), length);
        else
            cipher.DecipherStream(input, target.scratch(), length);
    } catch (const ProgramError& failure) {
        const int errorNumber = errno;
        // Whichever side reported an error is the one that failed; a source
        // that merely ended early was cut while it was read.
        if (target.scratch().error() != QFileDevice::NoError)
            throw FileError::of(target.scratchPath(), FileAction::Write, errorNumber, target.scratch().errorString());
        const QString reason =
            input.error() != QFileDevice::NoError ? input.errorString() : failure.message();
        throw FileError::of(sourcePath, FileAction::Read, errorNumber, reason);
    }
    input.close();
    if (sync == ScratchSync::Now)
        target.syncScratch();
    else
        target.flushScratch();
}

QString scratchPathFor(const QString& databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("~temp_movies.abs"));
}

void EncryptDatabaseFile(const QString& databasePath, const QString& passphrase)
{
    transformInPlace(databasePath, passphrase, CipherDirection::Encipher);
}

void DecryptDatabaseFile(const QString& databasePath, const QString& passphrase)
{
    transformInPlace(databasePath, passphrase, CipherDirection::Decipher);
}
