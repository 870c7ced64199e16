#include "net/CurlHttpClient.h"
#include "support/LoopbackHttpServer.h"

#include <QtTest>

using Response = LoopbackHttpServer::Response;

namespace {

// Sets a variable of this process's environment for as long as it lives.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        if (wasSet_)
            qputenv(name_, before_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool wasSet_;
    QByteArray before_;
};

} // namespace

// The proxy a client uses: [Network] Proxy when it names one, none for
// "none", else the environment's (http_proxy with its no_proxy exceptions).
class TestHttpProxy : public QObject {
    Q_OBJECT

    LoopbackHttpServer target; // the address asked for
    LoopbackHttpServer proxy;  // stands in for a proxy: answers the whole address it is asked for

private slots:
    void initTestCase()
    {
        target.on("/feed", Response::ok("direct"));
        proxy.on("/feed", Response::ok("through the proxy"));
    }

    void theProxyOfTheSettingOrTheEnvironment_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("environmentProxy");
        QTest::addColumn<QByteArray>("noProxy");
        QTest::addColumn<bool>("throughTheProxy");

        const QByteArray standIn = proxy.address().toLatin1();
        const QByteArray dead = LoopbackHttpServer::unreachableUrl().toString().toLatin1();
        QTest::newRow("empty: the environment's proxy") << QString() << standIn << QByteArray() << true;
        QTest::newRow("empty, none in the environment") << QString() << QByteArray() << QByteArray() << false;
        QTest::newRow("empty: the environment's exceptions") << QString() << standIn << QByteArray("127.0.0.1") << false;
        QTest::newRow("none ignores the environment") << QStringLiteral("none") << standIn << QByteArray() << false;
        QTest::newRow("None, any letter case") << QStringLiteral("None") << standIn << QByteArray() << false;
        QTest::newRow("an address") << proxy.address() << QByteArray() << QByteArray() << true;
        QTest::newRow("an address before the environment's") << proxy.address() << dead << QByteArray() << true;
    }

    void theProxyOfTheSettingOrTheEnvironment()
    {
        QFETCH(QString, setting);
        QFETCH(QByteArray, environmentProxy);
        QFETCH(QByteArray, noProxy);
        QFETCH(bool, throughTheProxy);
        const EnvironmentValue http("http_proxy", environmentProxy), exceptions("no_proxy", noProxy);
        const qsizetype proxied = proxy.requests().size();

        CurlHttpClient client(HttpSettings{setting, {}});
        HttpRequest request;
        request.url = target.url("/feed");
        const HttpResult result = client.get(request);
        QVERIFY2(result.ok, qPrintable(result.errorText));
        QCOMPARE(result.body, throughTheProxy ? QByteArray("through the proxy") : QByteArray("direct"));
        QCOMPARE(proxy.requests().size(), proxied + (throughTheProxy ? 1 : 0));
        if (throughTheProxy) // a proxy is asked for the whole address
            QCOMPARE(proxy.requests().last().target, target.address("/feed").toLatin1());
    }
};

QTEST_GUILESS_MAIN(TestHttpProxy)
#include "test_http_proxy.moc"
