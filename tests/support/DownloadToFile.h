#pragma once

#include "platform/HttpClient.h"

#include <QString>
#include <QUrl>

// One plain download into a file, straight on the client: the tests of the
// client itself (limits, cancellation, the file left as it was after a
// failure) ask this way; the program asks through the request path.
inline HttpResult DownloadUrlToFile(HttpClient& http, const QString& address, const QString& filePath,
                                    int timeoutMs = HttpRequest::DefaultTimeoutMs)
{
    HttpRequest request;
    request.url = QUrl(address);
    request.timeoutMs = timeoutMs;
    return http.getToFile(request, filePath);
}
