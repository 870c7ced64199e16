// movies.abs from start to exit: decipherment, the plain file an abnormal end
// left behind, the fallback on the backup, and the exit's backup and encipherment.

#include "DatabaseFileFixture.h"

#include "crypto/DatabaseFile.h"
#include "filmstore/DatabaseHeader.h"
#include "filmstore/DatabaseLifecycle.h"
#include "util/ProgramError.h"

#include <QTest>

namespace {

const QString Damaged = QStringLiteral("information||Die Datenbankdatei ist fehlerhaft. Versuche Backup zu laden...");
const QString Deciphered = QStringLiteral("Entschlüssele Skarnel");
const QString Registered = QStringLiteral("Registriere Datenbank bei der Datenbank Engine");

} // namespace

class TestDatabaseLifecycle : public QObject {
    Q_OBJECT

private slots:
    void encipheredFileIsDecipheredAndOpened();
    void plainFileLeftByAnAbnormalEndIsOpenedAsItIs();
    void damagedFileLoadsTheBackup_data();
    void damagedFileLoadsTheBackup();
    void damagedFileWithoutBackupLetsTheProgramGoOn();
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

    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Opened);

    QVERIFY(world.database.isOpen());
    QCOMPARE(world.titles(), (QStringList{"Alien", "Der Pate"}));
    QVERIFY(world.logged(Deciphered, LogColour::Green));
    QVERIFY(world.logged(Registered, LogColour::Green));
    QVERIFY(world.logTexts().indexOf(Deciphered) < world.logTexts().indexOf(Registered));
    QVERIFY(world.boxes().isEmpty());
    QVERIFY(!QFile::exists(scratchPathFor(world.databasePath())));
    QVERIFY(lifecycle.isPlainNow());
}

void TestDatabaseLifecycle::plainFileLeftByAnAbnormalEndIsOpenedAsItIs()
{
    FilmStoreWorld world;
    const QByteArray plain = world.makePlainDatabase(world.databasePath(), {"Alien"});
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Opened);

    QCOMPARE(world.titles(), QStringList{"Alien"});
    QVERIFY(!world.logTexts().contains(Deciphered));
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
    QStringList many;
    for (int i = 0; i < 400; ++i)
        many << QStringLiteral("Film %1 with a title long enough to fill pages").arg(i);
    const QByteArray plain = world.placeEncipheredDatabase(many);
    const QByteArray cipher = FilmStoreWorld::read(world.databasePath());
    QVERIFY(plain.size() > 8 * 4096);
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
    const QByteArray backupBytes = world.placeBackup({"From the backup"});
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Restarted);

    QCOMPARE(world.boxes().value(world.boxes().size() - 2), Damaged);
    QCOMPARE(world.boxes().last(),
             QStringLiteral("information||Das Backup wurde erfolgreich eingespielt !\n\rDas Programm wird neu gestartet..."));
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), backupBytes);
    QCOMPARE(world.instance.events, world.instance.restartEvents());
    QCOMPARE(world.scripted.desktop.started, QList<QStringList>{QStringList{world.instance.program}});
    QVERIFY(!world.logTexts().contains(Registered));
    QVERIFY(!QFile::exists(scratchPathFor(world.databasePath())));
}

void TestDatabaseLifecycle::damagedFileWithoutBackupLetsTheProgramGoOn()
{
    FilmStoreWorld world;
    FilmStoreWorld::write(world.databasePath(), QByteArray(5000, '\x33'));
    const QByteArray before = FilmStoreWorld::read(world.databasePath());
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Unopened);

    QCOMPARE(world.boxes(),
             (QStringList{Damaged, QStringLiteral("box|FEHLER|FEHLER: Es konnte kein Datenbank-Backup zum einspielen "
                                                  "gefunden werden !")}));
    QCOMPARE(world.scripted.dialogs.shown.last().icon, Dialogs::Icon::Error);
    QVERIFY(world.instance.events.isEmpty());
    QVERIFY(world.scripted.desktop.started.isEmpty());
    QVERIFY(!world.database.isOpen());
    // Later statements fail with the engine's error.
    QVERIFY_THROWS_EXCEPTION(ProgramError, world.titles());

    // The exit gives the file back its enciphered form (here the same bytes)
    // and writes no backup from a database that never opened.
    lifecycle.runExitSequence({});
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), before);
    QVERIFY(!QFile::exists(world.backupPath()));
    QVERIFY(world.logged(QStringLiteral("Die Datenbank konnte nicht geöffnet werden. Das letzte Backup bleibt "
                                        "unverändert."),
                         LogColour::Red));
}

