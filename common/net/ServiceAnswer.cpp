/*
 * Turns one HTTP result of a service request into the outcome a caller acts on, with a reason in
 * the request's language. of() takes a whole 2xx answer as Ok. It picks a status row through rowOf
 * for any status from 400 up, and treats everything else as no connection. notAPicture() reuses
 * of() for status, body and headers, then replaces outcome and reason. Every address in a text is
 * masked with the request's key.
 */
#include "net/ServiceAnswer.h"

#include "net/KeyMasking.h"
#include "net/ServiceRequest.h"

#include <array>

namespace {

using Outcome = ServiceAnswer::Outcome;

// The statuses a caller tells apart, and their words. %1 is the service,
// %2 the status, %3 the address.
struct StatusRow {
    int from;
    int to;
    Outcome outcome;
    const char* german;
    const char* english;
};

// Named on its own because rowOf also returns it for a 503 that carries Retry-After, while the
// table below finds it for a plain 429.
constexpr StatusRow BusyRow{429, 429, Outcome::Busy, "%1 ist ausgelastet (HTTP %2): %3", "%1 is busy (HTTP %2): %3"};

constexpr std::array<StatusRow, 5> StatusRows{{
    {401, 403, Outcome::Refused, "%1 verweigert den Zugriff (HTTP %2): %3", "%1 refused access (HTTP %2): %3"},
    {404, 404, Outcome::NotFound, "%1 hat unter dieser Adresse nichts gefunden (HTTP %2): %3",
     "%1 found nothing at this address (HTTP %2): %3"},
    {410, 410, Outcome::NotFound, "%1 hat unter dieser Adresse nichts gefunden (HTTP %2): %3",
     "%1 found nothing at this address (HTTP %2): %3"},
    BusyRow,
    {500, 599, Outcome::Disturbed, "%1 ist gerade gestört (HTTP %2): %3", "%1 is disturbed right now (HTTP %2): %3"},
}};

// Checked before the table when a key was sent, so a 403 with a key gives KeyRefused and the same
// 403 without one falls to the table's Refused row.
constexpr StatusRow KeyRefusedRow{401, 403, Outcome::KeyRefused, "%1 hat den Schlüssel abgelehnt (HTTP %2): %3",
                                  "%1 refused the key (HTTP %2): %3"};
// The fallback for any status from 400 up that no row covers, such as 418, which comes out as
// Refused with its bare status in the text.
constexpr StatusRow OtherStatusRow{0, 0, Outcome::Refused, "%1 hat mit HTTP %2 geantwortet: %3",
                                   "%1 answered HTTP %2: %3"};

constexpr int Unavailable = 503;

// A 503 that names when to come back is the same as a 429: the service is
// busy, not broken, and the wait it names is worth making.
const StatusRow& rowOf(const HttpResult& result, bool keySent)
{
    const int status = result.status;
    if (status == Unavailable && !result.header("Retry-After").trimmed().isEmpty())
        return BusyRow;
    if (keySent && status >= KeyRefusedRow.from && status <= KeyRefusedRow.to)
        return KeyRefusedRow;
    for (const StatusRow& row : StatusRows)
        if (status >= row.from && status <= row.to)
            return row;
    return OtherStatusRow;
}

QString inLanguage(const ServiceRequest& request, const char* german, const char* english)
{
    return QString::fromUtf8(request.german ? german : english);
}

QString shownAddress(const ServiceRequest& request)
{
    return KeyMasking::shownAddress(request.wireRequest().url, request.key);
}

} // namespace

ServiceAnswer ServiceAnswer::of(const HttpResult& result, const ServiceRequest& request)
{
    ServiceAnswer answer;
    answer.status = result.status;
    answer.body = result.body;
    answer.http = result;
    if (result.ok) {
        answer.outcome = Outcome::Ok;
        return answer;
    }
    // A status of its own only when the answer came whole: a cut-off 200 is
    // a broken connection, not a refusal.
    if (result.status >= 400) {
        // A key counts as sent whenever it is not empty, which matches wireRequest: it places
        // every non-empty key, in the query or as a Bearer header.
        const StatusRow& row = rowOf(result, !request.key.isEmpty());
        answer.outcome = row.outcome;
        answer.reason = inLanguage(request, row.german, row.english)
                            .arg(request.service, QString::number(result.status), shownAddress(request));
        return answer;
    }
    answer.outcome = Outcome::NoConnection;
    // Without an error text the masked address tells where the connection failed; an error text is
    // run through KeyMasking before it is shown.
    const QString why = result.errorText.isEmpty() ? shownAddress(request)
                                                   : KeyMasking::masked(result.errorText, request.key);
    answer.reason = inLanguage(request, "Keine Verbindung zu %1: %2", "No connection to %1: %2")
                        .arg(request.service, why);
    return answer;
}

ServiceAnswer ServiceAnswer::notAPicture(const HttpResult& result, const ServiceRequest& request)
{
    // of() fills status, body and the raw result; only outcome and reason are replaced here.
    ServiceAnswer answer = of(result, request);
    answer.outcome = Outcome::NotAPicture;
    answer.reason = inLanguage(request, "Die Antwort von %1 ist kein Bild: %2", "The answer of %1 is no picture: %2")
                        .arg(request.service, shownAddress(request));
    return answer;
}
