#pragma once

#include <QString>

#include "platform/HttpClient.h"

// Downloads the resource at the address into the file (redirects followed).
// ok only when the whole resource arrived within the time limit and was
// stored; on any failure the file is as it was before (an existing one
// untouched, none created) and the result's errorText says why, in words for
// the user. The caller reports failures itself.
HttpResult DownloadUrlToFile(HttpClient& http, const QString& address, const QString& filePath,
                             int timeoutMs = HttpRequest::DefaultTimeoutMs);
