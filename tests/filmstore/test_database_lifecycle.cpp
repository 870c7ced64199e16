// movies.abs from start to exit: decipherment, the plain file an abnormal end
// left behind, the fallback on the backup, and the exit's backup and encipherment.

#include "DatabaseFileFixture.h"
#include "RestrictedFolder.h"

#include "crypto/DatabaseFile.h"
#include "filmstore/DatabaseHeader.h"
#include "filmstore/DatabaseLifecycle.h"
#include "util/ProgramError.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// First box of a damaged start; the cause follows after "\n\r", so tests match it as a prefix or
// add the cause themselves.
const QString Damaged = QStringLiteral("information||Die Datenbankdatei ist fehlerhaft. Versuche Backup zu laden...");
// Start of the error box for a file that exists but cannot be read or written; the cause follows
// after "\n\r".
const QString Unusable = QStringLiteral("error||Die Datenbankdatei kann nicht verwendet werden.\n\r");

// Zero-padded three-digit numbers keep the titles distinct and sortable, e.g. i = 7 gives "Film
// 007 with ..."; the long text makes 300 titles fill more than eight 4096-byte pages, which
// damagedFileLoadsTheBackup checks.
QStringList manyTitles(int count)
{
    QStringList titles;
    for (int i = 0; i < count; ++i)
        titles << QStringLiteral("Film %1 with a title long enough to fill pages").arg(i, 3, 10, QLatin1Char('0'));
    return titles;
}
// Log lines written in green on a normal open; their order is checked.
const QString Deciphered = QStringLiteral("Entschlüssele Skarnel");
const QString Registered = QStringLiteral("Registriere Datenbank bei der Datenbank Engine");

} // namespace

// Each slot builds its own FilmStoreWorld with real files, runs DatabaseLifecycle's start and exit
// against it, and checks files, boxes, log lines and restart events.
class TestDatabaseLifecycle : public QObject {
    Q_OBJECT

private slots:
    void encipheredFileIsDecipheredAndOpened();
    void plainFileLeftByAnAbnormalEndIsOpenedAsItIs();
    void damagedFileLoadsTheBackup_data();
    void damagedFileLoadsTheBackup();
    void damagedFileWithoutBackupLetsTheProgramGoOn();
    void fileThatCannotBeUsedIsLeftAsItIs_data();
    void fileThatCannotBeUsedIsLeftAsItIs();
    void sameBackupIsNeverLoadedTwiceInARow();
    void backupUnderAnotherPassphraseIsNotLoaded();
    void exitWritesBackupAndEnciphersTheSameBytes();
    void exitAfterAnUnopenedStartKeepsTheBackup();
    void startExitStartKeepsTheFilms();
};

void TestDatabaseLifecycle::encipheredFileIsDecipheredAndOpened()
{
    FilmStoreWorld world;
    world.placeEncipheredDatabase({"Alien", "Der Pate"});
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    // An enciphered file that deciphers is opened without any box or restart.
    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Opened);

    QVERIFY(world.database.isOpen());
    QCOMPARE(world.titles(), (QStringList{"Alien", "Der Pate"}));
    QVERIFY(world.logged(Deciphered, LogColour::Green));
    QVERIFY(world.logged(Registered, LogColour::Green));
    // Both lines are known to be logged, so indexOf cannot return -1 here; deciphering must come
    // before registering.
    QVERIFY(world.logTexts().indexOf(Deciphered) < world.logTexts().indexOf(Registered));
    QVERIFY(world.boxes().isEmpty());
    // No scratch copy is left beside movies.abs once the start is done.
    QVERIFY(!QFile::exists(scratchPathFor(world.databasePath())));
    // While the program runs, the database file on disk is plain.
    QVERIFY(lifecycle.isPlainNow());
}

