/*
 * Shows that an HTTP transfer made by a CurlHttpClientFactory client ends with a "Cancelled"
 * failure when its request's cancel token fires. The token can fire from another thread, from the
 * waiting thread itself inside a progress callback, or before the request is sent, and stopAll on
 * the factory also ends transfers. The slow route sends its body for about twenty seconds, so only
 * a cancel can make a transfer fail. Each test first waits on a semaphore that the progress
 * callback releases, so that a cancel arrives while body bytes are actually flowing. Afterwards
 * the tests check the error text, the files left in a temporary folder and the number of requests
 * the server saw.
 */
#include "support/DownloadToFile.h"
#include "net/CurlHttpClientFactory.h"
#include "support/TestFiles.h"
#include "support/DirectHttp.h"
#include "support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>
#include <thread>

using Response = LoopbackHttpServer::Response;

namespace {

// Two hundred pieces a tenth of a second apart: a transfer that is not
// cancelled ends well, twenty seconds later, and the test sees ok.
const Response SlowBody = Response::ok(QByteArray(200 * 64, 's')).inPieces(200, 100);

// Hidden files are included, so a partly written download stored under a dot-name would also
// count.
QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// Runs the work on a thread of its own, with a client made there.
class Worker {
public:
    // factory is captured by reference and must outlive the thread; work is copied into the
    // thread's function.
    Worker(HttpClientFactory& factory, std::function<HttpResult(HttpClient&)> work)
        : thread_(QThread::create([&factory, work, this] {
              // The client is made on the worker thread itself, as the class comment describes.
              const std::unique_ptr<HttpClient> client = factory.make();
              result = work(*client);
          }))
    {
        thread_->start();
    }
    // Waits with no time limit, so if a QVERIFY returns early, leaving the scope blocks until the
    // transfer ends on its own.
    ~Worker() { thread_->wait(); }

    // Returns false if the thread is still running after 60 s; result may be read only after this
    // returns true.
    bool finish() { return thread_->wait(60000); }

    // Written by the worker thread and read by the test thread only after finish() has returned
    // true.
    HttpResult result;

private:
    std::unique_ptr<QThread> thread_;
};

} // namespace

class TestHttpCancellation : public QObject {
    Q_OBJECT

    LoopbackHttpServer server;
    CurlHttpClientFactory factory{directHttp()};

    // The key in the query lets the tests check that error texts leave the query out. The 60 s
    // limit is longer than the roughly 20 s body, so only a cancel can make the request fail. Each
    // progress callback releases one permit.
    HttpRequest slowRequest(QSemaphore& bodyFlows) const
    {
        HttpRequest request;
        request.url = server.url("/slow?apikey=TOPSECRET");
        request.timeoutMs = 60000;
        request.onProgress = [&bodyFlows](qint64) { bodyFlows.release(); };
        return request;
    }

private slots:
    void initTestCase() { server.on("/slow", SlowBody); }

    // A worker's transfer, and one the user-interface thread waits for in its
    // local event loop, both end when another thread cancels.
    void cancellingFromAnotherThreadEndsTheTransfer_data()
    {
        QTest::addColumn<QString>("into");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("onTheUserInterfaceThread");
        // Three destinations times two cancelling arrangements give six rows.
        for (const bool waiting : {false, true}) {
            const char* thread = waiting ? "user-interface thread, " : "worker, ";
            QTest::addRow("%sinto memory", thread) << QString() << QByteArray() << waiting;
            QTest::addRow("%sinto a new file", thread) << QStringLiteral("cover.jpg") << QByteArray() << waiting;
            QTest::addRow("%sover an older file", thread) << QStringLiteral("cover.jpg") << QByteArray("the older cover")
                                                          << waiting;
        }
    }

