/*
 * Sends each Wikidata request through fetchOnce, which loops: GET, parse, ask busyWait whether the
 * answer means busy, then either return, fail, or pause and try again. fetch and fetchIfExists
 * differ only in whether a 404 gives nothing. Every failure path ends in failWith, which logs and
 * throws ProgramError, so callers see a JSON object, nothing (fetchIfExists only), or an
 * exception. A scope guard puts the status labels back after a wait on every exit, thrown ones
 * included. requests_ counts every attempt, repeats included.
 */
#include "lookup/wikidata/WikidataFetch.h"

#include "log/LogBook.h"
#include "lookup/StatusLabels.h"
#include "answers/JsonAnswer.h"
#include "lookup/LookupView.h"
#include "lookup/wikidata/WikidataAccess.h"
#include "net/ServiceClient.h"
#include "util/ProgramError.h"

#include <QScopeGuard>

namespace {

// Computed once, during static initialization.
const QString StatusCaption = StatusLabels::statusCaption();
constexpr int NotFound = 404;

} // namespace

WikidataFetch::WikidataFetch(const AppContext& context, LookupView& view) : context_(context), view_(view) {}

QString WikidataFetch::inLanguage(const QString& german, const QString& english) const
{
    return context_.german() ? german : english;
}

QJsonObject WikidataFetch::fetch(const QString& address, const QString& what)
{
    // The dereference holds: with missingIsEmpty false, fetchOnce either returns a parsed answer
    // or throws.
    return *fetchOnce(address, what, false);
}

std::optional<QJsonObject> WikidataFetch::fetchIfExists(const QString& address, const QString& what)
{
    return fetchOnce(address, what, true);
}

std::optional<QJsonObject> WikidataFetch::fetchOnce(const QString& address, const QString& what, bool missingIsEmpty)
{
    bool waited = false;
    // Runs on return and on throw, but only restores the labels when a wait was shown.
    const auto labelsBack = qScopeGuard([&] {
        if (!waited)
            return;
        view_.setStatusLabelsVisible(false);
        view_.setStatusText(StatusCaption);
        view_.setRetriesText(StatusLabels::retriesCaption());
    });

    ServiceRequest request;
    request.service = QStringLiteral("Wikidata");
    request.address = address;
    request.german = context_.german();
    // Both headers go with every attempt; the User-Agent is built fresh from the configuration.
    request.http.headers = {{"User-Agent", WikidataAccess(context_.services.config).userAgent()},
                            {"Accept", "application/json"}};
    request.http.timeoutMs = AnswerTimeoutMs;
    request.http.maxBytes = MaxAnswerBytes;
    // The waits are made here: a lagging database answers 200 with an error.
    ServiceClient client(context_.services.http);
    // wait numbers the attempts. The loop ends only by return or by a throw.
    for (int wait = 1;; ++wait) {
        // Counted before sending, so failed and repeated attempts count too.
        ++requests_;
        const ServiceAnswer result = client.get(request);
        // Only fetchIfExists treats 404 this way; it returns before any parsing.
        if (result.status == NotFound && missingIsEmpty)
            return std::nullopt;
        std::optional<QJsonObject> answer;
        if (result.ok()) {
            try {
                // An unreadable ok body throws through unexpectedAnswer at once, with no repeat.
                answer = jsonObjectFromBytes(result.body, what);
            } catch (const ProgramError& unreadable) {
                unexpectedAnswer(unreadable.message());
            }
        }
        // The pointer is null when no body was parsed, so only the HTTP outcome can mark the
        // answer as busy.
        const std::optional<int> seconds = busyWait(result, answer ? &*answer : nullptr);
        if (!seconds) {
            if (!result.ok())
                fail(result, what);
            // An ok answer whose error object is not maxlag ends the entry, naming the error code.
            if (answer->value(QLatin1String("error")).isObject())
                unexpectedAnswer(QStringLiteral("%1 answered the error \"%2\"")
                                     .arg(what, answer->value(QLatin1String("error"))
                                                    .toObject()
                                                    .value(QLatin1String("code"))
                                                    .toString()));
            return answer;
        }
        // Attempts 1 and 2 may pause; a busy attempt 3 exceeds MaxWaits and fails. That allows at
        // most three requests and two pauses. A named wait over 30 s, such as Retry-After 60,
        // fails at once without pausing.
        if (wait > MaxWaits || *seconds > LongestWaitSeconds)
            failWith(QStringLiteral("%1: the service stays busy").arg(what),
                     inLanguage(QStringLiteral("Wikidata ist ausgelastet. Bitte in einer Minute noch einmal versuchen."),
                                QStringLiteral("Wikidata is busy. Please try again in a minute.")));
        // Set before the status labels change, so the guard restores them whatever follows.
        waited = true;
        showWait(*seconds, wait);
        // The pause goes through the context's clock in milliseconds.
        context_.services.clock.pause(*seconds * 1000);
    }
}

