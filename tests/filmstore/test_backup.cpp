// The backup file: written from the plain database, never destroyed by a
// failed backup, and loaded back with a restart of the program.

#include "DatabaseFileFixture.h"

#include "crypto/DatabaseFile.h"
#include "util/ProgramError.h"

#include <QTest>

namespace {

const QString SavedGerman = QStringLiteral(
    "Backup wurde erfolgreich im Programmverzeichnis unter '\\BACKUP\\' erstellt !\n\r"
    "-----------------------------------------------------------------------------\n\r"
    "Um ein Backup einzuspielen, wähle die Option\n\r\"Backup einspielen\" !");
const QString SavedEnglish = QStringLiteral(
    "Backup was successfully saved to '\\BACKUP\\' !\n\r"
    "-----------------------------------------------------------------------------\n\r"
    "To load a Backup, choose the Option\n\r\"Load Database Backup\" from menue \"Extras/Statistics\" !");

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void backupIsMoviesAbsEncipheredAtThatMoment_data();
    void backupIsMoviesAbsEncipheredAtThatMoment();
    void secondBackupReplacesTheFirst();
    void failedBackupKeepsThePreviousOne_data();
    void failedBackupKeepsThePreviousOne();
    void restoreReplacesTheDatabaseAndRestarts_data();
    void restoreReplacesTheDatabaseAndRestarts();
    void restoreWithoutBackupChangesNothing();
    void failedRestoreKeepsTheDatabase_data();
    void failedRestoreKeepsTheDatabase();
    void deleteAllFilmsEmptiesTheTable();
};

void TestBackup::backupIsMoviesAbsEncipheredAtThatMoment_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("message");
    QTest::newRow("German") << true << SavedGerman;
    QTest::newRow("English") << false << SavedEnglish;
}

void TestBackup::backupIsMoviesAbsEncipheredAtThatMoment()
{
    QFETCH(bool, german);
    QFETCH(QString, message);
    FilmStoreWorld world;
    world.language.setGerman(german);
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), {"Alien", "Der Pate"});
    QVERIFY(!QDir(world.path(DatabasePaths::BackupFolder)).exists());

    world.backup.CreateBackup(true);

    const QByteArray backup = FilmStoreWorld::read(world.backupPath());
    QCOMPARE(backup, world.enciphered(plain));
    // Byte for byte what movies.abs becomes when it is enciphered now.
    EncryptDatabaseFile(world.databasePath(), world.passphrase());
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), backup);
    QCOMPARE(world.boxes(), QStringList{QStringLiteral("box|INFO|") + message});
    QVERIFY(!QFile::exists(world.path(DatabasePaths::BackupScratchFile)));

    // Without the message nothing is shown.
    DecryptDatabaseFile(world.databasePath(), world.passphrase());
    world.backup.CreateBackup(false);
    QCOMPARE(world.boxes().size(), 1);
}

void TestBackup::secondBackupReplacesTheFirst()
{
    FilmStoreWorld world;
    world.makePlainDatabase(world.databasePath(), {"First"});
    world.backup.CreateBackup(true);
    const QByteArray second = world.makePlainDatabase(world.databasePath(), {"First", "Second"});

    world.backup.CreateBackup(true);

    QCOMPARE(FilmStoreWorld::read(world.backupPath()), world.enciphered(second));
    QCOMPARE(world.titlesOfEncipheredFile(world.backupPath()), (QStringList{"First", "Second"}));
    QCOMPARE(QDir(world.path(DatabasePaths::BackupFolder)).entryList(QDir::Files), QStringList{"movies.abs.bak"});
}

void TestBackup::failedBackupKeepsThePreviousOne_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("movies.abs missing") << "missing";
    QTest::newRow("movies.abs still enciphered") << "enciphered";
    QTest::newRow("backup cannot be written") << "unwritable";
    QTest::newRow("backup folder cannot be made") << "folder is a file";
}

void TestBackup::failedBackupKeepsThePreviousOne()
{
    QFETCH(QString, failure);
    FilmStoreWorld world;
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), {"Alien"});
    QByteArray previous = world.placeBackup({"Previous"});
    if (failure == "missing") {
        QFile::remove(world.databasePath());
    } else if (failure == "enciphered") {
        FilmStoreWorld::write(world.databasePath(), world.enciphered(plain));
    } else if (failure == "unwritable") {
        // The scratch name is taken, so no new backup can be written (this
        // also holds for a test run by root, whom folder rights do not stop).
        QVERIFY(QDir().mkpath(world.path(DatabasePaths::BackupScratchFile)));
    } else {
        QVERIFY(QDir(world.path(DatabasePaths::BackupFolder)).removeRecursively());
        FilmStoreWorld::write(world.path(DatabasePaths::BackupFolder), "not a folder");
        previous = FilmStoreWorld::read(world.path(DatabasePaths::BackupFolder));
    }

    QVERIFY_THROWS_EXCEPTION(ProgramError, world.backup.CreateBackup(true));

    if (failure == "folder is a file")
        QCOMPARE(FilmStoreWorld::read(world.path(DatabasePaths::BackupFolder)), previous);
    else
        QCOMPARE(FilmStoreWorld::read(world.backupPath()), previous);
    QVERIFY(world.boxes().isEmpty());
}

