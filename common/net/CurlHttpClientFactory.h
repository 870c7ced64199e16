#pragma once

#include "net/CurlHttpClient.h"
#include "platform/HttpClientFactory.h"

// Makes the production client for any thread; every client made shares one
// stop token, so stopAll() reaches them all.
class CurlHttpClientFactory final : public HttpClientFactory {
public:
    explicit CurlHttpClientFactory(HttpSettings settings = {}) : settings_(std::move(settings)) {}

    std::unique_ptr<HttpClient> make() override { return std::make_unique<CurlHttpClient>(settings_, stop_); }
    void stopAll() override { stop_.cancel(); }

private:
    const HttpSettings settings_;
    CancelToken stop_; // copied, never changed: safe to read from any thread
};
