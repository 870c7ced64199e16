/*
 * Sends GET requests to Wikidata with a User-Agent and a JSON Accept header and returns each
 * answer as a JSON object. fetch and fetchIfExists share fetchOnce and differ only in that
 * fetchIfExists turns an HTTP 404 into no answer. A busy service (HTTP 429, a 503 with
 * Retry-After, or an answer whose error code is maxlag) is asked again after a wait shown in the
 * status labels. Every other failure ends in failWith, which logs the reason in red and throws a
 * ProgramError with the user's text. requests_ counts every request sent, retries included.
 */
#include "online/WikidataFetch.h"

#include "log/LogBook.h"
#include "online/GatewayRetryPolicy.h"
#include "online/JsonAnswer.h"
#include "online/LookupView.h"
#include "online/NumberReading.h"
#include "online/WikidataAccess.h"
#include "util/ProgramError.h"

#include <QScopeGuard>
#include <QUrl>

namespace {

const QString StatusCaption = QStringLiteral("Mirror Status : ");
constexpr int NotFound = 404;
constexpr int TooManyRequests = 429;
constexpr int Unavailable = 503;

} // namespace

WikidataFetch::WikidataFetch(const AppContext& context, LookupView& view) : context_(context), view_(view) {}

QString WikidataFetch::inLanguage(const QString& german, const QString& english) const
{
    return context_.german() ? german : english;
}

QJsonObject WikidataFetch::fetch(const QString& address, const QString& what)
{
    // fetchOnce returns nothing only when missingIsEmpty is set, so here it either returns a
    // parsed object or throws.
    return *fetchOnce(address, what, false);
}

std::optional<QJsonObject> WikidataFetch::fetchIfExists(const QString& address, const QString& what)
{
    return fetchOnce(address, what, true);
}

std::optional<QJsonObject> WikidataFetch::fetchOnce(const QString& address, const QString& what, bool missingIsEmpty)
{
    bool waited = false;
    // Restores the status labels on every way out, a throw included, but only if a wait was shown.
    const auto labelsBack = qScopeGuard([&] {
        if (!waited)
            return;
        view_.setStatusLabelsVisible(false);
        view_.setStatusText(StatusCaption);
        view_.setRetriesText(GatewayRetryPolicy::retriesCaption());
    });

    HttpRequest request;
    request.url = QUrl(address);
    // The request is built once and sent unchanged on each attempt.
    request.headers = {{"User-Agent", WikidataAccess(context_.services.config).userAgent()},
                       {"Accept", "application/json"}};
    request.timeoutMs = AnswerTimeoutMs;
    request.maxBytes = MaxAnswerBytes;
    for (int wait = 1;; ++wait) {
        ++requests_;
        const HttpResult result = context_.services.http.get(request);
        // Checked before any parsing, so a 404 body is never read when the caller treats a missing
        // entity as no answer.
        if (!result.ok && result.status == NotFound && missingIsEmpty)
            return std::nullopt;
        std::optional<QJsonObject> answer;
        if (result.ok) {
            try {
                // Only a successful answer is parsed; a failed one leaves answer empty, and
                // busyWait then judges by status and headers alone.
                answer = jsonObjectFromBytes(result.body, what);
            } catch (const ProgramError& unreadable) {
                unexpectedAnswer(unreadable.message());
            }
        }
        // A maxlag error arrives with a successful HTTP status, so busyWait needs the parsed body
        // as well as the result.
        const std::optional<int> seconds = busyWait(result, answer ? &*answer : nullptr);
        if (!seconds) {
            if (!result.ok)
                fail(result, what);
            // At this point result.ok holds and answer is parsed, since a failed result has
            // already thrown in fail; an error object other than maxlag is reported with its code.
            if (answer->value(QLatin1String("error")).isObject())
                unexpectedAnswer(QStringLiteral("%1 answered the error \"%2\"")
                                     .arg(what, answer->value(QLatin1String("error"))
                                                    .toObject()
                                                    .value(QLatin1String("code"))
                                                    .toString()));
            return answer;
        }
        // busyWait does not cap the seconds, so a Retry-After above LongestWaitSeconds ends the
        // entry here on the first try, as does any attempt past MaxWaits.
        if (wait > MaxWaits || *seconds > LongestWaitSeconds)
            failWith(QStringLiteral("%1: the service stays busy").arg(what),
                     inLanguage(QStringLiteral("Wikidata ist ausgelastet. Bitte in einer Minute noch einmal versuchen."),
                                QStringLiteral("Wikidata is busy. Please try again in a minute.")));
        waited = true;
        showWait(*seconds, wait);
        context_.services.clock.pause(*seconds * 1000);
    }
}