void TestDatabaseLifecycle::plainFileLeftByAnAbnormalEndIsOpenedAsItIs()
{
    FilmStoreWorld world;
    // makePlainDatabase returns the plain bytes it wrote; after the exit both files must be their
    // encipherment.
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), {"Alien"});
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Opened);

    QCOMPARE(world.titles(), QStringList{"Alien"});
    QVERIFY(!world.logTexts().contains(Deciphered));
    // Exactly one log line mentions the unenciphered file; no box asks the user anything.
    QVERIFY(world.logTexts().filter(QStringLiteral("unverschlüsselt")).size() == 1);
    QVERIFY(world.logged(Registered, LogColour::Green));
    QVERIFY(world.boxes().isEmpty());

    // The exit enciphers it once, as after a regular run.
    lifecycle.runExitSequence({});
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), world.enciphered(plain));
    QCOMPARE(FilmStoreWorld::read(world.backupPath()), world.enciphered(plain));
    QCOMPARE(world.titlesOfEncipheredFile(world.databasePath()), QStringList{"Alien"});
}

void TestDatabaseLifecycle::damagedFileLoadsTheBackup_data()
{
    // Each row names one way movies.abs is broken before the start; every one of them must lead to
    // loading the backup.
    QTest::addColumn<QString>("damage");
    QTest::newRow("empty") << "empty";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("cut off after the first pages") << "truncated";
    QTest::newRow("written under another passphrase") << "passphrase";
    QTest::newRow("plain but cut off") << "plain truncated";
    QTest::newRow("damaged inside") << "damaged inside";
    QTest::newRow("missing") << "missing";
}

void TestDatabaseLifecycle::damagedFileLoadsTheBackup()
{
    QFETCH(QString, damage);
    FilmStoreWorld world;
    const QByteArray plain = world.placeEncipheredDatabase(manyTitles(300));
    const QByteArray cipher = FilmStoreWorld::read(world.databasePath());
    // The plain file must exceed eight 4096-byte pages so that cutting it in half leaves whole
    // first pages and loses later ones, instead of losing everything.
    QVERIFY(plain.size() > 8 * 4096);
    // Each branch leaves one kind of damage: an empty file, filler, half the cipher, a file
    // enciphered under another passphrase, half of the plain file, one 4096-byte block overwritten
    // in the middle of the cipher with the length kept, or, in the last else, no file at all.
    if (damage == "empty")
        FilmStoreWorld::write(world.databasePath(), {});
    else if (damage == "garbage")
        FilmStoreWorld::write(world.databasePath(), QByteArray(20000, '\x5a'));
    else if (damage == "truncated")
        FilmStoreWorld::write(world.databasePath(), cipher.left(cipher.size() / 2));
    else if (damage == "passphrase")
        FilmStoreWorld::write(world.databasePath(), DatabaseCipher(QStringLiteral("another")).encipher(plain));
    else if (damage == "plain truncated")
        FilmStoreWorld::write(world.databasePath(), plain.left(plain.size() / 2));
    else if (damage == "damaged inside")
        FilmStoreWorld::write(world.databasePath(), QByteArray(cipher).replace(cipher.size() / 2, 4096, QByteArray(4096, '\x5a')));
    else
        QFile::remove(world.databasePath());
    // Bytes as the start finds them, compared later with the copy set aside before the restore.
    const QByteArray found = FilmStoreWorld::read(world.databasePath());
    // The backup holds 250 films, not 300, so its films can be told apart from the damaged file's.
    const QByteArray backupBytes = world.placeBackup(manyTitles(250));
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Restarted);

    // The box says what is wrong in words; the engine's own text only as a quote.
    const QString damagedBox = world.boxes().value(world.boxes().size() - 2);
    QVERIFY2(damagedBox.startsWith(Damaged + QStringLiteral("\n\r")), qPrintable(damagedBox));
    const QString loaded = world.boxes().last();
    // The last box: the success words, the backup's date and film count (250 here) and the restart
    // notice at the end.
    QVERIFY2(loaded.startsWith(QStringLiteral("information||Das Backup wurde erfolgreich eingespielt !\n\r(Backup vom ")),
             qPrintable(loaded));
    QVERIFY(loaded.contains(QStringLiteral(" mit 250 Filmen)")));
    QVERIFY(loaded.endsWith(QStringLiteral("Das Programm wird neu gestartet...")));
    // The backup's bytes are copied unchanged, so the restored file is still enciphered.
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), backupBytes);
    QCOMPARE(world.titlesOfEncipheredFile(world.databasePath()).size(), 250);
    // What was replaced is kept exactly as it was found.
    const QString kept = world.path(DatabasePaths::BeforeRestoreFile);
    // A missing file leaves nothing to set aside; in every other row the replaced bytes are kept
    // unchanged under BeforeRestoreFile.
    if (damage == "missing") {
        QVERIFY(!QFile::exists(kept));
    } else {
        QVERIFY(loaded.contains(QStringLiteral("\"movies.abs.before-restore\" erhalten")));
        QCOMPARE(FilmStoreWorld::read(kept), found);
    }
    if (damage == "passphrase") {
        // Under its own passphrase the kept file holds all 300 films.
        const QString plainCopy = world.path(QStringLiteral("kept.db"));
        FilmStoreWorld::write(plainCopy, DatabaseCipher(QStringLiteral("another")).decipher(FilmStoreWorld::read(kept)));
        QCOMPARE(FilmStoreWorld::titlesOfPlainFile(plainCopy).size(), 300);
    }
    // The restart is done through the instance events and one start of the program, with the
    // program as the only entry of the one list started.
    QCOMPARE(world.instance.events, world.instance.restartEvents());
    QCOMPARE(world.scripted.desktop.started, QList<QStringList>{QStringList{world.instance.program}});
    // The engine never gets the damaged file: the registering line is never logged.
    QVERIFY(!world.logTexts().contains(Registered));
    QVERIFY(!QFile::exists(scratchPathFor(world.databasePath())));
    // Neither the deciphering scratch file nor the check scratch file stays behind.
    QVERIFY(!QFile::exists(world.path(DatabasePaths::CheckScratchFile)));

    // The new instance opens the backup's films.
    FilmStoreWorld next;
    FilmStoreWorld::write(next.databasePath(), FilmStoreWorld::read(world.databasePath()));
    DatabaseLifecycle restarted(next.context, next.database, next.statement, next.backup);
    QCOMPARE(restarted.openAtStart(), DatabaseLifecycle::Outcome::Opened);
    QCOMPARE(next.titles().size(), 250);
}

