// The three film-store buttons of the options page: backup, load backup and
// reset, with scripted answers and real files in the program folder.

#include "DatabaseFileFixture.h"

#include "filmstore/BackupOptions.h"

#include <QTest>

class TestBackupOptions : public QObject {
    Q_OBJECT

private slots:
    // Rows for reset(): QTest runs reset once for each row added here, and QFETCH in reset reads
    // the columns by these names and types.
    void reset_data();
    // Clicks the reset button with scripted Yes or No answers, then checks the boxes shown, the
    // films and covers left, the log, the recount, the untouched backup and the beeps.
    void reset();
    void backupButtonClosesTheDatabaseFirst();
    void loadButtonRestoresTheBackup();
};

namespace {

// World for the options page: the BackupOptions under test is wired to the shared context, backup,
// database and statement of FilmStoreWorld, and the real cover folder in the program folder is
// filled and listed.
struct OptionsWorld : FilmStoreWorld {
    int recounts = 0;
    // Members initialise in declaration order, so recounts is already zero before options exists
    // and could call back; the callback only counts, and reset expects exactly one call per click.
    BackupOptions options{context, backup, database, statement, [this] { ++recounts; }};

    // Each name becomes a small file in the cover folder; names with trailing spaces, such as "Der
    // Pate   .jpg", match film titles stored with those spaces.
    void placeCovers(const QStringList& names)
    {
        for (const QString& name : names)
            write(path(QStringLiteral("cover/") + name), "picture");
    }
    QStringList covers() const
    {
        // QDir::Files leaves out folders, so "folder.jpg" never appears; QDir::Hidden adds hidden
        // files, and the name sort gives the fixed order the rows' coversLeft lists use.
        return QDir(path(QStringLiteral("cover"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

} // namespace

void TestBackupOptions::reset_data()
{
    // answers are queued for the question dialogs in order; boxes holds each shown dialog as
    // "kind|title|text"; filmsLeft and coversLeft describe the state after the click.
    QTest::addColumn<bool>("german");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("filmsLeft");
    QTest::addColumn<QStringList>("coversLeft");

    // All four covers in the order covers() returns them, used by the rows in which nothing is
    // deleted from the cover folder.
    const QStringList allCovers{"Alien.jpg", "Der Pate   .jpg", "no_cover.bmp", "notes.txt"};
    const QString first = QStringLiteral("question|Achtung|Alle Datensätze der Datenbank wirklich löschen ?");
    const QString second = QStringLiteral("question|Achtung|Sollen alle Cover aus der Ablage entfernt werden ?");

    // No to the first question stops everything: one box, both films and all covers stay.
    QTest::newRow("No changes nothing") << true << QList<bool>{false} << QStringList{first} << 2 << allCovers;
    // Yes empties the database and No to the second question keeps every cover.
    QTest::newRow("Yes, then No keeps the covers")
        << true << QList<bool>{true, false} << QStringList{first, second} << 0 << allCovers;
    // Two Yes answers delete only the .jpg files; the .bmp and .txt files stay, and an information
    // box follows the two questions.
    QTest::newRow("Yes, then Yes deletes the jpg covers")
        << true << QList<bool>{true, true}
        << QStringList{first, second, QStringLiteral("information||Alle Cover wurden gelöscht !")} << 0
        << QStringList{"no_cover.bmp", "notes.txt"};
    // Same answers as the row before, with the language switched off German, so every box text
    // comes out in English.
    QTest::newRow("English")
        << false << QList<bool>{true, true}
        << QStringList{"question|Attention|Are you sure you want to delete all datasets from the database ?",
                       "question|Attention|Shall all covers be deleted too ?",
                       "information||All covers were successfully deleted !"}
        << 0 << QStringList{"no_cover.bmp", "notes.txt"};
}

void TestBackupOptions::reset()
{
    QFETCH(bool, german);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(int, filmsLeft);
    QFETCH(QStringList, coversLeft);
    OptionsWorld world;
    world.language.setGerman(german);
    world.makePlainDatabase(world.databasePath(), {"Alien", "Der Pate   "});
    world.placeCovers({"Alien.jpg", "Der Pate   .jpg", "no_cover.bmp", "notes.txt"});
    // A folder that matches the pattern is no cover and stays.
    QVERIFY(QDir().mkpath(world.path("cover/folder.jpg")));
    // placeBackup returns the bytes it wrote; the test compares them with the file afterwards to
    // show reset never touches the backup.
    const QByteArray backup = world.placeBackup({"Alien"});
    // Each answer is consumed by the next question shown, so the queue order is the order of the
    // questions.
    for (bool answer : answers)
        world.scripted.dialogs.answers.enqueue(answer);

    world.options.AdvSmoothButtonDROPDATABASEClick();

    QCOMPARE(world.boxes(), boxes);
    // Every question must carry the warning icon; the closing information box is not checked here.
    for (const ScriptedDialogs::Shown& box : world.scripted.dialogs.shown) {
        if (box.kind == "question")
            QCOMPARE(box.icon, Dialogs::Icon::Warning);
    }
    // No question went without a scripted answer, so the dialogs shown match exactly the answers
    // queued.
    QCOMPARE(world.scripted.dialogs.unansweredQuestions, 0);
    QCOMPARE(world.titles().size(), filmsLeft);
    QCOMPARE(world.covers(), coversLeft);
    QVERIFY(QDir(world.path("cover/folder.jpg")).exists());
    // logged() returns a bool, so the red log line must appear when the first answer is Yes and
    // must be absent when it is No.
    QCOMPARE(world.logged(QStringLiteral("Setze Datenbank zurück !"), LogColour::Red), answers.first());
    // The statistics are recounted whatever was answered; the backup is kept.
    QCOMPARE(world.recounts, 1);
    QCOMPARE(FilmStoreWorld::read(world.backupPath()), backup);
    // Worked from the rows: three boxes (two questions plus the information box) expect two beeps,
    // every other row expects one.
    QCOMPARE(world.scripted.desktop.beeps, boxes.size() == 3 ? 2 : 1);
}

// The database is open, holds a freshly inserted row and has an open select on it when the backup
// button is clicked; the click must still close it and write a backup holding that row.
void TestBackupOptions::backupButtonClosesTheDatabaseFirst()
{
    OptionsWorld world;
    world.makePlainDatabase(world.databasePath(), {"Alien"});
    world.database.open(world.databasePath(), QStringLiteral("movies"));
    world.statement.setSql(QStringLiteral("insert into movies (ID, Hinzugefuegt, Titel, Plot, archiviert, "
                                          "Qualitaet) values (' 010-x', '16.12.2026', 'Zulu', ' p ', '', ' DVD ')"));
    world.statement.execute();
    world.statement.setSql(QStringLiteral("select * from movies;"));
    world.statement.open();

    world.options.AdvSmoothButtonCREATEDBBACKUPClick();

    QVERIFY(world.logged(QStringLiteral("Erstelle Backup der Datenbank."), LogColour::Yellow));
    QVERIFY(!world.database.isOpen());
    // The backup equals the encipherment of the plain database file as it is after the click, so
    // the backup is made from the closed file's bytes; the comparison relies on enciphering the
    // same bytes twice giving the same result.
    QCOMPARE(FilmStoreWorld::read(world.backupPath()), world.enciphered(FilmStoreWorld::read(world.databasePath())));
    QCOMPARE(world.titlesOfEncipheredFile(world.backupPath()), (QStringList{"Alien", "Zulu"}));
    // Exactly one box, an INFO box whose text starts with the success words; no question is asked.
    QCOMPARE(world.boxes().size(), 1);
    QVERIFY(world.boxes().first().startsWith(QStringLiteral("box|INFO|Backup wurde erfolgreich")));
    // The next statement opens the database again.
    QCOMPARE(world.titles(), (QStringList{"Alien", "Zulu"}));
}

void TestBackupOptions::loadButtonRestoresTheBackup()
{
    // Reset, then load the backup: the films of the backup come back with a restart.
    OptionsWorld world;
    world.makePlainDatabase(world.databasePath(), {"Alien", "Der Pate"});
    world.database.open(world.databasePath(), QStringLiteral("movies"));
    // The backup is made while both films exist, before the reset empties the database.
    world.options.AdvSmoothButtonCREATEDBBACKUPClick();
    // Yes to clearing the database, No to deleting the covers.
    world.scripted.dialogs.answers << true << false;
    world.options.AdvSmoothButtonDROPDATABASEClick();
    QVERIFY(world.titles().isEmpty());

    // A single Yes answers the load question.
    world.scripted.dialogs.answers << true;
    world.options.AdvSmoothButtonINSERTBACKUPClick();

    QVERIFY(world.logged(QStringLiteral("Lade Backup der Datenbank."), LogColour::Yellow));
    // Asked first, with the backup's films against the current ones.
    QVERIFY(world.boxes().last().contains(QStringLiteral("mit 2 Filmen")));
    // The box before the last one, the question, gives the current collection's count, 0 after the
    // reset.
    QVERIFY(world.scripted.dialogs.shown.at(world.scripted.dialogs.shown.size() - 2).text.contains(
        QStringLiteral("Die aktuelle Sammlung hat 0 Filme.")));
    // Loading ends with exactly the events of a restart, in the order restartEvents() gives.
    QCOMPARE(world.instance.events, world.instance.restartEvents());
    // The database file now holds the backup's two films and is read back as an enciphered file.
    QCOMPARE(world.titlesOfEncipheredFile(world.databasePath()), (QStringList{"Alien", "Der Pate"}));
}

// Runs the slots with a QCoreApplication and no GUI; the moc include supplies the meta-object code
// for the Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestBackupOptions)
#include "test_backup_options.moc"
