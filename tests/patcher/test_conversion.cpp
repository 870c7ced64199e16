// The converter from the chosen v2 dump to the enciphered movies.abs, read
// back by the main program's film store: every field of every film, the
// boxes, beeps and log lines of each step, and the failures on the way.

#include "PatcherWorld.h"

#include "crypto/DatabaseFile.h"
#include "util/ProgramError.h"

#include <QTest>

namespace {

// Shown as the first information box as soon as a PatcherWorld is built, before any dump is
// chosen. The "\n\r" breaks are part of the text the boxes and log carry, so every expectation
// built from it must keep them exactly.
const QString Greeting = QStringLiteral(
    "Der Converter wandelt ihre Datenbank ins neue Format.\n\r"
    "Gibt es einen Fehler beim Konvertieren oder beim SQL Export in v2,\n\r"
    "so senden Sie uns doch bitte die alte v2 Datenbank zu und wir reparieren \n\r"
    "und konvertieren diese für Sie.");
// Logged between two Rule18 lines as the last lines of a successful conversion; a second run in
// the same world still ends with Success followed by Rule18.
const QString Success = QStringLiteral(
    "Verschlüsseln der Datenbank war erfolgreich und befindet sich \n\r"
    "im Verzeichnis dieses Patch Tools. Kopieren Sie diese bitte in Ihr neues Kelvora v3.0 Verzeichnis. Viel Spass.");
// Only the start of the box when the template is missing: the engine's reason follows it, so the
// test compares with startsWith and checks that the box is longer.
const QString NotInitialised = QStringLiteral(
    "FEHLER : Konnte die Datenbanken nicht initialisieren.\n\rWird sie gerade verwendet ?\n\rERRORLOG\n\r");
// The error box for a failed transfer is this text followed directly by the engine's message,
// which names the statement and line.
const QString NotTransferred = QStringLiteral("FEHLER : Konnte die SQL Anfrage nicht verarbeiten.\n\rERRORLOG\n\r");
const QString NotEnciphered = QStringLiteral(
    "FEHLER : Konnte die Datenbank nicht verschlüsseln.\n\rWird diese gerade verwendet ?");
// Shown when there is no insert to convert: after a dump without one, and after a cancelled choice
// has emptied the dump text. No result file appears in either case.
const QString PatternMissing = QStringLiteral("FEHLER : Konnte Stringmuster in alter SQL Datei nicht finden !");
// Separator lines the converter logs around its steps. The two lengths are distinct, so the
// expected log lists show which step wrote which rule.
const QString Rule20 = QStringLiteral("====================");
const QString Rule18 = QStringLiteral("==================");
// Every film read back carries this in field 12, followed by "0" and "0". The v2 insert names only
// eleven columns, and the store reads fourteen.
const QString Quality = QStringLiteral("Bitte Quali nachtragen");

// Resolves a fixture name inside the patcher fixtures folder; the C string is taken as Latin-1.
QString fixture(const char* name)
{
    return PatcherFiles::fixture(QString::fromLatin1(name));
}

// The log echoes the dump as text. The fixture's bytes are therefore decoded as Windows-1252
// before they are compared with the log lines holding the original and the rewritten dump.
QString decodedFixture(const char* name)
{
    return Windows1252::decode(PatcherFiles::read(fixture(name)));
}

// The fourteen fields of each film of three_films.sql, in table order. Leading and trailing
// spaces, CR LF inside values, backslashes and the € sign arrive as the dump holds them; only the
// title is cut, as the comment on the second film shows.
const QList<QStringList> ThreeFilms{
    {" 007-416C69656E2020202020-00001", "14.01.2012", "Alien      ", " Horror ", "1979", " 01:57:00", "16",
     " Ridley Scott ", " Sigourney Weaver, Tom Skerritt ", " Die Crew der Nostromo empfängt ein Notsignal. ",
     " DVDM01", Quality, "0", "0"},
    // A title of 60 characters is stored with its first 48.
    {" 004-C4727A7465B47320DC62-00002", "15.01.2012", "Ärzte´s Überfall: Die unglaublich lange Geschich",
     " Komödie ", "2003", " 01:32:00", "12", " Jean-Pierre Jeunet ", " Audrey Tautou ",
     " Sie sagt: 'Straße für 5 €' im Ordner C:\\Filme\\ ", " Ordner \\Regal\\", Quality, "0", "0"},
    {" 002-44657220506174652020-00003", "16.01.2012", "Der Pate   ", " Drama ", "1972", " 02:55:00", "16",
     " Francis Ford Coppola ", " Marlon Brando,\r\n Al Pacino ", " Erste Zeile\r\nzweite Zeile ", "", Quality,
     "0", "0"},
};

// The films of two_statements.sql, whose tuples come in two INSERT statements. The same list is
// expected with any final line ending, inside a MySQL wrapper, and after an earlier conversion in
// the same world.
const QList<QStringList> TwoStatementFilms{
    {" 001-53746972622073616E67-00001", "01.02.2012", "Stirb langsam", " Action ", "1988", " 02:12:00", "16",
     " John McTiernan ", " Bruce Willis ", " Ein Polizist in einem Hochhaus. ", " DVDM02", Quality, "0", "0"},
    // The old table's name inside a value stays as it is.
    {" 003-4D6174726978202020-00002", "02.02.2012", "Matrix     ", " Science-Fiction ", "1999", " 02:16:00", "16",
     " Lana Wachowski ", " Keanu Reeves ", " Neo findet meine Filmsammlung. ", " DVDM03", Quality, "0", "0"},
    {" 010-4E6F7366657261747520-00003", "03.02.2012", "Nosferatu  ", " Horror ", "1922", " 01:34:00", "12",
     " F. W. Murnau ", " Max Schreck ", " Stummfilm. ", " VHS01", Quality, "0", "0"},
};

// One v2 tuple for film n of the large dump.
QByteArray largeDumpTuple(int n)
{
    // The id is "010-", then n in upper-case hex left-padded with zeros to 20 characters, then n
    // in five digits. For n = 2500 this gives hex 9C4 after 17 zeros and "02500", and the year is
    // 1900 + 2500 % 120 = 2000. toLatin1 gives single-byte text, as a v2 dump holds it.
    return QStringLiteral("(' 010-%1-%2', '01.01.2012', 'Film Nummer %3 mit \xFC', ' Drama ', %4, ' 01:30:00', 12, "
                          "' Regie %3 ', ' Darsteller A, Darsteller B, Darsteller C ', ' %5 ', ' Regal %3')")
        .arg(QString::number(n, 16).toUpper().rightJustified(20, u'0'))
        .arg(n, 5, 10, QLatin1Char('0'))
        .arg(n)
        .arg(1900 + n % 120)
        .arg(QStringLiteral("Eine lange Handlung f\xFCr den Film %1. ").arg(n).repeated(4))
        .toLatin1();
}

// The comment lines a v2 dump starts with. V2Insert below is the head of its insert, naming the
// old table and its eleven columns.
const QByteArray V2Header = "-- Skarnel SQL Dump\r\n-- version v2.0\r\n\r\n";
const QByteArray V2Insert = "INSERT INTO `meine Filmsammlung` (`ID`, `Hinzugefuegt`, `Titel`, `Genre`, "
                            "`Erscheinungsjahr`, `Laufzeit`, `FSK`, `Regisseur`, `Schauspieler`, `Plot`, "
                            "`archiviert`) VALUES\r\n";

} // namespace

