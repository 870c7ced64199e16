/*
 * Handlers for the buttons that hand work to the desktop: the help PDF, a mail to support, the
 * home page and the patcher tool. All of them reach the outside through the services in the shared
 * AppContext: folder turns program-relative paths into full paths and checks them, desktop opens
 * documents and addresses, starts programs and beeps, and dialogs and the log report the outcome.
 * Bilingual messages pick their language from context_.german() at the moment of the click.
 */
#include "help/HelpLauncher.h"

#include "log/LogBook.h"
#include "session/AppContext.h"

#include <QCoreApplication>
#include <QDir>

QString HelpLauncher::helpDocumentPath()
{
    return QStringLiteral("README/Readme_v3.0.pdf");
}

QString HelpLauncher::patcherPath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("TOOLS/patcher.exe");
#else
    return QStringLiteral("TOOLS/patcher");
#endif
}

QString HelpLauncher::supportMailAddress(const QString& supportAddress)
{
    // The query is appended to the support address unchanged, so the mail client gets "mailto:"
    // plus the address, a subject asking the user to enter one, and a body ending in an encoded
    // line feed (%0A).
    return QStringLiteral("mailto:") + supportAddress
        + QStringLiteral("?subject=Bitte Betreff eintragen&Body=Nachricht an uns...%0A");
}

HelpLauncher::HelpLauncher(const AppContext& context) : context_(context)
{
}

void HelpLauncher::SpeedButtonHELPClick()
{
    Services& services = context_.services;
    // The full path is built here for opening and for the message, while the existence test below
    // takes the relative path and leaves its resolution to folder.
    const QString document = services.folder.path(helpDocumentPath());
    if (services.folder.exists(helpDocumentPath())) {
        context_.log.AppendLogLine(QStringLiteral("Lade Hilfe-PDF..."), LogColour::Green);
        // Without a PDF viewer the document is there but nothing shows it:
        // the user learns where to find it instead of waiting for nothing.
        if (!services.desktop.open(document))
            reportUnopenedHelp(document);
        // Returning here keeps the not-found box and log line for the case where the document
        // really is missing.
        return;
    }
    // German in both languages.
    services.dialogs.messageBox(QStringLiteral("FEHLER"),
                                QStringLiteral("Die Hilfedatei konnte nicht gefunden werden !\n\rEine Neuinstallation "
                                               "könnte das Problem beheben oder wende dich ans Forum."),
                                Dialogs::Icon::Error);
    // Unlike the box above, the log line speaks in the polite form; both stay German whatever the
    // chosen language.
    context_.log.AppendLogLine(QStringLiteral("Die Hilfe-Datei konnte nicht gefunden werden.Wenden Sie sich an "
                                              "unser Forum oder installieren Sie das Programm neu."),
                               LogColour::Red);
}

void HelpLauncher::reportUnopenedHelp(const QString& document)
{
    // Native separators make the shown path look like the platform's own, for example backslashes
    // on Windows.
    const QString shown = QDir::toNativeSeparators(document);
    context_.services.desktop.beep();
    if (context_.german()) {
        context_.log.AppendLogLine(QStringLiteral("Kein Programm zum Anzeigen der Hilfe-PDF gefunden. Sie liegt unter ")
                                   + shown,
                               LogColour::Red);
        context_.services.dialogs.error(QStringLiteral("Die Hilfedatei konnte nicht geöffnet werden: Es ist kein Programm zum Anzeigen "
                                      "von PDF-Dokumenten eingerichtet.\n\rSie finden die Hilfe unter:\n\r")
                       + shown);
    } else {
        context_.log.AppendLogLine(QStringLiteral("No program found to show the help PDF. It is located at ") + shown,
                               LogColour::Red);
        context_.services.dialogs.error(QStringLiteral("The help document could not be opened: there is no program set up to show "
                                      "PDF documents.\n\rYou find the help at:\n\r")
                       + shown);
    }
}

void HelpLauncher::SpeedButtonEMAILClick()
{
    Services& services = context_.services;
    LogBook& log = context_.log;
    const bool german = context_.german();
    log.AppendLogLine(german ? QStringLiteral("Öffne den E-Mail Client für Nachricht an den Support...")
                             : QStringLiteral("Opening E-Mail Client..."),
                      LogColour::Green);
    // Success ends the handler after the green line; only a failed open beeps and reports.
    if (services.desktop.open(supportMailAddress(services.config.supportAddress)))
        return;
    services.desktop.beep();
    if (german) {
        log.AppendLogLine(QStringLiteral("Konnte Standard E-Mail Programm auf Rechner nicht finden !"), LogColour::Red);
        services.dialogs.error(QStringLiteral("FEHLER: Es konnte kein Standard E-Mail-Programm auf ihrem Rechner "
                                              "gestartet werden.\n\rInstallieren Sie einen EMail-Client."));
    } else {
        log.AppendLogLine(QStringLiteral("Unable to open standard E-Mail client !"), LogColour::Red);
        services.dialogs.error(QStringLiteral("ERROR: Couldnt find/open the standard E-Mail-Application.\n\r"
                                              "Install an E-Mail Client."));
    }
}

void HelpLauncher::ImgHomepageClick()
{
    context_.services.desktop.open(context_.services.config.homePage); // nothing is logged or reported
}

void HelpLauncher::SpeedButtonPATCHERClick()
{
    Services& services = context_.services;
    const bool german = context_.german();
    const QString question =
        german ? QStringLiteral("Dieses Tool ist nur für Nutzer von v2. \n\rWollen Sie wirklich fortfahren ?")
               : QStringLiteral("This Tool is only for users of the old \"v2-Version\". \n\r"
                                "Do you really want to continue ?");
    const QString failure =
        german ? QStringLiteral("Das Patcher Tool konnte nicht gefunden werden. \n\r"
                                "Eine Neuinstallation könnte das Problem beheben.")
               : QStringLiteral("The Patcher Tool wasn´t found. \n\r"
                                "Try to Reinstall the Program to fix this Problem.");

    // Checking first means the user is never asked about a tool that is not there.
    if (!services.folder.exists(patcherPath())) {
        services.dialogs.error(failure);
        return;
    }
    if (!services.dialogs.askYesNo(QCoreApplication::applicationName(), question, Dialogs::Icon::Information, true))
        return;
    // A present but unstartable patcher gets a beep and the same text as a missing one.
    if (!services.desktop.startDetached(services.folder.path(patcherPath()))) {
        services.desktop.beep();
        services.dialogs.error(failure);
    }
}
