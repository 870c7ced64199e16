// The backup file: written from the plain database, never destroyed by a
// failed backup, and loaded back with a restart of the program.

#include "DatabaseFileFixture.h"
#include "RestrictedFolder.h"

#include "crypto/DatabaseFile.h"
#include "filmstore/DatabaseLifecycle.h"
#include "util/DateTimeText.h"
#include "util/ProgramError.h"

#include <QStorageInfo>
#include <QTest>

// Checks the database backup against real files in the temporary program folder that
// FilmStoreWorld builds. A backup must be byte for byte the plain movies.abs enciphered with the
// configured passphrase, and the earlier backup moves to the previous-backup name. Each failure is
// staged before the call: movies.abs is removed or enciphered, a folder or plain file takes a name
// the backup needs, or a tiny drive is mounted. The test then checks that the earlier backup
// stays, that one error box and one log line appear, and that nothing is restarted. Restores
// answer the queued question and inspect the outcome, the files left behind and the shell events
// that RecordingInstance records. This macro lets RestoreStep serve as a QTest data column.
Q_DECLARE_METATYPE(DatabaseBackup::RestoreStep)

namespace {

// Compared exactly with the info box text, so the "\n\r" line ends, the dashes and the escaped
// backslashes around BACKUP must match character for character.
const QString SavedGerman = QStringLiteral(
    "Backup wurde erfolgreich im Programmverzeichnis unter '\\BACKUP\\' erstellt !\n\r"
    "-----------------------------------------------------------------------------\n\r"
    "Um ein Backup einzuspielen, wähle die Option\n\r\"Backup einspielen\" !");
// The English text is longer than the German one: it also names the menu that holds the load
// option.
const QString SavedEnglish = QStringLiteral(
    "Backup was successfully saved to '\\BACKUP\\' !\n\r"
    "-----------------------------------------------------------------------------\n\r"
    "To load a Backup, choose the Option\n\r\"Load Database Backup\" from menue \"Extras/Statistics\" !");

// An intact database whose table movies has these columns, with one film, enciphered as a backup is.
QByteArray backupWithColumns(const FilmStoreWorld& world, const QStringList& columns)
{
    // The scratch file stays in the program folder. It is only ever built once per test row, so
    // CreateIfMissing always starts from a new file.
    const QString file = world.path(QStringLiteral("foreign.db"));
    {
        // The inner scope ends the connection's lifetime before the file's bytes are read and
        // enciphered.
        Database database(file, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
        database.open();
        // The columns are created without types, and only ID and Titel receive a value. Every
        // column list passed in must therefore keep both names, or the insert fails.
        database.executeScript(QStringLiteral("create table movies (%1); insert into movies (ID, Titel) values "
                                              "(' 007-41-00001', 'Alien');")
                                   .arg(columns.join(QStringLiteral(", "))));
    }
    return world.enciphered(FilmStoreWorld::read(file));
}

// Gives the program's own column list less one name. With "Genre" removed, the restore check must
// report exactly that column as missing.
QStringList describedColumnsWithout(const QString& left)
{
    QStringList columns = MoviesSchema::columnNames();
    columns.removeAll(left);
    return columns;
}

// Keeps the same set of names but exchanges the first and third columns, so only the order differs
// from the schema.
QStringList swappedColumns()
{
    QStringList columns = MoviesSchema::columnNames();
    columns.swapItemsAt(0, 2);
    return columns;
}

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
    void declinedRestoreChangesNothing();
    void restoreEndedAtAnyStepLosesNoFilm_data();
    void restoreEndedAtAnyStepLosesNoFilm();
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

// Uses a plain movies.abs, as the program leaves it while running, because the backup is made from
// the deciphered file.
void TestBackup::backupIsMoviesAbsEncipheredAtThatMoment()
{
    QFETCH(bool, german);
    QFETCH(QString, message);
    FilmStoreWorld world;
    world.language.setGerman(german);
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), {"Alien", "Der Pate"});
    // The BACKUP folder does not exist yet, so CreateBackup has to create it itself.
    QVERIFY(!QDir(world.path(DatabasePaths::BackupFolder)).exists());

    world.backup.CreateBackup(true);

