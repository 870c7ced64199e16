/*
 * Runs CurlHttpClient against a loopback server to check what happens on the wire. It covers four
 * cases: a gzip answer is asked for and decoded before the size limit applies, ETag and
 * Last-Modified validators bring a 304 that leaves a caller's file alone, an unasked 304 is an
 * error, and one client object sends its requests and redirects over one connection. Each test
 * registers a handler on the shared server and issues requests built by request(). It then
 * inspects both the HttpResult and the requests the server recorded.
 */
#include "net/CurlHttpClient.h"
#include "support/DirectHttp.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

using Response = LoopbackHttpServer::Response;
// Needed so that Response can serve as a QTest data column in compressedAnswers_data.
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {

// Loaded once for the whole run; decoded bodies and written files are compared against these
// bytes.
const QByteArray Feed = fixture(QStringLiteral("common/feed_windows1252.xml"));

// Answers 304 while the validators the client sends match the feed's, else the feed.
Response conditionalFeed(const LoopbackHttpServer::Request& request)
{
    constexpr const char* ETag = "\"feed-7\"";
    constexpr const char* LastModified = "Wed, 16 Dec 2026 14:00:00 GMT";
    // If-None-Match takes precedence, and when it is sent If-Modified-Since is not looked at. When
    // neither is sent, the empty date does not match and the full feed is returned.
    const bool unchanged = request.hasHeader("If-None-Match") ? request.header("If-None-Match") == ETag
                                                                : request.header("If-Modified-Since") == LastModified;
    const Response answer = unchanged ? Response::status(304) : Response::ok(Feed);
    // The 304 and the 200 both carry the validators, which conditionalRequests checks on every
    // row.
    return answer.withHeader("ETag", ETag).withHeader("Last-Modified", LastModified);
}

} // namespace

// What the wire carries under the client: compressed answers, conditional
// requests, one connection for many requests.
class TestHttpTransport : public QObject {
    Q_OBJECT

    LoopbackHttpServer server;

    // Every request gets a 10000 ms timeout, so a hung exchange fails the test rather than
    // blocking it.
    HttpRequest request(const QString& path) const
    {
        HttpRequest request;
        request.url = server.url(path);
        request.timeoutMs = 10000;
        return request;
    }

private slots:
    // Compressed answers are asked for and reach the caller decoded; the
    // size limit counts the decoded body (a small answer may unpack to a huge one).
    void compressedAnswers_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QByteArray>("body"); // empty: too long

