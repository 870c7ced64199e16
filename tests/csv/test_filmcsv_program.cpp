// filmcsv end to end: the built program in TOOLS of a temporary portable
// folder, on an enciphered movies.abs with its own DatabasePassphrase.

#include "crypto/DatabaseFile.h"
#include "filmstore/FilmStatements.h"
#include "filmstore/RecordRules.h"
#include "startup/SingleInstance.h"
#include "support/TestFiles.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"

#include <QtTest>

namespace {

// The same passphrase is written to kelvora.ini and used to encipher and decipher movies.abs, so
// the program and the helpers agree unless a test overwrites kelvora.ini.
const QString Passphrase = QStringLiteral("eine-andere-passphrase-42");

// A default Run, with exit code -1 and empty texts, is what run returns when the program does not
// finish in time.
struct Run {
    int exitCode = -1;
    QString out;
    QString errors;
};

// A portable folder as a user has it: movies.abs enciphered at rest,
// kelvora.ini with its passphrase, settings.ini, and TOOLS/filmcsv.
class PortableFolder {
public:
    // TOOLS must exist before the program is copied into it. A fresh folder holds two Horror
    // films, Alien and Heat, enciphered with Passphrase, and English as the last used language.
    PortableFolder()
    {
        QDir(root.path()).mkpath(QStringLiteral("TOOLS"));
        const QString program = path(QStringLiteral("TOOLS/filmcsv"));
        QVERIFY(QFile::copy(QStringLiteral(FILMCSV_PROGRAM), program));
        writeFile(path(QStringLiteral("kelvora.ini")), "[Keys]\nDatabasePassphrase=" + Passphrase.toUtf8() + "\n");
        setLanguage(QStringLiteral("English"));
        writeCollection({QStringLiteral("Alien"), QStringLiteral("Heat")});
    }

    QString path(const QString& relative) const { return QDir(root.path()).filePath(relative); }
    // Paths here lie in the program's working folder, so the bare list names the tests pass as
    // arguments resolve to these files.
    QString outside(const QString& name) const { return QDir(elsewhere.path()).filePath(name); }

    void setLanguage(const QString& lastUsed)
    {
        writeFile(path(QStringLiteral("settings.ini")), "[Language]\nLastUsed=" + lastUsed.toUtf8() + "\n");
    }

