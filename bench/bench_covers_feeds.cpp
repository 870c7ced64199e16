// The cover search and the news feeds against loopback servers: the time
// from a film's add in the real window to its cover on disk, and from a
// worker's start (beside the same two requests made directly on one
// thread); the window's close with three workers caught in a stalling
// server (beside a close without workers), and the stop alone; one loading
// pass of the three news feeds.

#include "pages/FilmPagesWorld.h"

#include "support/BenchMeasure.h"
#include "support/LoopbackHttpServer.h"
#include "support/Pictures.h"
#include "support/ScriptedContext.h"

#include "covers/CoverFiles.h"
#include "mainwindow/TMainForm.h"
#include "log/LogBook.h"
#include "news/NewsFeeds.h"
#include "coversearch/CoverSearch.h"
#include "pages/StartPage.h"
#include "session/AppContext.h"

#include <QApplication>
#include <QEventLoop>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTreeWidget>

#include <memory>
#include <vector>

using Response = LoopbackHttpServer::Response;

namespace {

constexpr int CoverRuns = 15;
constexpr int WindowAdds = 9;
constexpr int CloseRuns = 5;
constexpr int StopRuns = 5;
constexpr int FeedRuns = 9;
constexpr int StalledWorkers = 3;
constexpr int FeedItems = 50;

// A result page of realistic size (a real one is some 300 KB) with the
// first picture link in it.
QByteArray resultPage(const QString& link)
{
    QByteArray page = "<html><body>" + QByteArray(150 * 1024, ' ');
    page += "<a m=\"{purl:&quot;http://site.example/&quot;,imgurl:&quot;" + link.toUtf8() + "&quot;,turl:&quot;t&quot;}\">";
    page += QByteArray(150 * 1024, ' ') + "</body></html>";
    return page;
}

QByteArray feed(int items)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>News</title>";
    for (int i = 0; i < items; ++i)
        xml += "<item><title>Meldung " + QByteArray::number(i) + "</title><link>http://news.example/" +
               QByteArray::number(i) + ".html</link><description>" + QByteArray(300, 'd') + "</description></item>";
    return xml + "</channel></rss>";
}

// A cover of about 120 KiB (an uncompressed bitmap); only a picture becomes a cover.
QByteArray coverPicture()
{
    return pictureBytes(210, 190, "BMP");
}

// Scripted seams over a temporary program folder, as the tests have them.
struct World : ScriptedContext {
    World() { QDir(scripted.temporary.path()).mkpath(QStringLiteral("cover")); }
};

void workerToDisk()
{
    LoopbackHttpServer server;
    const QByteArray picture = coverPicture();
    server.on(QStringLiteral("/images/search"), Response::ok(resultPage(server.address(QStringLiteral("/pic.jpg")))));
    server.on(QStringLiteral("/pic.jpg"), Response::ok(picture));

    World world;
    world.services.config.imageSearch = server.address(QString());
    CoverSearch search(world.context, [] {});
    std::vector<double> worker;
    std::vector<double> direct;
    for (int run = 0; run < CoverRuns; ++run) {
        const QString title = QStringLiteral("Film %1").arg(run);
        const QString cover = CoverFiles::coverFilePath(world.scripted.folder(), title);
        worker.push_back(measure([&] {
                             search.start(title);
                             search.wait(60000);
                         }).wallMs);
        if (QFile(cover).size() != picture.size())
            qFatal("cover %s not written", qPrintable(title));

        // The same two requests, made on this thread without a worker.
        direct.push_back(measure([&] {
                             const std::unique_ptr<HttpClient> client = world.scripted.httpClients.make();
                             HttpRequest request;
                             request.url = server.url(QStringLiteral("/images/search?q=x"));
                             client->get(request);
                             request.url = server.url(QStringLiteral("/pic.jpg"));
                             client->getToFile(request, world.scripted.path(QStringLiteral("direct.jpg")));
                         }).wallMs);
    }
    printBench("cover_worker_to_disk_ms", median(worker), "ms");
    printBench("cover_direct_requests_ms", median(direct), "ms");
    printBench("cover_worker_ratio_to_direct", median(worker) / median(direct), "x", 2);
}

void serveCovers(LoopbackHttpServer& server, const Response& search)
{
    server.on(QStringLiteral("/images/search"), search);
    server.on(QStringLiteral("/pic.jpg"), Response::ok(coverPicture()));
}

void waitForRequests(const LoopbackHttpServer& server, const QString& path, int count)
{
    QElapsedTimer waiting;
    waiting.start();
    while (server.requestsTo(path).size() < count && waiting.elapsed() < 30000)
        QThread::msleep(5);
    if (server.requestsTo(path).size() < count)
        qFatal("the workers did not reach the server");
}