// Each slot builds its own PatcherWorld with a fresh temporary folder, so nothing carries over
// between slots or data rows.
class TestConversion : public QObject {
    Q_OBJECT

private slots:
    void convertsADumpIntoAnEncipheredDatabase();
    void convertsSeveralStatementsWithOrWithoutAFinalLineBreak_data();
    void convertsSeveralStatementsWithOrWithoutAFinalLineBreak();
    void usesTheConfiguredPassphrase();
    void failedConversionLeavesTheWorkingCopyEmptyAndPlain_data();
    void failedConversionLeavesTheWorkingCopyEmptyAndPlain();
    void dumpWithoutInsertStopsBeforeTheDatabase();
    void emptyDumpDisablesPatch();
    void cancelledChoiceForgetsTheDumpButKeepsPatchEnabled();
    void unopenableDumpIsNoExpectedFailure();
    void missingTemplateIsReportedAtStartAndAtConversion();
    void secondConversionStartsFromAFreshTemplate_data();
    void secondConversionStartsFromAFreshTemplate();
    void encipheringFailureIsReportedAndLeavesThePlainResult();
    void convertsADumpOfSeveralMegabytes();
    void valuesArriveByteForByte();
    void refusesADumpWithOtherStatements_data();
    void refusesADumpWithOtherStatements();
    void convertsAMysqlDumpAroundItsInserts();
    void writesNothingThatCannotBeReadBack();
};

