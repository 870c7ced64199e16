/*
 * Wraps a plain GET of one address into a file with a time limit; every other request field keeps
 * its default.
 */
#include "net/Download.h"

#include "platform/HttpClient.h"

#include <QUrl>

HttpResult DownloadUrlToFile(HttpClient& http, const QString& address, const QString& filePath, int timeoutMs)
{
    HttpRequest request;
    request.url = QUrl(address);
    request.timeoutMs = timeoutMs;
    return http.getToFile(request, filePath);
}
