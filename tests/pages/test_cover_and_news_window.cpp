// The cover search and the news feeds in the real main window: an add while
// online starts a worker that writes the cover, a refused duplicate leaves
// the stored film's cover alone, the close ends running workers; the news
// timer loads the feeds a second after start, waits for the connection check
// and shows the offline rows while offline; the news lists take clicks.

#include "FilmPagesWorld.h"

#include "covers/CoverFiles.h"
#include "coversearch/CoverSearch.h"

#include "support/LoopbackHttpServer.h"
#include "support/Pictures.h"
#include "support/TestFiles.h"

#include "videoschrank/TVideoSchrank.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>

using Response = LoopbackHttpServer::Response;

namespace {

// Builds the smallest result page the image search reads: one anchor whose m attribute holds an
// HTML-escaped object, and only its imgurl key carries the given link, so the cover the add
// downloads is whatever that link serves.
QByteArray resultPage(const QString& link)
{
    return "<a m=\"{purl:&quot;http://site.example/&quot;,imgurl:&quot;" + link.toUtf8() + "&quot;,turl:&quot;x&quot;}\">";
}

// Returns a stored feed from the news folder of the test fixtures, so each feed route answers with
// the same items on every run.
QByteArray newsFixture(const char* name)
{
    return fixture(QStringLiteral("news/") + QLatin1String(name));
}

// The image search and the two news sites on one loopback server.
void serveTheWeb(LoopbackHttpServer& server, Services& services)
{
    // The image search answers with a page linking /pic.jpg on this same server, and that route
    // serves a 30×40 JPEG, so a cover download never leaves the loopback server.
    server.on(QStringLiteral("/images/search"), Response::ok(resultPage(server.address(QStringLiteral("/pic.jpg")))));
    server.on(QStringLiteral("/pic.jpg"), Response::ok(jpeg(30, 40)));
    server.on(QStringLiteral("/update/settings.ini"), Response::ok("v3.120114\r\n"));
    // The three feed routes each serve a fixed file, so the number of rows each news list shows is
    // known in advance.
    server.on(QStringLiteral("/filmstarts/kino/neu-im-kino/rss.xml"), Response::ok(newsFixture("neu_im_kino.xml")));
    server.on(QStringLiteral("/kino/rss/charts/"), Response::ok(newsFixture("charts.xml")));
    server.on(QStringLiteral("/filmstarts/kino/news-und-specials/rss.xml"), Response::ok(newsFixture("news_und_specials.xml")));
    // Service addresses go to this server: image search and update server at its root, the two
    // news sites under their own prefixes, so the feed paths above are the ones the program asks
    // for.
    services.config.imageSearch = server.address(QString());
    services.config.updateServer = server.address(QString());
    services.config.cinemaNewsSite = server.address(QStringLiteral("/filmstarts"));
    services.config.chartsSite = server.address(QStringLiteral("/kino"));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives empty bytes, so a cover that was never written fails the
    // comparison instead of the read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCoverAndNewsWindow : public QObject {
    Q_OBJECT

private slots:
    void onlineAddWritesTheCover();
    void webpCoverIsKeptAndShown();
    void refusedDuplicateKeepsTheStoredCover();
    void closeEndsRunningCoverSearches();
    void newsTimerLoadsOnceThenWaitsForTheCheck();
    void newsTimerOfflineShowsTheOfflineRows();
};

void TestCoverAndNewsWindow::onlineAddWritesTheCover()
{
    LoopbackHttpServer server;
    FilmPagesWorld world;
    serveTheWeb(server, world.shell.services);
    world.shell.scripted.online.online = true; // found online when the film is added
    world.fillEntry(QStringLiteral("Heat"));
    world.click("BitBtnAddMovie");

    // wait blocks up to a minute until the cover workers end; processEvents then runs the events
    // pending on this thread before the checks look at files, table, log and dialogs.
    QVERIFY(world.window()->coverSearch().wait(60000));
    QCoreApplication::processEvents();
    // The cover file name is the title padded with blanks to 11 characters ("Heat" plus seven
    // blanks), and its bytes must equal the served picture exactly.
    QCOMPARE(fileBytes(world.shell.path(QStringLiteral("cover/Heat       .jpg"))), jpeg(30, 40));
    QCOMPARE(world.table().size(), 1);
    QCOMPARE(world.shell.scripted.desktop.raised, 1);
    QVERIFY(world.shell.logged(QStringLiteral("Downloade Cover..."), LogColour::Green));
    // Only the add's own confirmation is shown, so the online worker adds no dialog of its own.
    QCOMPARE(world.dialogs().texts(), QStringList{QStringLiteral("Eintrag wurde hinzugefügt")});
}

// The image search links a WebP picture (made by cwebp): the cover file
// keeps its bytes, and the search page and the cover wall show it.
void TestCoverAndNewsWindow::webpCoverIsKeptAndShown()
{
    const QByteArray webp = fixture(QStringLiteral("common/cover_24x34.webp"));
    // Checks the RIFF header and "WEBP" at bytes 8 to 11, so a wrong fixture fails here rather
    // than in the later checks.
    QVERIFY(webp.startsWith("RIFF") && webp.mid(8, 4) == "WEBP");
    LoopbackHttpServer server;
    FilmPagesWorld world;
    serveTheWeb(server, world.shell.services);
    // Registering /pic.jpg again after serveTheWeb replaces the JPEG, so WebP bytes arrive under a
    // .jpg name.
    server.on(QStringLiteral("/pic.jpg"), Response::ok(webp));
    world.shell.scripted.online.online = true;
    world.fillEntry(QStringLiteral("Heat"));
    world.click("BitBtnAddMovie");
    QVERIFY(world.window()->coverSearch().wait(60000));
    QCoreApplication::processEvents();
    // The stored cover holds the WebP bytes unchanged, not a re-encoded JPEG.
    QCOMPARE(fileBytes(world.shell.path(QStringLiteral("cover/Heat       .jpg"))), webp);

    world.shell.scripted.online.online = false;
    world.search(0, QStringLiteral("Heat"));
    const QPixmap shown = world.control<QLabel>("ImgCover")->pixmap();
    QVERIFY(!shown.isNull());
    // The standard cover written by the world is filled blue (red 0), so a centre pixel with red
    // above 150 shows the stored cover was decoded and shown, not the standard one.
    QCOMPARE(shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2).red() > 150, true);
    QVERIFY(!world.shell.logged(QStringLiteral("Beim Laden des Covers trat ein Fehler auf. Lade Standard-Cover."),
                                LogColour::Red));

