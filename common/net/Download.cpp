#include "net/Download.h"

#include "platform/HttpClient.h"

#include <QUrl>

HttpResult DownloadUrlToFile(HttpClient& http, const QString& address, const QString& filePath)
{
    HttpRequest request;
    request.url = QUrl(address);
    return http.getToFile(request, filePath);
}
