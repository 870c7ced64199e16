// The converter's window driven through its controls: its state at start,
// loading and converting a dump, the log view, unexpected failures and the
// help window.

#include "PatcherWorld.h"

#include "about.h"
#include "mainform.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>

namespace {

// The window on its own scripted seams, with the delivered template in DB/.
struct WindowWorld {
    // The template is written before FormCreate runs. The start test expects "~patch_movies.abs"
    // to hold the same bytes afterwards.
    WindowWorld()
    {
        PatcherFiles::write(scripted.path(QStringLiteral("DB/movies.abs")), PatcherWorld::templateBytes());
        window.FormCreate();
        window.show();
    }

    // Looks up a control by object name. A missing control ends the whole run with qFatal instead
    // of returning null.
    template <typename Widget>
    Widget* control(const char* name)
    {
        auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    // Queues the path as the next file-dialog answer, then clicks the open button. An empty path
    // stands for a cancelled dialog.
    void openDump(const QString& path)
    {
        scripted.dialogs.fileNames.enqueue(path);
        control<QPushButton>("Button1")->click();
    }
    QString logText() { return control<QPlainTextEdit>("RichEdit1")->toPlainText(); }

    // Members are built in declaration order, so the scripted services exist before the window
    // that receives them. The window is destroyed first.
    ScriptedServices scripted;
    TmainForm window{scripted.services()};
};

} // namespace

class TestPatcherWindow : public QObject {
    Q_OBJECT

private slots:
    void startsWithPatchDisabled();
    void loadsAndConvertsThroughTheControls();
    void logViewShowsEachLineOnItsOwn();
    void convertsALongLineWhileTheWindowAnswers();
    void unreadableChoiceGoesToTheGeneralErrorDialog();
    void helpWindowShowsTheInstructionsAndClosesWithTheWindow();
};

void TestPatcherWindow::startsWithPatchDisabled()
{
    WindowWorld world;

    QCOMPARE(world.window.objectName(), QStringLiteral("mainForm"));
    QCOMPARE(world.window.windowTitle(), QStringLiteral("Database v2.0 to v3.0 Patcher"));
    QCOMPARE(world.control<QLabel>("Label1")->text(), QStringLiteral("Input (movies.sql v2.0)"));
    QVERIFY(world.control<QLineEdit>("Edit1")->isReadOnly());
    QVERIFY(world.control<QLineEdit>("Edit1")->text().isEmpty());
    QCOMPARE(world.control<QPushButton>("Button1")->text(), QStringLiteral("Open movies.sql"));
    QCOMPARE(world.control<QLabel>("LblSize1")->text(), QStringLiteral("..."));
    QCOMPARE(world.control<QPushButton>("BitBtn1")->text(), QStringLiteral("PATCH"));
    QVERIFY(!world.control<QPushButton>("BitBtn1")->isEnabled());
    QVERIFY(world.control<QPlainTextEdit>("RichEdit1")->isReadOnly());
    QVERIFY(world.logText().isEmpty());
    // Starting the window shows exactly one dialog, and it is an information box.
    QCOMPARE(world.scripted.dialogs.shown.size(), 1);
    QCOMPARE(world.scripted.dialogs.shown.first().kind, QStringLiteral("information"));
    QCOMPARE(PatcherFiles::read(world.scripted.path(QStringLiteral("~patch_movies.abs"))), PatcherWorld::templateBytes());
}

void TestPatcherWindow::loadsAndConvertsThroughTheControls()
{
    WindowWorld world;
    const QString dump = PatcherFiles::fixture(QStringLiteral("three_films.sql"));

    world.openDump(dump);

    QCOMPARE(world.control<QLineEdit>("Edit1")->text(), dump);
    // The size label reports the fixture's byte count.
    QCOMPARE(world.control<QLabel>("LblSize1")->text(), QStringLiteral("2029 Byte"));
    QVERIFY(world.control<QPushButton>("BitBtn1")->isEnabled());
    QVERIFY(world.logText().contains(QStringLiteral("\n(' 007-416C69656E2020202020-00001', '14.01.2012'")));

    QSignalSpy finished(&world.window.fileHandling(), &FileHandling::conversionFinished);
    world.control<QPushButton>("BitBtn1")->click();
    // The conversion ends asynchronously. wait spins the event loop for up to 30 s until
    // conversionFinished arrives.
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), true);

    QVERIFY(world.control<QPushButton>("BitBtn1")->isEnabled());
    QVERIFY(world.logText().endsWith(QStringLiteral(
        "\n==================\nVerschlüsseln der Datenbank war erfolgreich und befindet sich \n"
        "im Verzeichnis dieses Patch Tools. Kopieren Sie diese bitte in Ihr neues Kelvora v3.0 Verzeichnis. "
        "Viel Spass.\n==================")));
    const QScrollBar* bar = world.control<QPlainTextEdit>("RichEdit1")->verticalScrollBar();
    // After the final message the log is scrolled to its bottom.
    QCOMPARE(bar->value(), bar->maximum());
    MainProgramReader reader(world.scripted.config.databasePassphrase);
    // The written database is read back with the configured passphrase, and all three films of the
    // fixture must be there.
    QCOMPARE(reader.films(world.scripted.path(QStringLiteral("movies.abs"))).size(), 3);
}

