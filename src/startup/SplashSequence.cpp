#include "startup/SplashSequence.h"

#include "crypto/AddressCipher.h"
#include "language/CurrentLanguage.h"
#include "net/OnlineVersion.h"
#include "util/PreviousProgram.h"
#include "util/FileError.h"
#include "platform/Services.h"
#include "settings/MainSettings.h"
#include "session/ProgramLifetime.h"
#include "startup/SplashView.h"
#include "startup/VersionCheck.h"
#include "session/StartupState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

// Title of the plain message boxes (the application title).
const QString ProgramTitle = QStringLiteral("Skarnel-Manager v3.0");

struct LaunchMessage {
    int count;
    const char16_t* english;
    const char16_t* german;
};

// The counter is raised at every regular close, so these greet the 1st, 101st and 1001st start.
constexpr std::array<LaunchMessage, 3> LaunchMessages{{
    {0,
     u"This is your first Program-Launch.\n\rWe Recommend to read the README from the \"Help\" Toolbar \n\r"
     u"and please check-out our forum.\n\rFor automatic movie info search use the \"RottenTomatoes\" Mirror.\n\r"
     u"Please use this Program with a Resolution of \"1280*960\" pix. OR HIGHER !",
     u"Dies ist Ihr erster Programmstart. \n\rFür eine Anleitung schauen sie bitte in das Hilfe-Menü\n\r"
     u"oder in unser Forum.\n\rVerwenden Sie den Kelvora in der Auflösung \"1280*960\" Pixel ODER HÖHER !"},
    {100, u"This is your 100th Program-Launch.\n\rThanks for your support and we hope you still have fun.",
     u"Dies ist Ihr 100. Programmstart. \n\rVielen Dank für ihre Treue. Wir hoffen, "},
    {1000,
     u"This is your 1000th Program-Launch !\n\rWe really appreciate you as a user.\n\r"
     u"Stay Tuned for the next 1000 Program-Launches and \n\rtake a look at our forums.",
     u"Dies ist bereits Ihr 1000. Programmstart. \n\rWir schätzen sie als Benutzer. Also auf die nächsten 1000 !!!\n\r"
     u"Und schauen Sie mal in unserem Forum vorbei."},
}};

constexpr std::array<const char16_t*, 5> StepTexts{{
    u"Zeichne Programm-Layout",
    u"Hole Verzeichnisse...",
    u"Prüfe Dateiintegration...",
    u"Prüfe Internetverbindung und Updates...",
    u"Starte Programm",
}};

// The random part of the first four increments (0 to 21) and of the fifth (0 to 17).
constexpr int IncrementSpread = 21;
constexpr int LastIncrementSpread = 17;
// The switch waits a random 0 to 1249 ms before the main window is created.
constexpr int SwitchPauseBound = 1250;

} // namespace

SplashSequence::SplashSequence(Services& services, MainSettings& settings, StartupState& state, SplashView& splash,
                               ProgramLifetime& lifetime, MainWindowSwitch mainWindow)
    : services_(services), settings_(settings), state_(state), splash_(splash), lifetime_(lifetime),
      mainWindow_(std::move(mainWindow))
{
}

SplashSequence::~SplashSequence() = default;

QString SplashSequence::stepText(int step)
{
    if (step < 1 || step > int(StepTexts.size()))
        return QString();
    return QString::fromUtf16(StepTexts[size_t(step - 1)]);
}

QString SplashSequence::stepHtml(int step)
{
    return QStringLiteral("<FONT color=\"#C9BB16\">") + stepText(step) + QStringLiteral("</FONT>");
}

QString SplashSequence::launchMessage(int launchCount, bool german)
{
    for (const LaunchMessage& message : LaunchMessages) {
        if (message.count == launchCount)
            return QString::fromUtf16(german ? message.german : message.english);
    }
    return QString();
}