    const QByteArray backup = FilmStoreWorld::read(world.backupPath());
    // Enciphering is deterministic for one passphrase, so the expected bytes can be computed by
    // the fixture.
    QCOMPARE(backup, world.enciphered(plain));
    // Byte for byte what movies.abs becomes when it is enciphered now.
    EncryptDatabaseFile(world.databasePath(), world.passphrase());
    // After in-place enciphering, movies.abs matches the backup. The backup is therefore the same
    // file the exit-time encryption would produce.
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), backup);
    QCOMPARE(world.boxes(), QStringList{QStringLiteral("box|INFO|") + message});
    // A successful backup leaves no scratch file behind.
    QVERIFY(!QFile::exists(world.path(DatabasePaths::BackupScratchFile)));

    // Without the message nothing is shown.
    DecryptDatabaseFile(world.databasePath(), world.passphrase());
    world.backup.CreateBackup(false);
    // Still the single box from the first call: the call with false shows nothing.
    QCOMPARE(world.boxes().size(), 1);
}

void TestBackup::secondBackupReplacesTheFirst()
{
    FilmStoreWorld world;
    world.makePlainDatabase(world.databasePath(), {"First"});
    // The first backup holds only "First". The second call must rotate it rather than overwrite
    // it.
    world.backup.CreateBackup(true);
    const QByteArray second = world.makePlainDatabase(world.databasePath(), {"First", "Second"});

    world.backup.CreateBackup(true);

    QCOMPARE(FilmStoreWorld::read(world.backupPath()), world.enciphered(second));
    QCOMPARE(world.titlesOfEncipheredFile(world.backupPath()), (QStringList{"First", "Second"}));
    // Exactly two files remain: the new backup and the rotated one. A third backup name would show
    // that rotation keeps more than one generation.
    QCOMPARE(QDir(world.path(DatabasePaths::BackupFolder)).entryList(QDir::Files),
             (QStringList{"movies.abs.bak", "movies.abs.bak.1"}));
    QCOMPARE(world.titlesOfEncipheredFile(world.path(DatabasePaths::PreviousBackupFile)), QStringList{"First"});
}

void TestBackup::failedBackupKeepsThePreviousOne_data()
{
    // Each row names how the failure is staged and the German reason the error box must contain.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("words");
    QTest::newRow("movies.abs missing") << "missing" << "kann nicht gelesen werden: sie existiert nicht.";
    QTest::newRow("movies.abs still enciphered") << "enciphered" << "ist keine lesbare Datenbank.";
    // The scratch name is taken, so no new backup can be written (this also
    // holds for a test run by root, whom folder rights do not stop).
    QTest::newRow("backup cannot be written") << "unwritable" << "an ihrer Stelle steht ein Ordner.";
    QTest::newRow("backup cannot be read back") << "no read back" << "beim Nachlesen durchgefallen";
    QTest::newRow("backup folder cannot be made") << "folder is a file" << "kann nicht geschrieben werden";
    QTest::newRow("full drive") << "full" << "kann nicht geschrieben werden: der Datenträger ist voll.";
}

