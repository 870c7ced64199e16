/*
 * Tests CurlHttpClient against loopback HTTP and TLS servers whose routes send canned answers:
 * whole or partial bodies, redirects, error statuses, silence, endless or dripping bodies. Each
 * test builds HttpRequests through to() or request(), sends them with get(), which keeps the body
 * in memory, or getToFile(), which writes it to a path, and checks the HttpResult's ok flag,
 * status, body, headers and error text. The server also records each request it receives, so tests
 * can check the headers, cookies and query the client sent, or that nothing was sent at all.
 * initTestCase registers the shared failing routes, and several data functions reuse one list of
 * failure rows.
 */
#include "net/CurlHttpClient.h"
#include "support/TestFiles.h"
#include "support/DirectHttp.h"
#include "support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

using Response = LoopbackHttpServer::Response;
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {

// Repeats the values 0 to 255, giving 256 × repeats bytes: 4096 repeats make 1048576 bytes,
// including zero bytes, CR and LF, so any conversion as text would change the body.
QByteArray everyByteValue(int repeats)
{
    QByteArray bytes;
    for (int i = 0; i < 256 * repeats; ++i)
        bytes += char(i % 256);
    return bytes;
}

} // namespace

class TestHttpClient : public QObject {
    Q_OBJECT

    LoopbackHttpServer server;

    // Builds a request for any URL, with a 10 s limit unless the caller gives one.
    static HttpRequest to(const QUrl& url, int timeoutMs = 10000)
    {
        HttpRequest request;
        request.url = url;
        request.timeoutMs = timeoutMs;
        return request;
    }

    // Same as to(), but for a path on the plain loopback server.
    HttpRequest request(const QString& path, int timeoutMs = 10000) const { return to(server.url(path), timeoutMs); }

    // Routes used by several tests; /a and /b send each other round for ever.
    void addFailingRoutes()
    {
        server.on("/missing", Response::status(404, "not here"));
        server.on("/a", Response::redirect("/b"));
        // /a redirects with a relative Location and /b with an absolute one, so the loop mixes
        // both forms.
        server.on("/b", Response::redirect(server.address("/a")));
        server.on("/broken", Response::broken("only the first part", 1000));
        // Same cut-off body, but sent with chunked framing instead of a declared length.
        server.on("/broken-chunks", Response::broken("only the first part", 1000).framedAs(Response::Framing::Chunked));
        server.on("/silent", Response::silent());
    }

    // Shared by failures, getToFileFailureLeavesNoFile and getToFileFailureKeepsTheOldFile; the
    // silent row gets 300 ms so it fails quickly.
    void addFailureRows()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("error status") << server.url("/missing") << 10000;
        QTest::newRow("redirect loop") << server.url("/a") << 10000;
        QTest::newRow("broken body") << server.url("/broken") << 10000;
        QTest::newRow("broken chunked body") << server.url("/broken-chunks") << 10000;
        QTest::newRow("never answers") << server.url("/silent") << 300;
        QTest::newRow("unreachable") << LoopbackHttpServer::unreachableUrl("/x") << 10000;
    }