void TestConversion::convertsADumpIntoAnEncipheredDatabase()
{
    // Straight after construction, the working copy is a byte-for-byte copy of the delivered
    // template and no result exists yet.
    PatcherWorld world;
    // The start prepares a working copy of the template beside the result.
    QCOMPARE(PatcherFiles::read(world.files.workingDatabasePath()), PatcherWorld::templateBytes());
    QVERIFY(!QFile::exists(world.result()));

    QVERIFY(world.loadAndConvert(fixture("three_films.sql")));

    // In order: the greeting, the file dialog with an empty text, then a plain box reporting an
    // index. The index value depends on the dump: 22 for two_statements.sql and 24 for the large
    // dump.
    QCOMPARE(world.boxes(), (QStringList{"information|" + Greeting, "open|", "box|Index = 1174"}));
    QCOMPARE(world.scripted.dialogs.shown.at(1).title, QStringLiteral("Open movies.sql from Version 2.0"));
    QCOMPARE(world.scripted.dialogs.shown.at(2).icon, Dialogs::Icon::None);
    QCOMPARE(world.scripted.desktop.beeps, 0);
    // The log goes: dump opened, the original dump text, the rewritten dump text, databases
    // initialised, transfer done, then Success framed by Rule18 lines; the blank entries are
    // logged as empty lines.
    QCOMPARE(world.log, (QStringList{"SQL Datei geöffnet.", "", Rule20, "", decodedFixture("three_films.sql"),
                                     "", Rule20, "Modifizierte SQL Datei...", "",
                                     decodedFixture("three_films.rewritten.sql"),
                                     Rule18, "Datenbanken erfolgreich initialisiert.", "",
                                     Rule18, "Datenbank wurde erfolgreich übertragen. Verschlüssele diese.", "",
                                     "", Rule18, Success, Rule18}));
    QVERIFY(world.patchEnabled);
    QVERIFY(world.resultIsEnciphered());
    // The scratch file used while enciphering is gone once the result is written.
    QVERIFY(!QFile::exists(scratchPathFor(world.result())));
    // Read back as the main program would read it: the result is copied into a main-program
    // folder, deciphered with the configured passphrase and read through the film store.
    QCOMPARE(world.filmsInResult(), ThreeFilms);
    // The dump itself is only read.
    QCOMPARE(world.files.dumpText(), PatcherFiles::read(fixture("three_films.sql")));
}

void TestConversion::convertsSeveralStatementsWithOrWithoutAFinalLineBreak_data()
{
    // The bytes appended after the last tuple of two_statements.sql: none, LF, or CR LF.
    QTest::addColumn<QByteArray>("ending");
    QTest::newRow("last tuple ends the file") << QByteArray();
    QTest::newRow("Unix line break after it") << QByteArray("\n");
    QTest::newRow("Windows line break after it") << QByteArray("\r\n");
}

void TestConversion::convertsSeveralStatementsWithOrWithoutAFinalLineBreak()
{
    QFETCH(QByteArray, ending);
    PatcherWorld world;
    const QString dump = world.path(QStringLiteral("v2/movies.sql"));
    // The dump is written under a v2 subfolder of the temporary folder, so the fixture itself
    // stays unchanged.
    PatcherFiles::write(dump, PatcherFiles::read(fixture("two_statements.sql")) + ending);

    QVERIFY(world.loadAndConvert(dump));

    QCOMPARE(world.boxes().at(2), QStringLiteral("box|Index = 22"));
    QVERIFY(world.resultIsEnciphered());
    QCOMPARE(world.filmsInResult(), TwoStatementFilms);
}

