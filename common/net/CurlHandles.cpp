/*
 * Creates and frees the two libcurl handles of CurlHandles, after libcurl's global setup has run
 * once per process. A failed global setup or a failed handle creation surfaces as std::bad_alloc.
 */
#include "net/CurlHandles.h"

#include <mutex>
#include <new>

namespace {

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::bad_alloc();
    });
}

} // namespace

CurlHandles::CurlHandles()
{
    initialiseOnce();
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
    if (!multi_ || !easy_) {
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
        throw std::bad_alloc();
    }
}

CurlHandles::~CurlHandles()
{
    curl_easy_cleanup(easy_);
    curl_multi_cleanup(multi_);
}
