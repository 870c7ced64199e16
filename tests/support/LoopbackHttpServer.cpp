#include "support/LoopbackHttpServer.h"

#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <optional>

#include <zlib.h>

using Response = LoopbackHttpServer::Response;
using Request = LoopbackHttpServer::Request;

struct LoopbackHttpServer::Shared {
    mutable QMutex mutex;
    QHash<QString, Handler> routes;
    QList<Request> requests;
    std::atomic_bool keepOpen = false;

    Handler route(const Request& request) const
    {
        QMutexLocker lock(&mutex);
        if (!request.query.isEmpty()) {
            const auto withQuery = routes.constFind(request.path + QLatin1Char('?') + request.query);
            if (withQuery != routes.constEnd())
                return *withQuery;
        }
        return routes.value(request.path);
    }
};

// ---- Responses -------------------------------------------------------------

Response Response::ok(const QByteArray& body)
{
    Response response;
    response.body = body;
    return response;
}

Response Response::file(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return status(500, "fixture cannot be read: " + filePath.toUtf8());
    return ok(file.readAll());
}

Response Response::status(int status, const QByteArray& body)
{
    Response response;
    response.statusCode = status;
    response.body = body;
    return response;
}

Response Response::redirect(const QString& location, int status)
{
    return Response::status(status).withHeader("Location", location.toUtf8());
}

Response Response::broken(const QByteArray& sentBody, qint64 missingBytes)
{
    Response response = ok(sentBody);
    response.kind = Kind::Broken;
    response.missingBytes = qMax<qint64>(1, missingBytes);
    return response;
}

Response Response::silent()
{
    Response response;
    response.kind = Kind::Silent;
    return response;
}

Response Response::endless()
{
    Response response;
    response.kind = Kind::Endless;
    return response;
}

Response Response::dripping(const QByteArray& body, int intervalMs)
{
    return ok(body).inPieces(int(body.size()), intervalMs);
}

Response Response::inPieces(int count, int delayMs) const
{
    Response response = *this;
    response.pieces = qMax(1, count);
    response.pieceDelayMs = qMax(0, delayMs);
    return response;
}

Response Response::framedAs(Framing framing) const
{
    Response response = *this;
    response.framing = framing;
    return response;
}

Response Response::withHeader(const QByteArray& name, const QByteArray& value) const
{
    Response response = *this;
    response.headers.append({name, value});
    return response;
}