    void cancellingFromAnotherThreadEndsTheTransfer()
    {
        QFETCH(QString, into);
        QFETCH(QByteArray, before);
        QFETCH(bool, onTheUserInterfaceThread);
        QTemporaryDir dir;
        const QString path = dir.filePath(into);
        if (!before.isEmpty())
            writeFile(path, before);
        QSemaphore bodyFlows;
        const HttpRequest request = slowRequest(bodyFlows);
        const auto fetch = [&](HttpClient& client) {
            // An empty name means the body is kept in memory through get(); otherwise the body is
            // written to the file through getToFile().
            return into.isEmpty() ? client.get(request) : client.getToFile(request, path);
        };

        HttpResult result;
        // Here the fetch runs on this thread, and a separate std::thread cancels as soon as the
        // first body bytes arrive. If no bytes come within 30 s, nothing is cancelled, the body
        // finishes, and the !ok check fails.
        if (onTheUserInterfaceThread) {
            std::thread canceller([&] {
                if (bodyFlows.tryAcquire(1, 30000))
                    request.cancel.cancel();
            });
            result = fetch(*factory.make());
            canceller.join();
        } else {
            // The worker owns the transfer, while this thread waits for body bytes and then
            // cancels through the shared request.
            Worker worker(factory, fetch);
            QVERIFY(bodyFlows.tryAcquire(1, 30000));
            request.cancel.cancel();
            QVERIFY(worker.finish());
            result = worker.result;
        }

        QVERIFY(!result.ok);
        QVERIFY2(result.errorText.startsWith(QLatin1String("Cancelled: ")), qPrintable(result.errorText));
        QVERIFY(!result.errorText.contains(QLatin1String("TOPSECRET")));
        // With nothing written beforehand, the folder must stay empty, including for the in-memory
        // rows; an older file must keep its content and must be the only entry.
        if (before.isEmpty()) {
            QVERIFY(filesIn(dir).isEmpty());
        } else {
            QCOMPARE(readFile(path), before);
            QCOMPARE(filesIn(dir), QStringList{into});
        }
    }

    // The closing program stops every worker's download, and whatever a
    // worker asks for afterwards fails at once without reaching a server.
    void stopAllEndsEveryClientOfTheFactory()
    {
        // A separate factory is used, so stopAll cannot touch the member factory that is checked
        // at the end.
        CurlHttpClientFactory closing{directHttp()};
        QTemporaryDir dir;
        QSemaphore firstFlows, secondFlows;
        const HttpRequest firstRequest = slowRequest(firstFlows), secondRequest = slowRequest(secondFlows);
        const auto download = [&dir](const HttpRequest& request, const QString& name) {
            return [&dir, &request, name](HttpClient& client) { return client.getToFile(request, dir.filePath(name)); };
        };
        Worker first(closing, download(firstRequest, QStringLiteral("first.jpg")));
        Worker second(closing, download(secondRequest, QStringLiteral("second.jpg")));
        // Both transfers must be receiving body bytes before stopAll, so the stop ends transfers
        // that are under way, not ones still being set up.
        QVERIFY(firstFlows.tryAcquire(1, 30000));
        QVERIFY(secondFlows.tryAcquire(1, 30000));

        closing.stopAll();
        QVERIFY(first.finish());
        QVERIFY(second.finish());
        // The request count is taken before the late download; the later comparison proves that
        // the late download never reached the server.
        const qsizetype seen = server.requestsTo("/slow").size();
        Worker late(closing, [&](HttpClient& client) {
            return DownloadUrlToFile(client, server.address("/slow"), dir.filePath(QStringLiteral("late.jpg")));
        });
        QVERIFY(late.finish());

        for (const HttpResult& result : {first.result, second.result, late.result}) {
            QVERIFY(!result.ok);
            QVERIFY2(result.errorText.startsWith(QLatin1String("Cancelled")), qPrintable(result.errorText));
        }
        QCOMPARE(server.requestsTo("/slow").size(), seen);
        QVERIFY(filesIn(dir).isEmpty());

        // Only that factory's clients stopped.
        const std::unique_ptr<HttpClient> other = factory.make();
        server.on("/fine", Response::ok("fine"));
        QVERIFY(DownloadUrlToFile(*other, server.address("/fine"), dir.filePath(QStringLiteral("fine.txt"))).ok);
    }

    // The waiting thread itself may cancel (a button pressed while it waits in
    // its local event loop).
    void aCancelOnTheWaitingThreadEndsTheTransfer()
    {
        QSemaphore bodyFlows;
        HttpRequest request = slowRequest(bodyFlows);
        // The token is copied into the callback; cancelling the copy must end this same request,
        // which the test relies on. The cancel happens on the first progress call, inside the
        // thread that waits.
        request.onProgress = [token = request.cancel](qint64) { token.cancel(); };
        const std::unique_ptr<HttpClient> client = factory.make();
        const HttpResult result = client->get(request);
        QVERIFY(!result.ok);
        QVERIFY2(result.errorText.startsWith(QLatin1String("Cancelled")), qPrintable(result.errorText));
    }

    void aRequestCancelledBeforehandNeverReachesTheServer()
    {
        server.on("/untouched", Response::ok("never asked for"));
        HttpRequest request;
        request.url = server.url("/untouched");
        // The token fires before get() is called, so the server's request log for this route must
        // stay empty.
        request.cancel.cancel();
        const std::unique_ptr<HttpClient> client = factory.make();
        QVERIFY(!client->get(request).ok);
        QCOMPARE(server.requestsTo("/untouched").size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHttpCancellation)
#include "test_http_cancellation.moc"
