#include "help/HelpLauncher.h"

#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "platform/Services.h"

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
    return QStringLiteral("mailto:") + supportAddress
        + QStringLiteral("?subject=Bitte Betreff eintragen&Body=Nachricht an uns...%0A");
}

HelpLauncher::HelpLauncher(const Services& services, LogBook& logBook, const CurrentLanguage& language)
    : dialogs_(services.dialogs),
      desktop_(services.desktop),
      folder_(services.folder),
      supportAddress_(services.config.supportAddress),
      homePage_(services.config.homePage),
      logBook_(logBook),
      language_(language)
{
}

void HelpLauncher::SpeedButtonHELPClick()
{
    const QString document = folder_.path(helpDocumentPath());
    if (folder_.exists(helpDocumentPath())) {
        logBook_.AppendLogLine(QStringLiteral("Lade Hilfe-PDF..."), LogColour::Green);
        // Without a PDF viewer the document is there but nothing shows it:
        // the user learns where to find it instead of waiting for nothing.
        if (!desktop_.open(document))
            reportUnopenedHelp(document);
        return;
    }
    // German in both languages.
    dialogs_.messageBox(QStringLiteral("FEHLER"),
                        QStringLiteral("Die Hilfedatei konnte nicht gefunden werden !\n\rEine Neuinstallation "
                                       "könnte das Problem beheben oder wende dich ans Forum."),
                        Dialogs::Icon::Error);
    logBook_.AppendLogLine(QStringLiteral("Die Hilfe-Datei konnte nicht gefunden werden.Wenden Sie sich an unser "
                                          "Forum oder installieren Sie das Programm neu."),
                           LogColour::Red);
}

void HelpLauncher::reportUnopenedHelp(const QString& document)
{
    const QString shown = QDir::toNativeSeparators(document);
    desktop_.beep();
    if (language_.isGerman()) {
        logBook_.AppendLogLine(QStringLiteral("Kein Programm zum Anzeigen der Hilfe-PDF gefunden. Sie liegt unter ")
                                   + shown,
                               LogColour::Red);
        dialogs_.error(QStringLiteral("Die Hilfedatei konnte nicht geöffnet werden: Es ist kein Programm zum Anzeigen "
                                      "von PDF-Dokumenten eingerichtet.\n\rSie finden die Hilfe unter:\n\r")
                       + shown);
    } else {
        logBook_.AppendLogLine(QStringLiteral("No program found to show the help PDF. It is located at ") + shown,
                               LogColour::Red);
        dialogs_.error(QStringLiteral("The help document could not be opened: there is no program set up to show "
                                      "PDF documents.\n\rYou find the help at:\n\r")
                       + shown);
    }
}

void HelpLauncher::SpeedButtonEMAILClick()
{
    const bool german = language_.isGerman();
    logBook_.AppendLogLine(german ? QStringLiteral("Öffne den E-Mail Client für Nachricht an den Support...")
                                  : QStringLiteral("Opening E-Mail Client..."),
                           LogColour::Green);
    if (desktop_.open(supportMailAddress(supportAddress_)))
        return;
    desktop_.beep();
    if (german) {
        logBook_.AppendLogLine(QStringLiteral("Konnte Standard E-Mail Programm auf Rechner nicht finden !"),
                               LogColour::Red);
        dialogs_.error(QStringLiteral("FEHLER: Es konnte kein Standard E-Mail-Programm auf ihrem Rechner "
                                      "gestartet werden.\n\rInstallieren Sie einen EMail-Client."));
    } else {
        logBook_.AppendLogLine(QStringLiteral("Unable to open standard E-Mail client !"), LogColour::Red);
        dialogs_.error(QStringLiteral("ERROR: Couldnt find/open the standard E-Mail-Application.\n\r"
                                      "Install an E-Mail Client."));
    }
}

void HelpLauncher::ImgHomepageClick()
{
    desktop_.open(homePage_); // nothing is logged or reported
}

void HelpLauncher::SpeedButtonPATCHERClick()
{
    const bool german = language_.isGerman();
    const QString question =
        german ? QStringLiteral("Dieses Tool ist nur für Nutzer von v2. \n\rWollen Sie wirklich fortfahren ?")
               : QStringLiteral("This Tool is only for users of the old \"v2-Version\". \n\r"
                                "Do you really want to continue ?");
    const QString failure =
        german ? QStringLiteral("Das Patcher Tool konnte nicht gefunden werden. \n\r"
                                "Eine Neuinstallation könnte das Problem beheben.")
               : QStringLiteral("The Patcher Tool wasn´t found. \n\r"
                                "Try to Reinstall the Program to fix this Problem.");

    if (!folder_.exists(patcherPath())) {
        dialogs_.error(failure);
        return;
    }
    if (!dialogs_.askYesNo(QCoreApplication::applicationName(), question, Dialogs::Icon::Information, true))
        return;
    if (!desktop_.startDetached(folder_.path(patcherPath()))) {
        desktop_.beep();
        dialogs_.error(failure);
    }
}