void TestBackup::restoreReplacesTheDatabaseAndRestarts_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("message");
    QTest::newRow("German") << true
                            << "Das Backup wurde erfolgreich eingespielt !\n\rDas Programm wird neu gestartet...";
    QTest::newRow("English") << false
                             << "The Database Backup was successfully loaded !\n\rThe Application will restart...";
}

void TestBackup::restoreReplacesTheDatabaseAndRestarts()
{
    QFETCH(bool, german);
    QFETCH(QString, message);
    FilmStoreWorld world;
    world.language.setGerman(german);
    world.makePlainDatabase(world.databasePath(), {"Added since the backup", "Alien"});
    const QByteArray backup = world.placeBackup({"Alien"});
    world.database.open(world.databasePath(), QStringLiteral("movies"));
    QCOMPARE(world.titles().size(), 2);
    world.statement.setSql(QStringLiteral("select * from movies;"));
    world.statement.open();

    QCOMPARE(world.backup.RestoreBackup(), DatabaseBackup::RestoreOutcome::Restarted);

    QVERIFY(!world.database.isOpen());
    QVERIFY(!world.statement.isActive());
    // movies.abs is the enciphered copy, which the new instance deciphers at its start.
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), backup);
    QCOMPARE(FilmStoreWorld::read(world.backupPath()), backup);
    QVERIFY(!QFile::exists(scratchPathFor(world.databasePath())));
    QCOMPARE(world.boxes(), QStringList{QStringLiteral("information||") + message});
    QCOMPARE(world.instance.events, world.instance.restartEvents());
    QCOMPARE(world.scripted.desktop.started, QList<QStringList>{QStringList{world.instance.program}});
}

void TestBackup::restoreWithoutBackupChangesNothing()
{
    FilmStoreWorld world;
    world.language.setGerman(false); // the message is German in both languages
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), {"Alien"});

    QCOMPARE(world.backup.RestoreBackup(), DatabaseBackup::RestoreOutcome::NoBackup);

    QCOMPARE(world.boxes(),
             QStringList{"box|FEHLER|FEHLER: Es konnte kein Datenbank-Backup zum einspielen gefunden werden !"});
    QCOMPARE(world.scripted.dialogs.shown.first().icon, Dialogs::Icon::Error);
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), plain);
    QVERIFY(world.instance.events.isEmpty());
    QVERIFY(world.scripted.desktop.started.isEmpty());
}

void TestBackup::failedRestoreKeepsTheDatabase_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("message");
    const QString german = QStringLiteral("FEHLER: Das Backup konnte NICHT eingespielt werden !");
    const QString english = QStringLiteral("ERROR: The Backup couldn´t be loaded !");
    QTest::newRow("copy fails, German") << true << "copy" << german;
    QTest::newRow("copy fails, English") << false << "copy" << english;
    QTest::newRow("backup is no database") << true << "garbage" << german;
}

void TestBackup::failedRestoreKeepsTheDatabase()
{
    QFETCH(bool, german);
    QFETCH(QString, cause);
    QFETCH(QString, message);
    FilmStoreWorld world;
    world.language.setGerman(german);
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), {"Alien"});
    world.placeBackup({"Backup"});
    if (cause == "copy")
        QVERIFY(QDir().mkpath(scratchPathFor(world.databasePath())));
    else
        FilmStoreWorld::write(world.backupPath(), QByteArray(4096, '\x42'));

    QCOMPARE(world.backup.RestoreBackup(), DatabaseBackup::RestoreOutcome::Failed);

    QCOMPARE(world.boxes(), QStringList{QStringLiteral("error||") + message});
    QVERIFY(world.logged(message, LogColour::Red));
    // Unlike a delete followed by a copy, the program keeps its database.
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), plain);
    QCOMPARE(world.titles(), QStringList{"Alien"});
    QVERIFY(world.instance.events.isEmpty());
    QVERIFY(world.scripted.desktop.started.isEmpty());
}

void TestBackup::deleteAllFilmsEmptiesTheTable()
{
    FilmStoreWorld world;
    world.makePlainDatabase(world.databasePath(), {"Alien", "Der Pate"});
    world.database.open(world.databasePath(), QStringLiteral("movies"));
    world.statement.setSql(QStringLiteral("select * from movies;"));
    world.statement.open();
    QCOMPARE(world.statement.recordCount(), 2);

    DeleteAllFilms(world.statement);

    QVERIFY(!world.statement.isActive());
    QVERIFY(world.titles().isEmpty());
}

QTEST_GUILESS_MAIN(TestBackup)
#include "test_backup.moc"
