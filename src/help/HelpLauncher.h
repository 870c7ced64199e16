#pragma once

#include "platform/ProgramFolder.h"

#include <QString>

class CurrentLanguage;
class Desktop;
class Dialogs;
class LogBook;
struct Services;

// The four ribbon buttons that leave the program: the help document, an
// e-mail to the support address, the home page and the database converter.
// Each hands a file or an address to the desktop and returns at once.
class HelpLauncher {
public:
    // Relative to the program folder.
    static QString helpDocumentPath();
    static QString patcherPath(); // TOOLS/patcher, with the platform's program suffix

    HelpLauncher(const Services& services, LogBook& logBook, const CurrentLanguage& language);

    void SpeedButtonHELPClick();
    void SpeedButtonEMAILClick();
    void ImgHomepageClick();
    void SpeedButtonPATCHERClick();

    // "mailto:" + support address + the German subject and body.
    static QString supportMailAddress(const QString& supportAddress);

private:
    void reportUnopenedHelp(const QString& document);

    Dialogs& dialogs_;
    Desktop& desktop_;
    // Copies: a Services bundle is often a temporary.
    const ProgramFolder folder_;
    const QString supportAddress_;
    const QString homePage_;
    LogBook& logBook_;
    const CurrentLanguage& language_;
};
