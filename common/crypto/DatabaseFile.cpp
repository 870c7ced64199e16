#include "crypto/DatabaseFile.h"

#include "crypto/DatabaseCipher.h"
#include "util/FileReplacement.h"
#include "util/ProgramError.h"

#include <QDir>
#include <QFile>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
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

    FileReplacement replacement(databasePath, scratchPathFor(databasePath));
    try {
        const DatabaseCipher cipher(passphrase);
        const qint64 length = input.size();
        if (encipher)
            cipher.EncipherStream(input, replacement.scratch(), length);
        else
            cipher.DecipherStream(input, replacement.scratch(), length);
    } catch (const ProgramError& failure) {
        throw ProgramError(QStringLiteral("The database file \"%1\" cannot be processed: %2")
                               .arg(shown(databasePath), failure.message()));
    }
    input.close();
    replacement.commit();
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