void TestConversion::usesTheConfiguredPassphrase()
{
    const QString passphrase = QStringLiteral("anderes Geheimnis");
    // A non-default passphrase goes into the scripted config before FileHandling takes its
    // services. filmsInResult deciphers with that same configured value.
    PatcherWorld world(PatcherWorld::Setup{true, passphrase});

    QVERIFY(world.loadAndConvert(fixture("three_films.sql")));

    QVERIFY(DatabaseHeader::encipheredFileStartsWithIt(world.result(), passphrase));
    // The result must not decipher with the built-in default, so the passphrase really came from
    // the configuration.
    QVERIFY(!DatabaseHeader::encipheredFileStartsWithIt(world.result(), BuildConfig::defaults().databasePassphrase));
    QCOMPARE(world.filmsInResult(), ThreeFilms);
}

void TestConversion::failedConversionLeavesTheWorkingCopyEmptyAndPlain_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QString>("engineMessage");

    // The second statement fails after the first one has inserted its film.
    QTest::newRow("too few values") << fixture("too_few_values.sql")
                                    << QStringLiteral("13 values for 14 columns (Anweisung 2, Zeile 4)");
    QTest::newRow("a column the table lacks") << fixture("unknown_column.sql")
                                              << QStringLiteral("table movies has no column named Titl (Anweisung 2, Zeile 4)");
}

void TestConversion::failedConversionLeavesTheWorkingCopyEmptyAndPlain()
{
    QFETCH(QString, dump);
    QFETCH(QString, engineMessage);
    PatcherWorld world;
    // A good result of an earlier run is still in the folder.
    QVERIFY(world.loadAndConvert(fixture("three_films.sql")));
    const QByteArray earlier = PatcherFiles::read(world.result());
    world.scripted.desktop.beeps = 0;

    QVERIFY(!world.loadAndConvert(dump));

    QCOMPARE(world.boxes().last(), "error|" + NotTransferred + engineMessage);
    QCOMPARE(world.scripted.desktop.beeps, 1);
    // The log stops right after initialisation: the "transferred" and Success lines never come.
    QCOMPARE(world.log.mid(world.log.size() - 3),
             (QStringList{Rule18, "Datenbanken erfolgreich initialisiert.", ""}));
    QVERIFY(DatabaseHeader::fileStartsWithIt(world.files.workingDatabasePath()));
    // Zero films, although the first statement had inserted one: the working copy keeps nothing of
    // a partly run script and stays unenciphered.
    QCOMPARE(PatcherWorld::filmCountOfPlainFile(world.files.workingDatabasePath()), 0);
    // The earlier result keeps its three films.
    QCOMPARE(PatcherFiles::read(world.result()), earlier);
    QCOMPARE(world.filmsInResult(), ThreeFilms);
}

void TestConversion::dumpWithoutInsertStopsBeforeTheDatabase()
{
    PatcherWorld world;

    // Loading succeeds and enables PATCH, because the dump is only read here; the missing insert
    // is found only by convert.
    QVERIFY(world.load(fixture("no_insert.sql")));
    QVERIFY(world.patchEnabled);
    QVERIFY(!world.files.convert());

    QCOMPARE(world.boxes(), (QStringList{"information|" + Greeting, "open|", "error|" + PatternMissing}));
    QCOMPARE(world.scripted.desktop.beeps, 1);
    QCOMPARE(world.log.last(), PatternMissing);
    // The converter stops before it logs the rewritten dump.
    QVERIFY(!world.log.contains(QStringLiteral("Modifizierte SQL Datei...")));
    // The empty template is neither enciphered nor passed off as a converted collection.
    QVERIFY(!QFile::exists(world.result()));
}

void TestConversion::emptyDumpDisablesPatch()
{
    PatcherWorld world;
    QVERIFY(world.load(fixture("three_films.sql")));
    QVERIFY(world.patchEnabled);
    // The log is cleared so that the comparison below sees only the lines of the second load.
    world.log.clear();

    QVERIFY(!world.load(fixture("empty.sql")));

    // An empty file turns PATCH off. Its path is still recorded as the dump path, while the dump
    // text stays empty.
    QVERIFY(!world.patchEnabled);
    QCOMPARE(world.boxes().last(), QStringLiteral("error|FEHLER : Konnte SQL Datei nicht lesen."));
    QCOMPARE(world.scripted.desktop.beeps, 1);
    QCOMPARE(world.log, (QStringList{"SQL Datei geöffnet.", "", Rule20, "", "FEHLER : Konnte SQL Datei nicht lesen."}));
    QCOMPARE(world.files.dumpPath(), fixture("empty.sql"));
    QVERIFY(world.files.dumpText().isEmpty());
}

