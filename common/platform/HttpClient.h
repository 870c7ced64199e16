#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include "platform/CancelToken.h"

#include <functional>

struct HttpRequest {
    static constexpr int DefaultTimeoutMs = 30000;

    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    int timeoutMs = DefaultTimeoutMs; // the whole request, redirects included
    qint64 maxBytes = 256 << 20; // a longer body is a failure, never a full disk
    int maxRedirects = 10;
    int connectTimeoutMs = 10000;
    // No byte of the answer for this long is a failure (a stalled or dripping server).
    int stallTimeoutMs = 15000;
    // A conditional GET: the validators of the copy the caller already holds
    // (an ETag and a Last-Modified date as the server sent them). An unchanged
    // resource then answers 304: ok is true, status 304 and the body empty.
    QByteArray ifNoneMatch;
    QByteArray ifModifiedSince;
    // Told the bytes of the body received so far, as they arrive (the updater's speed panel).
    std::function<void(qint64 received)> onProgress;
    // Cancelled from any thread, it ends the request at once: ok stays false,
    // errorText says so, and a download into a file leaves the file as it was.
    CancelToken cancel;
};

struct HttpResult {
    bool ok = false;       // a 2xx answer whose whole body arrived
    int status = 0;        // the HTTP status of the last answer, 0 without one
    // get(): the whole body when ok; after a failure whatever arrived before
    // it (an error page, the start of a broken transfer), for callers that go
    // on with it. Empty for downloads into a file.
    QByteArray body;
    // Why it failed, in words fit for a log line or a box. An address it
    // quotes never carries its query (where keys travel).
    QString errorText;
    // The body grew past the request's maxBytes: the answer is larger than
    // the caller allows, the connection itself was fine.
    bool tooLong = false;
    // The headers of the last answer, as the server sent them (a busy
    // service says in Retry-After when to ask again).
    QList<QPair<QByteArray, QByteArray>> headers;

    // A conditional request found the caller's copy current.
    bool notModified() const { return ok && status == 304; }

    // The first header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
};

// GET into memory or into a file, redirects followed, with a time limit.
// Calls on the user-interface thread wait in a local event loop that handles
// every event (timers, user input) while the transfer runs on a thread of the
// client's own. A client serves one thread: a worker makes its own (HttpClientFactory).
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResult get(const HttpRequest& request) = 0;
    // Writes the body to the file only when the whole body arrived; a failed
    // download leaves an existing file untouched and creates none, and so
    // does a 304 (the copy the caller holds is still current).
    virtual HttpResult getToFile(const HttpRequest& request, const QString& filePath) = 0;
};