void TestDatabaseLifecycle::damagedFileWithoutBackupLetsTheProgramGoOn()
{
    FilmStoreWorld world;
    // Filler that is no database, and no backup placed, so the restore has nothing to load.
    FilmStoreWorld::write(world.databasePath(), QByteArray(5000, '\x33'));
    const QByteArray before = FilmStoreWorld::read(world.databasePath());
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Unopened);

    // Three boxes: the damaged notice, the error that no backup was found, and a closing summary.
    QCOMPARE(world.boxes().size(), 3);
    QVERIFY(world.boxes().first().startsWith(Damaged));
    QCOMPARE(world.boxes().at(1),
             QStringLiteral("box|FEHLER|FEHLER: Es konnte kein Datenbank-Backup zum einspielen gefunden werden !"));
    // The second box, the missing backup, carries the error icon.
    QCOMPARE(world.scripted.dialogs.shown.at(1).icon, Dialogs::Icon::Error);
    // Then in words: what happened, what was kept, what to do.
    const QString summary = world.boxes().last();
    QVERIFY2(summary.startsWith(QStringLiteral("error||Die Datenbankdatei \"movies.abs\" kann nicht geöffnet werden, "
                                               "und es gibt kein verwendbares Backup.\n\r"))
                 && summary.contains(QStringLiteral("Die Datenbankdatei bleibt unverändert erhalten."))
                 && summary.contains(QStringLiteral("Das Programm läuft ohne Datenbank weiter"))
                 && summary.contains(QStringLiteral("Was Sie tun können: ")),
             qPrintable(summary));
    // No restart: no instance events and no program started.
    QVERIFY(world.instance.events.isEmpty());
    QVERIFY(world.scripted.desktop.started.isEmpty());
    QVERIFY(!world.database.isOpen());
    // Later statements fail (in the program, whose database has no file set,
    // with the words of the start; the window's test shows them).
    QVERIFY_THROWS_EXCEPTION(ProgramError, world.titles());

    // The exit leaves the file as it was found and writes no backup from a
    // database that never opened.
    lifecycle.runExitSequence({});
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), before);
    QVERIFY(!QFile::exists(world.backupPath()));
}

