#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

struct HttpRequest {
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    int timeoutMs = 30000;      // the whole request, redirects included
    qint64 maxBytes = 256 << 20; // a longer body is a failure, never a full disk
    int maxRedirects = 10;
    // Told the bytes of the body received so far, as they arrive (the updater's speed panel).
    std::function<void(qint64 received)> onProgress;
};

struct HttpResult {
    bool ok = false;       // a 2xx answer whose whole body arrived
    int status = 0;        // the HTTP status of the last answer, 0 without one
    // get(): the whole body when ok; after a failure whatever arrived before
    // it (an error page, the start of a broken transfer), for callers that go
    // on with it. Empty for downloads into a file.
    QByteArray body;
    QString errorText;     // why it failed, for logs and tests
};

// GET into memory or into a file, redirects followed, with a time limit.
// Calls on the user-interface thread block by waiting in a local event loop,
// so timers keep firing; a worker thread uses a client of its own.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResult get(const HttpRequest& request) = 0;
    // Writes the body to the file only when the whole body arrived; a failed
    // download leaves an existing file untouched and creates none.
    virtual HttpResult getToFile(const HttpRequest& request, const QString& filePath) = 0;
};