void TestConversion::cancelledChoiceForgetsTheDumpButKeepsPatchEnabled()
{
    PatcherWorld world;
    QVERIFY(world.load(fixture("three_films.sql")));
    world.log.clear();

    // No file name is queued for the scripted dialog, so the choice comes back empty.
    QVERIFY(!world.files.loadDump()); // the dialog is cancelled

    const QString nothing = QStringLiteral("FEHLER : Es wurde keine Datei angewählt !");
    QCOMPARE(world.boxes().last(), "error|" + nothing);
    QCOMPARE(world.log, QStringList{nothing});
    QCOMPARE(world.scripted.desktop.beeps, 1);
    // PATCH stays on from the earlier load, but the dump text is cleared, so a convert afterwards
    // has nothing to work on.
    QVERIFY(world.patchEnabled);
    QVERIFY(world.files.dumpText().isEmpty());

    // PATCH then finds nothing to convert.
    QVERIFY(!world.files.convert());
    QCOMPARE(world.boxes().last(), "error|" + PatternMissing);
    QVERIFY(!QFile::exists(world.result()));
}

void TestConversion::unopenableDumpIsNoExpectedFailure()
{
    PatcherWorld world;
    const QString missing = world.path(QStringLiteral("nirgends/movies.sql"));

    // A path that cannot be opened is not reported in a box: loadDump throws ProgramError.
    QVERIFY_THROWS_EXCEPTION(ProgramError, world.load(missing));

    // The path is stored and "opened" is logged before the read fails; no beep is given.
    QCOMPARE(world.files.dumpPath(), missing);
    QCOMPARE(world.log, QStringList{"SQL Datei geöffnet."});
    QCOMPARE(world.scripted.desktop.beeps, 0);
}

void TestConversion::missingTemplateIsReportedAtStartAndAtConversion()
{
    PatcherWorld world(PatcherWorld::Setup{false, {}});

    // Without a template, the start shows the greeting and then the missing-database error, with
    // one beep, and leaves the working path empty.
    QCOMPARE(world.boxes(), (QStringList{"information|" + Greeting,
                                         "error|FEHLER : Konnte neue Datenbank nicht finden. \n\r"
                                         "Eine Neuinstallation könnte das Problem beheben."}));
    QCOMPARE(world.scripted.desktop.beeps, 1);
    QVERIFY(world.files.workingDatabasePath().isEmpty());

    QVERIFY(!world.loadAndConvert(fixture("three_films.sql")));

    // The later conversion fails at initialisation with a second beep, and no result is written.
    QVERIFY(world.boxes().last().startsWith("error|" + NotInitialised));
    QVERIFY(world.boxes().last().size() > QString("error|" + NotInitialised).size()); // the engine's reason follows
    QCOMPARE(world.scripted.desktop.beeps, 2);
    QVERIFY(!world.log.contains(QStringLiteral("Datenbanken erfolgreich initialisiert.")));
    QVERIFY(!QFile::exists(world.result()));
}

void TestConversion::secondConversionStartsFromAFreshTemplate_data()
{
    QTest::addColumn<QString>("firstDump");
    QTest::addColumn<bool>("firstSucceeds");
    // The first run either succeeds or fails partway. Either way the second run must read back
    // only the films of two_statements.sql, with nothing left over from the first dump.
    QTest::newRow("after an enciphered result") << fixture("three_films.sql") << true;
    QTest::newRow("after a failed script") << fixture("too_few_values.sql") << false;
}

void TestConversion::secondConversionStartsFromAFreshTemplate()
{
    QFETCH(QString, firstDump);
    QFETCH(bool, firstSucceeds);
    PatcherWorld world;
    QCOMPARE(world.loadAndConvert(firstDump), firstSucceeds);

    QVERIFY(world.loadAndConvert(fixture("two_statements.sql")));

    QCOMPARE(world.log.last(), Rule18);
    QCOMPARE(world.log.at(world.log.size() - 2), Success);
    QVERIFY(world.resultIsEnciphered());
    QCOMPARE(world.filmsInResult(), TwoStatementFilms);
}