SplashSequence::Outcome SplashSequence::run()
{
    // 1. A clean start of the progress.
    QCoreApplication::processEvents();
    progressTotal_ = 0;
    splash_.resetSplash();

    // 2. The installed version; the published one equals it until a fetch succeeds.
    state_.LocalVersion = settings_.ReadSetting(QStringLiteral("Kelvora-Version"), QStringLiteral("Version"));
    state_.OnlineVersion = state_.LocalVersion;

    // 3. Seeded once; the increments, the switch pause and later the chart colours draw from it.
    services_.random.seed(quint32(services_.clock.now().toMSecsSinceEpoch()));

    // 4.
    countLaunchOrRecreateSettings();

    // 5.
    splash_.showSplash();

    // 6.
    AdvanceProgress(randomIncrement(IncrementSpread));
    if (lifetime_.ended())
        return endedOutcome();
    services_.clock.pause(1000);
    showStep(1);
    services_.clock.pause(2000);

    // 7.
    AdvanceProgress(randomIncrement(IncrementSpread));
    if (lifetime_.ended())
        return endedOutcome();
    showStep(2);
    repairCoverFolder();
    services_.clock.pause(2000);

    // 8.
    AdvanceProgress(randomIncrement(IncrementSpread));
    if (lifetime_.ended())
        return endedOutcome();
    showStep(3);
    if (!databaseFileExists()) {
        reportMissingDatabase();
        lifetime_.end(0);
        return Outcome::NoDatabase;
    }

    // 9.
    services_.clock.pause(1500);
    AdvanceProgress(randomIncrement(IncrementSpread));
    if (lifetime_.ended())
        return endedOutcome();
    showStep(4);
    RefreshOnlineState(services_, state_);
    if (state_.OnlineFlag) {
        QCoreApplication::processEvents();
        bringSplashToFront();
        fetchOnlineVersion();
    }

    // 10.
    services_.clock.pause(2200);
    AdvanceProgress(randomIncrement(LastIncrementSpread));
    if (lifetime_.ended())
        return endedOutcome();
    bringSplashToFront();
    showStep(5);
    services_.clock.pause(2500);

    // 11. The increments fell short of 100: the switch happens now.
    if (progressTotal_ < 100) {
        splash_.setProgress(100);
        AdvanceProgress(100 - progressTotal_);
    }
    return endedOutcome();
}

SplashSequence::Outcome SplashSequence::endedOutcome() const
{
    // A start ended inside the creation of the main window (restart) never
    // showed it; one that ended after the switch (the update offer) did.
    return shown_ || !lifetime_.ended() ? Outcome::Switched : Outcome::Ended;
}

void SplashSequence::AdvanceProgress(int increment)
{
    if (switched_) {
        progressTotal_ += increment;
        return;
    }
    progressTotal_ += increment;
    if (progressTotal_ < 100) {
        splash_.setProgress(progressTotal_);
        return;
    }

    switched_ = true;
    services_.clock.pause(services_.random.bounded(SwitchPauseBound));
    const bool created = mainWindow_.create();
    // The restart after a failed database open ends this instance inside the
    // creation: nothing is shown then.
    if (!created || lifetime_.ended())
        return;
    splash_.setProgress(100);
    splash_.hideAndDestroy();
    shown_ = true;
    mainWindow_.show();
    // This program has started: the one an update replaced may go.
    PreviousProgram::forget(services_.folder);
}

void SplashSequence::countLaunchOrRecreateSettings()
{
    const QString languageSection = QStringLiteral("Language");
    const QString languageKey = QStringLiteral("LastUsed");
    if (settings_.SettingsFileExists()) {
        const QString countText =
            settings_.ReadSetting(QStringLiteral("Usage-Stats"), QStringLiteral("program starts"));
        german_ = CurrentLanguage::isGermanSetting(settings_.ReadSetting(languageSection, languageKey));
        // A count that is missing or not a whole number greets nobody.
        bool isNumber = false;
        const int launchCount = countText.trimmed().toInt(&isNumber);
        const QString message = isNumber ? launchMessage(launchCount, german_) : QString();
        if (!message.isEmpty()) {
            services_.desktop.beep();
            services_.dialogs.messageBox(ProgramTitle, message, Dialogs::Icon::None);
        }
        return;
    }

    // A failure (a folder in its place, a read-only drive) is reported as
    // such; the box about a recreated file would not be true.
    if (!settings_.RecreateSettingsFile())
        return;
    german_ = CurrentLanguage::isGermanSetting(settings_.ReadSetting(languageSection, languageKey));
    infoBox(QStringLiteral("The Configuration-File wasn´t found, \n\rtherefore it had to be recreated !"),
            QStringLiteral("Die Konfigurationsdatei hat nicht mehr existiert und \n\rmusste daher neu erstellt werden !"));
}

