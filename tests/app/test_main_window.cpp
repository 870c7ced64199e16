// The main window through the real start: splash sequence, creation, show,
// page changes, timers, the online switch and the close, on a temporary
// program folder with a real enciphered database.

#include "ShellFixture.h"

#include "crypto/DatabaseFile.h"
#include "filmstore/ResultSetModel.h"
#include "info/InfoAnimation.h"
#include "widgets/OnOffSlider.h"
#include "pages/ShowDatabasePage.h"
#include "support/LoopbackHttpServer.h"
#include "support/LogTexts.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// The 25 blanks the internet state label puts before its text.
const QString Blanks25(25, QLatin1Char(' '));

// The entry page fields that a lookup fills in: lookup mode disables them and manual mode enables
// them; entryMode compares each one against the online source box.
QStringList entryFieldsFilledByLookup()
{
    return {QStringLiteral("AdvSmoothComboBoxGENRE"), QStringLiteral("EdJahr"), QStringLiteral("EdLaufzeit"),
            QStringLiteral("EdFSK"), QStringLiteral("EdRegisseur"), QStringLiteral("MemoSchauspieler"),
            QStringLiteral("MemoPlot")};
}

enum class EntryMode { Manual, Lookup, Mixed };

// The entry page's mode as its fields show it: lookup mode enables the title
// and the online source only, manual mode every field but the online source.
// Anything else is a mixed state, which no mode may leave behind.
EntryMode entryMode(const ShellFixture& fixture)
{
    // The online source box is the reference: enabled means lookup mode, disabled means manual
    // mode.
    const bool mirror = fixture.control<QComboBox>("AdvSmoothComboBoxINetMirror")->isEnabled();
    // The title stays enabled in both modes, so a disabled title fits neither.
    if (!fixture.control<QLineEdit>("EdTitel")->isEnabled())
        return EntryMode::Mixed;
    for (const QString& name : entryFieldsFilledByLookup()) {
        // A field whose enabled state equals the source box's is in the wrong mode: in lookup mode
        // the box is on and the fields are off, and in manual mode the reverse.
        if (fixture.window()->findChild<QWidget*>(name)->isEnabled() == mirror)
            return EntryMode::Mixed;
    }
    return mirror ? EntryMode::Lookup : EntryMode::Manual;
}

// Finds a page widget by its object name, for setCurrentWidget.
QWidget* page(const ShellFixture& fixture, const char* name)
{
    return fixture.control<QWidget>(name);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void offlineStartBuildsTheFrameAndOpensTheDatabase();
    void onlineStartUsesLookupMode();
    void updateOffer_data();
    void updateOffer();
    void missingSettingsFileIsRecreatedAndStartsInEnglish();
    void missingDatabaseEndsWithoutMainWindow();
    void folderInPlaceOfTheDatabaseIsNamed();
    void damagedDatabaseLoadsTheBackupAndRestarts();
    void noUsableCollectionNorBackupSaysWhatToDo_data();
    void noUsableCollectionNorBackupSaysWhatToDo();
    void unreadableConfigLinesAreLoggedOnce();
    void normalCloseWritesEverythingBack();
    void closingWithAnOpenResultSet();
    void settingsFileDeletedWhileRunningIsNotWritten();
    void onlineSwitchAndConnectionCheck();
    void pageChangesRunTheirActions();
    void databaseGridShowsTheWholeTableReadOnly();
    void errorsOfHandlersReachTheGeneralErrorDialog();
    void loadBackupButtonRestartsTheProgram();
    void clockShowsTheTime();
    void exportButtonsAreWired();
    void coverButtonCopiesThePictureOfTheSelectedFilm();
};

void TestMainWindow::offlineStartBuildsTheFrameAndOpensTheDatabase()
{
    ShellFixture fixture;
    // start runs the whole splash sequence; Switched means it ended by showing the main window.
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
    TMainForm* window = fixture.window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("Skarnel-Manager_v3.0")));
    QVERIFY(fixture.scripted.dialogs.shown.isEmpty());
    QVERIFY(!fixture.lifetime.ended());

    // The fixed pauses of the sequence, then the switch's random pause (0 here).
    QCOMPARE(fixture.scripted.clock.pauses, (QList<int>{1000, 2000, 2000, 1500, 2200, 2500, 0}));

    // The scripted world has no connection, so the start is offline: the label says deactivated
    // and the switch stays off.
    QCOMPARE(fixture.control<QLabel>("LbInternetMode")->text(), Blanks25 + QStringLiteral("Internetstatus : deaktiviert"));
    QCOMPARE(fixture.control<QLabel>("LbUser")->text(), QStringLiteral("User : tester          "));
    QCOMPARE(fixture.control<QLabel>("LbBUILDVERSION")->text(), QStringLiteral("BUILD VERSION : v3.120114"));
    QVERIFY(!fixture.control<OnOffSlider>("AdvSmoothSlider1")->isOn());
    // Manual mode: every field is enabled except the online source.
    QCOMPARE(entryMode(fixture), EntryMode::Manual);

    // Nine pages in their order, the start page active, English texts ("German" is not "Deutsch").
    QTabWidget* pages = window->AdvPageControl1();
    QStringList names;
    for (int i = 0; i < pages->count(); ++i)
        names << pages->widget(i)->objectName();
    QCOMPARE(names, (QStringList{"TabSTART", "TabNEWENTRY", "TabSEARCHENTRY", "TabEDITDB", "TabSHOWDB",
                                 "TabVideoSchrank", "TabGRAPH", "TabLOGBUCH", "TabINFO"}));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSTART"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Add new Entry           "));
    QCOMPARE(pages->tabText(6), QStringLiteral("Graph"));
    QCOMPARE(fixture.control<QComboBox>("AdvSmoothComboBoxLANGUAGE")->currentIndex(), 1);
    QCOMPARE(fixture.control<QLabel>("AdvSmoothLabelTABINFO")->text(), QStringLiteral("__..::START::..__"));

    // mid(2) skips the two lines the book starts with; the rest must be exactly these start
    // messages, in this order.
    QCOMPARE(fixture.logTexts().mid(2),
             (QStringList{"Verwende \"Standard\"-Style", "Verwende Offline Modus. (Keine RSS Feeds etc.)",
                          "Entschlüssele Skarnel", "Registriere Datenbank bei der Datenbank Engine",
                          "Aktualisiere die Datenbank-Statistik.", "Lade Statistiken...",
                          "Skarnl-Manager v3.120114 wurde initialisiert.", "Willkommen, tester"}));
    // The offline notice is logged in red, unlike the other start lines.
    QVERIFY(fixture.logged(QStringLiteral("Verwende Offline Modus. (Keine RSS Feeds etc.)"), LogColour::Red));
    // While the program runs, movies.abs lies deciphered on disk and the engine holds it open.
    QVERIFY(fixture.isPlainDatabase(QStringLiteral("movies.abs")));
    QVERIFY(window->ABSDatabase1().isOpen());

    // Four timers with their intervals, all running.
    for (const auto& [name, interval] : std::initializer_list<std::pair<const char*, int>>{
             {"DateTimeTimer", 1000}, {"CheckInternetState", 30000}, {"RSSFeedTimer", 1000}}) {
        // Timers are found by object name; a missing one fails with that name as the message.
        auto* timer = window->findChild<QTimer*>(QLatin1String(name));
        QVERIFY2(timer, name);
        QCOMPARE(timer->interval(), interval);
        QVERIFY(timer->isActive());
    }
    // The info animation's timer is reached through its owner, and only its 84 ms interval is
    // checked here.
    QCOMPARE(window->infoAnimation()->InfoAnimationTimer()->interval(), 84);
}