void TestConversion::encipheringFailureIsReportedAndLeavesThePlainResult()
{
    PatcherWorld world;
    // The scratch file of the encipherment cannot be created.
    QVERIFY(QDir().mkpath(scratchPathFor(world.result())));

    QVERIFY(!world.loadAndConvert(fixture("three_films.sql")));

    // The cause names the scratch path in native separators, after NotEnciphered and a "\n\r".
    const QString withCause = NotEnciphered + QStringLiteral("\n\rDie Datei \"%1\" kann nicht geschrieben werden: an "
                                                             "ihrer Stelle steht ein Ordner.")
                                                  .arg(QDir::toNativeSeparators(scratchPathFor(world.result())));
    QCOMPARE(world.boxes().last(), "error|" + withCause);
    QCOMPARE(world.scripted.desktop.beeps, 1);
    // The last seven log lines are the transfer line, then the cause framed by Rule18 lines where
    // Success would be on a successful run.
    QCOMPARE(world.log.mid(world.log.size() - 7),
             (QStringList{Rule18, "Datenbank wurde erfolgreich übertragen. Verschlüssele diese.", "",
                          "", Rule18, withCause, Rule18}));
    // No result replaces the folder's movies.abs; the filled working copy stays plain.
    QVERIFY(!QFile::exists(world.result()));
    // The working copy stays plain and keeps all three transferred films.
    QCOMPARE(PatcherWorld::filmCountOfPlainFile(world.files.workingDatabasePath()), 3);
}

void TestConversion::convertsADumpOfSeveralMegabytes()
{
    // With a new INSERT head whenever n % 2500 == 1 (n = 1, 2501, …, 17501), the 20000 tuples fall
    // into 8 statements.
    constexpr int Films = 20000;
    constexpr int PerStatement = 2500;
    const QByteArray insert = "INSERT INTO `meine Filmsammlung` (`ID`, `Hinzugefuegt`, `Titel`, `Genre`, "
                              "`Erscheinungsjahr`, `Laufzeit`, `FSK`, `Regisseur`, `Schauspieler`, `Plot`, "
                              "`archiviert`) VALUES\r\n";
    QByteArray dump = "-- Skarnel SQL Dump\r\n\r\n";
    for (int n = 1; n <= Films; ++n) {
        if (n % PerStatement == 1)
            dump += insert;
        // A tuple closes its statement with ";" when n is a multiple of 2500 or the last film;
        // every other tuple ends with ",".
        dump += largeDumpTuple(n) + (n % PerStatement == 0 || n == Films ? ";\r\n" : ",\r\n");
    }
    // Guards the test's premise that the dump is really several megabytes.
    QVERIFY(dump.size() > 5'000'000);
    PatcherWorld world;
    const QString dumpPath = world.path(QStringLiteral("v2/movies.sql"));
    PatcherFiles::write(dumpPath, dump);

    QVERIFY(world.loadAndConvert(dumpPath));

    QCOMPARE(world.boxes().at(2), QStringLiteral("box|Index = 24"));
    QVERIFY(world.resultIsEnciphered());
    const QList<QStringList> films = world.filmsInResult();
    QCOMPARE(films.size(), Films);
    // The samples are the first and last film of the first statement, the first film of the second
    // statement, and the last film of all, so each statement boundary is checked.
    for (const int n : {1, PerStatement, PerStatement + 1, Films}) {
        const QStringList& film = films.at(n - 1);
        // The plot gets one more space on each side, because the tuple writes the repeated text as
        // ' %5 '.
        const QString plot = u' ' + QStringLiteral("Eine lange Handlung für den Film %1. ").arg(n).repeated(4) + u' ';
        QCOMPARE(film, (QStringList{QStringLiteral(" 010-%1-%2").arg(QString::number(n, 16).toUpper()
                                                                            .rightJustified(20, u'0'))
                                        .arg(n, 5, 10, QLatin1Char('0')),
                                    "01.01.2012", QStringLiteral("Film Nummer %1 mit ü").arg(n), " Drama ",
                                    QString::number(1900 + n % 120), " 01:30:00", "12",
                                    QStringLiteral(" Regie %1 ").arg(n), " Darsteller A, Darsteller B, Darsteller C ",
                                    plot, QStringLiteral(" Regal %1").arg(n), Quality, "0", "0"}));
    }
}

