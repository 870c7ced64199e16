/*
 * Fills the entry fields from an online source. fillEntryFields searches, then asks about each
 * candidate in turn, showing details before and after the question. The first yes ends the loop.
 * The community rating is built from the details last shown, and the working files are removed on
 * every exit.
 */
#include "online/FilmSource.h"

#include "online/LookupView.h"

#include <QFile>
#include <QScopeGuard>

FilmSource::FilmSource(const AppContext& context, LookupView& view) : context_(context), view_(view) {}

std::optional<QString> FilmSource::fillEntryFields(const QString& typedTitle)
{
    // Also when a transfer, an answer or a conversion fails on the way.
    const auto cleanUp = qScopeGuard([this] { removeWorkingFiles(); });

    const SearchResult result = search(typedTitle);
    if (!result.found)
        return std::nullopt;

    bool taken = false;
    for (const Candidate& candidate : result.candidates) {
        if (const std::optional<FilmDetails> shown = detailsBeforeQuestion(candidate))
            showDetails(*shown);
        const Question question = confirmation(candidate, typedTitle);
        if (services().dialogs.askYesNo(question.title, question.text, question.icon, true)) {
            if (const std::optional<FilmDetails> details = detailsAfterYes(candidate))
                showDetails(*details);
            taken = true;
            break;
        }
    }
    // When every candidate is declined, goOnWhenAllDeclined decides whether the rating is still
    // built from whatever inFields_ last held.
    if (!taken && !goOnWhenAllDeclined())
        return std::nullopt;
    return communityRatingText(inFields_);
}

void FilmSource::showDetails(const FilmDetails& details)
{
    // Every source's answers reach the fields through here.
    inFields_ = details.cleaned();
    view_.showDetails(inFields_);
}

void FilmSource::removeWorkingFiles() const
{
    for (const QString& name : workingFileNames()) {
        const QString path = services().folder.path(name);
        if (QFile::exists(path))
            QFile::remove(path);
    }
}