    auto* pages = world.control<QTabWidget>("AdvPageControl1");
    pages->setCurrentWidget(world.control<QWidget>("TabVideoSchrank"));
    // The wall is fetched only after its tab is made current, and must exist by then.
    TVideoSchrank* wall = world.window()->videoSchrank();
    QVERIFY(wall);
    QSignalSpy thumbnails(wall, &TVideoSchrank::thumbnailsFinished);
    // The spy is made before loading is checked, so a finish between the check and the wait is
    // still caught; if loading has already ended, no wait happens.
    QVERIFY(!wall->thumbnailsLoading() || thumbnails.wait(20000));
    QCOMPARE(wall->thumbnails().size(), 1);
    QCOMPARE(wall->thumbnails().state(0), ThumbnailStore::State::Loaded);
    // The full size 24×34 is the size of the WebP fixture, so the wall decoded the kept bytes.
    QCOMPARE(wall->thumbnails().fullSize(0), QSize(24, 34));
}

void TestCoverAndNewsWindow::refusedDuplicateKeepsTheStoredCover()
{
    LoopbackHttpServer server;
    FilmPagesWorld world({{QStringLiteral("Heat")}});
    serveTheWeb(server, world.shell.services);
    // The hand-written bytes sit at the path the program itself derives for "Heat", the film
    // already stored.
    const QString cover = CoverFiles::coverFilePath(world.shell.scripted.folder(), QStringLiteral("Heat"));
    QFile mine(cover);
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("chosen by hand");
    mine.close();

    world.shell.scripted.online.online = true;
    world.fillEntry(QStringLiteral("Heat"));
    world.click("BitBtnAddMovie");

    // Checked right after the click: the duplicate is refused before any cover worker starts.
    QCOMPARE(world.window()->coverSearch().running(), 0);
    QVERIFY(world.shell.logged(QStringLiteral("FEHLER: Dieser Eintrag befindet sich bereits in der Datenbank !"),
                               LogColour::Red));
    QVERIFY(server.requestsTo(QStringLiteral("/images/search")).isEmpty());
    QCOMPARE(fileBytes(cover), QByteArray("chosen by hand"));
}

