#pragma once

#include <curl/curl.h>

#include <QString>
#include <QUrl>

// Why a libcurl transfer to that address failed, in the words of
// HttpErrorText. `errorBuffer` holds libcurl's own words for it; `chunked`
// tells whether the answer announced a chunked body.
QString CurlFailureText(CURL* easy, CURLcode code, const QUrl& url, const char* errorBuffer, bool chunked);