Response Response::gzipped() const
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("LoopbackHttpServer: no gzip");
    QByteArray compressed(qsizetype(deflateBound(&stream, uLong(body.size()))) + 32, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    stream.avail_in = uInt(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = uInt(compressed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        qFatal("LoopbackHttpServer: gzip failed");
    compressed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    Response response = *this;
    response.body = compressed;
    return response.withHeader("Content-Encoding", "gzip");
}

// ---- Requests --------------------------------------------------------------

QByteArray Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool Request::hasHeader(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

// The request head up to the blank line; nullopt when it is no request.
std::optional<Request> parseHead(const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() < 2)
        return std::nullopt;
    Request request;
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    // A proxy is asked with the whole address; the route is its path.
    QByteArray pathAndQuery = request.target;
    if (!pathAndQuery.startsWith('/')) {
        const QUrl address = QUrl::fromEncoded(pathAndQuery);
        pathAndQuery = address.path(QUrl::FullyEncoded).toLatin1();
        if (address.hasQuery())
            pathAndQuery += '?' + address.query(QUrl::FullyEncoded).toLatin1();
    }
    const qsizetype mark = pathAndQuery.indexOf('?');
    request.path = QUrl::fromPercentEncoding(pathAndQuery.left(mark < 0 ? pathAndQuery.size() : mark));
    if (mark >= 0)
        request.query = QUrl::fromPercentEncoding(pathAndQuery.mid(mark + 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return request;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray responseHead(const Response& response, const QByteArray& lengthHeader, bool keepOpen)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.statusCode) + ' ' + reasonPhrase(response.statusCode) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (!lengthHeader.isEmpty())
        head += lengthHeader + "\r\n";
    head += keepOpen ? "\r\n" : "Connection: close\r\n\r\n";
    return head;
}

// How the body is put on the wire, from the first piece to the end.
struct Transmission {
    QByteArray body;
    int pieces = 1;
    int delayMs = 0;
    bool chunked = false;
    QByteArray tail; // after the last piece
    std::function<void()> then; // after the tail; without it the connection closes
};

// The body in nearly equal pieces, one after another with a pause; each piece
// one chunk when the body is chunked.
void sendInPieces(QTcpSocket* socket, std::shared_ptr<const Transmission> plan, int index = 0)
{
    const qsizetype size = plan->body.size();
    const QByteArray piece = plan->body.mid(size * index / plan->pieces,
                                            size * (index + 1) / plan->pieces - size * index / plan->pieces);
    if (!plan->chunked)
        socket->write(piece);
    else if (!piece.isEmpty()) // an empty chunk would end the body
        socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
    if (index + 1 >= plan->pieces) {
        socket->write(plan->tail);
        if (plan->then)
            plan->then();
        else
            socket->disconnectFromHost();
        return;
    }
    QTimer::singleShot(plan->delayMs, socket, [=] { sendInPieces(socket, plan, index + 1); });
}

// Keeps about a megabyte queued until the client goes away; bounded at 1 GiB
// so that even a client that never gives up gets an end.
void sendEndless(QTcpSocket* socket)
{
    static const QByteArray chunk = [] {
        const QByteArray data(64 * 1024, 'x');
        return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
    }();
    constexpr qint64 queued = 1 << 20;
    constexpr qint64 bound = qint64(1) << 30;
    auto sent = std::make_shared<qint64>(0);
    auto fill = [socket, sent] {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < queued) {
            if (*sent >= bound) {
                socket->disconnectFromHost();
                return;
            }
            socket->write(chunk);
            *sent += chunk.size();
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, fill);
    fill();
}

// `then` runs once a whole answer of known length is sent; the connection stays
// open for it. Without it, or for other answers, the connection closes.
void answer(QTcpSocket* socket, const Response& response, std::function<void()> then = {})
{
    using Framing = Response::Framing;
    if (response.kind == Response::Kind::Silent)
        return;
    if (response.kind == Response::Kind::Endless) {
        socket->write(responseHead(response, "Transfer-Encoding: chunked", false));
        sendEndless(socket);
        return;
    }
    const bool broken = response.kind == Response::Kind::Broken;
    auto plan = std::make_shared<Transmission>();
    plan->body = response.body;
    plan->pieces = response.pieces;
    plan->delayMs = response.pieceDelayMs;
    plan->chunked = response.framing == Framing::Chunked;
    if (response.kind == Response::Kind::Whole && response.framing != Framing::UntilClose)
        plan->then = std::move(then);
    QByteArray lengthHeader;
    if (response.framing == Framing::Length)
        lengthHeader = "Content-Length: " + QByteArray::number(response.body.size() + (broken ? response.missingBytes : 0));
    else if (plan->chunked)
        lengthHeader = "Transfer-Encoding: chunked";
    if (plan->chunked) // a broken body stops inside a chunk it announced
        plan->tail = broken ? QByteArray::number(response.missingBytes, 16) + "\r\n" : QByteArray("0\r\n\r\n");
    socket->write(responseHead(response, lengthHeader, bool(plan->then)));
    sendInPieces(socket, plan);
}

// A test-only identity for 127.0.0.1 (valid 2000 to 2099); it guards nothing.
constexpr const char* CertificatePem = R"(-----BEGIN CERTIFICATE-----
MIIBXTCCAQKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEyMzEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABG6Ej4cnR2lIyEUO
G/4qnZLwifORvZcgypgFtvEIXOH+Yg+yfMteNG23C/JNKWLTccyQDWgB9B4LbvzP
SHAkJT2jQzBBMA8GA1UdEwEB/wQFMAMBAf8wDwYDVR0RBAgwBocEfwAAATAdBgNV
HQ4EFgQUF8hjBmJg3MjZLNpfGuyKDs6220YwCgYIKoZIzj0EAwIDSQAwRgIhAICN
Cw6RoQnVV0qZuh8m8Vl7otRRN/crbZ0g3N1nqlryAiEAs8SLj+lTQD0ukYNGB8h2
vqMw6XxQ+bslpb1RWOL9xd4=
-----END CERTIFICATE-----
)";
constexpr const char* KeyPem = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgnsIVz/OOrZjd6H9F
QnvnRdBvstUfmn9O47Bex1mC2B6hRANCAARuhI+HJ0dpSMhFDhv+Kp2S8Inzkb2X
IMqYBbbxCFzh/mIPsnzLXjRttwvyTSli03HMkA1oAfQeC278z0hwJCU9
-----END PRIVATE KEY-----
)";

std::unique_ptr<QTcpServer> makeServer(LoopbackHttpServer::Transport transport)
{
    if (transport == LoopbackHttpServer::Transport::Plain)
        return std::make_unique<QTcpServer>();
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(LoopbackHttpServer::certificate());
    configuration.setPrivateKey(QSslKey(QByteArray(KeyPem), QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    return server;
}

class ServerThread final : public QThread {
public:
    ServerThread(std::shared_ptr<LoopbackHttpServer::Shared> shared, LoopbackHttpServer::Transport transport,
                 const QHostAddress& host)
        : shared_(std::move(shared)), transport_(transport), host_(host)
    {
    }

    quint16 port = 0;
    QSemaphore listening;

protected:
    void run() override
    {
        const std::unique_ptr<QTcpServer> server = makeServer(transport_);
        if (server->listen(host_, 0))
            port = server->serverPort();
        // A TLS connection is pending only once its handshake is done.
        const auto take = [this, &server] {
            while (QTcpSocket* socket = server->nextPendingConnection())
                serve(socket);
        };
        QObject::connect(server.get(), &QTcpServer::newConnection, server.get(), take);
        QObject::connect(server.get(), &QTcpServer::pendingConnectionAvailable, server.get(), take);
        listening.release();
        if (port != 0)
            exec();
    }

private:
    // What arrived on one connection and whether an answer is on its way.
    struct Connection {
        int serial = 0;
        QByteArray received;
        bool answering = false;
    };

    void serve(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The head and the body leave in separate writes: without this the
        // second waits for the client's delayed acknowledgement.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto connection = std::make_shared<Connection>();
        connection->serial = ++connections_;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, connection] {
            connection->received += socket->readAll();
            takeRequest(socket, connection);
        });
    }

    // Answers the next whole request head of the connection, unless it is still answering one.
    void takeRequest(QTcpSocket* socket, const std::shared_ptr<Connection>& connection)
    {
        const qsizetype end = connection->received.indexOf("\r\n\r\n");
        if (connection->answering || end < 0)
            return;
        connection->answering = true;
        std::optional<Request> request = parseHead(connection->received.left(end));
        connection->received.remove(0, end + 4);
        if (!request) {
            answer(socket, Response::status(400));
            return;
        }
        request->connection = connection->serial;
        {
            QMutexLocker lock(&shared_->mutex);
            shared_->requests.append(*request);
        }
        const LoopbackHttpServer::Handler handler = shared_->route(*request);
        std::function<void()> next;
        if (shared_->keepOpen)
            next = [this, socket, connection] {
                connection->answering = false;
                takeRequest(socket, connection);
            };
        answer(socket, handler ? handler(*request) : Response::status(404, "no route"), next);
    }

    std::shared_ptr<LoopbackHttpServer::Shared> shared_;
    LoopbackHttpServer::Transport transport_;
    QHostAddress host_;
    int connections_ = 0;
};

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Transport transport, const QHostAddress& host)
    : shared_(std::make_shared<Shared>()), transport_(transport), host_(host)
{
    auto thread = std::make_unique<ServerThread>(shared_, transport, host);
    thread->start();
    thread->listening.acquire();
    port_ = thread->port;
    thread_ = std::move(thread);
    if (port_ == 0)
        qFatal("LoopbackHttpServer: cannot listen on %s", qPrintable(host.toString()));
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    thread_->quit();
    thread_->wait();
}

