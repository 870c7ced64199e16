/*
 * Sends one TMDb request through ServiceClient and turns the answer into a JSON object, or throws
 * a ProgramError whose text is in the user's language. The lookup's overload writes the answer to
 * a working file and reads it back. The trailer overload reads the body in memory under the
 * trailer limits. Both go through ask, which arms the busy-wait retry and the status labels only
 * when a page is attached. A failed answer is sorted by fail into its outcome's text, and failWith
 * writes the red log line, again only for the lookup.
 */
#include "lookup/tmdb/TmdbFetch.h"

#include "log/LogBook.h"
#include "lookup/StatusLabels.h"
#include "net/ServiceClient.h"
#include "answers/JsonAnswer.h"
#include "lookup/LookupView.h"
#include "answers/WorkingFile.h"
#include "util/ProgramError.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

// Taken once, when the program starts; both the wait text and the restoring guard in ask begin
// from this caption.
const QString StatusCaption = StatusLabels::statusCaption();

} // namespace

TmdbFetch::TmdbFetch(const AppContext& context, LookupView& view) : context_(context), view_(&view) {}

TmdbFetch::TmdbFetch(const AppContext& context) : context_(context) {}

QString TmdbFetch::inLanguage(const QString& german, const QString& english) const
{
    return context_.german() ? german : english;
}

QJsonObject TmdbFetch::fetch(ServiceRequest request, const WorkingFile& file)
{
    // The limits are set on the caller's request copy, so the lookup's limits hold whatever the
    // request brought.
    request.http.timeoutMs = LookupRequestTimeoutMs;
    request.http.maxBytes = LookupAnswerMaxBytes;
    // The body goes to the file; the returned answer only serves ask's status check, which throws
    // before this line returns on failure.
    const ServiceAnswer answer = ask(request, &file.path());
    // An answer counted as ok can still leave no file behind; this ends the entry with its own
    // text instead of a read error.
    if (!file.exists())
        failWith(QStringLiteral("TMDb: %1 is missing after the transfer").arg(QFileInfo(file.path()).fileName()),
                 inLanguage(QStringLiteral("Die Antwort von TMDb ist nicht angekommen."),
                            QStringLiteral("TMDb's answer did not arrive.")));
    // A file that is not a JSON object turns into the same "unexpected answer" error as a JSON one
    // of the wrong shape, so the user sees one kind of message.
    try {
        return jsonObjectFromFile(file.path());
    } catch (const ProgramError& unreadable) {
        unexpectedAnswer(unreadable.message());
    }
}

QJsonObject TmdbFetch::fetch(ServiceRequest request, const QString& answerName)
{
    request.http.timeoutMs = TrailerAnswerTimeoutMs;
    request.http.maxBytes = TrailerAnswerMaxBytes;
    // A null path makes ask use the in-memory get, so the answer's body holds the bytes parsed
    // below.
    const ServiceAnswer answer = ask(request, nullptr);
    try {
        return jsonObjectFromBytes(answer.body, answerName);
    } catch (const ProgramError& unreadable) {
        unexpectedAnswer(unreadable.message());
    }
}

ServiceAnswer TmdbFetch::ask(ServiceRequest& request, const QString* filePath)
{
    // Set only by the busy-wait callback, so the labels are restored only when a wait was shown;
    // view_ is then known to be set.
    bool waited = false;
    // The guard also runs when ask leaves by an exception from fail, so a failure after a wait
    // does not leave the wait text standing.
    const auto labelsBack = qScopeGuard([&] {
        if (!waited)
            return;
        view_->setStatusLabelsVisible(false);
        view_->setStatusText(StatusCaption);
        view_->setRetriesText(StatusLabels::retriesCaption());
    });
    // Without a page (the trailer search) the busy-wait fields are left as the request brings
    // them, and nothing is shown.
    if (view_) {
        request.busyWaits = MaxWaits;
        request.longestWaitSeconds = LongestWaitSeconds;
        // Captures by reference the locals of this call; the client calls it only while get or
        // getToFile runs inside this call.
        request.onBusyWait = [&](int seconds, int wait) {
            waited = true;
            showWait(seconds, wait);
        };
    }
    ServiceClient client(context_.services.http, &context_.services.clock);
    const ServiceAnswer answer = filePath ? client.getToFile(request, *filePath) : client.get(request);
    // fail never returns, so only an answer that passed ok() reaches the callers' parsing.
    if (!answer.ok())
        fail(answer);
    return answer;
}

