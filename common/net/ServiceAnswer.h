#pragma once

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QString>

struct ServiceRequest;

// What a service's answer means for its caller.
struct ServiceAnswer {
    enum class Outcome {
        Ok,           // a whole 2xx answer (a 304 too: the copy held is current)
        KeyRefused,   // 401 or 403 while a key was sent: the key is of no use
        Refused,      // 401 or 403 without a key, or any other status not below
        NotFound,     // 404 or 410: nothing at this address
        Busy,         // 429, or 503 with Retry-After: too many requests (after the waits allowed)
        Disturbed,    // 5xx: the service is out of order for now
        NoConnection, // no whole answer: unreachable, a time limit, cut off, too long, cancelled
        NotAPicture,  // a picture download whose bytes are no picture
    };

    Outcome outcome = Outcome::NoConnection;
    int status = 0; // the HTTP status of the last answer, 0 without one
    // In memory: the whole body when ok; after a failure whatever arrived.
    QByteArray body;
    // Why it failed, in words for a log line (the request's language): what
    // went wrong, at which address. The key never shows up in it.
    QString reason;
    HttpResult http; // the answer as the client gave it (headers, validators)

    bool ok() const { return outcome == Outcome::Ok; }
    bool notModified() const { return ok() && status == 304; }

    // The outcome of one transfer; `key` is masked in every text.
    static ServiceAnswer of(const HttpResult& result, const ServiceRequest& request);
    // A picture download that arrived whole but is no picture.
    static ServiceAnswer notAPicture(const HttpResult& result, const ServiceRequest& request);
};