// Quotes, parentheses, semicolons and table names inside the films' texts are
// text, never SQL: every value arrives as the dump holds it.
void TestConversion::valuesArriveByteForByte()
{
    PatcherWorld world;
    const QString dump = world.path(QStringLiteral("v2/movies.sql"));
    // The first tuple has backslash-escaped quotes, parentheses, a semicolon and both table names
    // inside its plot. The second has a doubled quote in the title, a double-quoted plot with
    // doubled double quotes, and an empty storage value.
    PatcherFiles::write(dump, V2Header + V2Insert
                                  + "(' 003-4D6174726978202020-00001', '02.02.2012', 'Matrix     ', ' Science-Fiction ', "
                                    "1999, ' 01:30:00', 16, ' A ', ' B ', ' Neo sagt: \\'Nein\\'), dann (Teil 1); "
                                    "meine Filmsammlung, movies ', ' Regal (3)'),\r\n"
                                    "(' 003-4D6174726978202020-00002', '03.02.2012', 'X'');DROP TABLE movies;--', "
                                    "' Drama ', 2000, ' 01:00:00', 12, ' C ', ' D ', \"Er: \"\"Ja\"\"); \", '');\r\n");

    QVERIFY(world.loadAndConvert(dump));

    const QList<QStringList> films = world.filmsInResult();
    QCOMPARE(films.size(), 2);
    QCOMPARE(films.at(0).at(9), QStringLiteral(" Neo sagt: 'Nein'), dann (Teil 1); meine Filmsammlung, movies "));
    QCOMPARE(films.at(0).at(10), QStringLiteral(" Regal (3)"));
    // The doubled single quote comes back as one quote, and the rest of the value stays text.
    QCOMPARE(films.at(1).at(2), QStringLiteral("X');DROP TABLE movies;--"));
    QCOMPARE(films.at(1).at(9), QStringLiteral("Er: \"Ja\"); "));
    // Fields 12 to 14 are the store's defaults for every film, whatever its texts held.
    for (const QStringList& film : films)
        QCOMPARE(film.mid(11), (QStringList{Quality, "0", "0"}));

    // The fixture with a ");" inside a plot, which once broke the statement.
    QVERIFY(world.loadAndConvert(fixture("semicolon_in_plot.sql")));
    QCOMPARE(world.filmsInResult().value(0).value(9), QStringLiteral(" Fortsetzung (siehe Teil 1); am Flughafen. "));
}

void TestConversion::refusesADumpWithOtherStatements_data()
{
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("refusal");

    const QString foreign =
        QStringLiteral("Anweisung 6 (Zeile 45) wird nicht ausgeführt: \"%1\" fügt keine Filme in die Tabelle "
                       "\"meine Filmsammlung\" ein.");
    QTest::newRow("drop table after the inserts") << QByteArray("DROP TABLE movies;\r\n") << foreign.arg("DROP TABLE movies");
    QTest::newRow("delete") << QByteArray("DELETE FROM movies;\r\n") << foreign.arg("DELETE FROM movies");
    // For ATTACH the quoted text ends before the alias, so the refusal does not always quote the
    // whole statement.
    QTest::newRow("attach") << QByteArray("ATTACH DATABASE 'kopie.abs' AS kopie;\r\n")
                            << foreign.arg("ATTACH DATABASE 'kopie.abs'");
}