void TestDatabaseLifecycle::fileThatCannotBeUsedIsLeftAsItIs_data()
{
    QTest::addColumn<QString>("cause");
    // words is a part of the box text that names the cause, in German.
    QTest::addColumn<QString>("words");
    QTest::newRow("a folder in its place") << "folder" << "kann nicht gelesen werden: an ihrer Stelle steht ein Ordner.";
    QTest::newRow("no right to read it") << "rights" << "kann nicht gelesen werden: das System verweigert den Zugriff";
    QTest::newRow("read-only drive") << "read-only" << "kann nicht geschrieben werden: der Ordner bzw. das Laufwerk ist schreibgeschützt.";
    QTest::newRow("full drive") << "full" << "kann nicht geschrieben werden: der Datenträger ist voll.";
    QTest::newRow("locked by another program") << "locked" << "kann nicht gelesen werden: sie wird gerade von einem anderen Programm verwendet.";
}

// A collection that merely cannot be reached is never replaced by an older
// backup: the box names the cause, and the file, its films and the backup stay.
void TestDatabaseLifecycle::fileThatCannotBeUsedIsLeftAsItIs()
{
    QFETCH(QString, cause);
    QFETCH(QString, words);
    FilmStoreWorld world;
    world.language.setGerman(true);
    // The plain databases are built outside the program folder, so only their enciphered copies
    // are placed inside, and the tiny drive does not have to hold them.
    QTemporaryDir outside;
    const QByteArray plain = world.makePlainDatabase(outside.filePath(QStringLiteral("a.db")), manyTitles(300));
    const QByteArray backupPlain = world.makePlainDatabase(outside.filePath(QStringLiteral("b.db")), manyTitles(250));
    // Keeps the mounted folder alive until the end of the test, for the "full" and "read-only"
    // rows.
    std::unique_ptr<MountedFolder> mount;
    QString whyNot;
    if (cause == "full") {
        // Room for the collection and its backup, but not for the deciphered copy beside them.
        mount = MountedFolder::tinyDrive(world.path(QString()), plain.size() + backupPlain.size() + plain.size() / 2,
                                         &whyNot);
        // If the drive cannot be mounted, the row is skipped and whyNot gives the reason.
        if (!mount)
            QSKIP(qPrintable(whyNot));
    }
    FilmStoreWorld::write(world.databasePath(), world.enciphered(plain));
    const QByteArray backupBytes = world.enciphered(backupPlain);
    FilmStoreWorld::write(world.backupPath(), backupBytes);
    // A second connection and a query on it, used only in the "locked" row; they are reset
    // explicitly before the file is read back.
    std::unique_ptr<Database> locker;
    std::unique_ptr<Query> lock;
    // A folder with content takes the file's name.
    if (cause == "folder") {
        QVERIFY(QFile::remove(world.databasePath()));
        QVERIFY(QDir().mkpath(world.path(QStringLiteral("movies.abs/inside"))));
    } else if (cause == "rights") {
        // The folder's permissions are set with a fixed flag value and the file is left with none;
        // the rights are given back before the file is read again.
        QVERIFY(QFile::setPermissions(world.path(QString()), QFile::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(world.databasePath(), QFile::Permissions()));
    } else if (cause == "read-only") {
        mount = MountedFolder::readOnly(world.path(QString()), &whyNot);
        if (!mount)
            QSKIP(qPrintable(whyNot));
    } else if (cause == "locked") {
        // Left plain by an abnormal end, and held by another program.
        FilmStoreWorld::write(world.databasePath(), plain);
        locker = std::make_unique<Database>(world.databasePath(), QStringLiteral("movies"));
        lock = std::make_unique<Query>(*locker);
        // The exclusive transaction and its uncommitted update hold the lock for the whole start
        // and exit.
        locker->executeScript(QStringLiteral("begin exclusive; update movies set Plot = ' x ';"));
    }
    // For a folder there is no file to read, so found stays empty.
    const QByteArray found = cause == "folder" ? QByteArray() : FilmStoreWorld::read(world.databasePath());

    DatabaseLifecycle::Outcome outcome;
    {
        // If emplaced, the object stays alive to the end of the block, across both openAtStart and
        // runExitSequence; when it cannot become active the row is skipped.
        std::optional<WithoutPrivileges> user;
        if (cause == "rights" && !user.emplace().active())
            QSKIP("the rights of a file cannot be tested without an unprivileged user");
        // The lifecycle lives only inside the block, so it is destroyed before the checks.
        DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);
        outcome = lifecycle.openAtStart();
        // The exit runs too, to show that it leaves the file and the backup alone as well.
        lifecycle.runExitSequence({});
    }

    QCOMPARE(outcome, DatabaseLifecycle::Outcome::Unopened);
    QCOMPARE(world.boxes().size(), 1);
    const QString box = world.boxes().first();
    // Only one box, naming the cause, saying the file is not replaced by the backup, and never
    // calling it damaged.
    QVERIFY2(box.startsWith(Unusable) && box.contains(words), qPrintable(box));
    QVERIFY(box.contains(QStringLiteral("NICHT durch das Backup ersetzt")));
    QVERIFY(!box.contains(QStringLiteral("fehlerhaft")));
    QVERIFY(world.instance.events.isEmpty());
    QVERIFY(world.scripted.desktop.started.isEmpty());
    QCOMPARE(FilmStoreWorld::read(world.backupPath()), backupBytes);
    QVERIFY(!QFile::exists(world.path(DatabasePaths::BeforeRestoreFile)));
    // The query is released before its database, and both before the file is read back.
    lock.reset();
    locker.reset();
    // In the folder row the folder is still there with its content; there is no file to compare.
    if (cause == "folder") {
        QVERIFY(QDir(world.path(QStringLiteral("movies.abs/inside"))).exists());
        return;
    }
    // The rights are given back so the test itself can read the file.
    if (cause == "rights")
        QVERIFY(QFile::setPermissions(world.databasePath(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), found);
    // Once the cause is gone, all 300 films are there.
    const QString copy = outside.filePath(QStringLiteral("found.db"));
    // In the locked row the file was plain already; every other row deciphers it with the world's
    // passphrase before counting the 300 films.
    FilmStoreWorld::write(copy, cause == "locked" ? found : DatabaseCipher(world.passphrase()).decipher(found));
    QCOMPARE(FilmStoreWorld::titlesOfPlainFile(copy).size(), 300);
}

// A backup that was loaded at the last start and still leaves a database that
// does not open is not loaded again: the program would restart without end.
void TestDatabaseLifecycle::sameBackupIsNeverLoadedTwiceInARow()
{
    FilmStoreWorld world;
    world.placeEncipheredDatabase(manyTitles(20));
    world.placeBackup(manyTitles(10));
    // Filler over the placed database makes the first start fail and load the 10-film backup.
    FilmStoreWorld::write(world.databasePath(), QByteArray(9000, '\x11'));
    {
        DatabaseLifecycle first(world.context, world.database, world.statement, world.backup);
        QCOMPARE(first.openAtStart(), DatabaseLifecycle::Outcome::Restarted);
    }
    // Whatever made the restored file fail again: the next start finds it damaged.
    const QByteArray damagedAgain(7000, '\x22');
    FilmStoreWorld::write(world.databasePath(), damagedAgain);
    // Cleared so the counts below cover the second start only.
    world.scripted.dialogs.shown.clear();
    world.instance.events.clear();

    DatabaseLifecycle second(world.context, world.database, world.statement, world.backup);
    QCOMPARE(second.openAtStart(), DatabaseLifecycle::Outcome::Unopened);

    // Three boxes: damaged, the refusal because the backup was already loaded at the last start,
    // and a closing one; the file keeps the damaged bytes and there is no restart.
    QCOMPARE(world.boxes().size(), 3);
    QVERIFY(world.boxes().first().startsWith(Damaged));
    QVERIFY2(world.boxes().at(1).startsWith(QStringLiteral("error||Das Backup wurde bereits beim letzten Start "
                                                           "eingespielt")),
             qPrintable(world.boxes().at(1)));
    QVERIFY(world.instance.events.isEmpty());
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), damagedAgain);

    // A start that opens the database ends the watch: the backup may help again later.
    world.placeEncipheredDatabase(manyTitles(5));
    {
        DatabaseLifecycle third(world.context, world.database, world.statement, world.backup);
        QCOMPARE(third.openAtStart(), DatabaseLifecycle::Outcome::Opened);
        // Releases the database so the lifecycle ends cleanly; after that the restore marker is
        // gone.
        third.releaseDatabase();
    }
    QVERIFY(!QFile::exists(world.path(DatabasePaths::RestoreMarkerFile)));
}

