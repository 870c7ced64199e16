/*
 * Drives HelpLauncher's four handlers (help, e-mail, homepage and patcher) against scripted
 * services and checks what each leaves behind: documents opened, programs started, beeps, dialog
 * boxes and log lines. Each test builds a Fixture for one language, may create files in the
 * scripted folder, may queue dialog answers, may flip the desktop's open or start result, then
 * calls one handler on a fresh launcher. Log lines are compared only past those present when the
 * fixture was built, and only by their text after "] : ", so header lines and prefixes never
 * matter.
 */
#include "help/HelpLauncher.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The scripted desktop, except that the desktop's "open" can be made to fail.
class RefusingDesktop final : public Desktop {
public:
    ScriptedDesktop& inner;
    // Stands in for the result of open, so a test can act out a missing PDF viewer or mail
    // program.
    bool openSucceeds = true;
    explicit RefusingDesktop(ScriptedDesktop& desktop) : inner(desktop) {}

    void beep() override { inner.beep(); }
    // Forwards first, so the attempted document or address is recorded in inner.opened even when
    // openSucceeds is false.
    bool open(const QString& documentOrUrl) override
    {
        inner.open(documentOrUrl);
        return openSucceeds;
    }
    // Starting keeps the scripted desktop's own result, which is why the start-failure test sets
    // scripted.desktop.startSucceeds rather than a field here.
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        return inner.startDetached(program, arguments);
    }
    QString userName() override { return inner.userName(); }
    void raiseWindow(QWidget* window) override { inner.raiseWindow(window); }
};

// Members are built in declaration order, and each needs the ones above it: the refusing desktop
// wraps the scripted one, Services takes it in place of scripted.desktop, and the context is made
// from services, log book and language.
struct Fixture {
    ScriptedServices scripted;
    RefusingDesktop desktop{scripted.desktop};
    // The scripted seams with the refusing desktop.
    Services services{scripted.dialogs, desktop, scripted.clock, scripted.random, scripted.online,
                      scripted.http, scripted.httpClients, scripted.folder(), scripted.config};
    LogBook logBook{scripted.clock};
    CurrentLanguage language;
    AppContext context{services, logBook, language};
    // Counts the lines the log book holds right after it is built, so logLines can skip them and a
    // test sees only what the handler wrote.
    qsizetype headerLines = logBook.lines().size();

    // The two addresses are set in the body, after the context exists; they are needed only once a
    // handler runs.
    explicit Fixture(bool german) : language(german)
    {
        services.config.supportAddress = QStringLiteral("help@example.org");
        services.config.homePage = QStringLiteral("http://127.0.0.1:9/home");
    }

    // A fresh launcher per call, so each handler starts from the same context.
    HelpLauncher launcher() { return HelpLauncher(context); }

    // Creates the parent folders under the scripted temporary folder, then writes one byte, so a
    // real non-empty file exists at scripted.path(relative) when the launcher looks for it.
    void createFile(const QString& relative)
    {
        QDir(scripted.temporary.path()).mkpath(QFileInfo(relative).path());
        QFile file(scripted.path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QList<LogBook::Line> logLines() const { return logBook.lines().mid(headerLines); }
    const QList<ScriptedDialogs::Shown>& boxes() const { return scripted.dialogs.shown; }
};

// Matches only the text after "] : ", so whatever prefix the log book writes before it is left
// out; the colour must match exactly.
void compareLogLine(const LogBook::Line& line, const QString& text, LogColour colour)
{
    QVERIFY2(line.text.endsWith(QStringLiteral("] : ") + text), qPrintable(line.text));
    QCOMPARE(line.colour, colour);
}

const QString PatcherQuestionGerman = QStringLiteral("Dieses Tool ist nur für Nutzer von v2. \n\rWollen Sie wirklich fortfahren ?");
const QString PatcherQuestionEnglish =
    QStringLiteral("This Tool is only for users of the old \"v2-Version\". \n\rDo you really want to continue ?");
const QString PatcherFailureGerman =
    QStringLiteral("Das Patcher Tool konnte nicht gefunden werden. \n\rEine Neuinstallation könnte das Problem beheben.");
const QString PatcherFailureEnglish =
    QStringLiteral("The Patcher Tool wasn´t found. \n\rTry to Reinstall the Program to fix this Problem.");

} // namespace

class TestHelpLauncher : public QObject {
    Q_OBJECT

private slots:
    void languages_data();

    void helpWithoutDocumentShowsTheGermanBox_data() { languages_data(); }
    void helpWithoutDocumentShowsTheGermanBox();
    void helpOpensTheDocument();
    void helpWithoutPdfViewerSaysWhereTheDocumentIs_data() { languages_data(); }
    void helpWithoutPdfViewerSaysWhereTheDocumentIs();