// A statement other than an insert of films stops the conversion before any
// database is opened: no result, and an earlier one stays as it was.
void TestConversion::refusesADumpWithOtherStatements()
{
    QFETCH(QByteArray, after);
    QFETCH(QString, refusal);
    PatcherWorld world;
    // A good earlier result is made first. Beeps and log are reset, so the checks below see only
    // the refused run.
    QVERIFY(world.loadAndConvert(fixture("three_films.sql")));
    const QByteArray earlier = PatcherFiles::read(world.result());
    world.scripted.desktop.beeps = 0;
    world.log.clear();
    const QString dump = world.path(QStringLiteral("v2/movies.sql"));
    PatcherFiles::write(dump, PatcherFiles::read(fixture("three_films.sql")) + after);

    QVERIFY(!world.loadAndConvert(dump));

    const QString box = QStringLiteral("FEHLER : Die SQL Datei enthält Anweisungen, die der Converter nicht ausführt. "
                                       "Es wurde keine Datenbank geschrieben.\n\r")
                        + refusal;
    QCOMPARE(world.boxes().last(), "error|" + box);
    QCOMPARE(world.scripted.desktop.beeps, 1);
    QCOMPARE(world.log.mid(world.log.size() - 4),
             (QStringList{"", Rule20, "Nicht ausgeführte Anweisungen:", refusal}));
    // The refusal comes before initialisation; the earlier result stays byte for byte and still
    // reads back as three films.
    QVERIFY(!world.log.contains(QStringLiteral("Datenbanken erfolgreich initialisiert.")));
    QCOMPARE(PatcherFiles::read(world.result()), earlier);
    QCOMPARE(world.filmsInResult(), ThreeFilms);
}

// What a MySQL dump writes around its inserts changes no film and is passed
// over with a word; the films arrive.
void TestConversion::convertsAMysqlDumpAroundItsInserts()
{
    PatcherWorld world;
    const QString dump = world.path(QStringLiteral("v2/movies.sql"));
    // Comments, SET, DROP TABLE IF EXISTS, LOCK, ALTER and COMMIT surround the inserts. Unlike the
    // DROP TABLE refused after the inserts in the test above, this dump still converts.
    PatcherFiles::write(dump, "-- MySQL dump 10.13\r\n/*!40101 SET NAMES latin1 */;\r\n"
                              "DROP TABLE IF EXISTS `meine Filmsammlung`;\r\n"
                              "LOCK TABLES `meine Filmsammlung` WRITE;\r\n"
                              "/*!40000 ALTER TABLE `meine Filmsammlung` DISABLE KEYS */;\r\n"
                                  + PatcherFiles::read(fixture("two_statements.sql"))
                                  + "\r\n/*!40000 ALTER TABLE `meine Filmsammlung` ENABLE KEYS */;\r\n"
                                    "UNLOCK TABLES;\r\n# fertig\r\nCOMMIT;\r\n");

    QVERIFY(world.loadAndConvert(dump));

    QCOMPARE(world.filmsInResult(), TwoStatementFilms);
    // Each skipped statement is logged with its statement number, its line and its text.
    QVERIFY(world.log.contains(
        QStringLiteral("Anweisung 5 (Zeile 14) übersprungen: \"UNLOCK TABLES\" ändert keinen Film.")));
    QVERIFY(world.log.contains(QStringLiteral("Anweisung 6 (Zeile 16) übersprungen: \"COMMIT\" ändert keinen Film.")));
}

void TestConversion::writesNothingThatCannotBeReadBack()
{
    PatcherWorld world;
    // The read-back has no place to decipher the result to.
    QVERIFY(QDir().mkpath(world.path(QStringLiteral("~check_movies.abs"))));

    QVERIFY(!world.loadAndConvert(fixture("three_films.sql")));

    const ScriptedDialogs::Shown& box = world.scripted.dialogs.shown.last();
    QCOMPARE(box.kind, QStringLiteral("error"));
    // The box says that movies.abs was not replaced; the text that follows is free and not checked
    // here.
    QVERIFY2(box.text.startsWith(QStringLiteral("FEHLER : Die verschlüsselte Datenbank ließ sich nicht fehlerfrei "
                                                "zurücklesen; \"movies.abs\" wurde nicht ersetzt.\n\r")),
             qPrintable(box.text));
    QVERIFY(!world.log.contains(Success));
    // A failed read-back leaves no result, logs no Success, and leaves no scratch file behind.
    QVERIFY(!QFile::exists(world.result()));
    QVERIFY(!QFile::exists(scratchPathFor(world.result())));
}

// Creates the application object and runs the private slots of TestConversion, each data row of a
// slot once.
QTEST_MAIN(TestConversion)
#include "test_conversion.moc"
