#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QThread;

// A small HTTP/1.1 server on 127.0.0.1 (a free port chosen by the system) for
// the network tests. It runs in a thread of its own, so it keeps answering
// whatever the test's thread does meanwhile (wait in a local event loop, block
// on a worker). Every answer closes its connection unless the server is told
// to keep connections open. Another loopback address (127.0.0.2) stands for
// another host; a request in a proxy's form ("GET http://host/path") is
// answered like any other, so the server also stands in for a proxy.
//
//     LoopbackHttpServer server;
//     server.on("/update/settings.ini", LoopbackHttpServer::Response::ok("v3.120114\r\n"));
//     HttpRequest request;
//     request.url = server.url("/update/settings.ini");
//     client.get(request);
//     QCOMPARE(server.requests().first().header("User-Agent"), ...);
//
// A path without a route is answered 404.
class LoopbackHttpServer {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // What a route answers.
    struct Response {
        enum class Kind {
            Whole,   // status, headers, the whole body (optionally in delayed pieces)
            Broken,  // sends the body, announces more, then closes the connection
            Silent,  // reads the request and never answers (until the server ends)
            Endless, // a chunked body that never ends (until the client gives up)
        };

        // How the end of the body is told: Content-Length, chunks (one per
        // piece), or the end of the connection.
        enum class Framing { Length, Chunked, UntilClose };

        Kind kind = Kind::Whole;
        Framing framing = Framing::Length;
        int statusCode = 200;
        Headers headers;
        QByteArray body;
        int pieces = 1;        // the body in this many pieces ...
        int pieceDelayMs = 0;  // ... with this pause before each piece after the first
        qint64 missingBytes = 0; // Broken: announced (length or last chunk) but never sent

        static Response ok(const QByteArray& body);
        // A fixture file's bytes; a file that cannot be read answers 500 and
        // names the file, so the test fails visibly.
        static Response file(const QString& filePath);
        static Response status(int status, const QByteArray& body = {});
        // Location as given: an absolute address or a path on this server.
        static Response redirect(const QString& location, int status = 302);
        static Response broken(const QByteArray& sentBody, qint64 missingBytes);
        static Response silent();
        static Response endless();
        // One byte after another, with the pause before each.
        static Response dripping(const QByteArray& body, int intervalMs);

        Response inPieces(int count, int delayMs) const;
        Response framedAs(Framing framing) const;
        Response withHeader(const QByteArray& name, const QByteArray& value) const;
        // The body compressed with gzip, announced as Content-Encoding: gzip.
        Response gzipped() const;
    };

    // One request as it reached the server.
    struct Request {
        QByteArray method;
        QByteArray target; // as sent: path and query, percent-encoded (a proxy's request: the whole address)
        QString path;      // decoded, without the query
        QString query;     // decoded, without the "?"
        Headers headers;
        int connection = 0; // which connection it came on: 1 for the server's first, and so on

        // The first header of that name (case-insensitive); empty when absent.
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    // Runs on the server's thread: touch only thread-safe state from it.
    using Handler = std::function<Response(const Request&)>;

    // Tls: HTTPS with a self-signed certificate for 127.0.0.1 (certificate()),
    // which clients trust only when a test adds it to their configuration.
    enum class Transport { Plain, Tls };

    static constexpr const char* OtherHost = "127.0.0.2"; // another host, for redirects that leave the first

    explicit LoopbackHttpServer(Transport transport = Transport::Plain,
                                const QHostAddress& host = QHostAddress(QHostAddress::LocalHost));
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    quint16 port() const { return port_; }
    // "http://<host>:<port>" (https with Tls) followed by the path (which may carry a query).
    QUrl url(const QString& pathAndQuery = QStringLiteral("/")) const;
    QString address(const QString& pathAndQuery = QStringLiteral("/")) const;

    // A route matches the decoded path with its query ("/movie?id=7") first,
    // then the decoded path alone. A later route for the same key replaces the earlier.
    void on(const QString& path, const Response& response);
    // Answered in this order; the last answer repeats.
    void on(const QString& path, const QList<Response>& inTurn);
    void on(const QString& path, Handler handler);

    // Answers of a known length then wait on the same connection for the next
    // request (each Request tells its connection), as most servers do.
    void keepConnectionsOpen(bool keep = true);

    QList<Request> requests() const;
    QList<Request> requestsTo(const QString& path) const;

    // An address on 127.0.0.1 where nothing listens (a port just released).
    static QUrl unreachableUrl(const QString& pathAndQuery = QStringLiteral("/"));
    static QSslCertificate certificate();

    struct Shared; // routes and the request log, shared with the server's thread

private:
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<QThread> thread_;
    quint16 port_ = 0;
    Transport transport_;
    QHostAddress host_;
};