void SplashSequence::repairCoverFolder()
{
    if (QFileInfo(services_.folder.path(QStringLiteral("cover"))).isDir())
        return;
    QDir(services_.folder.root()).mkpath(QStringLiteral("cover"));
    infoBox(QStringLiteral("The Directory \"cover\" wasn´t found, \n\rtherefore it had to be recreated !"),
            QStringLiteral("Der Ordner \"cover\" hat nicht mehr existiert \n\rund musste daher neu erstellt werden !"));
}

bool SplashSequence::databaseFileExists() const
{
    return QFileInfo(services_.folder.path(QStringLiteral("movies.abs"))).isFile();
}

void SplashSequence::reportMissingDatabase()
{
    services_.desktop.beep();
    const QString databasePath = services_.folder.path(QStringLiteral("movies.abs"));
    if (QFileInfo(databasePath).isDir()) {
        // Not missing: a folder stands in its place, which no reinstallation mends.
        services_.dialogs.messageBox(german_ ? QStringLiteral("FEHLER") : QStringLiteral("Error"),
                                     FileError(databasePath, FileAction::Read, FileFault::IsFolder).describe(german_),
                                     Dialogs::Icon::Error);
        return;
    }
    if (german_) {
        services_.dialogs.messageBox(
            QStringLiteral("FEHLER"),
            QStringLiteral("Die Datenbanken ODER die Konfigurationsdatei \n\rfür den Datenbanktreiber konnten nicht "
                           "gefunden werden.\n\rEine Neuinstallation könnte das Problem beheben !"),
            Dialogs::Icon::Error);
    } else {
        services_.dialogs.messageBox(
            QStringLiteral("Error"),
            QStringLiteral("The Database OR .CFG-Files \n\rfor the Database driver were not found.\n\rTry to "
                           "Reinstall the Application to fix this problem !"),
            Dialogs::Icon::Error);
    }
}

void SplashSequence::fetchOnlineVersion()
{
    // The descriptor's address travels enciphered up to the request itself,
    // which runs on a worker: the splash stays until the answer or the end
    // of its wait, whichever comes first.
    const QString cipherText = EncipherAddress(services_.config.updateServer + QStringLiteral("/update/settings.ini"),
                                               services_.config.addressPassphrase);
    versionCheck_ = std::make_unique<VersionCheck>(services_.httpClients, services_.clock);
    versionCheck_->start(cipherText, services_.config.addressPassphrase,
                         [this](const std::optional<QString>& published) { versionAnswered(published); });
    versionCheck_->wait(VersionWaitMs);
}

void SplashSequence::cancelVersionCheck()
{
    if (versionCheck_)
        versionCheck_->cancel();
}

bool SplashSequence::versionCheckPending() const
{
    return versionCheck_ && versionCheck_->pending();
}

void SplashSequence::versionAnswered(const std::optional<QString>& published)
{
    // A program that has ended (the window closed meanwhile) hears nothing more.
    if (lifetime_.ended())
        return;
    if (!published) {
        reportVersionCheckFailure(services_);
        return;
    }
    state_.OnlineVersion = *published;
    if (shown_ && mainWindow_.versionArrived)
        mainWindow_.versionArrived();
}

void SplashSequence::showStep(int step)
{
    if (!switched_)
        splash_.showStepText(stepHtml(step));
}

void SplashSequence::bringSplashToFront()
{
    if (!switched_)
        splash_.bringToFront();
}

int SplashSequence::randomIncrement(int spread)
{
    return 5 + services_.random.bounded(spread + 1);
}

void SplashSequence::infoBox(const QString& english, const QString& german)
{
    services_.desktop.beep();
    services_.dialogs.messageBox(QStringLiteral("INFO"), german_ ? german : english, Dialogs::Icon::Error);
}