void TestBackup::failedBackupKeepsThePreviousOne()
{
    QFETCH(QString, failure);
    QFETCH(QString, words);
    FilmStoreWorld world;
    world.language.setGerman(true);
    // Declared after world, so the mount is destroyed first and its detach runs while the folder
    // still exists.
    std::unique_ptr<MountedFolder> mount;
    if (failure == "full") {
        QString whyNot;
        // The 1 MiB tmpfs hides the empty program folder before any file is made, so the database,
        // the backup and the filler all live on it. Machines that cannot mount skip the row.
        mount = MountedFolder::tinyDrive(world.path(QString()), 1024 * 1024, &whyNot);
        if (!mount)
            QSKIP(qPrintable(whyNot));
    }
    QStringList films;
    // 150 titles give the database enough bytes that half of it is a real amount of room in the
    // "full" row.
    for (int i = 0; i < 150; ++i)
        films << QStringLiteral("Film %1 of the collection").arg(i);
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), films);
    // Reassigned only in the "folder is a file" row, where the bytes that must survive are those
    // of the file standing at the BACKUP name.
    QByteArray previous = world.placeBackup({"Previous"});
    if (failure == "missing") {
        QFile::remove(world.databasePath());
    } else if (failure == "enciphered") {
        FilmStoreWorld::write(world.databasePath(), world.enciphered(plain));
    } else if (failure == "unwritable") {
        // A folder at the scratch name cannot be opened as a file, even by root.
        QVERIFY(QDir().mkpath(world.path(DatabasePaths::BackupScratchFile)));
    } else if (failure == "no read back") {
        // With a folder at the check scratch name, the written backup cannot be read back for
        // verification.
        QVERIFY(QDir().mkpath(world.path(DatabasePaths::CheckScratchFile)));
    } else if (failure == "folder is a file") {
        // The BACKUP folder made by placeBackup is replaced by an ordinary file, so the folder
        // cannot be created.
        QVERIFY(QDir(world.path(DatabasePaths::BackupFolder)).removeRecursively());
        FilmStoreWorld::write(world.path(DatabasePaths::BackupFolder), "not a folder");
        previous = FilmStoreWorld::read(world.path(DatabasePaths::BackupFolder));
    } else {
        // Less room left than one more backup needs.
        const qint64 left = QStorageInfo(world.path(QString())).bytesAvailable();
        FilmStoreWorld::write(world.path(QStringLiteral("filler")), QByteArray(left - plain.size() / 2, 'f'));
    }

    // Every staged failure must make CreateBackup return false.
    QVERIFY(!world.backup.CreateBackup(true));

    if (failure == "folder is a file")
        QCOMPARE(FilmStoreWorld::read(world.path(DatabasePaths::BackupFolder)), previous);
    else
        QCOMPARE(FilmStoreWorld::read(world.backupPath()), previous);
    // No rotated copy exists, so a failed attempt never moved the earlier backup aside.
    QVERIFY(!QFile::exists(world.path(DatabasePaths::PreviousBackupFile)));
    QCOMPARE(world.boxes().size(), 1);
    const QString box = world.boxes().first();
    // The error box has an empty title: the headline comes first, then the reason from the data
    // row, then the sentence that the previous backup is kept.
    QVERIFY2(box.startsWith(QStringLiteral("error||FEHLER: Das Backup konnte NICHT erstellt werden !\n\r")) &&
                 box.contains(words) && box.endsWith(QStringLiteral("Das vorherige Backup bleibt unverändert erhalten.")),
             qPrintable(box));
    QCOMPARE(world.logTexts().filter(QStringLiteral("FEHLER: Das Backup konnte NICHT erstellt werden !")).size(), 1);
    if (failure != "missing")
        QCOMPARE(FilmStoreWorld::read(world.databasePath()).size(), failure == "enciphered" ? plain.size() : plain.size());

    // At exit the same failure is a red log line only.
    world.scripted.dialogs.shown.clear();
    // A failed call without the message shows no box, but it still writes the same headline to the
    // log, raising the count from one to two.
    QVERIFY(!world.backup.CreateBackup(false));
    QVERIFY(world.boxes().isEmpty());
    QCOMPARE(world.logTexts().filter(QStringLiteral("FEHLER: Das Backup konnte NICHT erstellt werden !")).size(), 2);
}

void TestBackup::restoreReplacesTheDatabaseAndRestarts_data()
{
    // Each question and message holds a %1 placeholder, filled with the backup file's modification
    // time formatted by DateTimeText. The counts are the backup's 1 film and the current file's 2
    // films.
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("message");
    QTest::newRow("German") << true
                            << "question|Backup einspielen|Backup vom %1 mit 1 Filmen einspielen ?\n\rDie aktuelle "
                               "Sammlung hat 2 Filme.\n\rSie bleibt als \"movies.abs.before-restore\" im "
                               "Programmverzeichnis erhalten."
                            << "information||Das Backup wurde erfolgreich eingespielt !\n\r(Backup vom %1 mit 1 "
                               "Filmen)\n\rDie bisherige Datenbankdatei bleibt als \"movies.abs.before-restore\" "
                               "erhalten.\n\rDas Programm wird neu gestartet...";
    QTest::newRow("English") << false
                             << "question|Load backup|Load the backup of %1 with 1 films ?\n\rThe current collection "
                                "has 2 films.\n\rIt is kept as \"movies.abs.before-restore\" in the program folder."
                             << "information||The Database Backup was successfully loaded !\n\r(backup of %1 with 1 "
                                "films)\n\rThe previous database file is kept as \"movies.abs.before-restore\".\n\r"
                                "The Application will restart...";
}

