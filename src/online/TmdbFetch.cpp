/*
 * Downloads one TMDb answer into a working file and reads it as a JSON object, retrying only on
 * HTTP 429. fetch drives the loop: waitSeconds reads Retry-After, showWait puts the wait into the
 * status labels and the log, and the clock pauses before the next attempt. Every failure goes
 * through fail or unexpectedAnswer to failWith, which logs the technical reason in red and throws
 * a ProgramError with the user's text. A 401 also clears the key in the shared configuration.
 */
#include "online/TmdbFetch.h"

#include "log/LogBook.h"
#include "online/GatewayRetryPolicy.h"
#include "online/JsonAnswer.h"
#include "online/KeyMasking.h"
#include "online/LookupView.h"
#include "online/NumberReading.h"
#include "online/WorkingFile.h"
#include "util/ProgramError.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <QScopeGuard>

#include <algorithm>

namespace {

const QString StatusCaption = QStringLiteral("Mirror Status : ");

} // namespace

TmdbFetch::TmdbFetch(const AppContext& context, LookupView& view) : context_(context), view_(view) {}

QString TmdbFetch::inLanguage(const QString& german, const QString& english) const
{
    return context_.german() ? german : english;
}

QJsonObject TmdbFetch::fetch(const TmdbRequest& request, const WorkingFile& file)
{
    // Set once a wait has been shown, so the guard resets the status labels only then; as a scope
    // guard it also runs when a failure throws out of the loop.
    bool waited = false;
    const auto labelsBack = qScopeGuard([&] {
        if (!waited)
            return;
        view_.setStatusLabelsVisible(false);
        view_.setStatusText(StatusCaption);
        view_.setRetriesText(GatewayRetryPolicy::retriesCaption());
    });

    for (int wait = 1;; ++wait) {
        // A file left by an earlier, failed attempt must not be read as this attempt's answer.
        file.remove();
        const HttpResult result =
            downloadLookupAnswer(context_.services.http, request.address, file, request.headers);
        if (result.ok)
            break;
        // wait counts the attempts: with MaxWaits 2, a third 429 (wait 3) ends the entry, so there
        // are at most two pauses and three requests; any other status fails at once.
        if (result.status != TmdbStatus::TooManyRequests || wait > MaxWaits)
            fail(result);
        const int seconds = waitSeconds(result);
        // waitSeconds caps a date at LongestWaitSeconds + 1, so a far-off date also ends up here;
        // Retry-After 120 gives 120 > 60, and the entry ends instead of blocking the window.
        if (seconds > LongestWaitSeconds)
            fail(result);
        waited = true;
        showWait(seconds, wait);
        context_.services.clock.pause(seconds * 1000);
    }

    if (!file.exists())
        failWith(QStringLiteral("%1 is missing after the transfer").arg(QFileInfo(file.path()).fileName()),
                 inLanguage(QStringLiteral("Die Antwort von TMDb ist nicht angekommen."),
                            QStringLiteral("TMDb's answer did not arrive.")));
    try {
        // A file that holds no JSON object is reported the same way as an answer TMDb would not
        // send.
        return jsonObjectFromFile(file.path());
    } catch (const ProgramError& unreadable) {
        unexpectedAnswer(unreadable.message());
    }
}

void TmdbFetch::unexpectedAnswer(const QString& what) const
{
    failWith(what, inLanguage(QStringLiteral("TMDb hat unerwartet geantwortet: %1"),
                              QStringLiteral("TMDb gave an unexpected answer: %1"))
                       .arg(what));
}

