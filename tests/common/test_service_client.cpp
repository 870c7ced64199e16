#include "net/ServiceClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/Pictures.h"
#include "support/ScriptedServices.h"
#include "support/TestFiles.h"

#include <QLocale>
#include <QTimeZone>
#include <QtTest>

using Response = LoopbackHttpServer::Response;
using Outcome = ServiceAnswer::Outcome;
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)
Q_DECLARE_METATYPE(ServiceAnswer::Outcome)

namespace {

const QString Path = QStringLiteral("/svc/3/movie/603");
const QString Key = QStringLiteral("0815-SECRET-key");
// A JWT as TMDb hands out its read-access tokens.
const QString Token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJhdWQiOiJ0ZXN0In0.c2lnbmF0dXJl");

ServiceRequest requestTo(const QString& address, const QString& key = {})
{
    ServiceRequest request;
    request.service = QStringLiteral("TMDb");
    request.address = address;
    request.key = key;
    request.keyQueryName = QStringLiteral("api_key");
    request.http.timeoutMs = 10000;
    return request;
}

QString httpDate(const QDateTime& moment)
{
    return QLocale::c().toString(moment.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
}

} // namespace

class TestServiceClient : public QObject {
    Q_OBJECT

private slots:
    // The key goes where its service wants it, and only there.
    void theKeyIsPlaced_data()
    {
        QTest::addColumn<QString>("pathAndQuery");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("queryName");
        QTest::addColumn<bool>("tokenAsBearer");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("authorization");

        QTest::newRow("a key after the query") << "/svc/search?query=Heat&page=1" << Key << "api_key" << true
                                               << QByteArray("/svc/search?query=Heat&page=1&api_key=0815-SECRET-key")
                                               << QByteArray();
        QTest::newRow("a key as the only query value") << "/rt/movies/9.json" << Key << "apikey" << false
                                                       << QByteArray("/rt/movies/9.json?apikey=0815-SECRET-key")
                                                       << QByteArray();
        QTest::newRow("a key percent-encoded") << "/svc?q=1" << "a b&c=d/ü" << "api_key" << true
                                               << QByteArray("/svc?q=1&api_key=a%20b%26c%3Dd%2F%C3%BC") << QByteArray();
        QTest::newRow("a read-access token as bearer") << "/svc/search?query=Heat" << Token << "api_key" << true
                                                       << QByteArray("/svc/search?query=Heat")
                                                       << ("Bearer " + Token.toLatin1());
        QTest::newRow("a token where the service takes no bearer")
            << "/rt/m.json" << Token << "apikey" << false << ("/rt/m.json?apikey=" + Token.toLatin1()) << QByteArray();
        QTest::newRow("no key") << "/svc/search?query=Heat" << QString() << "api_key" << true
                                << QByteArray("/svc/search?query=Heat") << QByteArray();
    }

    void theKeyIsPlaced()
    {
        QFETCH(QString, pathAndQuery);
        QFETCH(QString, key);
        QFETCH(QString, queryName);
        QFETCH(bool, tokenAsBearer);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, authorization);

        LoopbackHttpServer server;
        server.on(QUrl(pathAndQuery).path(), Response::ok("{}"));
        ScriptedServices world;
        ServiceRequest request = requestTo(server.address(pathAndQuery), key);
        request.keyQueryName = queryName;
        request.tokenAsBearer = tokenAsBearer;

        const ServiceAnswer answer = ServiceClient(world.http).get(request);