void TestDatabaseLifecycle::backupUnderAnotherPassphraseIsNotLoaded()
{
    // Loading it would fail again at the next start and restart without end.
    FilmStoreWorld world;
    // File and backup are written under the world's passphrase before it is changed below.
    world.placeEncipheredDatabase({"Alien"});
    const QByteArray current = FilmStoreWorld::read(world.databasePath());
    world.placeBackup({"Backup"});
    // The program now runs under a passphrase that differs from the files';
    // the world's DatabaseBackup, built before the change, sees it through the shared context.
    world.services.config.databasePassphrase = QStringLiteral("changed in kelvora.ini");
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    // Neither file deciphers under the changed passphrase, so nothing opens and nothing is loaded.
    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Unopened);

    QCOMPARE(world.boxes().size(), 3);
    // Said exactly: the file does not decipher with the passphrase set for it.
    const QString passphraseWords = QStringLiteral("Mit der eingestellten Passphrase (DatabasePassphrase in "
                                                   "kelvora.ini) ergibt die Datei keine Datenbank: sie ist beschädigt "
                                                   "oder wurde mit einer anderen Passphrase verschlüsselt.");
    // Exactly the damaged notice followed by the passphrase text, with nothing else.
    QCOMPARE(world.boxes().first(), Damaged + QStringLiteral("\n\r") + passphraseWords);
    QVERIFY(world.boxes().at(1).startsWith(
        QStringLiteral("error||FEHLER: Das Backup konnte NICHT eingespielt werden !\n\rDas Backup ist nicht verwendbar: ")
        + passphraseWords));
    // The second box also says that the current file stays unchanged.
    QVERIFY(world.boxes().at(1).endsWith(QStringLiteral("Die aktuelle Datenbankdatei bleibt unverändert.")));
    QVERIFY(world.boxes().last().contains(QStringLiteral("Die Datenbankdatei und das Backup bleiben unverändert erhalten.")));
    // No restart, because the backup was not loaded.
    QVERIFY(world.instance.events.isEmpty());

    // Nothing was deciphered in place: with the right passphrase back, the films are there.
    lifecycle.runExitSequence({});
    // The exit leaves the file byte for byte as it was at the start.
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), current);
    QCOMPARE(world.titlesOfEncipheredFile(world.databasePath()), QStringList{"Alien"});
}