    void emailOpensTheSupportAddress_data() { languages_data(); }
    void emailOpensTheSupportAddress();
    void emailWithoutMailProgramReportsIt_data() { languages_data(); }
    void emailWithoutMailProgramReportsIt();

    void homepageOpensTheAddressSilently();

    void patcherMissingGivesOnlyTheFailure_data() { languages_data(); }
    void patcherMissingGivesOnlyTheFailure();
    void patcherQuestionNoStartsNothing_data() { languages_data(); }
    void patcherQuestionNoStartsNothing();
    void patcherQuestionYesStartsIt();
    void patcherThatCannotStartGivesTheFailure();
};

// Shared by each language-dependent test: its _data slot forwards here, so that test runs once in
// German and once in English.
void TestHelpLauncher::languages_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("German") << true;
    QTest::newRow("English") << false;
}

// The box and the log line are the same German texts in both languages, and nothing is opened when
// the document is absent.
void TestHelpLauncher::helpWithoutDocumentShowsTheGermanBox()
{
    QFETCH(bool, german);
    Fixture fixture(german);

    fixture.launcher().SpeedButtonHELPClick();

    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes()[0].kind, QString("box"));
    QCOMPARE(fixture.boxes()[0].title, QString("FEHLER"));
    QCOMPARE(fixture.boxes()[0].icon, Dialogs::Icon::Error);
    QCOMPARE(fixture.boxes()[0].text,
             QString("Die Hilfedatei konnte nicht gefunden werden !\n\rEine Neuinstallation könnte das Problem "
                     "beheben oder wende dich ans Forum."));
    QCOMPARE(fixture.logLines().size(), 1);
    compareLogLine(fixture.logLines()[0],
                   "Die Hilfe-Datei konnte nicht gefunden werden.Wenden Sie sich an unser Forum oder installieren "
                   "Sie das Programm neu.",
                   LogColour::Red);
    QVERIFY(fixture.scripted.desktop.opened.isEmpty());
}

void TestHelpLauncher::helpOpensTheDocument()
{
    // Only English is run here; the loading line is German all the same.
    Fixture fixture(false);
    fixture.createFile(QStringLiteral("README/Readme_v3.0.pdf"));

    fixture.launcher().SpeedButtonHELPClick();

    QCOMPARE(fixture.scripted.desktop.opened, QStringList{fixture.scripted.path("README/Readme_v3.0.pdf")});
    QCOMPARE(fixture.logLines().size(), 1);
    compareLogLine(fixture.logLines()[0], "Lade Hilfe-PDF...", LogColour::Green);
    QVERIFY(fixture.boxes().isEmpty());
}

void TestHelpLauncher::helpWithoutPdfViewerSaysWhereTheDocumentIs()
{
    QFETCH(bool, german);
    Fixture fixture(german);
    fixture.createFile(QStringLiteral("README/Readme_v3.0.pdf"));
    // The document exists, so only the viewer is missing: a beep, the loading line, a red line
    // ending in the native path, and an error box whose last line is that path.
    fixture.desktop.openSucceeds = false;

    fixture.launcher().SpeedButtonHELPClick();

    const QString document = QDir::toNativeSeparators(fixture.scripted.path("README/Readme_v3.0.pdf"));
    QCOMPARE(fixture.scripted.desktop.beeps, 1);
    QCOMPARE(fixture.logLines().size(), 2);
    compareLogLine(fixture.logLines()[0], "Lade Hilfe-PDF...", LogColour::Green);
    compareLogLine(fixture.logLines()[1],
                   (german ? QString("Kein Programm zum Anzeigen der Hilfe-PDF gefunden. Sie liegt unter ")
                           : QString("No program found to show the help PDF. It is located at ")) + document,
                   LogColour::Red);
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes()[0].kind, QString("error"));
    QVERIFY2(fixture.boxes()[0].text.endsWith(QStringLiteral("\n\r") + document), qPrintable(fixture.boxes()[0].text));
    QVERIFY(fixture.boxes()[0].text.startsWith(german ? QString("Die Hilfedatei konnte nicht geöffnet werden")
                                                      : QString("The help document could not be opened")));
}

void TestHelpLauncher::emailOpensTheSupportAddress()
{
    QFETCH(bool, german);
    Fixture fixture(german);

    fixture.launcher().SpeedButtonEMAILClick();

    // Subject and body are German in both languages.
    QCOMPARE(fixture.scripted.desktop.opened,
             QStringList{"mailto:help@example.org?subject=Bitte Betreff eintragen&Body=Nachricht an uns...%0A"});
    QCOMPARE(fixture.logLines().size(), 1);
    compareLogLine(fixture.logLines()[0],
                   german ? "Öffne den E-Mail Client für Nachricht an den Support..." : "Opening E-Mail Client...",
                   LogColour::Green);
    QVERIFY(fixture.boxes().isEmpty());
    QCOMPARE(fixture.scripted.desktop.beeps, 0);
}

