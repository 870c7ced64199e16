#include "net/QtHttpClient.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTimer>

QtHttpClient::QtHttpClient() : manager_(std::make_unique<QNetworkAccessManager>()) {}

QtHttpClient::~QtHttpClient() = default;

HttpResult QtHttpClient::run(const HttpRequest& request, QIODevice* sink)
{
    HttpResult result;
    if (!request.url.isValid() || request.url.scheme().isEmpty()) {
        result.errorText = QStringLiteral("invalid address: %1").arg(request.url.toString());
        return result;
    }

    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::NoLessSafeRedirectPolicy);
    networkRequest.setMaximumRedirectsAllowed(request.maxRedirects);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    QNetworkReply* reply = manager_->get(networkRequest);
    const auto cleanup = qScopeGuard([reply] { reply->deleteLater(); });

    QEventLoop loop;
    QTimer timeLimit;
    timeLimit.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    bool sinkFailed = false;
    qint64 received = 0;

    QObject::connect(&timeLimit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (request.maxBytes >= 0 && received > request.maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        if (sink->write(chunk) != chunk.size()) {
            sinkFailed = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    timeLimit.start(request.timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timeLimit.stop();

    // Whatever arrived with the finished signal itself.
    if (!timedOut && !tooLarge && !sinkFailed && reply->bytesAvailable() > 0) {
        const QByteArray rest = reply->readAll();
        received += rest.size();
        if (request.maxBytes >= 0 && received > request.maxBytes)
            tooLarge = true;
        else if (sink->write(rest) != rest.size())
            sinkFailed = true;
    }

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut)
        result.errorText = QStringLiteral("no complete answer within %1 ms").arg(request.timeoutMs);
    else if (tooLarge)
        result.errorText = QStringLiteral("answer longer than %1 bytes").arg(request.maxBytes);
    else if (sinkFailed)
        result.errorText = QStringLiteral("the answer could not be stored");
    else if (reply->error() != QNetworkReply::NoError)
        result.errorText = reply->errorString();
    else if (result.status < 200 || result.status > 299)
        result.errorText = QStringLiteral("HTTP status %1").arg(result.status);
    else
        result.ok = true;
    return result;
}

HttpResult QtHttpClient::get(const HttpRequest& request)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    HttpResult result = run(request, &buffer);
    if (result.ok)
        result.body = buffer.data();
    return result;
}

HttpResult QtHttpClient::getToFile(const HttpRequest& request, const QString& filePath)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        HttpResult result;
        result.errorText = QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString());
        return result;
    }
    HttpResult result = run(request, &file);
    if (!result.ok) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.ok = false;
        result.errorText = QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString());
    }
    return result;
}
