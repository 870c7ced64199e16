#pragma once

#include "platform/HttpClient.h"

#include <functional>
#include <memory>

class QNetworkCookieJar;

// The production HTTP client: HTTP/1.1 over Qt's TCP and TLS sockets, one
// connection per answer. It reads the answers itself (HttpResponseReader)
// because Qt's own HTTP stack now and then takes a connection closed in the
// middle of a body for its end. Serves one thread at a time; a worker makes
// its own (QtHttpClientFactory).
class QtHttpClient final : public HttpClient {
public:
    // Cancelling `stop` ends every request of this client, now and later.
    explicit QtHttpClient(CancelToken stop = CancelToken());
    ~QtHttpClient() override;

    HttpResult get(const HttpRequest& request) override;
    HttpResult getToFile(const HttpRequest& request, const QString& filePath) override;

    // Takes the body piece by piece; false when a piece could not be stored.
    using BodySink = std::function<bool(const QByteArray& piece)>;

private:
    HttpResult run(const HttpRequest& request, const BodySink& sink);

    std::unique_ptr<QNetworkCookieJar> cookies_; // kept between the requests of this client
    CancelToken stop_;
};