void TestBackup::restoreReplacesTheDatabaseAndRestarts()
{
    QFETCH(bool, german);
    QFETCH(QString, question);
    QFETCH(QString, message);
    FilmStoreWorld world;
    world.language.setGerman(german);
    const QByteArray current = world.makePlainDatabase(world.databasePath(), {"Added since the backup", "Alien"});
    const QByteArray backup = world.placeBackup({"Alien"});
    // A fixed modification time makes the date in both texts predictable. QFile::setFileTime works
    // only on an open file, hence the ReadWrite open in the inner scope.
    const QDateTime written(QDate(2026, 12, 1), QTime(20, 15, 0));
    {
        QFile file(world.backupPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // The connection is open and the statement holds an active result set, so the restore has to
    // close both before replacing the file.
    world.database.open(world.databasePath(), QStringLiteral("movies"));
    QCOMPARE(world.titles().size(), 2);
    world.statement.setSql(QStringLiteral("select * from movies;"));
    world.statement.open();
    // Answers the confirmation question with Yes.
    world.scripted.dialogs.answers.enqueue(true);

    QCOMPARE(world.backup.RestoreBackup(), DatabaseBackup::RestoreOutcome::Restarted);

    const QString date = DateTimeText::shortDateLongTime(written);
    QCOMPARE(world.boxes(), (QStringList{question.arg(date), message.arg(date)}));
    // The confirmation question uses the warning icon because it replaces the collection.
    QCOMPARE(world.scripted.dialogs.shown.first().icon, Dialogs::Icon::Warning);
    QVERIFY(!world.database.isOpen());
    QVERIFY(!world.statement.isActive());
    // movies.abs is the enciphered copy, which the new instance deciphers at its start.
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), backup);
    QCOMPARE(FilmStoreWorld::read(world.backupPath()), backup);
    // The file being replaced is kept unchanged in its plain form beside the program, and it still
    // holds both films.
    QCOMPARE(FilmStoreWorld::read(world.path(DatabasePaths::BeforeRestoreFile)), current);
    QCOMPARE(FilmStoreWorld::titlesOfPlainFile(world.path(DatabasePaths::BeforeRestoreFile)).size(), 2);
    // The scratch copy made during the restore is gone afterwards.
    QVERIFY(!QFile::exists(scratchPathFor(world.databasePath())));
    // The expected order shows the settings kept and the lock released while no program had
    // started, and the end coming after exactly one start.
    QCOMPARE(world.instance.events, world.instance.restartEvents());
    // The new instance is started once, from the program's path, with no arguments.
    QCOMPARE(world.scripted.desktop.started, QList<QStringList>{QStringList{world.instance.program}});
}

void TestBackup::restoreWithoutBackupChangesNothing()
{
    FilmStoreWorld world;
    world.language.setGerman(false); // the message is German in both languages
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), {"Alien"});

    // No backup file was placed, so the restore stops before asking anything.
    QCOMPARE(world.backup.RestoreBackup(), DatabaseBackup::RestoreOutcome::NoBackup);

    QCOMPARE(world.boxes(),
             QStringList{"box|FEHLER|FEHLER: Es konnte kein Datenbank-Backup zum einspielen gefunden werden !"});
    QCOMPARE(world.scripted.dialogs.shown.first().icon, Dialogs::Icon::Error);
    // movies.abs keeps its plain bytes, and no restart is requested.
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), plain);
    QVERIFY(world.instance.events.isEmpty());
    QVERIFY(world.scripted.desktop.started.isEmpty());
}

void TestBackup::declinedRestoreChangesNothing()
{
    FilmStoreWorld world;
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), {"Alien", "Brazil", "Casablanca"});
    world.placeBackup({"Alien"});
    // No answer is queued, so the scripted dialog falls back to the question's default.
    world.database.open(world.databasePath(), QStringLiteral("movies"));

    QCOMPARE(world.backup.RestoreBackup(), DatabaseBackup::RestoreOutcome::Declined);

    QCOMPARE(world.boxes().size(), 1);
    // The question counts the three films of the current collection.
    QVERIFY(world.boxes().first().contains(QStringLiteral("hat 3 Filme")));
    QCOMPARE(world.scripted.dialogs.unansweredQuestions, 1); // No is the default
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), plain);
    // The open connection still reads all three films after the declined restore.
    QCOMPARE(world.titles().size(), 3);
    QVERIFY(!QFile::exists(world.path(DatabasePaths::BeforeRestoreFile)));
    QVERIFY(!QFile::exists(scratchPathFor(world.databasePath())));
    QVERIFY(world.instance.events.isEmpty());
}

