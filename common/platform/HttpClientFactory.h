#pragma once

#include "platform/HttpClient.h"

#include <memory>

// Makes HTTP clients for worker threads, and stops them all when the program
// closes, so that no worker keeps the closing program waiting on a slow server.
class HttpClientFactory {
public:
    virtual ~HttpClientFactory() = default;
    // A client for the calling thread, to be used there only. Safe from any thread.
    virtual std::unique_ptr<HttpClient> make() = 0;
    // Cancels every request of every client made here, the running ones and
    // all later ones. Safe from any thread.
    virtual void stopAll() = 0;
};
