/*
 * Carries out service requests over one HTTP client. get and getToFile run through ask, which asks
 * a busy service again after a pause on the clock; stream hands a body on as it arrives and never
 * retries. getPicture fetches into memory, checks that the bytes decode as a picture, and only
 * then writes the file. The Retry-After helpers turn seconds or an HTTP date into the wait.
 */
#include "net/ServiceClient.h"

#include "net/PictureCheck.h"
#include "platform/Clock.h"

#include <QLocale>
#include <QSaveFile>
#include <QTimeZone>

#include <algorithm>
#include <limits>

ServiceClient::ServiceClient(HttpClient& http, Clock* clock) : http_(http), clock_(clock) {}

template <typename Transfer>
ServiceAnswer ServiceClient::ask(const ServiceRequest& request, const Transfer& transfer)
{
    const HttpRequest wire = request.wireRequest();
    // wait counts the pauses. With busyWaits 2, a busy answer pauses before the second and before
    // the third ask, and a third busy answer returns at wait 3.
    for (int wait = 1;; ++wait) {
        const HttpResult result = transfer(wire);
        ServiceAnswer answer = ServiceAnswer::of(result, request);
        if (answer.outcome != ServiceAnswer::Outcome::Busy || !clock_ || wait > request.busyWaits
            || wire.cancel.isCancelled())
            return answer;
        const int seconds = waitSeconds(result, clock_->now());
        // A wait longer than the caller accepts is not made; the busy answer goes back at once.
        if (seconds > request.longestWaitSeconds)
            return answer;
        if (request.onBusyWait)
            request.onBusyWait(seconds, wait);
        clock_->pause(seconds * 1000);
    }
}

ServiceAnswer ServiceClient::get(const ServiceRequest& request)
{
    return ask(request, [this](const HttpRequest& wire) { return http_.get(wire); });
}

ServiceAnswer ServiceClient::getToFile(const ServiceRequest& request, const QString& filePath)
{
    return ask(request, [this, &filePath](const HttpRequest& wire) { return http_.getToFile(wire, filePath); });
}

ServiceAnswer ServiceClient::stream(const HttpSettings& settings, const ServiceRequest& request,
                                    const StreamedGet::Head& head, const StreamedGet::Piece& piece)
{
    return ServiceAnswer::of(StreamedGet::run(settings, request.wireRequest(), head, piece), request);
}

ServiceAnswer ServiceClient::getPicture(const ServiceRequest& request, const QString& filePath)
{
    ServiceAnswer answer = get(request);
    if (!answer.ok())
        return answer;
    if (!decodesAsPicture(answer.body))
        return ServiceAnswer::notAPicture(answer.http, request);
    QSaveFile file(filePath);
    // QSaveFile replaces the target only on commit, so a failed open or a short write leaves the
    // old file untouched. The failure is reported as NoConnection, with a reason that names the
    // file.
    if (!file.open(QIODevice::WriteOnly) || file.write(answer.body) != answer.body.size() || !file.commit()) {
        answer.outcome = ServiceAnswer::Outcome::NoConnection;
        answer.reason = (request.german ? QStringLiteral("Kann %1 nicht schreiben: %2")
                                        : QStringLiteral("Cannot write %1: %2"))
                            .arg(filePath, file.errorString());
    }
    return answer;
}

int ServiceClient::waitSeconds(const HttpResult& result, const QDateTime& now)
{
    return retryAfterSeconds(result, now).value_or(DefaultWaitSeconds);
}

std::optional<int> ServiceClient::retryAfterSeconds(const HttpResult& result, const QDateTime& now)
{
    const QString retryAfter = QString::fromLatin1(result.header("Retry-After")).trimmed();
    bool number = false;
    const int seconds = retryAfter.toInt(&number);
    if (number)
        return std::max(0, seconds);
    // HTTP dates are "Wed, 21 Oct 2026 07:28:00 GMT", always in English and UTC.
    QDateTime when = QLocale::c().toDateTime(retryAfter, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    when.setTimeZone(QTimeZone::utc());
    if (when.isValid())
        return int(std::clamp<qint64>(now.secsTo(when), 0, std::numeric_limits<int>::max() / 1000));
    return std::nullopt;
}
