#pragma once

#include <QString>

class HttpClient;

// Downloads the resource at the address into the file (redirects followed).
// True only when the whole resource arrived and was stored; on any failure
// the file is as it was before (an existing one untouched, none created).
// The caller reports failures itself.
bool DownloadUrlToFile(HttpClient& http, const QString& address, const QString& filePath);
