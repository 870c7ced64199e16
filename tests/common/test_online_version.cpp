#include "crypto/AddressCipher.h"
#include "net/OnlineVersion.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedServices.h"

#include <QtTest>

using Response = LoopbackHttpServer::Response;
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {

const QString FetchFailed = QStringLiteral(
    "FEHLER : Konnte nicht prüfen, ob eine neue Version Online ist. Der Updateserver ist entweder nicht "
    "erreichbar oder die Antwort fehlerhaft");

const QString Descriptor = QStringLiteral("/update/settings.ini");

} // namespace

class TestOnlineVersion : public QObject {
    Q_OBJECT

    // As the splash does it: the update server's base address from the
    // configuration, the descriptor's path, enciphered.
    static QString encipheredDescriptor(const ScriptedServices& world)
    {
        return EncipherAddress(world.config.updateServer + Descriptor, world.config.addressPassphrase);
    }

private slots:
    void theBodyWithoutItsCrLfPairs_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("version");
        QTest::newRow("plain") << QByteArray("v3.120114") << QStringLiteral("v3.120114");
        QTest::newRow("trailing line breaks") << QByteArray("v3.120114\r\n\r\n") << QStringLiteral("v3.120114");
        QTest::newRow("pair inside") << QByteArray("v3.\r\n120114") << QStringLiteral("v3.120114");
        QTest::newRow("upper case, no v") << QByteArray("V3.2-beta_1+x") << QStringLiteral("V3.2-beta_1+x");
        QTest::newRow("digits only") << QByteArray("3") << QStringLiteral("3");
    }

    void theBodyWithoutItsCrLfPairs()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, version);
        LoopbackHttpServer server;
        server.on(Descriptor, Response::ok(body));
        ScriptedServices world;
        world.config.updateServer = server.address(QString());
        Services services = world.services();

        const std::optional<QString> fetched = FetchOnlineVersion(services, encipheredDescriptor(world));
        QVERIFY(fetched.has_value());
        QCOMPARE(*fetched, version);
        QVERIFY(world.dialogs.shown.isEmpty());
        QCOMPARE(world.desktop.beeps, 0);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().method, QByteArray("GET"));
        QCOMPARE(server.requests().first().path, Descriptor);
    }

    void aRedirectedDescriptorIsRead()
    {
        LoopbackHttpServer server;
        server.on(Descriptor, Response::redirect("/mirror/settings.ini"));
        server.on("/mirror/settings.ini", Response::ok("v3.2\r\n"));
        ScriptedServices world;
        world.config.updateServer = server.address(QString());
        Services services = world.services();
        QCOMPARE(FetchOnlineVersion(services, encipheredDescriptor(world)), std::optional<QString>(QStringLiteral("v3.2")));
    }

    void failures_data()
    {
        QTest::addColumn<Response>("response");
        QTest::newRow("not found") << Response::status(404, "v3.9");
        QTest::newRow("server error") << Response::status(500);
        QTest::newRow("broken transfer") << Response::broken("v3.1", 10);
        QTest::newRow("redirect loop") << Response::redirect(Descriptor);
        // Answers that arrive but are no version text: never offered as an update.
        QTest::newRow("empty") << Response::ok({});
        QTest::newRow("no digit") << Response::ok("abc");
        QTest::newRow("a sign first") << Response::ok("-1");
        QTest::newRow("markup") << Response::ok("<html><body><h1>v3.2</h1></body></html>");
        QTest::newRow("markup after a version") << Response::ok("v3.2<script>");
        QTest::newRow("several lines") << Response::ok("v3.2\nv3.3");
        QTest::newRow("lone CR and LF") << Response::ok("v3\r1\n2");
        QTest::newRow("LF CR is no pair") << Response::ok("v3\n\r");
        QTest::newRow("blanks around") << Response::ok(" v3.1 \t\r\n");
        QTest::newRow("ANSI text") << Response::ok("v3.1 M\xe4rz \x80");
        QTest::newRow("longer than a version") << Response::ok("v3." + QByteArray(100, '1'));
        QTest::newRow("a body without end, read only up to the limit") << Response::endless();
        QTest::newRow("a body over the limit") << Response::ok(QByteArray(200000, '3'));
    }

    // Beep, then the German error dialog exactly once, and no version.
    void failures()
    {
        QFETCH(Response, response);
        LoopbackHttpServer server;
        server.on(Descriptor, response);
        ScriptedServices world;
        world.config.updateServer = server.address(QString());
        Services services = world.services();

        QCOMPARE(FetchOnlineVersion(services, encipheredDescriptor(world)), std::nullopt);
        QCOMPARE(world.desktop.beeps, 1);
        QCOMPARE(world.dialogs.shown.size(), 1);
        QCOMPARE(world.dialogs.shown.first().kind, QStringLiteral("error"));
        QCOMPARE(world.dialogs.shown.first().text, FetchFailed);
    }

    void addressesThatLeadNowhere_data()
    {
        QTest::addColumn<QString>("cipherText");
        QTest::addColumn<QString>("passphrase");
        const QString passphrase = BuildConfig::defaults().addressPassphrase;
        QTest::newRow("unreachable server")
            << EncipherAddress(LoopbackHttpServer::unreachableUrl(Descriptor).toString(), passphrase) << passphrase;
        QTest::newRow("empty address") << EncipherAddress(QString(), passphrase) << passphrase;
        QTest::newRow("cipher text that is no Base64") << QStringLiteral("%%% kein Text %%%") << passphrase;
        QTest::newRow("enciphered under another passphrase")
            << EncipherAddress(QStringLiteral("http://127.0.0.1:1/update/settings.ini"), QStringLiteral("other"))
            << passphrase;
    }

    void addressesThatLeadNowhere()
    {
        QFETCH(QString, cipherText);
        QFETCH(QString, passphrase);
        ScriptedServices world;
        world.config.addressPassphrase = passphrase;
        Services services = world.services();

        QCOMPARE(FetchOnlineVersion(services, cipherText), std::nullopt);
        QCOMPARE(world.desktop.beeps, 1);
        QCOMPARE(world.dialogs.texts(), QStringList{FetchFailed});
    }

    // The configured passphrase keys the cipher, not the built-in one.
    void theConfiguredPassphraseIsUsed()
    {
        LoopbackHttpServer server;
        server.on(Descriptor, Response::ok("v3.5"));
        ScriptedServices world;
        world.config.updateServer = server.address(QString());
        world.config.addressPassphrase = QStringLiteral("a passphrase of this installation");
        Services services = world.services();
        QCOMPARE(FetchOnlineVersion(services, encipheredDescriptor(world)), std::optional<QString>(QStringLiteral("v3.5")));
    }
};

QTEST_GUILESS_MAIN(TestOnlineVersion)
#include "test_online_version.moc"