QUrl LoopbackHttpServer::url(const QString& pathAndQuery) const
{
    return QUrl(address(pathAndQuery));
}

QString LoopbackHttpServer::address(const QString& pathAndQuery) const
{
    const QString scheme = transport_ == Transport::Tls ? QStringLiteral("https") : QStringLiteral("http");
    return QStringLiteral("%1://%2:%3%4").arg(scheme, host_.toString()).arg(port_).arg(pathAndQuery);
}

QSslCertificate LoopbackHttpServer::certificate()
{
    return QSslCertificate(QByteArray(CertificatePem));
}

void LoopbackHttpServer::on(const QString& path, const Response& response)
{
    on(path, Handler([response](const Request&) { return response; }));
}

void LoopbackHttpServer::on(const QString& path, const QList<Response>& inTurn)
{
    if (inTurn.isEmpty())
        return;
    // Only the server's thread calls the handler, so the turn needs no lock.
    auto turn = std::make_shared<qsizetype>(0);
    on(path, Handler([inTurn, turn](const Request&) {
        const Response& response = inTurn.at(qMin(*turn, inTurn.size() - 1));
        ++*turn;
        return response;
    }));
}

void LoopbackHttpServer::keepConnectionsOpen(bool keep)
{
    shared_->keepOpen = keep;
}

void LoopbackHttpServer::on(const QString& path, Handler handler)
{
    QMutexLocker lock(&shared_->mutex);
    shared_->routes.insert(path, std::move(handler));
}

QList<Request> LoopbackHttpServer::requests() const
{
    QMutexLocker lock(&shared_->mutex);
    return shared_->requests;
}

QList<Request> LoopbackHttpServer::requestsTo(const QString& path) const
{
    QList<Request> matching;
    for (const Request& request : requests()) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

QUrl LoopbackHttpServer::unreachableUrl(const QString& pathAndQuery)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery));
}