void TestPatcherWindow::logViewShowsEachLineOnItsOwn()
{
    WindowWorld world;

    world.openDump(QString()); // cancelled
    world.openDump(PatcherFiles::fixture(QStringLiteral("empty.sql")));

    // Each message is its own line, joined by "\n" without a trailing newline. The cancelled
    // choice gives one error, and the empty file gives "opened", a separator and a read error.
    QCOMPARE(world.logText(), QStringLiteral("FEHLER : Es wurde keine Datei angewählt !\n"
                                             "SQL Datei geöffnet.\n\n====================\n\n"
                                             "FEHLER : Konnte SQL Datei nicht lesen."));
    QCOMPARE(world.control<QLabel>("LblSize1")->text(), QStringLiteral("0 Byte"));
    QVERIFY(!world.control<QPushButton>("BitBtn1")->isEnabled());
    // One beep per error: the cancelled choice and the unreadable empty file.
    QCOMPARE(world.scripted.desktop.beeps, 2);
}

// A dump whose films all stand on one line of megabytes: the window keeps
// handling its events while the worker converts, shows the line cut, and the
// buttons that would start another run wait for the end.
void TestPatcherWindow::convertsALongLineWhileTheWindowAnswers()
{
    // Each plot repeats an escaped quote followed by ");" 20 times, 32 bytes per repeat. That
    // gives 640 bytes per film and about 19 MB for 30000 films, all on one line.
    constexpr int Films = 30000;
    QByteArray line = "INSERT INTO `meine Filmsammlung` (`ID`, `Hinzugefuegt`, `Titel`, `Plot`, `archiviert`) VALUES ";
    for (int n = 1; n <= Films; ++n)
        line += "(' 010-" + QByteArray::number(n) + "', '01.01.2012', 'Film " + QByteArray::number(n) + "', '"
                + QByteArray("Eine Handlung mit \\');\\' darin. ").repeated(20) + "', 'R')" + (n < Films ? "," : ";");
    // Confirms that the line really is large enough to need cutting in the log view.
    QVERIFY(line.size() > 15'000'000);
    WindowWorld world;
    const QString dump = world.scripted.path(QStringLiteral("v2/movies.sql"));
    PatcherFiles::write(dump, line);
    world.openDump(dump);
    // The log shows the line cut, followed by its full length in characters.
    QVERIFY(world.logText().contains(QStringLiteral(" ... (Zeile gekürzt, %1 Zeichen)").arg(line.size())));

    int ticks = 0;
    // The timer counts event-loop turns during the run. Ticks prove the main thread delivered
    // events while the conversion went on.
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(10);
    QSignalSpy finished(&world.window.fileHandling(), &FileHandling::conversionFinished);
    world.control<QPushButton>("BitBtn1")->click();

    // Right after the click the conversion is still running. Both buttons that could start another
    // run are disabled until it ends.
    QVERIFY(world.window.fileHandling().converting());
    QVERIFY(!world.control<QPushButton>("BitBtn1")->isEnabled());
    QVERIFY(!world.control<QPushButton>("Button1")->isEnabled());
    QVERIFY(finished.wait(120000));
    QVERIFY(ticks > 0);
    // On failure, the text of the last dialog shown becomes the failure message.
    QVERIFY2(finished.first().first().toBool(), qPrintable(world.scripted.dialogs.shown.last().text));
    QVERIFY(world.control<QPushButton>("BitBtn1")->isEnabled());
    QVERIFY(world.control<QPushButton>("Button1")->isEnabled());
    MainProgramReader reader(world.scripted.config.databasePassphrase);
    const QList<QStringList> films = reader.films(world.scripted.path(QStringLiteral("movies.abs")));
    QCOMPARE(films.size(), Films);
    // Column 9 must hold the plot with the backslash escapes resolved, so each "\'" is read back
    // as "'".
    QCOMPARE(films.last().at(9), QString(QByteArray("Eine Handlung mit ');' darin. ").repeated(20)));
}