void TestMainWindow::onlineStartUsesLookupMode()
{
    // The local HTTP server answers the version file with exactly the installed version, so no
    // update is offered.
    LoopbackHttpServer server;
    server.on(QStringLiteral("/update/settings.ini"), LoopbackHttpServer::Response::ok("v3.120114\r\n"));
    ShellFixture fixture;
    fixture.scripted.online.online = true;
    // Points the update check at the local server, with an empty path.
    fixture.services.config.updateServer = server.address(QString());

    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
    // Waits until the version check has finished, so the request count and the dialog list below
    // are final.
    fixture.waitForVersionCheck();
    QCOMPARE(server.requestsTo(QStringLiteral("/update/settings.ini")).size(), 1);
    QCOMPARE(fixture.control<QLabel>("LbInternetMode")->text(), Blanks25 + QStringLiteral("Internetstatus : aktiviert"));
    QVERIFY(fixture.control<OnOffSlider>("AdvSmoothSlider1")->isOn());
    // Online start: only the title and the online source are enabled.
    QCOMPARE(entryMode(fixture), EntryMode::Lookup);
    QVERIFY(fixture.logged(QStringLiteral("Verwende Online Modus."), LogColour::Green));
    QVERIFY(fixture.logged(QStringLiteral("Lade RSS Feeds..."), LogColour::Green));
    QVERIFY(fixture.scripted.dialogs.shown.isEmpty());
    // The online source starts at index 0, the first entry of the source box, shown below by its
    // text.
    QCOMPARE(fixture.window()->onlineSource(), 0);
    QCOMPARE(fixture.control<QComboBox>("AdvSmoothComboBoxINetMirror")->currentText(), QStringLiteral("OFDB"));
}

void TestMainWindow::updateOffer_data()
{
    // published is the body the server returns for the version file.
    QTest::addColumn<QByteArray>("published");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("question"); // empty: no offer
    QTest::addColumn<bool>("answer");

    const QString english = QStringLiteral("There´s an update available ! Do you want to install the update now ?");
    const QString german =
        QStringLiteral("Es ist eine Aktualisierung verfügbar. Möchten Sie diese jetzt \n\rinstallieren ?");
    // The version comparison ignores letter case: V3.120114 matches the installed v3.120114, so no
    // question is asked.
    QTest::newRow("same version, other letter case") << QByteArray("V3.120114\r\n") << "German" << QString() << false;
    QTest::newRow("newer version, English, yes") << QByteArray("v3.130101\r\n") << "Englisch" << english << true;
    // Without a line end after it, the version is still read as newer.
    QTest::newRow("newer version, German, yes") << QByteArray("v3.130101") << "Deutsch" << german << true;
    // 'German' in the settings gives the English question, just like 'Englisch' does.
    QTest::newRow("newer version, no") << QByteArray("v3.130101\r\n") << "German" << english << false;
}

