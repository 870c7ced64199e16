/*
 * Keeps the fixed table of film lookup sources and the helpers that pick one by list text, choose
 * a fallback after a failure, and announce a choice. Indices into filmSourceChoices() identify a
 * source everywhere: OFDB 0, RottenTomatoes 1, TMDb 2, Wikidata 3.
 */
#include "online/FilmSourceChoices.h"

#include "config/BuildConfig.h"
#include "log/LogBook.h"
#include "online/TOFDBLookup.h"
#include "online/TRottenTomatoesLookup.h"
#include "online/TmdbKeyEntry.h"
#include "online/TmdbLookup.h"
#include "online/TmdbTrailer.h"
#include "online/WikidataLookup.h"
#include "session/AppContext.h"

namespace {

template <typename Source>
std::unique_ptr<FilmSource> made(const AppContext& context, LookupView& view)
{
    return std::make_unique<Source>(context, view);
}

QString tmdbTrailer(const AppContext& context, const QString& title)
{
    return TmdbTrailer(context).videoIdOf(title);
}

} // namespace

const std::vector<FilmSourceChoice>& filmSourceChoices()
{
    // Built once on first use and shared for the rest of the run. Only TMDb has a readiness check
    // (a non-empty API key), an action when chosen (the key entry) and a trailer lookup.
    static const std::vector<FilmSourceChoice> choices{
        {QStringLiteral("OFDB"), QStringLiteral("Verwende OFDB Internet Skarnel."), QString(), made<TOFDBLookup>, {}, {},
         {}},
        {QStringLiteral("RottenTomatoes"),
         QStringLiteral("RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !"),
         QStringLiteral("RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !\n\r"
                        "(Use \"RottenTomatoes\" Mirror only for english movie search...)"),
         made<TRottenTomatoesLookup>, {}, {}, {}},
        {QStringLiteral("TMDb"), QStringLiteral("Verwende TMDb (The Movie Database) Internet Skarnel."), QString(),
         made<TmdbLookup>, [](const AppContext& context) { TmdbKeyEntry(context).ensureKey(); },
         [](const BuildConfig& config) { return !config.tmdbApiKey.isEmpty(); }, tmdbTrailer},
        {QStringLiteral("Wikidata"), QStringLiteral("Verwende Wikidata (ohne Schlüssel) Internet Skarnel."), QString(),
         made<WikidataLookup>, {}, {}, {}},
    };
    return choices;
}

std::optional<int> filmSourceNamed(const QString& itemText)
{
    const std::vector<FilmSourceChoice>& choices = filmSourceChoices();
    // The first entry whose item text matches exactly wins. Unknown text gives nullopt.
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].itemText == itemText)
            return int(i);
    return std::nullopt;
}

std::optional<int> nextFilmSource(int failed, const QList<int>& tried, const BuildConfig& config)
{
    const std::vector<FilmSourceChoice>& choices = filmSourceChoices();
    const int count = int(choices.size());
    // Walks the others round-robin from the one after the failed source and never returns the
    // failed one itself. Example: failed 1, tried {0}, no TMDb key: 2 is not ready and is skipped,
    // so 3 is returned.
    for (int step = 1; step < count; ++step) {
        const int candidate = (failed + step) % count;
        const FilmSourceChoice& choice = choices[size_t(candidate)];
        // An entry without a readiness check counts as ready.
        if (tried.contains(candidate) || (choice.ready && !choice.ready(config)))
            continue;
        return candidate;
    }
    return std::nullopt;
}

void announceFilmSource(int index, const AppContext& context, QWidget* mainWindow)
{
    const std::vector<FilmSourceChoice>& choices = filmSourceChoices();
    // An out-of-range index announces nothing.
    if (index < 0 || index >= int(choices.size()))
        return;
    const FilmSourceChoice& choice = choices[size_t(index)];
    context.log.AppendLogLine(choice.chosenLine, LogColour::Yellow);
    // Of the four entries, only RottenTomatoes has a notice. The window is raised and a beep
    // sounded before its box.
    if (!choice.chosenNotice.isEmpty()) {
        context.services.desktop.raiseWindow(mainWindow);
        context.services.desktop.beep();
        context.services.dialogs.messageBox(QStringLiteral("INFO"), choice.chosenNotice, Dialogs::Icon::None);
    }
    // Runs after the log line and any box. For TMDb this asks for the key.
    if (choice.whenChosen)
        choice.whenChosen(context);
}
