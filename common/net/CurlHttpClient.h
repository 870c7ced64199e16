#pragma once

#include "net/HttpSettings.h"
#include "platform/HttpClient.h"

#include <functional>
#include <memory>

class CurlSession;
class WaitingThread;

// The production HTTP client, over libcurl: compressed answers, one kept-open
// connection per server, the proxy of the settings or the environment, TLS
// checked against the system's certificates. Redirects are followed hop by
// hop, so credentials never travel to another server. Serves one thread; a
// worker makes its own (CurlHttpClientFactory).
class CurlHttpClient final : public HttpClient {
public:
    // Cancelling `stop` ends every request of this client, now and later.
    explicit CurlHttpClient(HttpSettings settings = {}, CancelToken stop = CancelToken());
    ~CurlHttpClient() override;

    HttpResult get(const HttpRequest& request) override;
    HttpResult getToFile(const HttpRequest& request, const QString& filePath) override;

private:
    using BodySink = std::function<bool(const char* data, size_t size)>;
    HttpResult run(const HttpRequest& request, const BodySink& sink);
    HttpResult runWhileWaiting(const HttpRequest& request, const BodySink& sink);

    std::unique_ptr<CurlSession> session_;
    CancelToken stop_;
    std::unique_ptr<WaitingThread> waiting_; // made at the first request on the user-interface thread
};