void TestMainWindow::updateOffer()
{
    QFETCH(QByteArray, published);
    QFETCH(QString, language);
    QFETCH(QString, question);
    QFETCH(bool, answer);

    LoopbackHttpServer server;
    server.on(QStringLiteral("/update/settings.ini"), LoopbackHttpServer::Response::ok(published));
    ShellFixture fixture;
    // 7 is the stored start count; the close that Yes triggers writes it back as 8.
    fixture.writeSettings(language, QStringLiteral("7"));
    fixture.scripted.online.online = true;
    fixture.services.config.updateServer = server.address(QString());
    // The scripted dialog answers the update question with this value.
    fixture.scripted.dialogs.answers.enqueue(answer);

    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
    fixture.waitForVersionCheck();
    if (question.isEmpty()) {
        QVERIFY(fixture.scripted.dialogs.shown.isEmpty());
        QVERIFY(fixture.window()->isVisible());
        return;
    }
    QCOMPARE(fixture.scripted.dialogs.shown.size(), 1);
    QCOMPARE(fixture.scripted.dialogs.shown.first().kind, QStringLiteral("question"));
    QCOMPARE(fixture.scripted.dialogs.shown.first().text, question);
    QVERIFY(fixture.logged(language == QLatin1String("Deutsch") ? QStringLiteral("Es ist eine Aktualisierung verfügbar !")
                                                               : QStringLiteral("There´s an available update !"),
                           LogColour::Green));
    // The offer comes with one beep.
    QCOMPARE(fixture.scripted.desktop.beeps, 1);

    if (!answer) {
        QVERIFY(fixture.scripted.desktop.started.isEmpty());
        QVERIFY(fixture.window()->isVisible());
        QVERIFY(!fixture.lifetime.ended());
        return;
    }
    // Yes starts the updater program with no arguments, as a command list of one element.
    QCOMPARE(fixture.scripted.desktop.started, (QList<QStringList>{{fixture.path(QStringLiteral("updater"))}}));
    // Yes closes the program with the whole exit sequence.
    QVERIFY(!fixture.window()->isVisible());
    QVERIFY(fixture.window()->closed());
    QVERIFY(fixture.lifetime.ended());
    // Yes runs the full exit sequence: start count 7 becomes 8, the log is saved as RTF, and
    // movies.abs is backed up and enciphered again.
    QCOMPARE(fixture.setting(QStringLiteral("Usage-Stats"), QStringLiteral("program starts")), QStringLiteral("8"));
    QVERIFY(fixture.exists(QStringLiteral("Kelvorav3.LOG.rtf")));
    QVERIFY(fixture.exists(QStringLiteral("BACKUP/movies.abs.bak")));
    QVERIFY(!fixture.isPlainDatabase(QStringLiteral("movies.abs")));
}

void TestMainWindow::missingSettingsFileIsRecreatedAndStartsInEnglish()
{
    ShellFixture fixture;
    // With settings.ini gone, the first read fails (the error box) before the file is recreated
    // (the info box).
    QFile::remove(fixture.path(QStringLiteral("settings.ini")));
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);

    const QList<ScriptedDialogs::Shown>& shown = fixture.scripted.dialogs.shown;
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].kind, QStringLiteral("error"));
    QCOMPARE(shown[0].text, QStringLiteral("FEHLER beim Abfragen aus der Konfigurationsdatei !"));
    QCOMPARE(shown[1].kind, QStringLiteral("box"));
    QCOMPARE(shown[1].title, QStringLiteral("INFO"));
    QCOMPARE(shown[1].icon, Dialogs::Icon::Error);
    QCOMPARE(shown[1].text, QStringLiteral("The Configuration-File wasn´t found, \n\rtherefore it had to be recreated !"));
    // Recreation wrote the 'German' default, and the window shows index 1 of the language box for
    // it.
    QCOMPARE(fixture.setting(QStringLiteral("Language"), QStringLiteral("LastUsed")), QStringLiteral("German"));
    QCOMPARE(fixture.control<QComboBox>("AdvSmoothComboBoxLANGUAGE")->currentIndex(), 1);
    // The empty installed version is also the published one: no offer.
    QCOMPARE(fixture.shell->state().LocalVersion, QString());

    fixture.window()->close();
    // The close writes the language the window used, 'Englisch', over the default, and counts the
    // start from the recreated 0 to 1.
    QCOMPARE(fixture.setting(QStringLiteral("Language"), QStringLiteral("LastUsed")), QStringLiteral("Englisch"));
    QCOMPARE(fixture.setting(QStringLiteral("Usage-Stats"), QStringLiteral("program starts")), QStringLiteral("1"));
    QCOMPARE(fixture.setting(QStringLiteral("Kelvora-Version"), QStringLiteral("Version")), QStringLiteral("v3.120114"));
}

void TestMainWindow::missingDatabaseEndsWithoutMainWindow()
{
    ShellFixture fixture;
    // German language with start count 3: the boxes below are in German because of it.
    fixture.writeSettings(QStringLiteral("Deutsch"), QStringLiteral("3"));
    QFile::remove(fixture.path(QStringLiteral("movies.abs")));
    // Removing the cover folder too shows that it is repaired even though the start then stops for
    // the missing database.
    QDir(fixture.path(QStringLiteral("cover"))).removeRecursively();

    QCOMPARE(fixture.start(), SplashSequence::Outcome::NoDatabase);
    QVERIFY(!fixture.window());
    QVERIFY(fixture.lifetime.ended());
    // The cover folder is repaired all the same, before the refusal.
    QVERIFY(QFileInfo(fixture.path(QStringLiteral("cover"))).isDir());
    const QList<ScriptedDialogs::Shown>& shown = fixture.scripted.dialogs.shown;
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].title, QStringLiteral("INFO"));
    QCOMPARE(shown[0].text,
             QStringLiteral("Der Ordner \"cover\" hat nicht mehr existiert \n\rund musste daher neu erstellt werden !"));
    QCOMPARE(shown[1].title, QStringLiteral("FEHLER"));
    QCOMPARE(shown[1].icon, Dialogs::Icon::Error);
    QCOMPARE(shown[1].text, QStringLiteral("Die Datenbanken ODER die Konfigurationsdatei \n\rfür den Datenbanktreiber "
                                           "konnten nicht gefunden werden.\n\rEine Neuinstallation könnte das Problem "
                                           "beheben !"));
    // Two boxes with two beeps.
    QCOMPARE(fixture.scripted.desktop.beeps, 2);
    // No log file: without a main window the exit sequence never ran.
    QVERIFY(!fixture.exists(QStringLiteral("Kelvorav3.LOG.rtf")));
}