// A click on the add button of the new-film page until the cover is on disk.
void windowAddToDisk()
{
    LoopbackHttpServer server;
    serveCovers(server, Response::ok(resultPage(server.address(QStringLiteral("/pic.jpg")))));
    FilmPagesWorld world;
    world.shell.services.config.imageSearch = server.address(QString());
    world.shell.scripted.online.online = true;
    std::vector<double> adds;
    for (int run = 0; run < WindowAdds; ++run) {
        const QString title = QStringLiteral("Window film %1").arg(run);
        world.fillEntry(title);
        adds.push_back(measure([&] {
                           world.click("BitBtnAddMovie");
                           world.window()->coverSearch().wait(60000);
                       }).wallMs);
        if (!QFile::exists(CoverFiles::coverFilePath(world.shell.scripted.folder(), title)))
            qFatal("cover of %s not written", qPrintable(title));
        QCoreApplication::processEvents();
    }
    printBench("cover_window_add_to_disk_ms", median(adds), "ms");
}

// The whole close of the window (log book, settings, backup, enciphering),
// with three workers waiting on an image search that never answers, beside
// the same close without workers.
double windowClose(int stalledWorkers)
{
    std::vector<double> closes;
    for (int run = 0; run < CloseRuns; ++run) {
        LoopbackHttpServer server;
        serveCovers(server, Response::silent());
        FilmPagesWorld world;
        world.shell.services.config.imageSearch = server.address(QString());
        world.shell.scripted.online.online = true;
        for (int i = 0; i < stalledWorkers; ++i) {
            world.fillEntry(QStringLiteral("Stalled film %1").arg(i));
            world.click("BitBtnAddMovie");
        }
        waitForRequests(server, QStringLiteral("/images/search"), stalledWorkers);
        closes.push_back(measure([&] { world.click("SpeedButtonCLOSEAPP"); }).wallMs);
        if (!world.window()->closed() || world.window()->coverSearch().running() != 0)
            qFatal("the close did not end the workers");
    }
    return median(closes);
}

void windowCloses()
{
    const double withWorkers = windowClose(StalledWorkers);
    const double without = windowClose(0);
    printBench("window_close_3_stalled_workers_ms", withWorkers, "ms");
    printBench("window_close_no_workers_ms", without, "ms");
    printBench("window_close_ratio_stalled_to_none", withWorkers / without, "x", 2);
}

// What the close adds with three workers waiting on a server that stalls:
// stopping every client and waiting for the workers to end.
void stopWithStalledWorkers(bool stallInSearch, const char* name)
{
    std::vector<double> stops;
    for (int run = 0; run < StopRuns; ++run) {
        LoopbackHttpServer server;
        server.on(QStringLiteral("/images/search"),
                  stallInSearch ? Response::silent() : Response::ok(resultPage(server.address(QStringLiteral("/pic.jpg")))));
        server.on(QStringLiteral("/pic.jpg"), Response::ok(QByteArray(1 << 20, 'p')).inPieces(1024, 1000));
        const QString stalled = stallInSearch ? QStringLiteral("/images/search") : QStringLiteral("/pic.jpg");

        World world;
        world.services.config.imageSearch = server.address(QString());
        CoverSearch search(world.context, [] {});
        for (int i = 0; i < StalledWorkers; ++i)
            search.start(QStringLiteral("Stalled %1").arg(i));
        waitForRequests(server, stalled, StalledWorkers);
        stops.push_back(measure([&] {
                            search.cancel();
                            world.scripted.httpClients.stopAll();
                            if (!search.stop())
                                qFatal("a stopped worker did not end");
                        }).wallMs);
    }
    printBench(name, median(stops), "ms");
}

void newsFeedPass()
{
    LoopbackHttpServer server;
    const QByteArray xml = feed(FeedItems);
    for (const char* path : {"/site/kino/neu-im-kino/rss.xml", "/charts/rss/charts/", "/site/kino/news-und-specials/rss.xml"})
        server.on(QLatin1String(path), Response::ok(xml));
    World world;
    world.services.config.cinemaNewsSite = server.address(QStringLiteral("/site"));
    world.services.config.chartsSite = server.address(QStringLiteral("/charts"));
    StartPage page;
    NewsFeeds feeds(world.context, {*page.ListViewKINONEWS, *page.ListViewKINOCHARTS, *page.ListViewFILMNEWS});
    std::vector<double> passes;
    for (int run = 0; run < FeedRuns; ++run)
        passes.push_back(measure([&] {
                             // A pass runs on a worker: measured to its end.
                             QEventLoop ended;
                             QObject::connect(&feeds, &NewsFeeds::passEnded, &ended, &QEventLoop::quit);
                             feeds.loadAll();
                             ended.exec();
                         }).wallMs);
    if (page.ListViewFILMNEWS->topLevelItemCount() != FeedItems)
        qFatal("the feeds did not load");
    printBench("news_feeds_pass_3x50_items_ms", median(passes), "ms");
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    windowAddToDisk();
    workerToDisk();
    windowCloses();
    stopWithStalledWorkers(true, "close_stop_3_workers_stalled_search_ms");
    stopWithStalledWorkers(false, "close_stop_3_workers_stalled_picture_ms");
    newsFeedPass();
    return 0;
}