        QVERIFY2(answer.ok(), qPrintable(answer.reason));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().target, target);
        QCOMPARE(server.requests().first().header("Authorization"), authorization);
    }

    // Each status a caller tells apart, with its reason in the request's
    // language; the address quoted is the one asked, never with its query.
    void theStatusTellsTheOutcome_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("german");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("reason"); // %1: the address asked, without its query

        QTest::newRow("ok") << Response::ok("{}") << Key << true << Outcome::Ok << QString();
        QTest::newRow("no content") << Response::status(204) << Key << true << Outcome::Ok << QString();
        QTest::newRow("key refused") << Response::status(401, "{}") << Key << true << Outcome::KeyRefused
                                     << "TMDb hat den Schlüssel abgelehnt (HTTP 401): %1";
        QTest::newRow("key refused, 403, English") << Response::status(403) << Key << false << Outcome::KeyRefused
                                                   << "TMDb refused the key (HTTP 403): %1";
        QTest::newRow("refused without a key") << Response::status(401) << QString() << true << Outcome::Refused
                                               << "TMDb verweigert den Zugriff (HTTP 401): %1";
        QTest::newRow("not found") << Response::status(404) << Key << true << Outcome::NotFound
                                   << "TMDb hat unter dieser Adresse nichts gefunden (HTTP 404): %1";
        QTest::newRow("gone, English") << Response::status(410) << Key << false << Outcome::NotFound
                                       << "TMDb found nothing at this address (HTTP 410): %1";
        QTest::newRow("busy") << Response::status(429) << Key << true << Outcome::Busy
                              << "TMDb ist ausgelastet (HTTP 429): %1";
        QTest::newRow("disturbed") << Response::status(503) << Key << true << Outcome::Disturbed
                                   << "TMDb ist gerade gestört (HTTP 503): %1";
        QTest::newRow("disturbed, English") << Response::status(500) << Key << false << Outcome::Disturbed
                                            << "TMDb is disturbed right now (HTTP 500): %1";
        QTest::newRow("another status") << Response::status(418) << Key << false << Outcome::Refused
                                        << "TMDb answered HTTP 418: %1";
        QTest::newRow("cut off") << Response::broken("{\"res", 100) << Key << true << Outcome::NoConnection
                                 << "Keine Verbindung zu TMDb: *";
    }

    void theStatusTellsTheOutcome()
    {
        QFETCH(Response, response);
        QFETCH(QString, key);
        QFETCH(bool, german);
        QFETCH(Outcome, outcome);
        QFETCH(QString, reason);

        LoopbackHttpServer server;
        server.on(Path, response);
        ScriptedServices world;
        ServiceRequest request = requestTo(server.address(Path + QStringLiteral("?language=de-DE")), key);
        request.german = german;

        const ServiceAnswer answer = ServiceClient(world.http, &world.clock).get(request);

        QCOMPARE(answer.outcome, outcome);
        QCOMPARE(answer.ok(), outcome == Outcome::Ok);
        if (reason.endsWith(u'*'))
            QVERIFY2(answer.reason.startsWith(reason.chopped(1)), qPrintable(answer.reason));
        else if (!reason.isEmpty())
            QCOMPARE(answer.reason, reason.arg(server.address(Path)));
        QCOMPARE(world.clock.pauses, QList<int>());
    }

    void noConnection()
    {
        ScriptedServices world;
        const ServiceAnswer answer =
            ServiceClient(world.http).get(requestTo(LoopbackHttpServer::unreachableUrl(Path).toString()));
        QCOMPARE(answer.outcome, Outcome::NoConnection);
        QVERIFY2(answer.reason.startsWith(QLatin1String("Keine Verbindung zu TMDb: ")), qPrintable(answer.reason));
    }

    // A busy service is asked again after the wait its Retry-After names,
    // paused on the clock, as often as the request allows.
    void aBusyServiceIsWaitedFor_data()
    {
        QTest::addColumn<QList<Response>>("answers");
        QTest::addColumn<int>("busyWaits");
        QTest::addColumn<QList<int>>("pauses");
        QTest::addColumn<Outcome>("outcome");

        const Response busy = Response::status(429);
        const Response ok = Response::ok("{}");
        const QDateTime moment = FixedClock().moment;
        QTest::newRow("seconds") << QList<Response>{busy.withHeader("Retry-After", "7"), ok} << 2 << QList<int>{7000}
                                 << Outcome::Ok;
        QTest::newRow("an HTTP date")
            << QList<Response>{busy.withHeader("Retry-After", httpDate(moment.addSecs(30)).toLatin1()), ok} << 2
            << QList<int>{30000} << Outcome::Ok;
        QTest::newRow("a date gone by") << QList<Response>{busy.withHeader("Retry-After", httpDate(moment.addSecs(-5)).toLatin1()), ok}
                                        << 2 << QList<int>{0} << Outcome::Ok;
        QTest::newRow("no Retry-After") << QList<Response>{busy, ok} << 2 << QList<int>{1000} << Outcome::Ok;
        QTest::newRow("busy every time") << QList<Response>{busy.withHeader("Retry-After", "3")} << 2
                                         << QList<int>{3000, 3000} << Outcome::Busy;
        QTest::newRow("a wait too long") << QList<Response>{busy.withHeader("Retry-After", "61"), ok} << 2
                                         << QList<int>() << Outcome::Busy;
        QTest::newRow("no waits allowed") << QList<Response>{busy.withHeader("Retry-After", "1"), ok} << 0
                                          << QList<int>() << Outcome::Busy;
        // A 503 that names when to come back is busy like a 429; without Retry-After it is disturbed.
        const Response unavailable = Response::status(503);
        QTest::newRow("503 with seconds") << QList<Response>{unavailable.withHeader("Retry-After", "4"), ok} << 2
                                          << QList<int>{4000} << Outcome::Ok;
        QTest::newRow("503 with an HTTP date")
            << QList<Response>{unavailable.withHeader("Retry-After", httpDate(moment.addSecs(12)).toLatin1()), ok} << 2
            << QList<int>{12000} << Outcome::Ok;
        QTest::newRow("503 without Retry-After") << QList<Response>{unavailable, ok} << 2 << QList<int>()
                                                 << Outcome::Disturbed;
    }

    void aBusyServiceIsWaitedFor()
    {
        QFETCH(QList<Response>, answers);
        QFETCH(int, busyWaits);
        QFETCH(QList<int>, pauses);
        QFETCH(Outcome, outcome);

        LoopbackHttpServer server;
        server.on(Path, answers);
        ScriptedServices world;
        ServiceRequest request = requestTo(server.address(Path), Key);
        request.busyWaits = busyWaits;
        QList<QPair<int, int>> told;
        request.onBusyWait = [&](int seconds, int wait) { told.append({seconds, wait}); };

        const ServiceAnswer answer = ServiceClient(world.http, &world.clock).get(request);

        QCOMPARE(answer.outcome, outcome);
        QCOMPARE(world.clock.pauses, pauses);
        QCOMPARE(server.requests().size(), pauses.size() + 1);
        QCOMPARE(told.size(), pauses.size());
        for (int i = 0; i < told.size(); ++i)
            QCOMPARE(told[i], qMakePair(pauses[i] / 1000, i + 1));
    }

    // No text about a failed request quotes the key, wherever the address
    // carries it: in its query, in its path (a base address the user set
    // up so), percent-encoded, or in the address a redirect names.
    void theKeyIsMaskedInEveryReason_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pathAndQuery"); // %1: the key as it stands in the address
        QTest::addColumn<Response>("response");    // none: nothing listens there
        QTest::addColumn<bool>("reachable");

        const QString plain = Key;
        const QString odd = QStringLiteral("s3cr3t ü+&");
        QTest::newRow("in the query, refused") << plain << "/svc/movie?api_key=%1" << Response::status(401) << true;
        QTest::newRow("in the query, not found") << odd << "/svc/movie?x=%1" << Response::status(404) << true;
        QTest::newRow("in the path, not found") << plain << "/svc/%1/movie" << Response::status(404) << true;
        QTest::newRow("in the path, percent-encoded") << odd << "/svc/%1/movie" << Response::status(500) << true;
        QTest::newRow("in the path, unreachable") << plain << "/svc/%1/movie" << Response() << false;
        QTest::newRow("in a redirect's address")
            << plain << "/svc/movie"
            << Response::redirect(QStringLiteral("ftp://127.0.0.1/moved/") + plain + QStringLiteral("/movie")) << true;
    }

    void theKeyIsMaskedInEveryReason()
    {
        QFETCH(QString, key);
        QFETCH(QString, pathAndQuery);
        QFETCH(Response, response);
        QFETCH(bool, reachable);

        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(key));
        const QString where = pathAndQuery.contains(QLatin1String("%1")) ? pathAndQuery.arg(encoded) : pathAndQuery;
        LoopbackHttpServer server;
        server.on(QUrl(where).path(), response);
        const QString address = reachable ? server.address(where)
                                          : LoopbackHttpServer::unreachableUrl(where).toString();
        ScriptedServices world;
        ServiceRequest request = requestTo(address, key);
        request.keyQueryName = QStringLiteral("apikey");

        const ServiceAnswer answer = ServiceClient(world.http).get(request);

        QVERIFY(!answer.ok());
        QVERIFY2(!answer.reason.isEmpty(), "a failure says why");
        for (const QString& trace : {key, encoded, QString::fromLatin1(QUrl::toPercentEncoding(key, " ")).replace(u' ', u'+')})
            QVERIFY2(!answer.reason.contains(trace), qPrintable(answer.reason));
        QVERIFY2(!answer.reason.contains(QLatin1String("SECRET")) && !answer.reason.contains(QLatin1String("s3cr3t")),
                 qPrintable(answer.reason));
    }

    // A picture replaces the file only when its bytes decode as one; an
    // HTML page in its place is a failed download and stores nothing.
    void onlyAPictureIsStored_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("stored");

        QTest::newRow("a JPEG") << Response::ok(jpeg(40, 60)) << Outcome::Ok << true;
        QTest::newRow("a PNG") << Response::ok(pictureBytes(8, 8, "PNG")) << Outcome::Ok << true;
        QTest::newRow("an HTML page")
            << Response::ok("<!DOCTYPE html><html><body>Access denied</body></html>").withHeader("Content-Type", "image/jpeg")
            << Outcome::NotAPicture << false;
        QTest::newRow("a JPEG cut short") << Response::ok(jpeg(400, 600).left(300)) << Outcome::NotAPicture << false;
        QTest::newRow("empty") << Response::ok({}) << Outcome::NotAPicture << false;
        QTest::newRow("not found") << Response::status(404, "<html>404</html>") << Outcome::NotFound << false;
    }

    void onlyAPictureIsStored()
    {
        QFETCH(Response, response);
        QFETCH(Outcome, outcome);
        QFETCH(bool, stored);

        LoopbackHttpServer server;
        server.on(QStringLiteral("/poster.jpg"), response);
        ScriptedServices world;
        const QString cover = world.path(QStringLiteral("cover.jpg"));
        const QByteArray before = jpeg(10, 10);
        writeFile(cover, before);
        ServiceRequest request = requestTo(server.address(QStringLiteral("/poster.jpg")));
        request.service = QStringLiteral("Bilderdienst");

        const ServiceAnswer answer = ServiceClient(world.http).getPicture(request, cover);

        QCOMPARE(answer.outcome, outcome);
        QCOMPARE(readFile(cover), stored ? response.body : before);
        if (outcome == Outcome::NotAPicture)
            QCOMPARE(answer.reason, QStringLiteral("Die Antwort von Bilderdienst ist kein Bild: ")
                                        + server.address(QStringLiteral("/poster.jpg")));
        QCOMPARE(QDir(world.temporary.path()).entryList(QDir::Files), QStringList{"cover.jpg"});
    }
};

QTEST_MAIN(TestServiceClient)
#include "test_service_client.moc"