void TestDatabaseLifecycle::exitWritesBackupAndEnciphersTheSameBytes()
{
    FilmStoreWorld world;
    world.placeEncipheredDatabase({"Alien"});
    world.placeBackup({"An older state"});
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);
    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Opened);
    // A change made while the database is open must reach both the backup and the enciphered file.
    world.statement.setSql(QStringLiteral("update movies set Titel = 'Aliens';"));
    world.statement.execute();

    // Filled inside the exit callback with the plain bytes as they are between the backup and the
    // encipherment.
    QByteArray plainAtExit;
    lifecycle.runExitSequence([&] {
        // The other parts' steps (the log book among them) run after the
        // release and the backup, before the encipherment.
        QVERIFY(!world.database.isOpen());
        plainAtExit = FilmStoreWorld::read(world.databasePath());
        QCOMPARE(world.titlesOfEncipheredFile(world.backupPath()), QStringList{"Aliens"});
    });

    // Both files must equal the encipherment of the bytes read in the callback, so the backup and
    // the final database file come from the same plain bytes with no write between them.
    const QByteArray expected = world.enciphered(plainAtExit);
    QCOMPARE(FilmStoreWorld::read(world.backupPath()), expected);
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), expected);
    QCOMPARE(world.titlesOfEncipheredFile(world.databasePath()), QStringList{"Aliens"});
    // The backup it replaced is kept.
    QCOMPARE(world.titlesOfEncipheredFile(world.path(DatabasePaths::PreviousBackupFile)), QStringList{"An older state"});
    QVERIFY(world.boxes().isEmpty());
    QVERIFY(!QFile::exists(scratchPathFor(world.databasePath())));
    // No scratch file of the decipherment or of the backup stays behind.
    QVERIFY(!QFile::exists(world.path(DatabasePaths::BackupScratchFile)));
    // After the exit the database file on disk is enciphered again.
    QVERIFY(!lifecycle.isPlainNow());
}

