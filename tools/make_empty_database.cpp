// Build-time helper: makes the empty film database delivered with the program.
//
//   make_empty_database <portable folder>
//
// Writes <folder>/TOOLS/DB/movies.abs, the converter's unenciphered template,
// and, only when <folder>/movies.abs does not exist yet, the same database
// enciphered under the configured DatabasePassphrase: the portable folder may
// already hold the user's collection, which is never replaced.

#include "Database.h"
#include "MoviesSchema.h"
#include "config/BuildConfig.h"
#include "crypto/DatabaseFile.h"
#include "util/ProgramError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QByteArray emptyDatabase(const QString& scratchFolder)
{
    const QString path = QDir(scratchFolder).filePath(QStringLiteral("movies.abs"));
    {
        Database database(path, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
        database.open();
        MoviesSchema::create(database);
        database.close();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("cannot read %1").arg(path));
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ProgramError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_empty_database <portable folder>\n");
        return 2;
    }
    try {
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw ProgramError(QStringLiteral("no temporary folder"));
        const QByteArray database = emptyDatabase(scratch.path());

        // Rewritten only when it changed, so the build stays quiet.
        const QString templatePath = folder.filePath(QStringLiteral("TOOLS/DB/movies.abs"));
        if (contentOf(templatePath) != database)
            writeFile(templatePath, database);

        const QString deliveredPath = folder.filePath(QStringLiteral("movies.abs"));
        if (!QFile::exists(deliveredPath)) {
            // The same passphrase the program will use in this folder.
            const BuildConfig config = BuildConfig::load(folder.filePath(QString::fromLatin1(BuildConfig::FileName)));
            writeFile(deliveredPath, database);
            EncryptDatabaseFile(deliveredPath, config.databasePassphrase);
        }
    } catch (const ProgramError& error) {
        std::fprintf(stderr, "make_empty_database: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