void TestMainWindow::folderInPlaceOfTheDatabaseIsNamed()
{
    ShellFixture fixture;
    fixture.writeSettings(QStringLiteral("Deutsch"), QStringLiteral("3"));
    QFile::remove(fixture.path(QStringLiteral("movies.abs")));
    // mkpath puts a directory where the database file belongs.
    QVERIFY(QDir().mkpath(fixture.path(QStringLiteral("movies.abs"))));

    QCOMPARE(fixture.start(), SplashSequence::Outcome::NoDatabase);
    QVERIFY(!fixture.window());
    const ScriptedDialogs::Shown& box = fixture.scripted.dialogs.shown.last();
    QCOMPARE(box.title, QStringLiteral("FEHLER"));
    // The box names this cause with the native path, instead of the general text about missing
    // databases.
    QCOMPARE(box.text, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: an ihrer Stelle steht ein Ordner.")
                           .arg(QDir::toNativeSeparators(fixture.path(QStringLiteral("movies.abs")))));
    QVERIFY(QFileInfo(fixture.path(QStringLiteral("movies.abs"))).isDir());
}

void TestMainWindow::damagedDatabaseLoadsTheBackupAndRestarts()
{
    ShellFixture fixture;
    // A valid enciphered backup with two films, read back below to compare with the restored file.
    fixture.writeDatabase(QStringLiteral("BACKUP/movies.abs.bak"), 2);
    const QByteArray backup = fixture.bytes(QStringLiteral("BACKUP/movies.abs.bak"));
    {
        QFile damaged(fixture.path(QStringLiteral("movies.abs")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // 4096 'x' bytes stand where movies.abs belongs, and they do not decipher to a database.
        damaged.write(QByteArray(4096, 'x'));
    }

    // Ended: the sequence stops after restoring the backup and starting a new instance, instead of
    // switching to the main window.
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Ended);
    QVERIFY(fixture.lifetime.ended());
    // The window exists but was never shown; restarting() marks this path.
    QVERIFY(fixture.window()->restarting());
    QVERIFY(!fixture.window()->isVisible());
    const QStringList texts = fixture.scripted.dialogs.texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts.first().startsWith("Die Datenbankdatei ist fehlerhaft. Versuche Backup zu laden...\n\r"));
    QVERIFY(texts.last().startsWith("The Database Backup was successfully loaded !\n\r(backup of "));
    QVERIFY(texts.last().endsWith("The Application will restart..."));
    // The damaged file is kept beside the restored one.
    QCOMPARE(fixture.bytes(QStringLiteral("movies.abs.before-restore")), QByteArray(4096, 'x'));
    // The fixture counts one lock release for the restart.
    QCOMPARE(fixture.lockReleases, 1);
    QCOMPARE(fixture.scripted.desktop.started, (QList<QStringList>{{fixture.path(QStringLiteral("Kelvorav3"))}}));
    // The enciphered backup is the new movies.abs; no exit sequence ran.
    QCOMPARE(fixture.bytes(QStringLiteral("movies.abs")), backup);
    // The statistics line is missing, so the start stopped before loading statistics.
    QVERIFY(!fixture.logged(QStringLiteral("Lade Statistiken..."), LogColour::Green));
    fixture.window()->close();
    // A close after the restart runs no exit sequence: closed() stays false, no log file is
    // written, and the start count keeps its value of 5.
    QVERIFY(!fixture.window()->closed());
    QVERIFY(!fixture.exists(QStringLiteral("Kelvorav3.LOG.rtf")));
    QCOMPARE(fixture.setting(QStringLiteral("Usage-Stats"), QStringLiteral("program starts")), QStringLiteral("5"));
}

void TestMainWindow::noUsableCollectionNorBackupSaysWhatToDo_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("withBackup"); // under the same other passphrase
    QTest::addColumn<QString>("finding");
    QTest::addColumn<QString>("whatToDo");
    QTest::addColumn<QString>("noDatabase");
    QTest::newRow("German, no backup")
        << "Deutsch" << false
        << "Mit der eingestellten Passphrase (DatabasePassphrase in kelvora.ini) ergibt die Datei keine Datenbank: "
           "sie ist beschädigt oder wurde mit einer anderen Passphrase verschlüsselt."
        << "Wurde DatabasePassphrase in kelvora.ini geändert, tragen Sie die frühere Passphrase wieder ein."
        << "Es ist keine Datenbank geöffnet: die Datenbankdatei \"movies.abs\" konnte beim Start nicht verwendet werden";
    QTest::newRow("English, a backup under the same passphrase")
        << "English" << true
        << "With the passphrase set for it (DatabasePassphrase in kelvora.ini) the file does not decipher to a "
           "database: it is damaged, or it was enciphered with another passphrase."
        << "if DatabasePassphrase was changed in kelvora.ini, enter the former passphrase again."
        << "No database is open: the database file \"movies.abs\" could not be used at the start";
}