std::optional<int> WikidataFetch::busyWait(const HttpResult& result, const QJsonObject* answer) const
{
    const bool lagging = answer
                         && answer->value(QLatin1String("error")).toObject().value(QLatin1String("code")).toString()
                                == QLatin1String("maxlag");
    // A 503 without Retry-After is treated as a disturbed service and fails instead of waiting.
    const bool busy = result.status == TooManyRequests || (result.status == Unavailable && !result.header("Retry-After").isEmpty());
    if (!lagging && !busy)
        return std::nullopt;
    // Retry-After in seconds is what Wikimedia sends; anything else waits the default.
    const std::optional<int> retryAfter = integerValue(QString::fromLatin1(result.header("Retry-After")).trimmed());
    // Retry-After 5 gives 5, -3 gives 0, and a date or no header gives DefaultWaitSeconds.
    return retryAfter ? qMax(0, *retryAfter) : DefaultWaitSeconds;
}

void WikidataFetch::showWait(int seconds, int wait)
{
    const QString text = inLanguage(QStringLiteral("Wikidata ist ausgelastet, warte %1 s (%2. Wartezeit von %3)..."),
                                    QStringLiteral("Wikidata is busy, waiting %1 s (wait %2 of %3)..."))
                             .arg(seconds)
                             .arg(wait)
                             .arg(MaxWaits);
    view_.setStatusLabelsVisible(true);
    view_.setStatusText(StatusCaption + text);
    view_.setRetriesText(GatewayRetryPolicy::retriesText(wait));
    context_.log.AppendLogLine(text, LogColour::Yellow);
}

void WikidataFetch::unexpectedAnswer(const QString& what) const
{
    failWith(what, inLanguage(QStringLiteral("Wikidata hat unerwartet geantwortet: %1"),
                              QStringLiteral("Wikidata gave an unexpected answer: %1"))
                       .arg(what));
}

void WikidataFetch::fail(const HttpResult& result, const QString& what) const
{
    const QString reason = what + QStringLiteral(": ") + result.errorText;
    // The order matters because each failWith throws: 5xx first, then any other status of 400 or
    // above, then a nonzero status below 400, and finally status 0, reported as no connection.
    if (result.status >= 500 && result.status <= 599)
        failWith(reason, inLanguage(QStringLiteral("Wikidata ist gerade gestört (HTTP %1). Bitte später noch einmal "
                                                   "versuchen."),
                                    QStringLiteral("Wikidata is disturbed right now (HTTP %1). Please try again later."))
                             .arg(result.status));
    if (result.status >= 400)
        failWith(reason, inLanguage(QStringLiteral("Wikidata hat die Anfrage abgelehnt (HTTP %1)."),
                                    QStringLiteral("Wikidata refused the request (HTTP %1)."))
                             .arg(result.status));
    if (result.status != 0)
        failWith(reason, inLanguage(QStringLiteral("Die Antwort von Wikidata war nicht zu lesen: %1"),
                                    QStringLiteral("Wikidata's answer could not be read: %1"))
                             .arg(result.errorText));
    failWith(reason, inLanguage(QStringLiteral("Keine Verbindung zu Wikidata: %1"),
                                QStringLiteral("No connection to Wikidata: %1"))
                         .arg(result.errorText));
}

void WikidataFetch::failWith(const QString& reason, const QString& text) const
{
    context_.log.AppendLogLine(QStringLiteral("Wikidata: ") + reason, LogColour::Red);
    throw ProgramError(text);
}
