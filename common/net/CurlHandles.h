#pragma once

#include <curl/curl.h>

// One client's libcurl handles. The multi handle keeps the open connections,
// the resolved names and the TLS sessions from one request to the next; the
// easy handle carries one transfer at a time. Used by one thread at a time.
class CurlHandles {
public:
    CurlHandles();
    ~CurlHandles();
    CurlHandles(const CurlHandles&) = delete;
    CurlHandles& operator=(const CurlHandles&) = delete;

    CURLM* multi() const { return multi_; }
    CURL* easy() const { return easy_; }
    // Ends a wait for the network at once (a cancel). Safe from any thread.
    void wake() const { curl_multi_wakeup(multi_); }

private:
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
};