void TestDatabaseLifecycle::backupUnderAnotherPassphraseIsNotLoaded()
{
    // Loading it would fail again at the next start and restart without end.
    FilmStoreWorld world;
    world.placeEncipheredDatabase({"Alien"});
    const QByteArray current = FilmStoreWorld::read(world.databasePath());
    world.placeBackup({"Backup"});
    // The program now runs under a passphrase that differs from the files';
    // the world's DatabaseBackup, built before the change, sees it through the shared context.
    world.services.config.databasePassphrase = QStringLiteral("changed in kelvora.ini");
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Unopened);

    QCOMPARE(world.boxes(),
             (QStringList{Damaged, QStringLiteral("error||FEHLER: Das Backup konnte NICHT eingespielt werden !")}));
    QVERIFY(world.logged(QStringLiteral("FEHLER: Das Backup konnte NICHT eingespielt werden !"), LogColour::Red));
    QVERIFY(world.instance.events.isEmpty());

    // The exit reverses the decipherment under the wrong passphrase: with the
    // right passphrase back in place the films are there again.
    lifecycle.runExitSequence({});
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), current);
}

void TestDatabaseLifecycle::exitWritesBackupAndEnciphersTheSameBytes()
{
    FilmStoreWorld world;
    world.placeEncipheredDatabase({"Alien"});
    world.placeBackup({"An older state"});
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);
    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Opened);
    world.statement.setSql(QStringLiteral("update movies set Titel = 'Aliens';"));
    world.statement.execute();

    QByteArray plainAtExit;
    lifecycle.runExitSequence([&] {
        // The other parts' steps run after the release and before the backup.
        QVERIFY(!world.database.isOpen());
        plainAtExit = FilmStoreWorld::read(world.databasePath());
        QCOMPARE(world.titlesOfEncipheredFile(world.backupPath()), QStringList{"An older state"});
    });

    const QByteArray expected = world.enciphered(plainAtExit);
    QCOMPARE(FilmStoreWorld::read(world.backupPath()), expected);
    QCOMPARE(FilmStoreWorld::read(world.databasePath()), expected);
    QCOMPARE(world.titlesOfEncipheredFile(world.databasePath()), QStringList{"Aliens"});
    QVERIFY(world.boxes().isEmpty());
    QVERIFY(!QFile::exists(scratchPathFor(world.databasePath())));
    QVERIFY(!QFile::exists(world.path(DatabasePaths::BackupScratchFile)));
    QVERIFY(!lifecycle.isPlainNow());
}

void TestDatabaseLifecycle::exitAfterAnUnopenedStartKeepsTheBackup()
{
    // The backup could not be loaded (the scratch name is taken): the old
    // backup stays the last good state after the exit.
    FilmStoreWorld world;
    FilmStoreWorld::write(world.databasePath(), QByteArray(3000, '\x11'));
    const QByteArray backupBytes = world.placeBackup({"Last good state"});
    QVERIFY(QDir().mkpath(scratchPathFor(world.databasePath())));
    DatabaseLifecycle lifecycle(world.context, world.database, world.statement, world.backup);

    QCOMPARE(lifecycle.openAtStart(), DatabaseLifecycle::Outcome::Unopened);
    QVERIFY(world.logged(QStringLiteral("FEHLER: Das Backup konnte NICHT eingespielt werden !"), LogColour::Red));
    QVERIFY(QDir().rmdir(scratchPathFor(world.databasePath())));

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
        first.runExitSequence({});
    }
    QVERIFY(!DatabaseHeader::fileStartsWithIt(world.databasePath()));
    DatabaseLifecycle second(world.context, world.database, world.statement, world.backup);
    QCOMPARE(second.openAtStart(), DatabaseLifecycle::Outcome::Opened);
    QCOMPARE(world.titles(), (QStringList{"Alien", "Zulu"}));
}

QTEST_GUILESS_MAIN(TestDatabaseLifecycle)
#include "test_database_lifecycle.moc"
