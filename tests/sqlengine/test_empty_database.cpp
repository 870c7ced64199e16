// The build tool that makes the empty database of the portable folder.

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"
#include "config/BuildConfig.h"
#include "crypto/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the built tool named by MAKE_EMPTY_DATABASE on a temporary folder and checks the files it
// leaves there.
class TestEmptyDatabase : public QObject {
    Q_OBJECT

    static void runTool(const QString& folder)
    {
        QProcess tool;
        tool.start(QStringLiteral(MAKE_EMPTY_DATABASE), {folder});
        // The tool must end within 30 seconds and with exit code 0.
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
    }

    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so a missing file fails the comparisons
        // instead of throwing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void checkEmptyMoviesTable(const QString& path)
    {
        // Opened without CreateIfMissing, so the file must already exist and be a readable
        // database.
        Database database(path, QStringLiteral("movies"));
        Query query(database);
        query.setSql(QStringLiteral("select * from movies;"));
        query.open();
        QCOMPARE(query.fieldNames(), MoviesSchema::columnNames());
        QCOMPARE(query.recordCount(), 0);
    }

private slots:
    void makesTemplateAndEncipheredDatabase()
    {
        QTemporaryDir folder;
        runTool(folder.path());
        const QDir dir(folder.path());
        const QString templatePath = dir.filePath(QStringLiteral("TOOLS/DB/movies.abs"));
        // The template is a plain SQLite file, recognised by its header text.
        QVERIFY(bytes(templatePath).startsWith("SQLite format 3"));
        checkEmptyMoviesTable(templatePath);

        const QString delivered = dir.filePath(QStringLiteral("movies.abs"));
        // The delivered copy has the same size as the template but not its header, so it is
        // enciphered.
        QCOMPARE(bytes(delivered).size(), bytes(templatePath).size());
        QVERIFY(!bytes(delivered).startsWith("SQLite format 3"));
        // Deciphers the file at its own path with the build's default passphrase; afterwards it
        // must equal the template byte for byte.
        DecryptDatabaseFile(delivered, BuildConfig::defaults().databasePassphrase);
        QCOMPARE(bytes(delivered), bytes(templatePath));
        checkEmptyMoviesTable(delivered);
    }

    void neverReplacesTheUsersCollection()
    {
        QTemporaryDir folder;
        const QString delivered = QDir(folder.path()).filePath(QStringLiteral("movies.abs"));
        QFile collection(delivered);
        QVERIFY(collection.open(QIODevice::WriteOnly));
        collection.write("the user's films");
        collection.close();
        runTool(folder.path());
        // The tool leaves the existing file untouched, yet still writes the template.
        QCOMPARE(bytes(delivered), QByteArray("the user's films"));
        QVERIFY(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("TOOLS/DB/movies.abs"))));
    }
};

QTEST_GUILESS_MAIN(TestEmptyDatabase)
#include "test_empty_database.moc"