void TestBackup::failedRestoreKeepsTheDatabase_data()
{
    QTest::addColumn<bool>("german");
    // cause selects how the backup or a scratch name is spoiled. words is a fragment the error box
    // must contain in the row's language.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("words");
    const QString damaged = QStringLiteral("Der Inhalt ist beschädigt (die Datenbank meldet: ");
    QTest::newRow("copy fails, German") << true << "copy" << "an ihrer Stelle steht ein Ordner.";
    QTest::newRow("copy fails, English") << false << "copy" << "a folder stands in its place.";
    // Bytes that decipher to no database at all: damaged, or under another passphrase.
    const QString noDatabase = QStringLiteral("Mit der eingestellten Passphrase (DatabasePassphrase in kelvora.ini) "
                                              "ergibt die Datei keine Datenbank: sie ist beschädigt oder wurde mit "
                                              "einer anderen Passphrase verschlüsselt.");
    QTest::newRow("backup is no database") << true << "garbage" << noDatabase;
    QTest::newRow("truncated backup") << true << "truncated" << damaged;
    QTest::newRow("bit-flipped backup") << true << "flipped" << damaged;
    QTest::newRow("backup under another passphrase") << true << "passphrase" << noDatabase;
    // A folder stands at the check scratch name, and the reason must name that file.
    QTest::newRow("check cannot be written") << true << "check" << "~check_movies.abs";
    QTest::newRow("backup of another layout, German")
        << true << "no Genre" << "Es ist keine Filmsammlung dieses Programms: der Filmtabelle fehlen die Spalten Genre.";
    QTest::newRow("backup of another layout, English")
        << false << "no Genre" << "It is no film collection of this program: the film table lacks the columns Genre.";
    QTest::newRow("backup with a foreign column")
        << false << "extra" << "It is no film collection of this program: the film table has foreign columns: Remark.";
    QTest::newRow("backup with the columns in another order")
        << false << "order" << "It is no film collection of this program: the film table's columns are in another order.";
}

void TestBackup::failedRestoreKeepsTheDatabase()
{
    QFETCH(bool, german);
    QFETCH(QString, cause);
    QFETCH(QString, words);
    FilmStoreWorld world;
    world.language.setGerman(german);
    QStringList films;
    // 300 long titles, with a backup of the first 250, give files of many pages. A file cut in
    // half, or one whose middle byte has a flipped bit, is still a large damaged file rather than
    // an empty one.
    for (int i = 0; i < 300; ++i)
        films << QStringLiteral("Film %1 with a title long enough to fill pages").arg(i);
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), films);
    const QByteArray backup = world.placeBackup(films.mid(0, 250));
    if (cause == "copy")
        QVERIFY(QDir().mkpath(scratchPathFor(world.databasePath())));
    else if (cause == "garbage")
        FilmStoreWorld::write(world.backupPath(), QByteArray(4096, '\x42'));
    else if (cause == "truncated")
        FilmStoreWorld::write(world.backupPath(), backup.left(backup.size() / 2));
    else if (cause == "flipped")
        FilmStoreWorld::write(world.backupPath(), QByteArray(backup).replace(backup.size() / 2, 1,
                                                                             QByteArray(1, char(backup.at(backup.size() / 2) ^ 0x10))));
    else if (cause == "passphrase")
        FilmStoreWorld::write(world.backupPath(),
                              DatabaseCipher(QStringLiteral("another")).encipher(world.makePlainDatabase(world.path("other.db"), films)));
    else if (cause == "no Genre")
        FilmStoreWorld::write(world.backupPath(), backupWithColumns(world, describedColumnsWithout(QStringLiteral("Genre"))));
    else if (cause == "extra")
        FilmStoreWorld::write(world.backupPath(),
                              backupWithColumns(world, MoviesSchema::columnNames() << QStringLiteral("Remark")));
    else if (cause == "order")
        FilmStoreWorld::write(world.backupPath(),
                              backupWithColumns(world, swappedColumns()));
    else
        QVERIFY(QDir().mkpath(world.path(DatabasePaths::CheckScratchFile)));
    // The question is confirmed, so every failure happens after the user agreed to the restore.
    world.scripted.dialogs.answers.enqueue(true);

    QCOMPARE(world.backup.RestoreBackup(), DatabaseBackup::RestoreOutcome::Failed);

    const QString message = german ? QStringLiteral("FEHLER: Das Backup konnte NICHT eingespielt werden !")
                                   : QStringLiteral("ERROR: The Backup couldn´t be loaded !");
    QCOMPARE(world.boxes().size(), 1);
    QVERIFY2(world.boxes().first().startsWith(QStringLiteral("error||") + message + QStringLiteral("\n\r")) &&
                 world.boxes().first().contains(words),
             qPrintable(world.boxes().first()));
    QCOMPARE(world.logTexts().filter(message).size(), 1);
    // The program keeps its database with all its films.
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), plain);
    QCOMPARE(world.titles().size(), 300);
    // No before-restore copy exists, because the current file was never moved aside.
    QVERIFY(!QFile::exists(world.path(DatabasePaths::BeforeRestoreFile)));
    QVERIFY(world.instance.events.isEmpty());
    QVERIFY(world.scripted.desktop.started.isEmpty());
}

