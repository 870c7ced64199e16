#include "net/QtHttpClient.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTimer>

namespace {
constexpr qint64 ReadAheadBytes = 1 << 20;
}

QtHttpClient::QtHttpClient() : manager_(std::make_unique<QNetworkAccessManager>()) {}

QtHttpClient::~QtHttpClient() = default;

HttpResult QtHttpClient::run(const HttpRequest& request, QIODevice* sink)
{
    HttpResult result;
    // Only web addresses: an address put together from a server's answer must
    // never read a local file (file:, qrc:) or anything else Qt Network serves.
    const QString scheme = request.url.scheme().toLower();
    if (!request.url.isValid() || request.url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.errorText = QStringLiteral("invalid address: %1").arg(request.url.toString());
        return result;
    }

    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::NoLessSafeRedirectPolicy);
    networkRequest.setMaximumRedirectsAllowed(request.maxRedirects);
    // The defaults of the client the update server and the search pages were built for.
    networkRequest.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    networkRequest.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    QNetworkReply* reply = manager_->get(networkRequest);
    // Without a bound Qt Network reads ahead as fast as the server sends, and
    // an endless body would fill memory long before the size limit is checked.
    reply->setReadBufferSize(ReadAheadBytes);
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
            return;
        }
        if (request.onProgress)
            request.onProgress(received);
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
    // Qt now and then takes a connection closed early for the end of the body;
    // the announced length tells. A body Qt unpacked announced its packed length.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray packing = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const bool cutShort = announced.isValid() && (packing.isEmpty() || packing == "identity")
                          && announced.toLongLong() != received;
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
    else if (cutShort)
        result.errorText = QStringLiteral("the answer ended after %1 of %2 bytes").arg(received).arg(announced.toLongLong());
    else
        result.ok = true;
    return result;
}

HttpResult QtHttpClient::get(const HttpRequest& request)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    HttpResult result = run(request, &buffer);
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