std::optional<int> WikidataFetch::busyWait(const ServiceAnswer& result, const QJsonObject* answer) const
{
    // A maxlag error code counts as busy even when the HTTP status is ok.
    const bool lagging = answer
                         && answer->value(QLatin1String("error")).toObject().value(QLatin1String("code")).toString()
                                == QLatin1String("maxlag");
    // Busy as the request path reads it: 429, or 503 with Retry-After.
    if (!lagging && result.outcome != ServiceAnswer::Outcome::Busy)
        return std::nullopt;
    // Retry-After is read relative to the clock's current time; when it is absent or unreadable,
    // DefaultWaitSeconds (5) is used.
    return ServiceClient::retryAfterSeconds(result.http, context_.services.clock.now()).value_or(DefaultWaitSeconds);
}

void WikidataFetch::showWait(int seconds, int wait)
{
    // Reads, for example, "Wikidata is busy, waiting 5 s (wait 1 of 2)...".
    const QString text = inLanguage(QStringLiteral("Wikidata ist ausgelastet, warte %1 s (%2. Wartezeit von %3)..."),
                                    QStringLiteral("Wikidata is busy, waiting %1 s (wait %2 of %3)..."))
                             .arg(seconds)
                             .arg(wait)
                             .arg(MaxWaits);
    view_.setStatusLabelsVisible(true);
    view_.setStatusText(StatusCaption + text);
    view_.setRetriesText(StatusLabels::retriesText(wait));
    // One yellow log line for each wait.
    context_.log.AppendLogLine(text, LogColour::Yellow);
}

void WikidataFetch::unexpectedAnswer(const QString& what) const
{
    // The same `what` goes into the log reason and into the user's text.
    failWith(what, inLanguage(QStringLiteral("Wikidata hat unerwartet geantwortet: %1"),
                              QStringLiteral("Wikidata gave an unexpected answer: %1"))
                       .arg(what));
}

void WikidataFetch::fail(const ServiceAnswer& answer, const QString& what) const
{
    const QString& errorText = answer.http.errorText;
    const QString reason = what + QStringLiteral(": ") + errorText;
    // Checked before the general 400 test, so 5xx reads as a disturbance. A 503 that the request
    // path did not mark busy also ends here.
    if (answer.status >= 500 && answer.status <= 599)
        failWith(reason, inLanguage(QStringLiteral("Wikidata ist gerade gestört (HTTP %1). Bitte später noch einmal "
                                                   "versuchen."),
                                    QStringLiteral("Wikidata is disturbed right now (HTTP %1). Please try again later."))
                             .arg(answer.status));
    if (answer.status >= 400)
        failWith(reason, inLanguage(QStringLiteral("Wikidata hat die Anfrage abgelehnt (HTTP %1)."),
                                    QStringLiteral("Wikidata refused the request (HTTP %1)."))
                             .arg(answer.status));
    // A non-zero status below 400 that still is not ok is reported as an unreadable answer.
    if (answer.status != 0)
        failWith(reason, inLanguage(QStringLiteral("Die Antwort von Wikidata war nicht zu lesen: %1"),
                                    QStringLiteral("Wikidata's answer could not be read: %1"))
                             .arg(errorText));
    // Status 0 means no HTTP status arrived: no connection.
    failWith(reason, inLanguage(QStringLiteral("Keine Verbindung zu Wikidata: %1"),
                                QStringLiteral("No connection to Wikidata: %1"))
                         .arg(errorText));
}

void WikidataFetch::failWith(const QString& reason, const QString& text) const
{
    // The log gets the English reason with the error text; the user gets only the text in their
    // language.
    context_.log.AppendLogLine(QStringLiteral("Wikidata: ") + reason, LogColour::Red);
    throw ProgramError(text);
}