// Workers caught in a search that never answers: the close stops them, and
// nothing of theirs is written or shown afterwards.
void TestCoverAndNewsWindow::closeEndsRunningCoverSearches()
{
    LoopbackHttpServer server;
    FilmPagesWorld world;
    serveTheWeb(server, world.shell.services);
    // This route accepts the request and never answers, so every cover worker stays blocked in its
    // search.
    server.on(QStringLiteral("/images/search"), Response::silent());
    world.shell.scripted.online.online = true;
    for (const QString& title : {QStringLiteral("Alien"), QStringLiteral("Heat")}) {
        world.fillEntry(title);
        world.click("BitBtnAddMovie");
    }
    // Waits until both adds' workers have sent their search, so both are blocked when the window
    // closes.
    QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo(QStringLiteral("/images/search")).size(), 2, 30000);
    // Clears the adds' confirmations, so the later check only sees dialogs raised by the close.
    world.dialogs().shown.clear();

    world.click("SpeedButtonCLOSEAPP");
    QCoreApplication::processEvents();

    QVERIFY(world.window()->closed());
    QCOMPARE(world.window()->coverSearch().running(), 0);
    // Only the standard cover remains: neither blocked worker wrote a file after the close.
    QCOMPARE(QDir(world.shell.path(QStringLiteral("cover"))).entryList(QDir::Files), QStringList{"no_cover.bmp"});
    QVERIFY2(world.dialogs().shown.isEmpty(), qPrintable(world.dialogs().texts().join(u'|')));
    // After the close, movies.abs must not be readable as a plain database.
    QVERIFY(!world.shell.isPlainDatabase(QStringLiteral("movies.abs")));
    // The close stopped every client the workers' factory made.
    HttpRequest request;
    request.url = server.url(QStringLiteral("/pic.jpg"));
    // /pic.jpg still answers normally, so the failed get shows that a client made after the close
    // is stopped too, not that the server failed.
    QVERIFY(!world.shell.scripted.httpClients.make()->get(request).ok);
}

void TestCoverAndNewsWindow::newsTimerLoadsOnceThenWaitsForTheCheck()
{
    LoopbackHttpServer server;
    // A bare shell fixture with the default database is enough, since only the news lists are
    // checked.
    ShellFixture fixture;
    serveTheWeb(server, fixture.services);
    fixture.scripted.online.online = true;
    fixture.start();
    auto* timer = fixture.window()->findChild<QTimer*>(QStringLiteral("RSSFeedTimer"));
    auto* news = fixture.control<QTreeWidget>("ListViewKINONEWS");
    auto* charts = fixture.control<QTreeWidget>("ListViewKINOCHARTS");
    auto* filmNews = fixture.control<QTreeWidget>("ListViewFILMNEWS");

    // The timer's own tick, about a second after start.
    QTRY_COMPARE_WITH_TIMEOUT(filmNews->topLevelItemCount(), 20, 30000);
    QCOMPARE(news->topLevelItemCount(), 4);
    QCOMPARE(charts->topLevelItemCount(), 3);
    // After one load the timer has stopped, and 458 shows the charts feed was asked only once.
    QVERIFY(!timer->isActive());
    QCOMPARE(server.requestsTo(QStringLiteral("/kino/rss/charts/")).size(), 1);

    // The connection check wakes it; its next tick loads again.
    fixture.window()->CheckInternetStateTimer();
    // The connection check starts the stopped timer again.
    QVERIFY(timer->isActive());
    // A second request to this feed shows the next tick loaded the feeds again; 465 then waits
    // until the timer has stopped once more.
    QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo(QStringLiteral("/filmstarts/kino/news-und-specials/rss.xml")).size(), 2,
                              30000);
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 30000);

    // A press on a news row's link column, scrolled into view, opens the
    // article through the desktop.
    fixture.window()->AdvPageControl1()->setCurrentIndex(0);
    // The press below only reaches the list once the window is exposed on screen.
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window()));
    news->scrollTo(news->model()->index(1, 1));
    // Ten pixels into column 1 of the header; the next line checks that this point lies inside the
    // viewport before pressing there.
    const int x = news->header()->sectionViewportPosition(1) + 10;
    QVERIFY(x >= 0 && x < news->viewport()->width());
    QTest::mousePress(news->viewport(), Qt::LeftButton, {},
                      QPoint(x, news->visualItemRect(news->topLevelItem(1)).center().y()));
    QCOMPARE(fixture.scripted.desktop.opened,
             QStringList{QStringLiteral("https://www.filmstarts.example/kritiken/225264.html")});
    QVERIFY(fixture.logged(
        QStringLiteral("Öffne Browser zum lesen der Kinonews. [https://www.filmstarts.example/kritiken/225264.html]"),
        LogColour::Green));
}

void TestCoverAndNewsWindow::newsTimerOfflineShowsTheOfflineRows()
{
    LoopbackHttpServer server;
    ShellFixture fixture;
    serveTheWeb(server, fixture.services);
    // Online is never set, so the program starts offline.
    fixture.start();
    auto* timer = fixture.window()->findChild<QTimer*>(QStringLiteral("RSSFeedTimer"));

    for (const char* name : {"ListViewKINONEWS", "ListViewKINOCHARTS", "ListViewFILMNEWS"}) {
        auto* list = fixture.control<QTreeWidget>(name);
        // Each list ends with exactly one row carrying the offline text.
        QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 1, 30000);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Keine Internetverbindung..."));
    }
    // Unlike the online start, the timer stays active while offline.
    QVERIFY(timer->isActive());
    // Offline, not a single request reaches the server, not even the update check.
    QVERIFY(server.requests().isEmpty());
}

QTEST_MAIN(TestCoverAndNewsWindow)
#include "test_cover_and_news_window.moc"