        // 1 << 20 is one MiB of zero bytes, which gzip packs well under the 64 KiB that
        // compressedAnswers demands of every payload.
        const QByteArray zeros(1 << 20, '\0');
        QTest::newRow("a gzip feed") << Response::ok(Feed).gzipped() << qint64(256 << 20) << Feed;
        QTest::newRow("gzip in chunks") << Response::ok(Feed).gzipped().inPieces(3, 20).framedAs(Response::Framing::Chunked)
                                        << qint64(256 << 20) << Feed;
        // Here the limit equals the decoded size exactly, so a body of exactly maxBytes is
        // accepted.
        QTest::newRow("a megabyte of zeros within its limit") << Response::ok(zeros).gzipped() << qint64(1 << 20) << zeros;
        // 64 << 10 is 64 KiB: the compressed payload fits but the decoded mebibyte does not. The
        // empty body column marks this as the too-long row.
        QTest::newRow("a megabyte of zeros over a smaller limit") << Response::ok(zeros).gzipped() << qint64(64 << 10)
                                                                  << QByteArray();
    }

    void compressedAnswers()
    {
        QFETCH(Response, response);
        QFETCH(qint64, maxBytes);
        QFETCH(QByteArray, body);
        // Keeps every compressed payload under the smallest limit, so only the decoded size can
        // trip it.
        QVERIFY(response.body.size() < 64 << 10);
        server.on("/packed", response);
        HttpRequest packed = request("/packed");
        packed.maxBytes = maxBytes;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("packed.xml"));
        CurlHttpClient client(directHttp());

        const HttpResult inMemory = client.get(packed);
        // The same request is fetched both into memory and into a file, so each path must honour
        // the same limit.
        const HttpResult inFile = client.getToFile(packed, path);
        QVERIFY(server.requestsTo("/packed").last().header("Accept-Encoding").contains("gzip"));
        if (body.isEmpty()) {
            QCOMPARE(inMemory.errorText, QStringLiteral("The answer is longer than 64 KiB: ") + server.address("/packed"));
            // Whatever was collected before the limit tripped stays within maxBytes.
            QVERIFY(inMemory.body.size() <= maxBytes);
            QVERIFY(!inFile.ok);
            // A refused download leaves no file behind at the target path.
            QVERIFY(!QFile::exists(path));
        } else {
            QVERIFY2(inMemory.ok, qPrintable(inMemory.errorText));
            QCOMPARE(inMemory.body, body);
            QVERIFY2(inFile.ok, qPrintable(inFile.errorText));
            QCOMPARE(readFile(path), body);
        }
    }

    // An unchanged feed costs a 304: ok, an empty body, and a file download
    // leaves the caller's copy as it was.
    void conditionalRequests_data()
    {
        QTest::addColumn<QByteArray>("ifNoneMatch");
        QTest::addColumn<QByteArray>("ifModifiedSince");
        QTest::addColumn<int>("status");

        QTest::newRow("unconditional") << QByteArray() << QByteArray() << 200;
        QTest::newRow("same ETag") << QByteArray("\"feed-7\"") << QByteArray() << 304;
        QTest::newRow("older ETag") << QByteArray("\"feed-6\"") << QByteArray() << 200;
        QTest::newRow("same date") << QByteArray() << QByteArray("Wed, 16 Dec 2026 14:00:00 GMT") << 304;
        QTest::newRow("older date") << QByteArray() << QByteArray("Tue, 15 Dec 2026 14:00:00 GMT") << 200;
    }

    void conditionalRequests()
    {
        QFETCH(QByteArray, ifNoneMatch);
        QFETCH(QByteArray, ifModifiedSince);
        QFETCH(int, status);
        server.on("/feed.xml", conditionalFeed);
        HttpRequest asked = request("/feed.xml");
        asked.ifNoneMatch = ifNoneMatch;
        asked.ifModifiedSince = ifModifiedSince;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("feed.xml"));
        // Seeds the target so the 304 rows can show that getToFile left the caller's copy
        // untouched.
        writeFile(path, "the copy the caller holds");
        CurlHttpClient client(directHttp());

        const HttpResult result = client.get(asked);
        QVERIFY2(result.ok, qPrintable(result.errorText));
        QCOMPARE(result.status, status);
        QCOMPARE(result.notModified(), status == 304);
        QCOMPARE(result.body, status == 304 ? QByteArray() : Feed);
        QCOMPARE(result.header("ETag"), QByteArray("\"feed-7\""));
        const LoopbackHttpServer::Request seen = server.requestsTo("/feed.xml").last();
        // Empty columns expect no validator value on the wire, so the client sends a validator
        // only when the request has one.
        QCOMPARE(seen.header("If-None-Match"), ifNoneMatch);
        QCOMPARE(seen.header("If-Modified-Since"), ifModifiedSince);

        // Repeats the same conditional request as a download. On 304 the caller's copy stays; on
        // 200 it is replaced by the feed.
        QVERIFY(client.getToFile(asked, path).ok);
        QCOMPARE(readFile(path), status == 304 ? QByteArray("the copy the caller holds") : Feed);
    }

    // A 304 nobody asked for is no answer to use.
    void anUnaskedNotModifiedFails()
    {
        // The request carries no validator, so this 304 answers nothing the client asked for and
        // must fail.
        server.on("/unasked", Response::status(304));
        CurlHttpClient client(directHttp());
        const HttpResult result = client.get(request("/unasked"));
        QVERIFY(!result.ok);
        QVERIFY(!result.notModified());
        QCOMPARE(result.errorText, QStringLiteral("The server answered HTTP 304 Not Modified: ") + server.address("/unasked"));
    }

    // One client keeps its connection open: requests after the first, a
    // redirect's included, go over the same connection.
    void oneClientReusesItsConnection()
    {
        LoopbackHttpServer keeping;
        // A fresh server, so connection numbering starts at 1 whatever the other tests did.
        keeping.keepConnectionsOpen();
        keeping.on("/a", Response::ok("first"));
        keeping.on("/b", Response::ok("second").gzipped().framedAs(Response::Framing::Chunked));
        keeping.on("/moved", Response::redirect("/a"));
        CurlHttpClient client(directHttp());
        for (const char* path : {"/a", "/b", "/moved"}) {
            HttpRequest asked;
            asked.url = keeping.url(QLatin1String(path));
            QVERIFY(client.get(asked).ok);
        }
        const QList<LoopbackHttpServer::Request> seen = keeping.requests();
        // Three calls make four requests, because /moved is answered with a redirect and the
        // follow-up to /a is the fourth.
        QCOMPARE(seen.size(), 4);
        for (const LoopbackHttpServer::Request& each : seen)
            QCOMPARE(each.connection, 1);

        // Another client has a connection of its own.
        CurlHttpClient other(directHttp());
        HttpRequest asked;
        asked.url = keeping.url("/a");
        QVERIFY(other.get(asked).ok);
        // The second client opens connection 2 rather than sharing the first client's.
        QCOMPARE(keeping.requests().last().connection, 2);
    }
};

QTEST_GUILESS_MAIN(TestHttpTransport)
#include "test_http_transport.moc"
