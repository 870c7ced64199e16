/*
 * Runs blocking HTTP GETs over Qt sockets: a Transfer connects, writes a request head, feeds the
 * socket's bytes to an HttpResponseReader and hands the final answer's body to a sink, all inside
 * a local QEventLoop that finish() quits. A redirect opens a fresh socket and reader, while the
 * time limit, byte count and redirect count run on across hops. All transfers of one client share
 * its QNetworkCookieJar. get() collects the body in memory, and getToFile() streams it into a
 * QSaveFile.
 */
#include "net/QtHttpClient.h"

#include "net/HttpErrorText.h"
#include "net/HttpResponseReader.h"

#include <QEventLoop>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSaveFile>
#include <QSslSocket>
#include <QTimer>

#include <vector>

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;
using BodySink = QtHttpClient::BodySink;

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isSecure(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

int defaultPort(const QUrl& url)
{
    return isSecure(url) ? 443 : 80;
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The defaults of the client the update server and the search pages were built for.
const Headers DefaultHeaders = {
    {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
    {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"},
};

QByteArray requestHead(const QUrl& url, const Headers& extra, const QList<QNetworkCookie>& cookies)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();

    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1 && url.port() != defaultPort(url))
        host += ':' + QByteArray::number(url.port());

    Headers headers = DefaultHeaders;
    for (const auto& header : extra) {
        if (header.first.contains('\n') || header.first.contains('\r') || header.second.contains('\n')
            || header.second.contains('\r'))
            continue; // a line break would start a header of its own
        // An extra header replaces a default of the same name in any case, so "user-agent" drops
        // the default User-Agent.
        headers.removeIf([&](const auto& known) { return known.first.compare(header.first, Qt::CaseInsensitive) == 0; });
        headers.append(header);
    }
    if (!cookies.isEmpty()) {
        QList<QByteArray> pairs;
        for (const QNetworkCookie& cookie : cookies)
            pairs.append(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
        headers.append({"Cookie", pairs.join("; ")});
    }

    QByteArray head = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    // With the connection closing after the answer, its end can complete a body sent without a
    // length.
    head += "Connection: close\r\n\r\n";
    return head;
}

// One GET with its redirects, inside the caller's local event loop.
class Transfer {
public:
    // Everything is held by reference, so the request, sink, jar and token must outlive run().
    Transfer(const HttpRequest& request, const BodySink& sink, QNetworkCookieJar& cookies, const CancelToken& stop)
        : request_(request), sink_(sink), cookies_(cookies), stop_(stop), url_(request.url)
    {
    }

    HttpResult run()
    {
        if (!isWebAddress(request_.url)) {
            result_.errorText = HttpErrorText::notAWebAddress(request_.url);
            return result_;
        }
        if (request_.cancel.isCancelled() || stop_.isCancelled()) {
            result_.errorText = HttpErrorText::cancelled(request_.url);
            return result_;
        }
        QTimer timeLimit;
        timeLimit.setSingleShot(true);
        QObject::connect(&timeLimit, &QTimer::timeout, &loop_, [this] {
            finish(HttpErrorText::timedOut(url_, request_.timeoutMs));
        });
        // A negative limit is clamped to zero, which times out as soon as the loop turns.
        timeLimit.start(qMax(0, request_.timeoutMs));
        // A cancel comes from another thread: it is handed to this thread's
        // loop, which ends the transfer at its next turn.
        const auto wake = [this] {
            QMetaObject::invokeMethod(&loop_, [this] { finish(HttpErrorText::cancelled(url_)); }, Qt::QueuedConnection);
        };
        const CancelToken::Watch cancelled = request_.cancel.watch(wake);
        const CancelToken::Watch stopped = stop_.watch(wake);
        connectTo(request_.url);
        // finish() may already have run during connectTo; quit() ends only a running loop, so
        // exec() is entered only while unfinished.
        if (!finished_)
            loop_.exec(QEventLoop::ExcludeUserInputEvents);
        timeLimit.stop();
        // Signals are cut before abort(), so the abort's own disconnected or error signals cannot
        // reach this finished transfer; the sockets die with the Transfer.
        for (const auto& socket : sockets_) {
            socket->disconnect();
            socket->abort();
        }
        return result_;
    }

private:
    void connectTo(const QUrl& url)
    {
        url_ = url;
        // Each hop gets a fresh reader, so a redirect's answer never mixes with the next one.
        reader_ = HttpResponseReader();
        QAbstractSocket* socket = nullptr;
        // A secure socket sends once its handshake is done (encrypted), a plain one once
        // connected.
        if (isSecure(url)) {
            auto* secure = new QSslSocket;
            QObject::connect(secure, &QSslSocket::encrypted, &loop_, [this, secure] { sendRequest(secure); });
            socket = secure;
        } else {
            socket = new QTcpSocket;
            QObject::connect(socket, &QTcpSocket::connected, &loop_, [this, socket] { sendRequest(socket); });
        }
        sockets_.emplace_back(socket);
        // Each handler checks that its socket is still current(), so late signals from a socket
        // left behind by a redirect are ignored.
        QObject::connect(socket, &QAbstractSocket::readyRead, &loop_, [this, socket] { receive(socket); });
        QObject::connect(socket, &QAbstractSocket::disconnected, &loop_, [this, socket] { closed(socket); });
        QObject::connect(socket, &QAbstractSocket::errorOccurred, &loop_, [this, socket](QAbstractSocket::SocketError error) {
            // A closed connection ends a body that runs to it; closed() decides.
            if (error == QAbstractSocket::RemoteHostClosedError)
                closed(socket);
            else if (socket == current())
                finish(HttpErrorText::socketFailure(url_, error, socket->errorString()));
        });
        const quint16 port = quint16(url.port(defaultPort(url)));
        if (auto* secure = qobject_cast<QSslSocket*>(socket))
            secure->connectToHostEncrypted(url.host(), port);
        else
            socket->connectToHost(url.host(), port);
    }

    QAbstractSocket* current() const { return sockets_.empty() ? nullptr : sockets_.back().get(); }

    void sendRequest(QAbstractSocket* socket)
    {
        if (finished_ || socket != current())
            return;
        socket->write(requestHead(url_, request_.headers, cookies_.cookiesForUrl(url_)));
    }

    void receive(QAbstractSocket* socket)
    {
        if (finished_ || socket != current())
            return;
        // headArrived() runs once per hop, on the feed that completes the final head; interim 1xx
        // heads do not set headRead.
        const bool headBefore = reader_.headRead();
        const QByteArray body = reader_.feed(socket->readAll());
        if (!headBefore && reader_.headRead())
            headArrived();
        deliver(body);
        settle();
    }

    void closed(QAbstractSocket* socket)
    {
        if (finished_ || socket != current())
            return;
        const bool headBefore = reader_.headRead();
        // Bytes still buffered at the close are fed before endOfStream(), so a last piece arriving
        // with the close still counts.
        QByteArray body = reader_.feed(socket->readAll());
        if (!headBefore && reader_.headRead())
            headArrived();
        reader_.endOfStream();
        deliver(body);
        settle();
    }

    void headArrived()
    {
        // Each hop overwrites status and headers, so the result holds the last answer's. Cookies
        // are stored under url_, so one set by a redirect is in the jar for the request to its
        // target.
        result_.status = reader_.statusCode();
        result_.headers = reader_.headers();
        QList<QNetworkCookie> cookies;
        for (const QByteArray& value : reader_.headerValues("Set-Cookie"))
            cookies += QNetworkCookie::parseCookies(value);
        if (!cookies.isEmpty())
            cookies_.setCookiesFromUrl(cookies, url_);
    }

    bool redirecting() const
    {
        // A 3xx without Location is not followed and ends as a bad status in settle().
        return isRedirect(reader_.statusCode()) && !reader_.header("Location").isEmpty();
    }

    // The body of the final answer goes to the sink; a redirect's is dropped.
    void deliver(const QByteArray& body)
    {
        if (finished_ || body.isEmpty() || redirecting())
            return;
        received_ += body.size();
        // A negative maxBytes means no limit. The check comes after counting: with 1000 allowed
        // and two pieces of 600, the first reaches the sink and the second fails the transfer.
        if (request_.maxBytes >= 0 && received_ > request_.maxBytes) {
            finish(HttpErrorText::tooLong(url_, request_.maxBytes));
            return;
        }
        if (!sink_(body)) {
            finish(QStringLiteral("The answer could not be stored")); // the caller names the file
            return;
        }
        if (request_.onProgress)
            request_.onProgress(received_); // may process events: check finished_ after it
    }

    void settle()
    {
        if (finished_)
            return;
        if (reader_.state() == HttpResponseReader::State::Failed) {
            finish(HttpErrorText::brokenAnswer(url_, reader_.errorText()));
        } else if (reader_.state() == HttpResponseReader::State::Done) {
            if (redirecting())
                follow();
            else if (result_.status < 200 || result_.status > 299)
                finish(HttpErrorText::badStatus(url_, result_.status, reader_.reasonPhrase()));
            else
                finish({});
        }
    }

    void follow()
    {
        const QUrl target = url_.resolved(QUrl(QString::fromLatin1(reader_.header("Location"))));
        if (++redirects_ > request_.maxRedirects) {
            finish(HttpErrorText::tooManyRedirects(url_, request_.maxRedirects));
        } else if (!isWebAddress(target) || (isSecure(url_) && !isSecure(target))) {
            finish(HttpErrorText::redirectRefused(url_, target));
        } else {
            // The old socket is silenced and aborted but stays in sockets_ until run() ends, since
            // this can run inside that socket's own signal.
            current()->disconnect();
            current()->abort();
            connectTo(target);
        }
    }

    void finish(const QString& errorText)
    {
        // Only the first call counts, so a late timeout or cancel cannot overwrite an earlier
        // outcome; an empty text means success.
        if (finished_)
            return;
        finished_ = true;
        result_.ok = errorText.isEmpty();
        result_.errorText = errorText;
        loop_.quit();
    }

    const HttpRequest& request_;
    const BodySink& sink_;
    QNetworkCookieJar& cookies_;
    const CancelToken& stop_;
    QEventLoop loop_;
    std::vector<std::unique_ptr<QAbstractSocket>> sockets_; // the last one is current
    HttpResponseReader reader_;
    QUrl url_;
    int redirects_ = 0;
    qint64 received_ = 0;
    bool finished_ = false;
    HttpResult result_;
};

} // namespace

QtHttpClient::QtHttpClient(CancelToken stop) : cookies_(std::make_unique<QNetworkCookieJar>()), stop_(std::move(stop)) {}

QtHttpClient::~QtHttpClient() = default;

HttpResult QtHttpClient::run(const HttpRequest& request, const BodySink& sink)
{
    return Transfer(request, sink, *cookies_, stop_).run();
}

HttpResult QtHttpClient::get(const HttpRequest& request)
{
    QByteArray body;
    HttpResult result = run(request, [&body](const QByteArray& piece) {
        body += piece;
        return true;
    });
    // Even a failed transfer carries the bytes received so far.
    result.body = body;
    return result;
}

HttpResult QtHttpClient::getToFile(const HttpRequest& request, const QString& filePath)
{
    // QSaveFile writes to a temporary file and replaces filePath only on commit(); cancelWriting()
    // leaves any existing file as it was.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        HttpResult result;
        result.errorText = HttpErrorText::notStored(filePath, file.errorString());
        return result;
    }
    bool written = true;
    HttpResult result = run(request, [&file, &written](const QByteArray& piece) {
        written = file.write(piece) == piece.size();
        return written;
    });
    // A failed write stopped the transfer with deliver()'s generic text; here it is replaced by
    // one naming the file and the system's reason.
    if (!written)
        result.errorText = HttpErrorText::notStored(filePath, file.errorString());
    if (!result.ok) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.ok = false;
        result.errorText = HttpErrorText::notStored(filePath, file.errorString());
    }
    return result;
}
