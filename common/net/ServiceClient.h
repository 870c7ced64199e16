#pragma once

#include "net/ServiceAnswer.h"
#include "net/ServiceRequest.h"
#include "net/StreamedGet.h"

#include <QDateTime>

#include <optional>

class Clock;
class HttpClient;

// The one way the programs ask an online service: the key placed as the
// service wants it, a busy service (HTTP 429, or 503 with Retry-After) asked again after the wait its
// Retry-After names (paused on the clock), and the answer turned into the
// outcome the caller acts on, with its reason in words and every key masked.
// Serves the thread of its HTTP client.
class ServiceClient {
public:
    static constexpr int DefaultWaitSeconds = 1; // a busy answer without a readable Retry-After

    // Without a clock, a busy service is never waited for.
    explicit ServiceClient(HttpClient& http, Clock* clock = nullptr);

    // Into memory.
    ServiceAnswer get(const ServiceRequest& request);
    // Into the file, which holds the whole body afterwards when ok; after a
    // failure it is as it was before.
    ServiceAnswer getToFile(const ServiceRequest& request, const QString& filePath);
    // A picture into the file: the file is replaced only by bytes that decode
    // as a picture; anything else is a failed download and stores nothing.
    ServiceAnswer getPicture(const ServiceRequest& request, const QString& filePath);

    // A body handed on piece by piece while it arrives (a video that plays
    // while it is read), on the calling thread over the settings' transport;
    // the answer's body stays empty. A busy service is not waited for.
    static ServiceAnswer stream(const HttpSettings& settings, const ServiceRequest& request,
                                const StreamedGet::Head& head, const StreamedGet::Piece& piece);

    // The seconds a busy answer asks to wait: Retry-After as seconds or as
    // an HTTP date (against `now`); DefaultWaitSeconds without either.
    static int waitSeconds(const HttpResult& result, const QDateTime& now);
    // The same, but nothing when the answer names no readable wait, for a
    // service whose own default wait is another.
    static std::optional<int> retryAfterSeconds(const HttpResult& result, const QDateTime& now);

private:
    template <typename Transfer>
    ServiceAnswer ask(const ServiceRequest& request, const Transfer& transfer);

    HttpClient& http_;
    Clock* clock_;
};