void TestDatabaseLifecycle::exitAfterAnUnopenedStartKeepsTheBackup()
{
    // The backup could not be loaded (the scratch name is taken): the old
    // backup stays the last good state after the exit.
    FilmStoreWorld world;
    // Left plain by an abnormal end, and damaged.
    FilmStoreWorld::write(world.databasePath(), QByteArray("SQLite format 3\0", 16) + QByteArray(3000, '\x11'));
    const QByteArray backupBytes = world.placeBackup({"Last good state"});
    // A folder takes the check scratch name, so checking and loading the backup fails.
    QVERIFY(QDir().mkpath(world.path(DatabasePaths::CheckScratchFile)));
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Unopened);
    // The failure is logged exactly once.
    QCOMPARE(world.logTexts().filter(QStringLiteral("FEHLER: Das Backup konnte NICHT eingespielt werden !")).size(), 1);
    // The name is freed before the exit, so an unchanged backup shows that the exit itself writes
    // no backup after an unopened start.
    QVERIFY(QDir().rmdir(world.path(DatabasePaths::CheckScratchFile)));

    lifecycle.runExitSequence({});
    QCOMPARE(FilmStoreWorld::read(world.backupPath()), backupBytes);
}

void TestDatabaseLifecycle::startExitStartKeepsTheFilms()
{
    FilmStoreWorld world;
    world.placeEncipheredDatabase({"Alien"});
    {
        DatabaseLifecycle first(world.context, world.database, world.statement, world.backup);
        QCOMPARE(first.openAtStart(), DatabaseLifecycle::Outcome::Opened);
        world.statement.setSql(QStringLiteral("insert into movies (ID, Hinzugefuegt, Titel, Plot, archiviert, "
                                              "Qualitaet) values (' 010-x', '16.12.2026', 'Zulu', ' p ', '', ' DVD ')"));
        world.statement.execute();
        // The exit runs inside the block while the first lifecycle still exists, with the inserted
        // row already in the file.
        first.runExitSequence({});
    }
    // After the exit the file no longer starts with the header DatabaseHeader checks for.
    QVERIFY(!DatabaseHeader::fileStartsWithIt(world.databasePath()));
    DatabaseLifecycle second(world.context, world.database, world.statement, world.backup);
    QCOMPARE(second.openAtStart(), DatabaseLifecycle::Outcome::Opened);
    // A second start reopens the file and finds the film added in the first run.
    QCOMPARE(world.titles(), (QStringList{"Alien", "Zulu"}));
}

// Runs the slots with a QCoreApplication and no GUI; the moc include supplies the meta-object code
// for the class declared in this file.
QTEST_GUILESS_MAIN(TestDatabaseLifecycle)
#include "test_database_lifecycle.moc"