// The collection and its backup were enciphered under another passphrase
// than the one kelvora.ini names now: nothing is replaced, the user is told
// what happened and what to do, and the program goes on without a database.
void TestMainWindow::noUsableCollectionNorBackupSaysWhatToDo()
{
    QFETCH(QString, language);
    QFETCH(bool, withBackup);
    QFETCH(QString, finding);
    QFETCH(QString, whatToDo);
    QFETCH(QString, noDatabase);
    ShellFixture fixture;
    fixture.writeSettings(language, QStringLiteral("5"));
    fixture.writeDatabase(QStringLiteral("movies.abs"), 3);
    if (withBackup)
        fixture.writeDatabase(QStringLiteral("BACKUP/movies.abs.bak"), 2);
    const QByteArray collection = fixture.bytes(QStringLiteral("movies.abs"));
    const QByteArray backup = fixture.bytes(QStringLiteral("BACKUP/movies.abs.bak"));
    // The passphrase changes after both files were written, so neither deciphers with it.
    fixture.services.config.databasePassphrase = QStringLiteral("changed in kelvora.ini");

    // Unlike the damaged-file case, the start still reaches the main window, and there is no
    // restart.
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
    QVERIFY(fixture.window() && !fixture.window()->restarting());

    const QStringList texts = fixture.scripted.dialogs.texts();
    // Three texts: the first carries the finding after the damage notice, and the last is the
    // summary.
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.first(), QStringLiteral("Die Datenbankdatei ist fehlerhaft. Versuche Backup zu laden...\n\r") + finding);
    const QString summary = texts.last();
    QVERIFY2(summary.contains(finding) && summary.contains(whatToDo), qPrintable(summary));
    // The backup row runs in English and says both files stay unchanged; the German row without a
    // backup speaks only of the database file.
    QVERIFY2(summary.contains(withBackup ? QStringLiteral("The database file and the backup are kept unchanged.")
                                         : QStringLiteral("Die Datenbankdatei bleibt unverändert erhalten.")),
             qPrintable(summary));
    QCOMPARE(fixture.scripted.dialogs.shown.last().kind, QStringLiteral("error"));
    // Nothing is restored, so no new instance is started.
    QVERIFY(fixture.scripted.desktop.started.isEmpty());

    // Later statements say why there is no database, never the engine's bare words.
    fixture.control<QTabWidget>("AdvPageControl1")->setCurrentWidget(fixture.control<QWidget>("TabSHOWDB"));
    const QStringList after = fixture.scripted.dialogs.texts();
    // Opening the database page adds exactly one fourth text, which explains why no database is
    // open.
    QVERIFY2(after.size() == 4 && after.last().startsWith(noDatabase), qPrintable(after.join(QStringLiteral("|"))));
    for (const QString& text : after)
        QVERIFY2(!text.contains(QStringLiteral("no database file set")), qPrintable(text));

    fixture.window()->close();
    // Even after the close, both files keep their bytes, and no before-restore copy was made.
    QCOMPARE(fixture.bytes(QStringLiteral("movies.abs")), collection);
    QCOMPARE(fixture.bytes(QStringLiteral("BACKUP/movies.abs.bak")), backup);
    QVERIFY(!fixture.exists(QStringLiteral("movies.abs.before-restore")));
}

void TestMainWindow::unreadableConfigLinesAreLoggedOnce()
{
    ShellFixture fixture;
    writeFile(fixture.path(QStringLiteral("kelvora.ini")), "[Keys]\r\nDatabasePasphrase=secret\r\n");
    // BuildConfig::load collects the unreadable lines; handing them to the services lets the
    // window report them.
    fixture.services.config.unreadableLines =
        BuildConfig::load(fixture.path(QStringLiteral("kelvora.ini"))).unreadableLines;
    fixture.start();
    // Two page changes give the report chances to repeat; it must not.
    fixture.window()->AdvPageControl1()->setCurrentIndex(1);
    fixture.window()->AdvPageControl1()->setCurrentIndex(0);

    const QString line = QStringLiteral("kelvora.ini, Zeile 2 nennt im Abschnitt [Keys] keinen Schlüssel, den das "
                                        "Programm kennt, und wird übergangen.");
    QVERIFY(fixture.logged(line, LogColour::Red));
    // Counts the red lines equal to the report; there must be exactly one.
    int times = 0;
    for (const QString& text : logTextsOf(fixture.window()->logBook(), LogColour::Red))
        times += text == line ? 1 : 0;
    QCOMPARE(times, 1);
}

void TestMainWindow::normalCloseWritesEverythingBack()
{
    ShellFixture fixture;
    // Language Deutsch, start count 41, style 3.
    fixture.writeSettings(QStringLiteral("Deutsch"), QStringLiteral("41"), QStringLiteral("3"));
    fixture.writeDatabase(QStringLiteral("movies.abs"), 3);
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
    QCOMPARE(fixture.control<QComboBox>("AdvSmoothComboBoxSTYLES")->currentIndex(), 3);
    // Three films, all counted in both statistics; 3 of 3 is what the action bar shows as 100 %.
    QCOMPARE(fixture.control<QLabel>("AdvSmoothLabelGesamtStat")->text(), QStringLiteral("3"));
    QCOMPARE(fixture.control<QLabel>("AdvSmoothLabelActionStat")->text(), QStringLiteral("3"));
    // The first showing sets the bars.
    QCOMPARE(fixture.control<QProgressBar>("AdvProgressAction")->value(), 100);
    QCOMPARE(fixture.control<QLabel>("LbAction")->text(), QStringLiteral("Action 100 %"));

    // The close button starts the exit sequence.
    fixture.control<QAbstractButton>("SpeedButtonCLOSEAPP")->click();
    QVERIFY(fixture.window()->closed());
    QVERIFY(fixture.lifetime.ended());
    QVERIFY(fixture.scripted.dialogs.shown.isEmpty());
    QCOMPARE(fixture.setting(QStringLiteral("SkinFile"), QStringLiteral("LastUsed")), QStringLiteral("3"));
    QCOMPARE(fixture.setting(QStringLiteral("Language"), QStringLiteral("LastUsed")), QStringLiteral("Deutsch"));
    // The stored 41 plus this start gives 42.
    QCOMPARE(fixture.setting(QStringLiteral("Usage-Stats"), QStringLiteral("program starts")), QStringLiteral("42"));
    QCOMPARE(fixture.setting(QStringLiteral("Kelvora-Version"), QStringLiteral("Version")), QStringLiteral("v3.120114"));
    // The splash's pauses have moved the fixed clock on by 11 seconds.
    QCOMPARE(fixture.setting(QStringLiteral("Updated"), QStringLiteral("LastUpdated")),
             QStringLiteral("16 Dec 2026 14:30:16"));

    // The log of this run, the backup, and movies.abs enciphered to the same bytes.
    const QByteArray log = fixture.bytes(QStringLiteral("Kelvorav3.LOG.rtf"));
    // The saved log is RTF and holds this run's welcome line.
    QVERIFY(log.startsWith("{\\rtf"));
    QVERIFY(log.contains("Willkommen, tester"));
    const QByteArray enciphered = fixture.bytes(QStringLiteral("movies.abs"));
    QVERIFY(!fixture.isPlainDatabase(QStringLiteral("movies.abs")));
    // The backup holds exactly the enciphered bytes of movies.abs.
    QCOMPARE(fixture.bytes(QStringLiteral("BACKUP/movies.abs.bak")), enciphered);
    // Deciphering with the configured passphrase gives back a plain database, so the close
    // enciphered it with that passphrase.
    DecryptDatabaseFile(fixture.path(QStringLiteral("movies.abs")), fixture.scripted.config.databasePassphrase);
    QVERIFY(fixture.isPlainDatabase(QStringLiteral("movies.abs")));
}

