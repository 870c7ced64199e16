#include "net/CurlHttpClient.h"
#include "support/DirectHttp.h"
#include "support/LoopbackHttpServer.h"

#include <QtTest>

using Response = LoopbackHttpServer::Response;

// Where a redirect may lead and what travels along: the caller's credentials
// (Authorization, Cookie) and the cookies a server set reach only that server,
// never another host or another port of the same host.
class TestHttpRedirects : public QObject {
    Q_OBJECT

    LoopbackHttpServer first;
    LoopbackHttpServer otherPort;
    LoopbackHttpServer otherHost{LoopbackHttpServer::Transport::Plain, QHostAddress(QLatin1String(LoopbackHttpServer::OtherHost))};

    LoopbackHttpServer& server(const QString& name)
    {
        return name == QLatin1String("first") ? first : name == QLatin1String("other port") ? otherPort : otherHost;
    }

    static HttpRequest withCredentials(const QUrl& url)
    {
        HttpRequest request;
        request.url = url;
        request.timeoutMs = 10000;
        request.headers = {{"Authorization", "Bearer TOPSECRET"}, {"Cookie", "given=CALLER"}, {"X-Plain", "kept"}};
        return request;
    }

private slots:
    void initTestCase()
    {
        for (LoopbackHttpServer* each : {&first, &otherPort, &otherHost}) {
            each->on("/landing", Response::ok("landed"));
            each->on("/login", Response::ok("in").withHeader("Set-Cookie", "session=SERVERSET; Path=/"));
        }
    }

    void credentialsStayWithTheirServer_data()
    {
        QTest::addColumn<QString>("landingServer");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("credentialsArrive");

        QTest::newRow("same server, a path") << "first" << QStringLiteral("/landing") << true;
        QTest::newRow("same server, the whole address") << "first" << first.address("/landing") << true;
        QTest::newRow("same host, another port") << "other port" << otherPort.address("/landing") << false;
        QTest::newRow("another host") << "other host" << otherHost.address("/landing") << false;
    }

    void credentialsStayWithTheirServer()
    {
        QFETCH(QString, landingServer);
        QFETCH(QString, location);
        QFETCH(bool, credentialsArrive);
        first.on("/start", Response::redirect(location));
        CurlHttpClient client(directHttp());
        // Every server has set a cookie of its own in this client before.
        for (LoopbackHttpServer* each : {&first, &otherPort, &otherHost})
            QVERIFY(client.get(withCredentials(each->url("/login"))).ok);

        const HttpResult result = client.get(withCredentials(first.url("/start")));
        QVERIFY2(result.ok, qPrintable(result.errorText));
        QCOMPARE(result.body, QByteArray("landed"));

        const LoopbackHttpServer::Request landed = server(landingServer).requestsTo("/landing").last();
        QCOMPARE(landed.header("X-Plain"), QByteArray("kept"));
        const QByteArray cookies = landed.header("Cookie");
        if (credentialsArrive) {
            QCOMPARE(landed.header("Authorization"), QByteArray("Bearer TOPSECRET"));
            QCOMPARE(cookies, QByteArray("given=CALLER; session=SERVERSET"));
        } else {
            QVERIFY(!landed.hasHeader("Authorization"));
            QVERIFY2(!cookies.contains("CALLER"), cookies.constData());
            // The other server's own cookie is its own to get back.
            QCOMPARE(cookies, QByteArray("session=SERVERSET"));
        }
    }

    // A server never receives the cookie another port set, even without a redirect.
    void cookiesAreKeptPerServer()
    {
        CurlHttpClient client(directHttp());
        QVERIFY(client.get(withCredentials(first.url("/login"))).ok);
        HttpRequest plain;
        plain.url = otherPort.url("/landing");
        QVERIFY(client.get(plain).ok);
        QVERIFY(!otherPort.requestsTo("/landing").last().hasHeader("Cookie"));
    }

    // Ten redirects are followed, the eleventh is refused, whatever the
    // request allows; the text names the address whose redirect was refused.
    void atMostTenRedirects_data()
    {
        QTest::addColumn<int>("chain");
        QTest::addColumn<int>("maxRedirects");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("ten") << 10 << 10 << QString();
        QTest::newRow("eleven") << 11 << 10 << QStringLiteral("More than 10 redirects: ") + first.address("/hop/1");
        QTest::newRow("eleven, more allowed") << 11 << 50
                                              << QStringLiteral("More than 10 redirects: ") + first.address("/hop/1");
        QTest::newRow("three of two") << 3 << 2 << QStringLiteral("More than 2 redirects: ") + first.address("/hop/1");
    }

    void atMostTenRedirects()
    {
        QFETCH(int, chain);
        QFETCH(int, maxRedirects);
        QFETCH(QString, errorText);
        // /hop/<chain> leads on to /hop/<chain - 1> ... /hop/1 to the landing.
        for (int hop = 1; hop <= chain; ++hop)
            first.on(QStringLiteral("/hop/%1").arg(hop),
                     Response::redirect(hop == 1 ? QStringLiteral("/landing") : QStringLiteral("/hop/%1").arg(hop - 1)));
        HttpRequest request = withCredentials(first.url(QStringLiteral("/hop/%1").arg(chain)));
        request.maxRedirects = maxRedirects;
        CurlHttpClient client(directHttp());
        const HttpResult result = client.get(request);
        QCOMPARE(result.errorText, errorText);
        QCOMPARE(result.ok, errorText.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHttpRedirects)
#include "test_http_redirects.moc"