int TmdbFetch::waitSeconds(const HttpResult& result) const
{
    // Retry-After may hold whole seconds or an HTTP date; a negative number of seconds counts as
    // no wait.
    const QString retryAfter = QString::fromLatin1(result.header("Retry-After")).trimmed();
    if (const std::optional<int> seconds = integerValue(retryAfter))
        return qMax(0, *seconds);
    // HTTP dates are "Wed, 21 Oct 2026 07:28:00 GMT", always in English and UTC.
    QDateTime when = QLocale::c().toDateTime(retryAfter, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    // The parsed time is marked as UTC, as HTTP dates are, before it is compared with the clock.
    when.setTimeZone(QTimeZone::utc());
    if (when.isValid())
        return int(std::clamp<qint64>(context_.services.clock.now().secsTo(when), 0, LongestWaitSeconds + 1));
    // Neither form is readable, so the short default wait applies.
    return DefaultWaitSeconds;
}

void TmdbFetch::showWait(int seconds, int wait)
{
    const QString text = inLanguage(QStringLiteral("TMDb ist ausgelastet (HTTP 429), warte %1 s (%2. Wartezeit von %3)..."),
                                    QStringLiteral("TMDb is busy (HTTP 429), waiting %1 s (wait %2 of %3)..."))
                             .arg(seconds)
                             .arg(wait)
                             .arg(MaxWaits);
    view_.setStatusLabelsVisible(true);
    view_.setStatusText(StatusCaption + text);
    view_.setRetriesText(GatewayRetryPolicy::retriesText(wait));
    context_.log.AppendLogLine(text, LogColour::Yellow);
}

void TmdbFetch::fail(const HttpResult& result) const
{
    // Masked before the key is cleared below, because withoutKey leaves the text unchanged once
    // the key is empty.
    const QString reason = withoutKey(result.errorText, context_.services.config.tmdbApiKey);
    if (result.status == TmdbStatus::Unauthorized) {
        // A refused key is of no more use: the next pick of TMDb, or the
        // next add with it, asks for a new one and stores that.
        context_.services.config.tmdbApiKey.clear();
        failWith(reason,
                 inLanguage(QStringLiteral("TMDb hat den API-Schlüssel abgelehnt (HTTP 401).\n\r"
                                           "Beim nächsten Hinzufügen mit TMDb (oder wenn du TMDb wieder wählst) "
                                           "fragt das Programm nach einem neuen Schlüssel und speichert ihn in "
                                           "kelvora.ini; dort steht er unter [Keys] bei TmdbApiKey."),
                            QStringLiteral("TMDb refused the API key (HTTP 401).\n\r"
                                           "The next time you add a film with TMDb (or choose TMDb again) the "
                                           "program asks for a new key and stores it in kelvora.ini, where it is "
                                           "TmdbApiKey in section [Keys].")));
    }
    // Each failWith throws, so the first matching status picks the message; a 429 reaches this
    // point only when the waits ran out or would have been too long.
    if (result.status == TmdbStatus::NotFound)
        failWith(reason, inLanguage(QStringLiteral("TMDb hat unter dieser Adresse nichts gefunden (HTTP 404): Der "
                                                   "Film ist dort nicht (mehr) bekannt, oder [Servers] TmdbApi in "
                                                   "kelvora.ini stimmt nicht."),
                                    QStringLiteral("TMDb found nothing at this address (HTTP 404): the film is not "
                                                   "(or no longer) known there, or [Servers] TmdbApi in kelvora.ini "
                                                   "is wrong.")));
    if (result.status == TmdbStatus::TooManyRequests)
        failWith(reason, inLanguage(QStringLiteral("TMDb ist ausgelastet (HTTP 429). Bitte in einer Minute noch "
                                                   "einmal versuchen."),
                                    QStringLiteral("TMDb is busy (HTTP 429). Please try again in a minute.")));
    if (result.status >= 500 && result.status <= 599)
        failWith(reason, inLanguage(QStringLiteral("TMDb ist gerade gestört (HTTP %1). Bitte später noch einmal "
                                                   "versuchen."),
                                    QStringLiteral("TMDb is disturbed right now (HTTP %1). Please try again later."))
                             .arg(result.status));
    // Any other status, including no HTTP status at all, is reported as a connection failure with
    // the masked reason.
    failWith(reason, inLanguage(QStringLiteral("Keine Verbindung zu TMDb: %1"),
                                QStringLiteral("No connection to TMDb: %1"))
                         .arg(reason));
}

// The log line carries the technical reason; the thrown text carries only what the user should
// read and do.
void TmdbFetch::failWith(const QString& reason, const QString& text) const
{
    context_.log.AppendLogLine(QStringLiteral("TMDb: ") + reason, LogColour::Red);
    throw ProgramError(text);
}