void TestMainWindow::closingWithAnOpenResultSet()
{
    ShellFixture fixture;
    fixture.writeDatabase(QStringLiteral("movies.abs"), 5);
    fixture.start();
    // Opening the database page opens the result set over all five films.
    fixture.window()->AdvPageControl1()->setCurrentWidget(page(fixture, "TabSHOWDB"));
    QVERIFY(fixture.window()->ABSQuery1().isActive());
    QCOMPARE(fixture.window()->DataSource1()->rowCount(), 5);

    // Closing with the query open shuts it, empties the model, and still enciphers and backs up
    // without an error box.
    fixture.window()->close();
    QVERIFY(fixture.window()->closed());
    QVERIFY(!fixture.window()->ABSQuery1().isActive());
    QCOMPARE(fixture.window()->DataSource1()->rowCount(), 0);
    QVERIFY(fixture.scripted.dialogs.shown.isEmpty());
    QVERIFY(!fixture.isPlainDatabase(QStringLiteral("movies.abs")));
    QCOMPARE(fixture.bytes(QStringLiteral("BACKUP/movies.abs.bak")), fixture.bytes(QStringLiteral("movies.abs")));
}

void TestMainWindow::settingsFileDeletedWhileRunningIsNotWritten()
{
    ShellFixture fixture;
    fixture.start();
    // Removed while the program runs: the close neither recreates settings.ini nor complains, yet
    // the backup and the enciphering still happen.
    QFile::remove(fixture.path(QStringLiteral("settings.ini")));
    fixture.window()->close();
    QVERIFY(!fixture.exists(QStringLiteral("settings.ini")));
    QVERIFY(fixture.scripted.dialogs.shown.isEmpty());
    QVERIFY(fixture.exists(QStringLiteral("BACKUP/movies.abs.bak")));
    QVERIFY(!fixture.isPlainDatabase(QStringLiteral("movies.abs")));
}

void TestMainWindow::onlineSwitchAndConnectionCheck()
{
    ShellFixture fixture;
    fixture.start();
    TMainForm* window = fixture.window();
    auto* slider = fixture.control<OnOffSlider>("AdvSmoothSlider1");
    auto* internet = fixture.control<QLabel>("LbInternetMode");

    // On without a connection: the error, everything stays manual.
    slider->click();
    // Without a connection the switch falls back to off right away.
    QVERIFY(!slider->isOn());
    QCOMPARE(entryMode(fixture), EntryMode::Manual);
    // The only box points to the log book; the reason is in the red line.
    QCOMPARE(fixture.scripted.dialogs.texts(), QStringList{"Es ist ein Fehler aufgetreten, nähere Infos im LOGBUCH."});
    QVERIFY(fixture.logged(QStringLiteral("Internet kann nicht aktiviert werden.Es besteht keine Internetverbindung !"),
                           LogColour::Red));
    QCOMPARE(internet->text(), Blanks25 + QStringLiteral("Internetstatus : deaktiviert"));

    // On with a connection.
    fixture.scripted.online.online = true;
    slider->click();
    QVERIFY(slider->isOn());
    QCOMPARE(entryMode(fixture), EntryMode::Lookup);
    // OnlineFlag in the shell's state follows the switch.
    QVERIFY(fixture.shell->state().OnlineFlag);
    QCOMPARE(internet->text(), Blanks25 + QStringLiteral("Internetstatus : aktiviert"));

    // Off by the user.
    slider->click();
    QVERIFY(!slider->isOn());
    QCOMPARE(entryMode(fixture), EntryMode::Manual);
    QVERIFY(!fixture.shell->state().OnlineFlag);
    QVERIFY(fixture.logged(QStringLiteral("Internetmodus wurde erfolgreich deaktiviert.Sie benutzen jetzt den "
                                          "manuellen Offline Modus"),
                           LogColour::Yellow));

    // The 30-second check: a connection brings lookup mode back (even after the
    // user switched off) and wakes the news feeds; no connection turns the switch off.
    auto* feeds = window->findChild<QTimer*>(QStringLiteral("RSSFeedTimer"));
    // The feed timer is stopped first, so that its running afterwards shows the check woke it.
    feeds->stop();
    // Called directly instead of waiting out the 30-second interval.
    window->CheckInternetStateTimer();
    QCOMPARE(entryMode(fixture), EntryMode::Lookup);
    QVERIFY(feeds->isActive());
    // The check brings back lookup mode and the feeds but leaves the state label at deactivated.
    QCOMPARE(internet->text(), Blanks25 + QStringLiteral("Internetstatus : deaktiviert"));

    // Switch on, then take the connection away for the next check.
    slider->setOn(true);
    fixture.scripted.online.online = false;
    window->CheckInternetStateTimer();
    QVERIFY(!slider->isOn());
    QCOMPARE(entryMode(fixture), EntryMode::Manual);
}