void TestHelpLauncher::emailWithoutMailProgramReportsIt()
{
    QFETCH(bool, german);
    Fixture fixture(german);
    // The first log line is the opening one; only the second, the red failure, is checked.
    fixture.desktop.openSucceeds = false;

    fixture.launcher().SpeedButtonEMAILClick();

    QCOMPARE(fixture.scripted.desktop.beeps, 1);
    QCOMPARE(fixture.logLines().size(), 2);
    compareLogLine(fixture.logLines()[1],
                   german ? "Konnte Standard E-Mail Programm auf Rechner nicht finden !"
                          : "Unable to open standard E-Mail client !",
                   LogColour::Red);
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes()[0].kind, QString("error"));
    QCOMPARE(fixture.boxes()[0].text,
             german ? QString("FEHLER: Es konnte kein Standard E-Mail-Programm auf ihrem Rechner gestartet "
                              "werden.\n\rInstallieren Sie einen EMail-Client.")
                    : QString("ERROR: Couldnt find/open the standard E-Mail-Application.\n\rInstall an E-Mail Client."));
}

void TestHelpLauncher::homepageOpensTheAddressSilently()
{
    Fixture fixture(true);
    // Even with open failing, the homepage handler reports nothing: no log line, box or beep, only
    // the attempted address.
    fixture.desktop.openSucceeds = false;

    fixture.launcher().ImgHomepageClick();

    QCOMPARE(fixture.scripted.desktop.opened, QStringList{"http://127.0.0.1:9/home"});
    QVERIFY(fixture.logLines().isEmpty());
    QVERIFY(fixture.boxes().isEmpty());
    QCOMPARE(fixture.scripted.desktop.beeps, 0);
}

void TestHelpLauncher::patcherMissingGivesOnlyTheFailure()
{
    QFETCH(bool, german);
    Fixture fixture(german);
    // The queued yes is never asked for: with no patcher file the failure comes before any
    // question, so it is the only box.
    fixture.scripted.dialogs.answers.enqueue(true);

    fixture.launcher().SpeedButtonPATCHERClick();

    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes()[0].kind, QString("error"));
    QCOMPARE(fixture.boxes()[0].text, german ? PatcherFailureGerman : PatcherFailureEnglish);
    QVERIFY(fixture.scripted.desktop.started.isEmpty());
    QVERIFY(fixture.logLines().isEmpty());
}

void TestHelpLauncher::patcherQuestionNoStartsNothing()
{
    QFETCH(bool, german);
    Fixture fixture(german);
    fixture.createFile(HelpLauncher::patcherPath());
    // Answering no stops at the question: one information box, no start, no log line and no beep.
    fixture.scripted.dialogs.answers.enqueue(false);

    fixture.launcher().SpeedButtonPATCHERClick();

    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes()[0].kind, QString("question"));
    QCOMPARE(fixture.boxes()[0].icon, Dialogs::Icon::Information);
    QCOMPARE(fixture.boxes()[0].text, german ? PatcherQuestionGerman : PatcherQuestionEnglish);
    QVERIFY(fixture.scripted.desktop.started.isEmpty());
    QVERIFY(fixture.logLines().isEmpty());
    QCOMPARE(fixture.scripted.desktop.beeps, 0);
}

void TestHelpLauncher::patcherQuestionYesStartsIt()
{
    Fixture fixture(true);
    fixture.createFile(HelpLauncher::patcherPath());
    fixture.scripted.dialogs.answers.enqueue(true);

    fixture.launcher().SpeedButtonPATCHERClick();

    // Exactly one start is recorded, its list holding only the patcher's full path in the scripted
    // folder.
    QCOMPARE(fixture.scripted.desktop.started, (QList<QStringList>{{fixture.scripted.path("TOOLS/patcher")}}));
    QCOMPARE(fixture.boxes().size(), 1); // the question only
    QVERIFY(fixture.logLines().isEmpty());
}

void TestHelpLauncher::patcherThatCannotStartGivesTheFailure()
{
    Fixture fixture(false);
    fixture.createFile(HelpLauncher::patcherPath());
    fixture.scripted.dialogs.answers.enqueue(true);
    // The question is answered yes but the start fails, so a beep and the error box follow the
    // question and the failure is the second box.
    fixture.scripted.desktop.startSucceeds = false;

    fixture.launcher().SpeedButtonPATCHERClick();

    QCOMPARE(fixture.scripted.desktop.beeps, 1);
    QCOMPARE(fixture.boxes().size(), 2);
    QCOMPARE(fixture.boxes()[1].kind, QString("error"));
    QCOMPARE(fixture.boxes()[1].text, PatcherFailureEnglish);
}

QTEST_MAIN(TestHelpLauncher)
#include "test_help_launcher.moc"
