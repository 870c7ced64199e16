#pragma once

#include "net/QtHttpClient.h"
#include "platform/HttpClientFactory.h"

// Makes the production client for any thread; every client made shares one
// stop token, so stopAll() reaches them all.
class QtHttpClientFactory final : public HttpClientFactory {
public:
    std::unique_ptr<HttpClient> make() override { return std::make_unique<QtHttpClient>(stop_); }
    void stopAll() override { stop_.cancel(); }

private:
    CancelToken stop_; // copied, never changed: safe to read from any thread
};
