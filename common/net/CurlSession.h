#pragma once

#include "net/CurlHandles.h"
#include "net/HttpSettings.h"
#include "net/OriginCookieJar.h"
#include "platform/HttpClient.h"

#include <functional>
#include <vector>

// What one client keeps between its requests (the libcurl handles with their
// open connections, the cookies, the settings), and the GET that runs on them:
// on the calling thread, one redirect at a time, so that every hop decides
// which headers go along.
class CurlSession {
public:
    // Takes the body piece by piece; false when a piece could not be stored.
    using BodySink = std::function<bool(const char* data, size_t size)>;
    using Progress = std::function<void(qint64 received)>;
    // Told the status and headers of the final answer when its head is complete. A get
    // with it hands the sink only a 2xx answer's body (a stream read while it
    // plays), and the time the sink waits for its reader is not the server's stall.
    using Head = std::function<void(int status, const QList<QPair<QByteArray, QByteArray>>& headers)>;

    explicit CurlSession(HttpSettings settings) : settings_(std::move(settings)) {}

    // Any of the stop tokens ends the transfer at once. The address must be
    // a web address (WebAddress::isFetchable).
    HttpResult get(const HttpRequest& request, const BodySink& sink, const Progress& progress,
                   const std::vector<CancelToken>& stops, const Head& head = {});

private:
    CurlHandles handles_;
    OriginCookieJar cookies_;
    const HttpSettings settings_;
};