void TmdbFetch::unexpectedAnswer(const QString& what) const
{
    failWith(QStringLiteral("TMDb: ") + what, inLanguage(QStringLiteral("TMDb hat unerwartet geantwortet: %1"),
                              QStringLiteral("TMDb gave an unexpected answer: %1"))
                       .arg(what));
}

void TmdbFetch::showWait(int seconds, int wait)
{
    // With seconds 30 and wait 1 the English text reads "waiting 30 s (wait 1 of 2)"; the third
    // number is always MaxWaits.
    const QString text = inLanguage(QStringLiteral("TMDb ist ausgelastet (HTTP 429), warte %1 s (%2. Wartezeit von %3)..."),
                                    QStringLiteral("TMDb is busy (HTTP 429), waiting %1 s (wait %2 of %3)..."))
                             .arg(seconds)
                             .arg(wait)
                             .arg(MaxWaits);
    view_->setStatusLabelsVisible(true);
    view_->setStatusText(StatusCaption + text);
    view_->setRetriesText(StatusLabels::retriesText(wait));
    // The same text goes to the log book, so every wait stays visible there after the labels are
    // reset.
    context_.log.AppendLogLine(text, LogColour::Yellow);
}

void TmdbFetch::fail(const ServiceAnswer& answer) const
{
    using Outcome = ServiceAnswer::Outcome;
    switch (answer.outcome) {
    // Clearing the key in the shared configuration makes TmdbKeyEntry::ensureKey ask again, since
    // it asks only while the key is empty.
    case Outcome::KeyRefused:
        // A refused key is of no more use: later trailers go to the video
        // site at once, and the next pick of TMDb, or the next add with it,
        // asks for a new key and stores that.
        context_.services.config.tmdbApiKey.clear();
        // failWith does not return, so each case ends here without falling into the next one.
        failWith(answer.reason,
                 inLanguage(QStringLiteral("TMDb hat den API-Schlüssel abgelehnt (HTTP %1).\n\r"
                                           "Beim nächsten Hinzufügen mit TMDb (oder wenn du TMDb wieder wählst) "
                                           "fragt das Programm nach einem neuen Schlüssel und speichert ihn in "
                                           "kelvora.ini; dort steht er unter [Keys] bei TmdbApiKey."),
                            QStringLiteral("TMDb refused the API key (HTTP %1).\n\r"
                                           "The next time you add a film with TMDb (or choose TMDb again) the "
                                           "program asks for a new key and stores it in kelvora.ini, where it is "
                                           "TmdbApiKey in section [Keys]."))
                     .arg(answer.status));
    case Outcome::NotFound:
        failWith(answer.reason, inLanguage(QStringLiteral("TMDb hat unter dieser Adresse nichts gefunden (HTTP %1): Der "
                                                          "Film ist dort nicht (mehr) bekannt, oder [Servers] TmdbApi in "
                                                          "kelvora.ini stimmt nicht."),
                                           QStringLiteral("TMDb found nothing at this address (HTTP %1): the film is not "
                                                          "(or no longer) known there, or [Servers] TmdbApi in kelvora.ini "
                                                          "is wrong."))
                                    .arg(answer.status));
    case Outcome::Busy:
        // A 503 with Retry-After is busy too, and says so with its own status.
        failWith(answer.reason, inLanguage(QStringLiteral("TMDb ist ausgelastet (HTTP %1). Bitte in einer Minute noch "
                                                          "einmal versuchen."),
                                           QStringLiteral("TMDb is busy (HTTP %1). Please try again in a minute."))
                                    .arg(answer.status));
    case Outcome::Disturbed:
        failWith(answer.reason, inLanguage(QStringLiteral("TMDb ist gerade gestört (HTTP %1). Bitte später noch einmal "
                                                          "versuchen."),
                                           QStringLiteral("TMDb is disturbed right now (HTTP %1). Please try again later."))
                                    .arg(answer.status));
    // These outcomes have no TMDb-specific text: the answer's own reason becomes both the log line
    // and the user's message.
    case Outcome::Ok:
    case Outcome::Refused:
    case Outcome::NoConnection:
    case Outcome::NotAPicture:
        break;
    }
    failWith(answer.reason, answer.reason);
}

// The log line is written only when a page is attached, which keeps the trailer search silent; the
// throw happens in both cases.
void TmdbFetch::failWith(const QString& reason, const QString& text) const
{
    if (view_)
        context_.log.AppendLogLine(reason, LogColour::Red);
    throw ProgramError(text);
}
