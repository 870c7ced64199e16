/*
 * Runs the lookup steps that every film source shares and turns failures into the exceptions the
 * entry tells apart. fillEntryFields wraps lookUp, which calls the source's hooks in order:
 * search, then for each candidate detailsBeforeQuestion, confirmation and a Yes/No question, then
 * detailsAfterYes for the one taken. Every set of details passes through showDetails, which keeps
 * the cleaned copy in inFields_ that filledDetails and communityRatingText read. A scope guard
 * removes the working files and writes the session back on every exit, normal or thrown.
 */
#include "lookup/FilmSource.h"

#include "log/LogBook.h"
#include "lookup/LookupFailures.h"
#include "lookup/LookupView.h"

#include <QFile>
#include <QScopeGuard>

FilmSource::FilmSource(const AppContext& context, LookupView& view)
    : session_(context.services), context_{session_.services(), context.log, context.language}, view_(view)
{
}

std::optional<QString> FilmSource::fillEntryFields(const QString& typedTitle)
{
    // Also when a transfer, an answer or a conversion fails on the way.
    const auto cleanUp = qScopeGuard([this] {
        removeWorkingFiles();
        session_.writeBack();
    });
    std::optional<QString> found;
    try {
        found = lookUp(typedTitle);
    } catch (const LookupCancelled&) {
        throw;
    } catch (const ProgramError& failure) {
        // A ProgramError raised while a cancel is pending counts as the cancel. This is tested
        // before the service-down check, so a cancel during a failing transfer never reads as
        // SourceUnreachable.
        if (session_.cancelled())
            throw LookupCancelled(failure.message());
        if (session_.lastTransferDown())
            throw SourceUnreachable(failure.message());
        throw;
    }
    // A cancel that came while the last answer was read still stores nothing.
    if (session_.cancelled())
        throw LookupCancelled(QStringLiteral("cancelled"));
    return found;
}

std::optional<QString> FilmSource::lookUp(const QString& typedTitle)
{
    const SearchResult result = search(typedTitle);
    if (!result.found)
        return std::nullopt;

    bool taken = false;
    // Candidates are asked in search order, and the first Yes ends the loop, so the later ones are
    // never shown.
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
    // With no Yes, the fields keep whatever detailsBeforeQuestion showed last, and the rating
    // comes from those unless the source's hook ends the entry.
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

bool FilmSource::endWithoutStoring() const
{
    log().AppendLogLine(context_.german() ? QStringLiteral("Kein Suchtreffer übernommen. Breche ab...")
                                          : QStringLiteral("No result taken. Operation aborted."),
                        LogColour::Yellow);
    return false;
}

void FilmSource::removeWorkingFiles() const
{
    for (const QString& name : workingFileNames()) {
        const QString path = services().folder.path(name);
        if (QFile::exists(path))
            QFile::remove(path);
    }
}
