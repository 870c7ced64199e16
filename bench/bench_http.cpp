// The libcurl client against a bare libcurl easy handle, both against the
// same loopback server with kept-open connections: 100 sequential 10 kB GETs
// through one client, and one 50 MB download into memory. Each run measures
// both in turn, so that a busy machine slows them alike; the ratios are
// medians of the per-run ratios. The client is measured on a worker thread
// (where the feeds, the covers and the version check fetch) and on the
// user-interface thread (a local event loop waits for the transfer).

#include "support/BenchMeasure.h"
#include "net/CurlHttpClient.h"
#include "support/DirectHttp.h"
#include "support/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QThread>

#include <curl/curl.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Response = LoopbackHttpServer::Response;

constexpr int SequentialGets = 100;
constexpr qint64 SmallBytes = 10 * 1000;
constexpr qint64 LargeBytes = 50LL * 1000 * 1000;
constexpr int Runs = 5;

size_t append(char* data, size_t size, size_t count, void* body)
{
    static_cast<QByteArray*>(body)->append(data, qsizetype(size * count));
    return size * count;
}

// The same GETs on one bare easy handle: kept-open connection, nothing else set.
bool curlGets(const QUrl& url, int times, qint64 expectedBytes)
{
    CURL* easy = curl_easy_init();
    const QByteArray address = url.toEncoded();
    bool whole = true;
    for (int i = 0; i < times; ++i) {
        QByteArray body;
        curl_easy_setopt(easy, CURLOPT_URL, address.constData());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &append);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        whole = whole && curl_easy_perform(easy) == CURLE_OK && body.size() == expectedBytes;
    }
    curl_easy_cleanup(easy);
    return whole;
}

bool clientGets(const QUrl& url, int times, qint64 expectedBytes)
{
    CurlHttpClient client(directHttp());
    HttpRequest request;
    request.url = url;
    request.timeoutMs = 120000;
    bool whole = true;
    for (int i = 0; i < times; ++i) {
        const HttpResult result = client.get(request);
        whole = whole && result.ok && result.body.size() == expectedBytes;
    }
    return whole;
}

// Runs the work on a thread of its own and waits for it.
void onWorker(const std::function<void()>& work)
{
    QThread* thread = QThread::create(work);
    thread->start();
    thread->wait();
    delete thread;
}

double timed(bool& whole, const std::function<bool()>& work)
{
    return measure([&] { whole = work() && whole; }).wallMs;
}

struct Figures {
    std::vector<double> clientMs, uiThreadMs, curlMs, ratio, uiThreadRatio;

    void add(double client, double uiThread, double curl)
    {
        clientMs.push_back(client);
        uiThreadMs.push_back(uiThread);
        curlMs.push_back(curl);
        ratio.push_back(client / curl);
        uiThreadRatio.push_back(uiThread / curl);
    }

    void print(const QByteArray& name) const
    {
        printBench("http_" + name + "_ratio_to_curl", median(ratio), "x");
        printBench("http_" + name + "_ui_thread_ratio_to_curl", median(uiThreadRatio), "x");
        printBench("http_" + name + "_client_ms", median(clientMs), "ms", 1);
        printBench("http_" + name + "_client_ui_thread_ms", median(uiThreadMs), "ms", 1);
        printBench("http_" + name + "_curl_ms", median(curlMs), "ms", 1);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    LoopbackHttpServer server;
    server.keepConnectionsOpen();
    server.on("/small", Response::ok(QByteArray(SmallBytes, 's')));
    server.on("/large", Response::ok(QByteArray(LargeBytes, 'l')));
    const QUrl small = server.url("/small"), large = server.url("/large");

    bool whole = true;
    // One run of one figure: the three ways in an order that turns from run
    // to run, so that none always comes first.
    const auto measureRun = [&whole](Figures& figures, const QUrl& url, int times, qint64 bytes, int run) {
        double client = 0, uiThread = 0, curl = 0;
        const auto onClient = [&] { onWorker([&] { client = timed(whole, [&] { return clientGets(url, times, bytes); }); }); };
        const auto onCurl = [&] { onWorker([&] { curl = timed(whole, [&] { return curlGets(url, times, bytes); }); }); };
        const auto onUiThread = [&] { uiThread = timed(whole, [&] { return clientGets(url, times, bytes); }); };
        const std::vector<std::function<void()>> ways = {onClient, onCurl, onUiThread};
        for (size_t i = 0; i < ways.size(); ++i)
            ways[(i + size_t(run)) % ways.size()]();
        figures.add(client, uiThread, curl);
    };
    Figures sequential, download;
    for (int run = 0; run < Runs; ++run) {
        measureRun(sequential, small, SequentialGets, SmallBytes, run);
        measureRun(download, large, 1, LargeBytes, run);
    }
    if (!whole) {
        std::fprintf(stderr, "bench_http: a transfer failed\n");
        return 1;
    }
    sequential.print("sequential");
    download.print("download");
    return 0;
}
