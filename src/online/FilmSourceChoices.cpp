#include "online/FilmSourceChoices.h"

#include "log/LogBook.h"
#include "online/TOFDBLookup.h"
#include "online/TRottenTomatoesLookup.h"
#include "online/TmdbKeyEntry.h"
#include "online/TmdbLookup.h"
#include "session/AppContext.h"

const std::vector<FilmSourceChoice>& filmSourceChoices()
{
    static const std::vector<FilmSourceChoice> choices{
        {QStringLiteral("OFDB"), QStringLiteral("Verwende OFDB Internet Skarnel."), QString(),
         [](const AppContext& context, LookupView& view) -> std::unique_ptr<FilmSource> {
             return std::make_unique<TOFDBLookup>(context, view);
         },
         {}},
        {QStringLiteral("RottenTomatoes"),
         QStringLiteral("RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !"),
         QStringLiteral("RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !\n\r"
                        "(Use \"RottenTomatoes\" Mirror only for english movie search...)"),
         [](const AppContext& context, LookupView& view) -> std::unique_ptr<FilmSource> {
             return std::make_unique<TRottenTomatoesLookup>(context, view);
         },
         {}},
        {QStringLiteral("TMDb"), QStringLiteral("Verwende TMDb (The Movie Database) Internet Skarnel."), QString(),
         [](const AppContext& context, LookupView& view) -> std::unique_ptr<FilmSource> {
             return std::make_unique<TmdbLookup>(context, view);
         },
         [](const AppContext& context) { TmdbKeyEntry(context).ensureKey(); }},
    };
    return choices;
}

void announceFilmSource(int index, const AppContext& context, QWidget* mainWindow)
{
    const std::vector<FilmSourceChoice>& choices = filmSourceChoices();
    if (index < 0 || index >= int(choices.size()))
        return;
    const FilmSourceChoice& choice = choices[size_t(index)];
    context.log.AppendLogLine(choice.chosenLine, LogColour::Yellow);
    if (!choice.chosenNotice.isEmpty()) {
        context.services.desktop.raiseWindow(mainWindow);
        context.services.desktop.beep();
        context.services.dialogs.messageBox(QStringLiteral("INFO"), choice.chosenNotice, Dialogs::Icon::None);
    }
    if (choice.whenChosen)
        choice.whenChosen(context);
}