void TestBackup::restoreEndedAtAnyStepLosesNoFilm_data()
{
    // Up to keeping the current file, the next start must still find the 3 current films. From the
    // replacement on, it must find the backup's 2.
    QTest::addColumn<DatabaseBackup::RestoreStep>("step");
    QTest::addColumn<int>("filmsAfterwards");
    QTest::newRow("after the copy") << DatabaseBackup::RestoreStep::BackupCopied << 3;
    QTest::newRow("after the check") << DatabaseBackup::RestoreStep::BackupChecked << 3;
    QTest::newRow("after keeping the current file") << DatabaseBackup::RestoreStep::CurrentKept << 3;
    QTest::newRow("after the replacement") << DatabaseBackup::RestoreStep::Replaced << 2;
    QTest::newRow("after the marker") << DatabaseBackup::RestoreStep::MarkerWritten << 2;
}

// The program ended (killed, power loss) between two steps of the restore:
// the next start opens either the current films or the backup's, and what a
// finished replacement replaced is kept.
void TestBackup::restoreEndedAtAnyStepLosesNoFilm()
{
    QFETCH(DatabaseBackup::RestoreStep, step);
    QFETCH(int, filmsAfterwards);
    // A type local to this test, so no code in the restore can expect or handle it by name.
    struct Ended {};
    FilmStoreWorld world;
    world.makePlainDatabase(world.databasePath(), {"Alien", "Brazil", "Casablanca"});
    world.placeBackup({"Alien", "Brazil"});
    world.scripted.dialogs.answers.enqueue(true);
    // The hook is called with each finished step and throws only at the row's step. RestoreBackup
    // ends there, exactly as if the process had stopped.
    world.backup.afterRestoreStep = [step](DatabaseBackup::RestoreStep done) {
        if (done == step)
            throw Ended{};
    };

    QVERIFY_THROWS_EXCEPTION(Ended, world.backup.RestoreBackup());

    // A new lifecycle over the same files acts as the next program start. It must open a usable
    // collection whatever step the restore reached.
    DatabaseLifecycle next(world.context, world.database, world.statement, world.backup);
    QCOMPARE(next.openAtStart(), DatabaseLifecycle::Outcome::Opened);
    QCOMPARE(world.titles().size(), filmsAfterwards);
    // Once the replacement is done, the three replaced films are still present in the
    // before-restore file.
    if (filmsAfterwards == 2)
        QCOMPARE(FilmStoreWorld::titlesOfPlainFile(world.path(DatabasePaths::BeforeRestoreFile)).size(), 3);
}

void TestBackup::deleteAllFilmsEmptiesTheTable()
{
    FilmStoreWorld world;
    world.makePlainDatabase(world.databasePath(), {"Alien", "Der Pate"});
    world.database.open(world.databasePath(), QStringLiteral("movies"));
    world.statement.setSql(QStringLiteral("select * from movies;"));
    world.statement.open();
    // The statement holds an active result set of 2 rows before the delete.
    QCOMPARE(world.statement.recordCount(), 2);

    DeleteAllFilms(world.statement);

    // DeleteAllFilms leaves the statement closed, and a new query finds no titles.
    QVERIFY(!world.statement.isActive());
    QVERIFY(world.titles().isEmpty());
}

QTEST_GUILESS_MAIN(TestBackup)
#include "test_backup.moc"
