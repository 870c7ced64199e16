#pragma once

#include "platform/HttpClient.h"

#include <memory>

class QIODevice;
class QNetworkAccessManager;

// The production HTTP client over Qt Network. Belongs to the thread that
// created it.
class QtHttpClient final : public HttpClient {
public:
    QtHttpClient();
    ~QtHttpClient() override;

    HttpResult get(const HttpRequest& request) override;
    HttpResult getToFile(const HttpRequest& request, const QString& filePath) override;

private:
    HttpResult run(const HttpRequest& request, QIODevice* sink);

    std::unique_ptr<QNetworkAccessManager> manager_;
};