void TestMainWindow::pageChangesRunTheirActions()
{
    ShellFixture fixture;
    fixture.writeSettings(QStringLiteral("Deutsch"), QStringLiteral("5"));
    // An empty file in the cover folder, which the cabinet page lists as its one picture below.
    QFile cover(fixture.path(QStringLiteral("cover/Alien.jpg")));
    QVERIFY(cover.open(QIODevice::WriteOnly));
    cover.close();
    fixture.start();
    TMainForm* window = fixture.window();
    QTabWidget* pages = window->AdvPageControl1();
    auto* title = fixture.control<QLabel>("AdvSmoothLabelTABINFO");

    const QList<std::pair<const char*, QString>> titles{
        {"TabNEWENTRY", QStringLiteral("__..::Neuen Eintrag hinzufügen::..__")},
        {"TabSEARCHENTRY", QStringLiteral("__..::Eintrag suchen::..__")},
        {"TabVideoSchrank", QStringLiteral("__..::Mein Videoschrank::..__")},
        {"TabGRAPH", QStringLiteral("__..::Statistik-Graph::..__")},
        {"TabLOGBUCH", QStringLiteral("__..::Logbuch::..__")},
        {"TabINFO", QStringLiteral("__..::INFO::..__")},
        {"TabSTART", QStringLiteral("__..::START::..__")},
    };
    for (const auto& [name, expected] : titles) {
        // Each change sets the title and logs the tab's text in green.
        pages->setCurrentWidget(page(fixture, name));
        QCOMPARE(title->text(), expected);
        QVERIFY(fixture.logged(QStringLiteral("Wechsel zum Tab ") + pages->tabText(pages->currentIndex()),
                               LogColour::Green));
    }
    // The entry page's German tab name is logged too.
    QVERIFY(fixture.logged(QStringLiteral("Wechsel zum Tab Neuen Eintrag hinzufügen"), LogColour::Green));
    // The page visits also refreshed the statistics and drew the genre pie chart.
    QVERIFY(fixture.logged(QStringLiteral("Aktualisieren der Statistiken"), LogColour::Green));
    QVERIFY(fixture.logged(QStringLiteral("Erstelle Kreisdiagramm der Genre-Verteilung."), LogColour::Green));
    QCOMPARE(fixture.control<QListWidget>("AdvSmoothImageListBox1")->count(), 1);
    // Visiting the info page left the animation timer running.
    QVERIFY(window->infoAnimation()->InfoAnimationTimer()->isActive());

    // English titles follow the language box.
    fixture.control<QComboBox>("AdvSmoothComboBoxLANGUAGE")->setCurrentIndex(1);
    // The language box was just set to index 1, so the entry page's title is now English.
    pages->setCurrentWidget(page(fixture, "TabNEWENTRY"));
    QCOMPARE(title->text(), QStringLiteral("__..::Add New Entry to Database::..__"));

    // The edit page starts with no film chosen and the result set closed.
    pages->setCurrentWidget(page(fixture, "TabSHOWDB"));
    QVERIFY(window->ABSQuery1().isActive());
    // Enabled by hand, so that the edit page's reset of it can be seen.
    fixture.control<QWidget>("AdvSmoothComboBoxEDITDBGENRE")->setEnabled(true);
    pages->setCurrentWidget(page(fixture, "TabEDITDB"));
    QCOMPARE(title->text(), QStringLiteral("__..::Edit Datasets::..__"));
    QVERIFY(!fixture.control<QWidget>("AdvSmoothComboBoxEDITDBGENRE")->isEnabled());
    auto* current = fixture.control<QLabel>("LbCURDATASET2");
    // Polishes the label so its palette reflects its style before it is read.
    current->ensurePolished();
    QCOMPARE(current->text(), QStringLiteral("Kein Datensatz gewählt"));
    QCOMPARE(current->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Entering the edit page closed the query the database page had opened and cleared its
    // statement.
    QVERIFY(!window->ABSQuery1().isActive());
    QVERIFY(window->ABSQuery1().sql().isEmpty());
}

void TestMainWindow::databaseGridShowsTheWholeTableReadOnly()
{
    ShellFixture fixture;
    fixture.writeDatabase(QStringLiteral("movies.abs"), 4);
    fixture.start();
    TMainForm* window = fixture.window();
    auto* grid = fixture.control<QTableView>("MovieDBGrid");
    // The grid shows DataSource1 directly as its model.
    QVERIFY(grid->model() == window->DataSource1());

    window->AdvPageControl1()->setCurrentWidget(page(fixture, "TabSHOWDB"));
    QCOMPARE(window->ABSQuery1().sql(), QStringLiteral("select * from movies"));
    QCOMPARE(grid->model()->rowCount(), 4);
    // 14 columns, with the title in column 2.
    QCOMPARE(grid->model()->columnCount(), 14);
    QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Titel"));
    // Every width listed in ShowDatabasePage::ColumnWidths is applied to its column.
    for (int column = 0; column < int(ShowDatabasePage::ColumnWidths.size()); ++column)
        QCOMPARE(grid->columnWidth(column), ShowDatabasePage::ColumnWidths[size_t(column)]);

    // Read-only, and the column order stays as it is.
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 2)) & Qt::ItemIsEditable));
    QVERIFY(!grid->horizontalHeader()->sectionsMovable());
    // Even a move made in code must leave column 2 at visual index 2.
    grid->horizontalHeader()->moveSection(2, 5);
    QCOMPARE(grid->horizontalHeader()->visualIndex(2), 2);

    // Opening the page again re-reads the table and resets the widths.
    grid->setColumnWidth(0, 20);
    window->AdvPageControl1()->setCurrentWidget(page(fixture, "TabSTART"));
    window->AdvPageControl1()->setCurrentWidget(page(fixture, "TabSHOWDB"));
    // 183, the width the page sets, has replaced the 20 set by hand.
    QCOMPARE(grid->columnWidth(0), 183);
    // Row 3 is the fourth film, read again from the table.
    QCOMPARE(grid->model()->data(grid->model()->index(3, 2)).toString(), QStringLiteral("Film number 4"));
}