    // The old file is removed first so CreateIfMissing builds a fresh table. The inner block
    // destroys the Database before EncryptDatabaseFile rewrites the file. With encipher false the
    // file stays plain, as a crash can leave it.
    void writeCollection(const QStringList& titles, bool encipher = true)
    {
        const QString file = path(QStringLiteral("movies.abs"));
        QFile::remove(file);
        {
            Database database(file, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
            database.open();
            MoviesSchema::create(database);
            Query statement(database);
            FilmStatements films(database, statement);
            for (int i = 0; i < titles.size(); ++i) {
                NewFilm film;
                film.titel = padTitle(titles.at(i));
                film.genre = QStringLiteral("Horror");
                // The loop index i is given to generateID as the film's position in the new table.
                film.id = generateID(film.genre, film.titel, i);
                film.added = QStringLiteral("01.02.2024");
                film.laufzeit = QTime(1, 30);
                film.quali = QStringLiteral("DVD");
                films.insertFilm(film);
            }
        }
        if (encipher)
            EncryptDatabaseFile(file, Passphrase);
    }

    QByteArray collectionBytes() const { return readFile(path(QStringLiteral("movies.abs"))); }

    // The titles of movies.abs, deciphered in a copy.
    QStringList storedTitles() const
    {
        // Only a copy in a scratch folder is deciphered, so movies.abs stays enciphered and
        // collectionBytes comparisons remain meaningful.
        QTemporaryDir scratch;
        const QString copy = QDir(scratch.path()).filePath(QStringLiteral("movies.abs"));
        QFile::copy(path(QStringLiteral("movies.abs")), copy);
        DecryptDatabaseFile(copy, Passphrase);
        Database database(copy, QStringLiteral("movies"));
        Query titles(database);
        titles.setSql(QStringLiteral("select Titel from movies order by rowid;"));
        titles.open();
        QStringList all;
        // Titles are trimmed because padTitle pads them before they are stored.
        for (; !titles.eof(); titles.next())
            all << titles.text(0).trimmed();
        return all;
    }

    QStringList folderEntries() const
    {
        // Hidden entries are listed and sorted by name, so any file the program leaves behind in
        // the folder makes the comparison fail.
        return QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    Run run(const QStringList& arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Pointing XDG_RUNTIME_DIR at runtime makes the program look for the main program's lock
        // in the same folder that refusesWhileTheMainProgramIsOpen hands to SingleInstance.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(elsewhere.path());
        process.start(path(QStringLiteral("TOOLS/filmcsv")), arguments);
        // The program gets two minutes. On timeout the default Run is returned, and the exit code
        // checks then fail.
        if (!process.waitForFinished(120000))
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir root;
    QTemporaryDir elsewhere; // the script's working folder, where its lists are
    QTemporaryDir runtime;   // the user's runtime folder, home of the main program's lock
};

const QByteArray List = "Title,Year,FSK\r\nBrazil,1985,12\r\n,1990,6\r\nZulu,1964,12\r\n";

} // namespace

class TestFilmCsvProgram : public QObject {
    Q_OBJECT

private slots:
    void exportsTheListAndLeavesTheCollectionAsItWas()
    {
        PortableFolder folder;
        const QByteArray before = folder.collectionBytes();
        const QStringList entries = folder.folderEntries();
        const Run run = folder.run({QStringLiteral("export"), QStringLiteral("films.csv")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("2 films exported to")), qPrintable(run.out));
        const QByteArray list = readFile(folder.outside(QStringLiteral("films.csv")));
        // The default films have no year or age rating, so both are exported as 0 around the
        // running time 01:30:00.
        QVERIFY2(list.contains("\r\nAlien,Horror,0,01:30:00,0,") && list.contains("\r\nHeat,Horror,"), list);
        // An export must leave movies.abs byte for byte as it was and add no file to the folder.
        QCOMPARE(folder.collectionBytes(), before);
        QCOMPARE(folder.folderEntries(), entries);
    }

    void importsTheGoodRowsAndLeavesNothingPlain()
    {
        PortableFolder folder;
        const QStringList entries = folder.folderEntries();
        writeFile(folder.outside(QStringLiteral("list.csv")), List);
        const Run run = folder.run({QStringLiteral("import"), QStringLiteral("list.csv")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("line 3: title missing\n2 films added, 1 lines skipped (file read as UTF-8).\n"));
        // A plain SQLite file begins with this header, so its absence shows the collection was
        // enciphered again after the import.
        QVERIFY(!folder.collectionBytes().startsWith("SQLite format 3"));
        // Imported films follow the existing ones in rowid order.
        QCOMPARE(folder.storedTitles(), (QStringList{"Alien", "Heat", "Brazil", "Zulu"}));
        QCOMPARE(folder.folderEntries(), entries);
    }

    void aCollectionLeftPlainByACrashIsEncipheredAgain()
    {
        PortableFolder folder;
        // This replaces the two enciphered films with a single plain Alien, which the import must
        // still read and leave enciphered.
        folder.writeCollection({QStringLiteral("Alien")}, false);
        writeFile(folder.outside(QStringLiteral("list.csv")), List);
        QCOMPARE(folder.run({QStringLiteral("import"), QStringLiteral("list.csv")}).exitCode, 0);
        QVERIFY(!folder.collectionBytes().startsWith("SQLite format 3"));
        QCOMPARE(folder.storedTitles(), (QStringList{"Alien", "Brazil", "Zulu"}));
    }

    void aDryRunOrARefusedListChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("dry run") << List << QStringList{"import", "list.csv", "--dry-run"} << 0
                                 << "Dry run: 2 films would be added, 1 lines skipped";
        // An empty QByteArray still writes list.csv, so this row reaches the emptiness check
        // rather than a read failure.
        QTest::newRow("empty list") << QByteArray() << QStringList{"import", "list.csv"} << 1 << "The file is empty.";
        QTest::newRow("no film to add") << QByteArray("Title\nAlien\n") << QStringList{"import", "list.csv"} << 1
                                        << "No line of the file can be taken over";
        // list.csv exists, but the arguments name a file that does not.
        QTest::newRow("missing list") << QByteArray() << QStringList{"import", "nowhere.csv"} << 1 << "cannot be read";
        // Usage errors end with exit code 2, and lists the program refuses end with 1.
        QTest::newRow("no command") << QByteArray() << QStringList{} << 2 << "Usage:";
        QTest::newRow("dry run is no export option") << QByteArray() << QStringList{"export", "x.csv", "--dry-run"} << 2
                                                     << "Usage:";
    }

    void aDryRunOrARefusedListChangesNothing()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        PortableFolder folder;
        writeFile(folder.outside(QStringLiteral("list.csv")), list);
        const QByteArray before = folder.collectionBytes();
        const Run run = folder.run(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // Messages are looked for in both streams together, since the rows do not all report on
        // the same one.
        QVERIFY2((run.out + run.errors).contains(message), qPrintable(run.out + run.errors));
        QCOMPARE(folder.collectionBytes(), before);
    }

    void refusesWhileTheMainProgramIsOpen()
    {
        PortableFolder folder;
        writeFile(folder.outside(QStringLiteral("list.csv")), List);
        const QByteArray before = folder.collectionBytes();
        // Taking the lock in the runtime folder stands for a running main program.
        SingleInstance mainProgram(folder.runtime.path());
        QVERIFY(mainProgram.acquire());
        const Run refused = folder.run({QStringLiteral("import"), QStringLiteral("list.csv")});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.errors.contains(QStringLiteral("Kelvorav3 is open.")), qPrintable(refused.errors));
        QCOMPARE(folder.collectionBytes(), before);

        mainProgram.release();
        // The same import succeeds once the lock is released, so the refusal came from the lock
        // alone.
        QCOMPARE(folder.run({QStringLiteral("import"), QStringLiteral("list.csv")}).exitCode, 0);
    }

    void refusesACollectionUnderAnotherPassphrase()
    {
        PortableFolder folder;
        // The collection stays enciphered with Passphrase while the program is given a different
        // one.
        writeFile(folder.path(QStringLiteral("kelvora.ini")), "[Keys]\nDatabasePassphrase=falsch\n");
        writeFile(folder.outside(QStringLiteral("list.csv")), List);
        const QByteArray before = folder.collectionBytes();
        const Run run = folder.run({QStringLiteral("import"), QStringLiteral("list.csv")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("cannot be deciphered")), qPrintable(run.errors));
        QCOMPARE(folder.collectionBytes(), before);
    }

    void speaksGermanWhenTheMainProgramDoes()
    {
        PortableFolder folder;
        // The program follows LastUsed in settings.ini, here the German setting.
        folder.setLanguage(QStringLiteral("Deutsch"));
        writeFile(folder.outside(QStringLiteral("list.csv")), List);
        const Run run = folder.run({QStringLiteral("import"), QStringLiteral("list.csv")});
        QCOMPARE(run.out, QStringLiteral("Zeile 3: Titel fehlt\n2 Filme hinzugefügt, 1 Zeilen übersprungen (Datei "
                                         "gelesen als UTF-8).\n"));
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestFilmCsvProgram)
#include "test_filmcsv_program.moc"