private slots:
    void initTestCase() { addFailingRoutes(); }

    void answers_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");

        // The CR LF at the end must come back unchanged.
        QTest::newRow("200 with body") << Response::ok("v3.120114\r\n") << true << 200 << QByteArray("v3.120114\r\n");
        QTest::newRow("200 empty") << Response::ok({}) << true << 200 << QByteArray();
        QTest::newRow("binary body, every byte value") << Response::ok(everyByteValue(4096)) << true << 200
                                                         << everyByteValue(4096);
        QTest::newRow("slow body in pieces") << Response::ok("one two three four").inPieces(4, 120) << true << 200
                                             << QByteArray("one two three four");
        QTest::newRow("chunked body in pieces") << Response::ok("one two three four").inPieces(4, 30).framedAs(Response::Framing::Chunked)
                                                << true << 200 << QByteArray("one two three four");
        // With UntilClose framing no length is announced, so closing the connection marks the end,
        // and the row counts as a complete success.
        QTest::newRow("body up to the closed connection")
            << Response::ok(everyByteValue(64)).inPieces(3, 30).framedAs(Response::Framing::UntilClose) << true << 200
            << everyByteValue(64);
        // A failing status still gives back the error page as the body.
        QTest::newRow("404 keeps the error page") << Response::status(404, "not here") << false << 404
                                                  << QByteArray("not here");
        QTest::newRow("500") << Response::status(500) << false << 500 << QByteArray();
        QTest::newRow("redirect followed") << Response::redirect("/target") << true << 200 << QByteArray("arrived");
        QTest::newRow("absolute redirect followed") << Response::redirect(server.address("/target"), 301) << true
                                                    << 200 << QByteArray("arrived");
        // The 302 carries a body of its own, but only the final answer's body is kept.
        QTest::newRow("redirect body is not kept")
            << Response::status(302, "moved here").withHeader("Location", "/target") << true << 200
            << QByteArray("arrived");
        // /route redirects to itself, so the redirects never end; the result keeps the last
        // status, 302, and an empty body.
        QTest::newRow("redirect loop fails") << Response::redirect("/route") << false << 302 << QByteArray();
        QTest::newRow("redirect to a local file fails") << Response::redirect("file:///etc/hostname") << false << 302
                                                        << QByteArray();
        // The received part of a cut-off body is kept even though ok is false, and the status
        // stays 200.
        QTest::newRow("broken body fails") << Response::broken("the first half", 500) << false << 200
                                           << QByteArray("the first half");
        QTest::newRow("broken body in pieces fails") << Response::broken("the first half", 1).inPieces(2, 50) << false
                                                     << 200 << QByteArray("the first half");
        QTest::newRow("broken chunked body fails")
            << Response::broken("the first half", 100).inPieces(2, 20).framedAs(Response::Framing::Chunked) << false
            << 200 << QByteArray("the first half");
    }

    void answers()
    {
        QFETCH(Response, response);
        QFETCH(bool, ok);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // /target is registered again for each row, and /route gets that row's response.
        server.on("/target", Response::ok("arrived"));
        server.on("/route", response);

        CurlHttpClient client(directHttp());
        const HttpResult result = client.get(request("/route"));
        QCOMPARE(result.ok, ok);
        QCOMPARE(result.status, status);
        QCOMPARE(result.body, body);
        // errorText is empty exactly when the request succeeded.
        QCOMPARE(result.errorText.isEmpty(), ok);
    }

    void failures_data() { addFailureRows(); }

    void failures()
    {
        QFETCH(QUrl, url);
        QFETCH(int, timeoutMs);
        CurlHttpClient client(directHttp());
        const HttpResult result = client.get(to(url, timeoutMs));
        QVERIFY(!result.ok);
        QVERIFY(!result.errorText.isEmpty());
    }

    // Every failure says why in words for a box, and never shows the query,
    // where the Rotten Tomatoes key travels.
    void errorTextsSayWhyAndHideTheQuery_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("reason");
        // Each URL gets a query containing the key, and the expected texts leave that query out,
        // so any row whose text showed the query would fail.
        const auto withKey = [](QUrl url) {
            url.setQuery(QStringLiteral("q=Heat&apikey=TOPSECRET"));
            return url;
        };
        // 256 << 20 is 268435456 bytes (256 MiB), far more than any of these routes sends, so the
        // size limit does not decide these rows.
        const qint64 noLimit = 256 << 20;
        server.on("/to-file", Response::redirect("file:///etc/hostname?apikey=TOPSECRET"));
        server.on("/endless", Response::endless());
        server.on("/fine", Response::ok("fine"));

        QTest::newRow("error status") << withKey(server.url("/missing")) << 10000 << noLimit << false
                                      << QStringLiteral("The server answered HTTP 404 Not Found: ") + server.address("/missing");
        // "only the first part" is 19 bytes and the route owes 1000 more, so the answer promised
        // 1019 bytes and 19 arrived.
        QTest::newRow("broken body") << withKey(server.url("/broken")) << 10000 << noLimit << false
                                     << QStringLiteral("The answer ended after 19 of 1019 bytes: ") + server.address("/broken");
        QTest::newRow("never answers") << withKey(server.url("/silent")) << 300 << noLimit << false
                                       << QStringLiteral("No complete answer within 300 ms: ") + server.address("/silent");
        // 64 << 10 is 65536 bytes, which the text gives as 64 KiB.
        QTest::newRow("too long") << withKey(server.url("/endless")) << 60000 << qint64(64 << 10) << false
                                  << QStringLiteral("The answer is longer than 64 KiB: ") + server.address("/endless");
        // /a and /b redirect to each other, so the limit of 10 redirects is what ends the request.
        QTest::newRow("redirect loop") << withKey(server.url("/a")) << 10000 << noLimit << false
                                       << QStringLiteral("More than 10 redirects: ") + server.address("/a");
        QTest::newRow("redirect to a file") << withKey(server.url("/to-file")) << 10000 << noLimit << false
                                            << QStringLiteral("Redirect not followed to file:///etc/hostname: ")
                                                   + server.address("/to-file");
        // The token fires before the call, so the answer is "Cancelled" even though the route
        // would work.
        QTest::newRow("cancelled") << withKey(server.url("/fine")) << 10000 << noLimit << true
                                   << QStringLiteral("Cancelled: ") + server.address("/fine");
        const QUrl unreachable = LoopbackHttpServer::unreachableUrl("/x");
        QTest::newRow("unreachable") << withKey(unreachable) << 10000 << noLimit << false
                                     << QStringLiteral("Connection refused: ") + unreachable.toString();
        // The address that is not a web address is quoted with its query cut off.
        QTest::newRow("not a web address") << QUrl(QStringLiteral("kein Link?apikey=TOPSECRET")) << 10000 << noLimit
                                           << false << QStringLiteral("Not a web address: kein Link");
        // The space in the host makes the URL invalid, and the text then names no address at all.
        QTest::newRow("unreadable address") << QUrl(QStringLiteral("http://exa mple.org/?apikey=TOPSECRET")) << 10000
                                            << noLimit << false << QStringLiteral("Not a valid web address");
    }

    void errorTextsSayWhyAndHideTheQuery()
    {
        QFETCH(QUrl, url);
        QFETCH(int, timeoutMs);
        QFETCH(qint64, maxBytes);
        QFETCH(bool, cancelled);
        QFETCH(QString, reason);
        HttpRequest failing = to(url, timeoutMs);
        failing.maxBytes = maxBytes;
        if (cancelled)
            failing.cancel.cancel();
        QTemporaryDir dir;
        CurlHttpClient client(directHttp());
        // Both get() and getToFile() must give the same reason for each row.
        for (const HttpResult& result : {client.get(failing), client.getToFile(failing, dir.filePath("f.bin"))}) {
            QVERIFY(!result.ok);
            QCOMPARE(result.errorText, reason);
        }
    }

    // A server that stops sending fails at the stall limit; one that keeps
    // dripping fails at the limit of the whole request.
    void timeLimits_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("stallMs");
        QTest::addColumn<QString>("reason"); // empty: the whole answer arrives

        // The stall limit (300) is shorter than the whole limit (10000), so the stall message
        // appears.
        QTest::newRow("never answers: the stall limit") << Response::silent() << 10000 << 300
                                                        << QStringLiteral("No answer for 300 ms: ");
        // Here the whole limit is the shorter one, so it wins.
        QTest::newRow("never answers: the whole limit first") << Response::silent() << 300 << 15000
                                                              << QStringLiteral("No complete answer within 300 ms: ");
        // The headers and 32 bytes arrive, then the next piece is due only after 30 s, so nothing
        // arrives for longer than the 300 ms stall limit.
        QTest::newRow("the head, then nothing") << Response::ok(QByteArray(64, 'h')).inPieces(2, 30000) << 10000 << 300
                                                << QStringLiteral("No answer for 300 ms: ");
        // The bytes keep coming, so the 2000 ms stall limit is never reached, but the whole body
        // takes longer than 600 ms.
        QTest::newRow("dripping past the whole limit") << Response::dripping(QByteArray(200, 'd'), 40) << 600 << 2000
                                                       << QStringLiteral("No complete answer within 600 ms: ");
        QTest::newRow("dripping within both limits") << Response::dripping("drip", 40) << 10000 << 2000 << QString();
    }

    void timeLimits()
    {
        QFETCH(Response, response);
        QFETCH(int, timeoutMs);
        QFETCH(int, stallMs);
        QFETCH(QString, reason);
        server.on("/limited", response);
        // The key rides in the query, and the expected text is reason plus the address without the
        // query.
        HttpRequest limited = request("/limited?apikey=TOPSECRET", timeoutMs);
        limited.stallTimeoutMs = stallMs;
        CurlHttpClient client(directHttp());
        const HttpResult result = client.get(limited);
        QCOMPARE(result.ok, reason.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(result.errorText, reason + server.address("/limited"));
    }

    void endlessBodyIsStoppedAtTheSizeLimit()
    {
        server.on("/endless", Response::endless());
        CurlHttpClient client(directHttp());
        HttpRequest limited = request("/endless", 60000);
        // 1 << 20 is 1048576 bytes; the body kept may not exceed it.
        limited.maxBytes = 1 << 20;
        const HttpResult result = client.get(limited);
        QVERIFY(!result.ok);
        QCOMPARE(result.status, 200);
        QVERIFY(result.body.size() <= limited.maxBytes);
        QVERIFY2(result.errorText.contains(QLatin1String("longer")), qPrintable(result.errorText));
    }

    void aBodyOfExactlyTheLimitIsWhole()
    {
        // 1000 bytes arrive in three pieces: a limit of exactly 1000 lets the body through whole,
        // and 999 makes it fail.
        server.on("/exact", Response::ok(QByteArray(1000, 'x')).inPieces(3, 10));
        CurlHttpClient client(directHttp());
        HttpRequest limited = request("/exact");
        limited.maxBytes = 1000;
        QVERIFY(client.get(limited).ok);
        limited.maxBytes = 999;
        QVERIFY(!client.get(limited).ok);
    }

    void onlyHttpAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        // Without a scheme, QUrl reads this as a relative path, not as an address on a host.
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1/update");
        QTest::newRow("local file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("data") << QStringLiteral("data:text/plain,hello");
    }

    void onlyHttpAddressesAreFetched()
    {
        QFETCH(QString, address);
        CurlHttpClient client(directHttp());
        const HttpResult result = client.get(to(QUrl(address)));
        QVERIFY(!result.ok);
        QVERIFY(result.body.isEmpty());
    }

    void theClientIsUsableAgainAfterAGiveUp()
    {
        server.on("/fine", Response::ok("fine"));
        CurlHttpClient client(directHttp());
        // Giving up on the silent route after 300 ms must not leave the client unable to make the
        // next request.
        QVERIFY(!client.get(request("/silent", 300)).ok);
        const HttpResult next = client.get(request("/fine"));
        QVERIFY(next.ok);
        QCOMPARE(next.body, QByteArray("fine"));
    }

    // The original client's defaults reach the server unless a request sets its own.
    void requestHeaders()
    {
        server.on("/headers", Response::ok("seen"));
        CurlHttpClient client(directHttp());
        HttpRequest plain = request("/headers");
        QVERIFY(client.get(plain).ok);
        HttpRequest own = request("/headers?own=1");
        own.headers = {{"User-Agent", "Tester/1.0"}, {"X-Extra", "yes"}};
        QVERIFY(client.get(own).ok);

        const QList<LoopbackHttpServer::Request> seen = server.requestsTo("/headers");
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].method, QByteArray("GET"));
        // With no headers of its own, the request carries the client's default User-Agent and
        // Accept; the lowercase lookup shows that header names are matched regardless of case.
        QCOMPARE(seen[0].header("user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        QCOMPARE(seen[0].header("Accept"),
                 QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        // The server sees the query, which shows it is sent even though error texts hide it.
        QCOMPARE(seen[1].query, QStringLiteral("own=1"));
        QCOMPARE(seen[1].header("User-Agent"), QByteArray("Tester/1.0"));
        QCOMPARE(seen[1].header("X-Extra"), QByteArray("yes"));
    }

    void cookiesAreKeptBetweenRequests()
    {
        server.on("/cookie/set", Response::ok("set").withHeader("Set-Cookie", "session=42; Path=/"));
        server.on("/cookie/read", Response::ok("read"));
        CurlHttpClient client(directHttp());
        QVERIFY(client.get(request("/cookie/set")).ok);
        QVERIFY(client.get(request("/cookie/read")).ok);
        // The cookie set by the first answer comes back on the next request from the same client.
        QCOMPARE(server.requestsTo("/cookie/read").last().header("Cookie"), QByteArray("session=42"));
    }

    void progressCountsTheBodyAsItArrives()
    {
        // 3000 bytes in three pieces 80 ms apart should give several progress calls, each with
        // more bytes than the last, ending at 3000.
        server.on("/progress", Response::ok(QByteArray(3000, 'p')).inPieces(3, 80));
        QList<qint64> told;
        CurlHttpClient client(directHttp());
        HttpRequest watched = request("/progress");
        watched.onProgress = [&told](qint64 received) { told.append(received); };
        QTemporaryDir dir;
        QVERIFY(client.getToFile(watched, dir.filePath(QStringLiteral("p.bin"))).ok);
        QVERIFY(told.size() >= 2);
        QCOMPARE(told.last(), qint64(3000));
        for (qsizetype i = 1; i < told.size(); ++i)
            QVERIFY(told[i] > told[i - 1]);
    }

    // TLS is checked against the trusted certificates (the system's store in
    // the program); a refused server is named as such.
    void https()
    {
        LoopbackHttpServer secure(LoopbackHttpServer::Transport::Tls);
        secure.on("/secret", Response::ok("over TLS").inPieces(2, 20));
        secure.on("/down", Response::redirect(server.address("/plain")));
        server.on("/plain", Response::ok("plain"));
        server.on("/up", Response::redirect(secure.address("/secret")));

        // The directHttp() settings do not trust the loopback server's certificate, so the
        // handshake must fail before any body arrives.
        CurlHttpClient systemTrust(directHttp());
        const HttpResult untrusted = systemTrust.get(to(secure.url("/secret?apikey=TOPSECRET")));
        QVERIFY(!untrusted.ok);
        QVERIFY(untrusted.body.isEmpty());
        QVERIFY2(untrusted.errorText.startsWith(QLatin1String("No secure connection (the server's identity could not be verified: ")),
                 qPrintable(untrusted.errorText));
        // The text ends with the address without its query.
        QVERIFY(untrusted.errorText.endsWith(secure.address("/secret")));

        // These settings carry the loopback server's certificate as PEM, so the TLS connection
        // succeeds.
        CurlHttpClient client(HttpSettings{QStringLiteral("none"), LoopbackHttpServer::certificate().toPem()});
        const HttpResult trusted = client.get(to(secure.url("/secret")));
        QVERIFY2(trusted.ok, qPrintable(trusted.errorText));
        QCOMPARE(trusted.body, QByteArray("over TLS"));
        // A redirect from http up to https is followed, but one from https down to http is
        // refused, and /plain is never requested.
        QVERIFY2(client.get(to(server.url("/up"))).ok, "from http up to https");
        const HttpResult down = client.get(to(secure.url("/down")));
        QVERIFY2(!down.ok, "never from https down to http");
        QCOMPARE(down.errorText, QStringLiteral("Redirect not followed to %1: %2").arg(server.address("/plain"), secure.address("/down")));
        QCOMPARE(server.requestsTo("/plain").size(), 0);
    }

    // Waiting in a local event loop: the caller's timers keep firing.
    void timersFireWhileWaiting()
    {
        // "abc" in three pieces 150 ms apart keeps the client waiting for about 300 ms, while the
        // timer fires every 10 ms.
        server.on("/slow", Response::ok("abc").inPieces(3, 150));
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(10);
        CurlHttpClient client(directHttp());
        QVERIFY(client.get(request("/slow")).ok);
        QVERIFY(ticks > 0);
    }

    // A worker thread uses a client of its own while this thread does not
    // run an event loop at all.
    void aWorkerThreadFetchesWithItsOwnClient()
    {
        server.on("/worker", Response::ok("from the worker").inPieces(2, 50));
        HttpResult result;
        // The same client makes two requests in a row on the worker thread; the second result is
        // the one checked.
        QThread* worker = QThread::create([&] {
            CurlHttpClient client(directHttp());
            result = client.get(request("/worker"));
            result = client.get(request("/worker"));
        });
        worker->start();
        // Waits up to 30 s; the thread is deleted only after it has ended.
        QVERIFY(worker->wait(30000));
        delete worker;
        QVERIFY(result.ok);
        QCOMPARE(result.body, QByteArray("from the worker"));
    }

    void getToFileStoresTheWholeBody()
    {
        const QByteArray body = everyByteValue(2048);
        server.on("/file", Response::redirect("/file/real"));
        server.on("/file/real", Response::ok(body).inPieces(5, 20));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("download.bin"));
        // The old content must disappear completely, and the folder listing shows that no
        // temporary file is left next to the target.
        writeFile(path, "an older, longer content that must be replaced completely");
        CurlHttpClient client(directHttp());
        const HttpResult result = client.getToFile(request("/file"), path);
        QVERIFY2(result.ok, qPrintable(result.errorText));
        // getToFile leaves the result's body empty and puts the bytes only in the file.
        QVERIFY(result.body.isEmpty());
        QCOMPARE(readFile(path), body);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("download.bin")});
    }

    // The headers of the answer come back, those of a redirect's final
    // answer, and those of a failed download (a busy service's Retry-After).
    void answerHeaders()
    {
        // A 429 answer to getToFile still reports its status and headers; the lowercase lookup
        // matches "Retry-After".
        server.on("/busy", Response::status(429).withHeader("Retry-After", "7"));
        server.on("/moved", Response::redirect("/arrived"));
        server.on("/arrived", Response::ok("here").withHeader("X-Final", "yes"));
        QTemporaryDir dir;
        CurlHttpClient client(directHttp());

        const HttpResult busy = client.getToFile(request("/busy"), dir.filePath(QStringLiteral("busy.json")));
        QCOMPARE(busy.status, 429);
        QCOMPARE(busy.header("retry-after"), QByteArray("7"));
        const HttpResult moved = client.get(request("/moved"));
        QCOMPARE(moved.header("X-Final"), QByteArray("yes"));
        // After a redirect, only the final answer's headers are kept.
        QCOMPARE(moved.header("Location"), QByteArray()); // the redirect's own are gone
    }

    void getToFileFailureLeavesNoFile_data() { addFailureRows(); }

    void getToFileFailureLeavesNoFile()
    {
        QFETCH(QUrl, url);
        QFETCH(int, timeoutMs);
        QTemporaryDir dir;
        CurlHttpClient client(directHttp());
        QVERIFY(!client.getToFile(to(url, timeoutMs), dir.filePath(QStringLiteral("new.bin"))).ok);
        // Hidden files are listed too, so a partial or temporary file would be caught.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void getToFileFailureKeepsTheOldFile_data() { addFailureRows(); }

    void getToFileFailureKeepsTheOldFile()
    {
        QFETCH(QUrl, url);
        QFETCH(int, timeoutMs);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.bin"));
        writeFile(path, "the old content");
        CurlHttpClient client(directHttp());
        QVERIFY(!client.getToFile(to(url, timeoutMs), path).ok);
        QCOMPARE(readFile(path), QByteArray("the old content"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.bin")});
    }

    void getToFileEndlessBodyLeavesNoFile()
    {
        server.on("/endless", Response::endless());
        QTemporaryDir dir;
        CurlHttpClient client(directHttp());
        HttpRequest limited = request("/endless", 60000);
        // 2 << 20 is 2097152 bytes; hitting the limit must not leave a partial file behind.
        limited.maxBytes = 2 << 20;
        QVERIFY(!client.getToFile(limited, dir.filePath(QStringLiteral("endless.bin"))).ok);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void getToFileIntoAMissingFolderFails()
    {
        server.on("/fine", Response::ok("fine"));
        QTemporaryDir dir;
        CurlHttpClient client(directHttp());
        // The subfolders do not exist, so writing fails even though the server answers well.
        const HttpResult result = client.getToFile(request("/fine"), dir.filePath(QStringLiteral("no/such/folder/f.bin")));
        QVERIFY(!result.ok);
        QVERIFY(!result.errorText.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_http_client.moc"