void TestMainWindow::errorsOfHandlersReachTheGeneralErrorDialog()
{
    ShellFixture fixture;
    fixture.start();
    TMainForm* window = fixture.window();
    // The file under the closed connection is no database any more: the
    // next statement fails with the engine's own message.
    window->ABSDatabase1().close();
    {
        QFile broken(fixture.path(QStringLiteral("movies.abs")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // 8192 equal bytes: no longer a database file.
        broken.write(QByteArray(8192, '\x5a'));
    }
    window->AdvPageControl1()->setCurrentWidget(page(fixture, "TabSHOWDB"));
    // The engine's failure reaches exactly one general error box, and the box has text.
    QCOMPARE(fixture.scripted.dialogs.shown.size(), 1);
    QCOMPARE(fixture.scripted.dialogs.shown.first().kind, QStringLiteral("error"));
    QVERIFY(!fixture.scripted.dialogs.shown.first().text.isEmpty());
    // The program goes on.
    window->AdvPageControl1()->setCurrentWidget(page(fixture, "TabLOGBUCH"));
    // Handlers still run afterwards: the change to the log page is logged.
    QVERIFY(fixture.logged(QStringLiteral("Wechsel zum Tab Log"), LogColour::Green));
}

void TestMainWindow::loadBackupButtonRestartsTheProgram()
{
    ShellFixture fixture;
    fixture.start();
    auto* load = fixture.control<QPushButton>("AdvSmoothButtonINSERTBACKUP");

    // No backup yet: the German error box, nothing else.
    load->click();
    QCOMPARE(fixture.scripted.dialogs.shown.size(), 1);
    QCOMPARE(fixture.scripted.dialogs.shown.first().title, QStringLiteral("FEHLER"));
    QVERIFY(!fixture.lifetime.ended());

    // Creating a backup gives the load something to load.
    fixture.control<QPushButton>("AdvSmoothButtonCREATEDBBACKUP")->click();
    QVERIFY(fixture.exists(QStringLiteral("BACKUP/movies.abs.bak")));
    // The load asks first; No changes nothing.
    load->click();
    // The question was asked, and without a Yes the program goes on.
    QCOMPARE(fixture.scripted.dialogs.shown.last().kind, QStringLiteral("question"));
    QVERIFY(!fixture.lifetime.ended());
    fixture.scripted.dialogs.answers.enqueue(true);
    load->click();
    // Yes releases the lock once and starts a new program instance.
    QCOMPARE(fixture.lockReleases, 1);
    QCOMPARE(fixture.scripted.desktop.started, (QList<QStringList>{{fixture.path(QStringLiteral("Kelvorav3"))}}));
    QVERIFY(fixture.lifetime.ended());
    // The instance ends without its exit sequence.
    fixture.window()->close();
    QVERIFY(!fixture.window()->closed());
    QVERIFY(!fixture.exists(QStringLiteral("Kelvorav3.LOG.rtf")));
}

void TestMainWindow::clockShowsTheTime()
{
    ShellFixture fixture;
    fixture.start();
    // Called directly to update the label from the fixed clock.
    fixture.window()->DateTimeTimerTimer();
    QCOMPARE(fixture.control<QLabel>("LbDateTime")->text(),
             QStringLiteral("Uhrzeit : 14:30:16") /* after the splash's pauses */);
}

void TestMainWindow::exportButtonsAreWired()
{
    ShellFixture fixture;
    fixture.writeDatabase(QStringLiteral("movies.abs"), 2);
    fixture.start();
    fixture.control<QAbstractButton>("AdvSmoothButtonDUMP")->click();
    // The SQL dump holds the second film.
    QVERIFY(fixture.bytes(QStringLiteral("SQL-DUMP/movies.sql")).contains("Film number 2"));
    fixture.control<QAbstractButton>("AdvSmoothButtonPDFExport")->click();
    // The export leaves exactly one PDF in the program folder.
    QCOMPARE(QDir(fixture.path(QString())).entryList({QStringLiteral("*.pdf")}).size(), 1);
    for (const ScriptedDialogs::Shown& box : fixture.scripted.dialogs.shown)
        QVERIFY2(box.kind != QLatin1String("error"), qPrintable(box.text));
}

void TestMainWindow::coverButtonCopiesThePictureOfTheSelectedFilm()
{
    ShellFixture fixture;
    fixture.writeDatabase(QStringLiteral("movies.abs"), 3);
    fixture.start();
    TMainForm* window = fixture.window();
    window->AdvPageControl1()->setCurrentWidget(page(fixture, "TabSHOWDB"));
    // Row 1 is the second film, so its cover is named after 'Film number 2'.
    window->DataSource1()->setCurrentRow(1);
    QImage picture(4, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString chosen = fixture.path(QStringLiteral("chosen.jpg"));
    QVERIFY(picture.save(chosen));
    fixture.scripted.dialogs.fileNames.enqueue(chosen);

    auto* button = fixture.control<QPushButton>("BitBtnCOVERCHANGE");
    // Enabled by hand, as a selection would do; the click disables it again.
    button->setEnabled(true);
    button->click();
    // The chosen file is copied byte for byte into the cover folder, named after the film's title.
    QCOMPARE(fixture.bytes(QStringLiteral("cover/Film number 2.jpg")), fixture.bytes(QStringLiteral("chosen.jpg")));
    QVERIFY(!button->isEnabled());
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