void TestPatcherWindow::unreadableChoiceGoesToTheGeneralErrorDialog()
{
    WindowWorld world;
    const QString missing = world.scripted.path(QStringLiteral("fehlt.sql"));

    world.openDump(missing);

    // The missing file is reported in an error box that names its path.
    const ScriptedDialogs::Shown& box = world.scripted.dialogs.shown.last();
    QCOMPARE(box.kind, QStringLiteral("error"));
    QVERIFY2(box.text.contains(missing), qPrintable(box.text));
    QCOMPARE(world.control<QLineEdit>("Edit1")->text(), missing);
    // The path stays in the field, but the size label keeps its initial "..." and PATCH stays
    // disabled.
    QCOMPARE(world.control<QLabel>("LblSize1")->text(), QStringLiteral("..."));
    QVERIFY(!world.control<QPushButton>("BitBtn1")->isEnabled());
}

void TestPatcherWindow::helpWindowShowsTheInstructionsAndClosesWithTheWindow()
{
    WindowWorld world;
    auto* help = world.window.findChild<QAction*>(QStringLiteral("HELP1"));
    QVERIFY(help);
    QCOMPARE(help->text(), QStringLiteral("HELP"));

    help->trigger();

    // The help window is reached through the main window's accessor and must be open and visible
    // after the trigger.
    TaboutForm* about = world.window.aboutForm();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QCOMPARE(about->objectName(), QStringLiteral("aboutForm"));
    QCOMPARE(about->windowTitle(), QStringLiteral("#ABOUT#"));
    QStringList shown;
    // Collects the labels Label1 to Label19 in number order. The count check below makes sure no
    // other label exists.
    for (int n = 1; n <= 19; ++n)
        shown << about->findChild<QLabel*>(QStringLiteral("Label%1").arg(n))->text();
    QCOMPARE(shown, (QStringList{
                        " Da ich die Datenbank \"movies.DB\" für den",
                        "Skarnel-Manager v3.0 updaten",
                        " musste (neue Eintragungsmöglichkeiten ",
                        "und neue DB-Engine), funzt die alte aus",
                        " v2.0 nicht mehr. Jetzt müsste man",
                        " von vorn beginnen, weshalb ich dieses ",
                        "Patch-Tool anbiete, mit Hilfe dessen",
                        " man die Einträge der alten in die neue",
                        " Patchen kann.",
                        "==================================",
                        "..:: ANLEITUNG ::..",
                        "1. Öffne Kelvora v2.0 und gehe zu",
                        "\"Extras Statistik\" und auf",
                        "\"Datenbank-DUMP (*.sql)\" klicken.",
                        "2. Öffne diese SQL Datei in diesem Tool.",
                        "(Die v2 sql Datei befindet sich im",
                        "\"SQL-DUMP\" Verzeichnis des alten",
                        "Skarnel-Managers v2.0)",
                        "3. Auf \"PATCH\" klicken.",
                    }));
    QCOMPARE(about->findChildren<QLabel*>().size(), 19);

    // Closing the main window must also hide the help window.
    world.window.close();

    QVERIFY(!about->isVisible());
}

// The window tests need widgets, so a full application is created.
QTEST_MAIN(TestPatcherWindow)
#include "test_patcher_window.moc"
