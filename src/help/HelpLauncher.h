#pragma once

#include <QString>

struct AppContext;

// The four ribbon buttons that leave the program: the help document, an
// e-mail to the support address, the home page and the database converter.
// Each hands a file or an address to the desktop and returns at once.
class HelpLauncher {
public:
    // Relative to the program folder.
    static QString helpDocumentPath();
    static QString patcherPath(); // TOOLS/patcher, with the platform's program suffix

    explicit HelpLauncher(const AppContext& context);

    void SpeedButtonHELPClick();
    void SpeedButtonEMAILClick();
    void ImgHomepageClick();
    void SpeedButtonPATCHERClick();

    // "mailto:" + support address + the German subject and body.
    static QString supportMailAddress(const QString& supportAddress);

private:
    void reportUnopenedHelp(const QString& document);

    const AppContext& context_;
};
