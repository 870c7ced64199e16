// The news lists of the start page against a loopback server playing the two
// news sites: the three RSS 2.0 feeds in one loading pass, what each failure
// leaves, the offline rows of the timer, and the clicks by column, which
// reach the desktop and the boxes.

#include "log/LogBook.h"
#include "news/NewsFeedLoader.h"
#include "news/NewsFeeds.h"
#include "pages/StartPage.h"
#include "session/AppContext.h"
#include "widgets/GeneralError.h"

#include "support/LogTexts.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedServices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMutex>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using Response = LoopbackHttpServer::Response;
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)
Q_DECLARE_METATYPE(LogColour)

namespace {

// The request paths the loopback server answers, indexed by feed kind: 0 news in cinemas, 1
// charts, 2 film news. They sit below the two site addresses that NewsWorld sets.
const QString Paths[] = {QStringLiteral("/filmstarts/kino/neu-im-kino/rss.xml"), QStringLiteral("/kino/rss/charts/"),
                         QStringLiteral("/filmstarts/kino/news-und-specials/rss.xml")};
// Fixture files in the same kind order as Paths.
const char* const Fixtures[] = {"neu_im_kino.xml", "charts.xml", "news_und_specials.xml"};

QString fixture(const char* name)
{
    return QStringLiteral(KELVORA_FIXTURES "/news/") + QLatin1String(name);
}

QByteArray fixtureBytes(const char* name)
{
    QFile file(fixture(name));
    // Returns empty bytes when the fixture cannot be read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real clients of the passes, which can also be told to lose a
// downloaded file right after reporting it stored (a transfer that says
// success without a file), or to play a site that answers "not modified" to
// a request carrying validators. Records the validators each request carried.
class ScriptedFeedClients final : public HttpClientFactory {
public:
    // Keeps the real factory; each client made wraps one of its clients.
    explicit ScriptedFeedClients(HttpClientFactory& real) : real_(real) {}

    struct Asked {
        QString path;
        QByteArray ifNoneMatch;
        QByteArray ifModifiedSince;
    };

    // Downloads may run on the pass's worker thread, so the settings and the request record change
    // only under mutex_.
    void loseFileOf(const QString& path) { locked([&] { lostPath_ = path; }); }
    void answerNotModified(bool on) { locked([&] { notModified_ = on; }); }
    // Returns a copy taken under the lock.
    QList<Asked> asked() const
    {
        QMutexLocker lock(&mutex_);
        return asked_;
    }

    std::unique_ptr<HttpClient> make() override { return std::make_unique<Client>(*this, real_.make()); }
    void stopAll() override { real_.stopAll(); }

private:
    class Client final : public HttpClient {
    public:
        Client(ScriptedFeedClients& owner, std::unique_ptr<HttpClient> real) : owner_(owner), real_(std::move(real)) {}
        // Plain gets pass through unchanged; only downloads to a file are scripted.
        HttpResult get(const HttpRequest& request) override { return real_->get(request); }
        HttpResult getToFile(const HttpRequest& request, const QString& filePath) override
        {
            bool notModified = false;
            QString lost;
            // The request is recorded and its answer decided in one locked step.
            owner_.locked([&] {
                owner_.asked_.append({request.url.path(), request.ifNoneMatch, request.ifModifiedSince});
                // A 304 is given only to a request carrying a validator, so a feed asked without
                // one is still downloaded in full.
                notModified = owner_.notModified_ && (!request.ifNoneMatch.isEmpty() || !request.ifModifiedSince.isEmpty());
                lost = owner_.lostPath_;
            });
            if (notModified) {
                // The 304 is returned at once: no file is written and the loopback server never
                // sees the request.
                HttpResult unchanged;
                unchanged.ok = true;
                unchanged.status = 304;
                return unchanged;
            }
            // The real download runs first. If its path is the one to lose, the file is removed
            // while the result still reports success.
            HttpResult result = real_->getToFile(request, filePath);
            if (request.url.path() == lost)
                QFile::remove(filePath);
            return result;
        }

    private:
        ScriptedFeedClients& owner_;
        std::unique_ptr<HttpClient> real_;
    };

    template <typename Change>
    void locked(Change change)
    {
        QMutexLocker lock(&mutex_);
        change();
    }

    HttpClientFactory& real_;
    mutable QMutex mutex_;
    QString lostPath_;
    bool notModified_ = false;
    QList<Asked> asked_;
};

// Uses the scripted services, except that clients takes the place of the scripted HTTP client
// factory, so every feed download passes through ScriptedFeedClients. Members are built in
// declaration order, so the page and its lists exist before feeds is given them.
struct NewsWorld {
    ScriptedServices scripted;
    ScriptedFeedClients clients{scripted.httpClients};
    Services services{scripted.dialogs, scripted.desktop, scripted.clock, scripted.random, scripted.online,
                      scripted.http,    clients,          scripted.folder(), scripted.config};
    LogBook log{scripted.clock};
    CurrentLanguage language{true};
    AppContext context{services, log, language};
    LoopbackHttpServer server;
    StartPage page;
    // The three lists in kind order, matching Paths.
    QTreeWidget* lists[3] = {page.ListViewKINONEWS, page.ListViewKINOCHARTS, page.ListViewFILMNEWS};
    NewsFeeds feeds{context, {*lists[0], *lists[1], *lists[2]}};

    NewsWorld()
    {
        // Both site addresses point at the loopback server, so the feed addresses built from them
        // end in Paths.
        services.config.cinemaNewsSite = server.address(QStringLiteral("/filmstarts"));
        services.config.chartsSite = server.address(QStringLiteral("/kino"));
        for (int kind = 0; kind < 3; ++kind)
            server.on(Paths[kind], Response::file(fixture(Fixtures[kind])));
        // Every click handler runs through GeneralError::run with the scripted dialogs.
        feeds.connectClicks([this](const std::function<void()>& handler) {
            return GeneralError::run(scripted.dialogs, handler);
        });
    }

    // Waits for the end of the running pass.
    void waitForPass()
    {
        // The spy is set up before loading() is checked, so an end signalled after the check is
        // still caught. With no pass running, there is no wait.
        QSignalSpy ended(&feeds, &NewsFeeds::passEnded);
        QVERIFY2(!feeds.loading() || ended.wait(30000), "the pass ends");
    }
    // One loading pass as the timer runs it, to its end; false when it ended in the error box.
    bool loadAll()
    {
        // Counts the boxes before the pass; any box added during it makes the result false.
        const qsizetype boxes = scripted.dialogs.shown.size();
        feeds.loadAll();
        waitForPass();
        return scripted.dialogs.shown.size() == boxes;
    }

    // Each row as "caption|link|description".
    static QStringList rows(const QTreeWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            texts << row->text(0) + u'|' + row->text(1) + u'|' + row->text(2);
        }
        return texts;
    }
    // Counts the requests the server saw on that kind's path.
    qsizetype requestsOf(int kind) const { return server.requestsTo(Paths[kind]).size(); }
    // Every test expects the feeds' working file to be gone once a pass is over.
    bool workingFileLeft() const { return QFile::exists(scripted.path(QLatin1String(FeedWorkingFile))); }
    QStringList lines(LogColour colour) const { return logTextsOf(log, colour); }
};

// "Filmnews 01" to "Filmnews 20", the captions of the film news fixture.
QStringList filmNewsCaptions()
{
    QStringList captions;
    for (int i = 1; i <= 20; ++i)
        captions << QStringLiteral("Filmnews %1").arg(i, 2, 10, QLatin1Char('0'));
    return captions;
}

} // namespace

class TestNewsFeeds : public QObject {
    Q_OBJECT

private slots:
    void onePassLoadsTheThreeFeedsInOrder();
    void aFailingFeed_data();
    void aFailingFeed();
    void timerTicksOfflineAndOnline();
    void aTickDuringAPassWaitsForIt();
    void anUnchangedFeedKeepsItsRows();
    void aStalledSiteHoldsNothing();
    void clicksByColumn_data();
    void clicksByColumn();
};

void TestNewsFeeds::onePassLoadsTheThreeFeedsInOrder()
{
    NewsWorld world;
    QVERIFY(world.loadAll());

    // The description is shown as text, with & and <b> kept literally. Row 2 has an empty
    // description and row 3 a link that is no web address; clicksByColumn uses both.
    QCOMPARE(NewsWorld::rows(world.lists[0]),
             (QStringList{
                 QStringLiteral("Der Marsianer|http://www.filmstarts.example/kritiken/221524.html|"
                                "Matt Damon muss auf dem Mars überleben & <b>wartet</b> auf Rettung."),
                 QStringLiteral("Sicario|https://www.filmstarts.example/kritiken/225264.html|"
                                "Eine FBI-Agentin im Drogenkrieg an der Grenze."),
                 QStringLiteral("Pan|http://www.filmstarts.example/kritiken/222455.html|"),
                 QStringLiteral("Ein Link, der keiner ist|file:///etc/passwd|Nur zum Lesen."),
             }));
    // The charts show their titles only, whatever else the feed holds.
    QCOMPARE(NewsWorld::rows(world.lists[1]), (QStringList{QStringLiteral("1. Fack ju Göhte 2||"),
                                                           QStringLiteral("2. Der Marsianer||"),
                                                           QStringLiteral("3. Hotel Transsilvanien 2||")}));
    QStringList filmNews;
    for (const QString& row : NewsWorld::rows(world.lists[2]))
        filmNews << row.section(u'|', 0, 0);
    QCOMPARE(filmNews, filmNewsCaptions());
    QCOMPARE(world.lists[2]->topLevelItem(19)->text(1), QStringLiteral("http://www.filmstarts.example/nachrichten/18490020.html"));

    // One pass asks for the three feeds, once each and in kind order.
    QStringList asked;
    for (const LoopbackHttpServer::Request& request : world.server.requests())
        asked << request.path;
    QCOMPARE(asked, (QStringList{Paths[0], Paths[1], Paths[2]}));
    QVERIFY(!world.workingFileLeft());
    QVERIFY(world.scripted.dialogs.shown.isEmpty());
    QVERIFY(world.lines(LogColour::Red).isEmpty());
}

void TestNewsFeeds::aFailingFeed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Response>("answer");
    QTest::addColumn<bool>("fileLost");
    QTest::addColumn<QString>("box");       // its beginning; empty: no box
    QTest::addColumn<QString>("line");      // words of the one red line of a failed transfer; empty: none
    QTest::addColumn<int>("rowsLeft");      // in the failing feed's list
    QTest::addColumn<bool>("laterFeedsLoad");

    // The normal charts file, used by the row whose downloaded file is removed afterwards.
    const Response ok1 = Response::file(fixture(Fixtures[1]));
    const QString noConnection =
        QStringLiteral("Kann keine Verbindung zum Internet aufbauen.Es werden keine RSS Feeds angezeigt");
    // A missing feed keeps the 4 rows of the first pass, and the pass goes on.
    QTest::newRow("feed 0 not found: logged, old rows stay")
        << 0 << Response::status(404) << false << QString() << noConnection << 4 << true;
    QTest::newRow("charts cut off: logged, old rows stay")
        << 1 << Response::broken("<rss><channel><item>", 4000) << false << QString() << noConnection << 3 << true;
    // The connection was there: the line names the limit instead.
    QTest::newRow("film news larger than the limit: the limit named, old rows stay")
        << 2 << Response::endless() << false << QString()
        << QStringLiteral("%1 ist größer als 8 MB und wird nicht gelesen.").arg(Paths[2]) << 20 << true;
    // A document that does not parse shows a box with the parser's error, empties its list, and
    // ends the pass before the later feeds.
    QTest::newRow("feed 0 not well-formed: the parser's error, list cleared, the pass ends")
        << 0 << Response::file(fixture("malformed.xml")) << false << QStringLiteral("Ungültiges XML in temp.adpheadlines.xml")
        << QString() << 0 << false;
    QTest::newRow("feed 0 without items: an empty list")
        << 0 << Response::file(fixture("no_items.xml")) << false << QString() << QString() << 0 << true;
    // A download reported as stored but missing ends in a box. The charts keep their 3 rows and
    // film news is not asked for again.
    QTest::newRow("charts reported stored but missing: the pass ends")
        << 1 << ok1 << true << QStringLiteral("Kann Überschrift nicht lokalisieren!") << QString() << 3 << false;
}

// A first pass fills every list; in the second, one feed fails.
void TestNewsFeeds::aFailingFeed()
{
    QFETCH(int, kind);
    QFETCH(Response, answer);
    QFETCH(bool, fileLost);
    QFETCH(QString, box);
    QFETCH(QString, line);
    QFETCH(int, rowsLeft);
    QFETCH(bool, laterFeedsLoad);

    NewsWorld world;
    QVERIFY(world.loadAll());
    // The first pass used the normal answers; only this kind's path now gives the failing one.
    world.server.on(Paths[kind], answer);
    if (fileLost)
        world.clients.loseFileOf(Paths[kind]);

    // loadAll returns true exactly when no box appeared, so it must equal box.isEmpty().
    QCOMPARE(world.loadAll(), box.isEmpty());

    if (box.isEmpty()) {
        QVERIFY(world.scripted.dialogs.shown.isEmpty());
    } else {
        QCOMPARE(world.scripted.dialogs.shown.size(), 1);
        QCOMPARE(world.scripted.dialogs.shown.first().kind, QStringLiteral("error"));
        QVERIFY2(world.scripted.dialogs.shown.first().text.startsWith(box),
                 qPrintable(world.scripted.dialogs.shown.first().text));
    }
    const QStringList red = world.lines(LogColour::Red);
    if (line.isEmpty()) {
        QVERIFY(red.isEmpty());
    } else {
        QCOMPARE(red.size(), 1);
        // Log lines carry a prefix before the text, so only the end is compared.
        QVERIFY2(red.first().endsWith(line), qPrintable(red.first()));
    }
    QCOMPARE(world.lists[kind]->topLevelItemCount(), rowsLeft);
    // Later feeds are asked twice if the pass went on after the failure, or once if it stopped
    // there.
    for (int later = kind + 1; later < 3; ++later)
        QCOMPARE(world.requestsOf(later), laterFeedsLoad ? 2 : 1);
    // Film news always ends with 20 rows: either reloaded, or kept from the first pass when it
    // fails or is never reached.
    QCOMPARE(world.lists[2]->topLevelItemCount(), 20);
    QVERIFY(!world.workingFileLeft());
}

// Offline, every tick puts the one offline row into each list and the timer
// goes on; online, the tick stops the timer and loads.
void TestNewsFeeds::timerTicksOfflineAndOnline()
{
    NewsWorld world;
    QTimer timer;
    timer.setInterval(1000);
    timer.start();

    // Two offline ticks still leave one row per list, so each tick replaces the rows rather than
    // adding to them.
    world.feeds.RSSFeedTimerTimer(timer, false);
    world.feeds.RSSFeedTimerTimer(timer, false);
    for (QTreeWidget* list : world.lists)
        QCOMPARE(NewsWorld::rows(list), QStringList{QStringLiteral("Keine Internetverbindung...||")});
    QVERIFY(timer.isActive());
    QVERIFY(world.server.requests().isEmpty());

    // The offline row has no link and no description: its columns do nothing.
    world.page.resize(1600, 900);
    world.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.page));
    QTreeWidget* news = world.lists[0];
    for (const int column : {1, 2}) {
        // Each press goes to the middle of the column, at the height of the offline row.
        const int x = news->header()->sectionViewportPosition(column) + news->header()->sectionSize(column) / 2;
        QTest::mousePress(news->viewport(), Qt::LeftButton, {}, QPoint(x, news->visualItemRect(news->topLevelItem(0)).center().y()));
    }
    QVERIFY(world.scripted.desktop.opened.isEmpty());
    QVERIFY(world.scripted.dialogs.shown.isEmpty());

    // An online tick stops the timer and starts a pass, which waitForPass follows to its end.
    world.feeds.RSSFeedTimerTimer(timer, true);
    QVERIFY(!timer.isActive());
    world.waitForPass();
    QCOMPARE(world.lists[0]->topLevelItemCount(), 4);
    QCOMPARE(world.lists[1]->topLevelItemCount(), 3);
    QCOMPARE(world.lists[2]->topLevelItemCount(), 20);
}

// A pass runs on a worker while the timers go on firing: a tick that the
// connection check causes meanwhile starts no second pass over the same
// working file and puts no offline rows over the lists; it comes again after
// the pass.
void TestNewsFeeds::aTickDuringAPassWaitsForIt()
{
    NewsWorld world;
    // Feed 0 is answered in pieces, so the pass is still running while the ticks below arrive.
    world.server.on(Paths[0], Response::ok(fixtureBytes(Fixtures[0])).inPieces(4, 100));
    QTimer timer;
    timer.setInterval(1000);

    // This first online tick starts the pass. The timer was never started, so it is started by
    // hand, as the connection check would do.
    world.feeds.RSSFeedTimerTimer(timer, true);
    QVERIFY(world.feeds.loading());
    timer.start(); // the connection check found the computer online
    // One online and one offline tick during the pass. Neither starts a second pass, since each
    // feed is asked once, and neither writes offline rows, since list 0 stays empty.
    world.feeds.RSSFeedTimerTimer(timer, true);
    world.feeds.RSSFeedTimerTimer(timer, false);
    QVERIFY(world.lists[0]->topLevelItemCount() == 0);
    world.waitForPass();

    for (int kind = 0; kind < 3; ++kind)
        QCOMPARE(world.requestsOf(kind), 1);
    QCOMPARE(world.lists[0]->topLevelItemCount(), 4);
    QCOMPARE(world.lists[2]->topLevelItemCount(), 20);
    // The tick that came during the pass has left the timer running after it.
    QVERIFY2(timer.isActive(), "the tick that waited comes again");
    QVERIFY(!world.workingFileLeft());
}

// Each feed asks again with the validators of the rows its list shows; a
// "not modified" answer keeps the rows. Rows that are no copy of the feed
// any more (the offline rows) are asked for without them.
void TestNewsFeeds::anUnchangedFeedKeepsItsRows()
{
    NewsWorld world;
    // The Last-Modified value must come back unchanged as If-Modified-Since.
    const QByteArray modified = "Wed, 16 Dec 2026 10:00:00 GMT";
    // Feed 0 gets an ETag and feed 1 a Last-Modified date; feed 2 has neither.
    world.server.on(Paths[0], Response::file(fixture(Fixtures[0])).withHeader("ETag", "\"kino-1\""));
    world.server.on(Paths[1], Response::file(fixture(Fixtures[1])).withHeader("Last-Modified", modified));
    QVERIFY(world.loadAll());
    const QStringList before = NewsWorld::rows(world.lists[0]);

    // From here on, any request with a validator is answered 304 by the scripted clients.
    world.clients.answerNotModified(true);
    QVERIFY(world.loadAll());
    QCOMPARE(NewsWorld::rows(world.lists[0]), before);
    QCOMPARE(world.lists[1]->topLevelItemCount(), 3);
    QCOMPARE(world.lists[2]->topLevelItemCount(), 20); // no validators: asked again in full
    QVERIFY(world.lines(LogColour::Red).isEmpty());
    QVERIFY(world.scripted.dialogs.shown.isEmpty());
    // Each pass records three requests; mid(3) skips those of the first pass.
    QList<ScriptedFeedClients::Asked> asked = world.clients.asked().mid(3);
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked[0].ifNoneMatch, QByteArray("\"kino-1\""));
    QCOMPARE(asked[0].ifModifiedSince, QByteArray());
    QCOMPARE(asked[1].ifModifiedSince, modified);
    QCOMPARE(asked[2].ifNoneMatch + asked[2].ifModifiedSince, QByteArray());

    // The offline rows replace the lists, so the next pass, recorded from index 6, asks every feed
    // without validators. Feed 0 ends with the same rows because the server still sends the same
    // file.
    world.feeds.showOffline();
    QVERIFY(world.loadAll());
    asked = world.clients.asked().mid(6);
    for (const ScriptedFeedClients::Asked& request : asked)
        QCOMPARE(request.ifNoneMatch + request.ifModifiedSince, QByteArray());
    QCOMPARE(NewsWorld::rows(world.lists[0]), before);
}

// A site that accepts the request and never answers holds nothing: the
// user-interface thread goes on handling its events while the pass waits,
// and stopping the feeds (the program closes) ends the pass at once, with no
// line and no box of the cancelled work.
void TestNewsFeeds::aStalledSiteHoldsNothing()
{
    NewsWorld world;
    const qsizetype linesBefore = world.log.lines().size();
    // The server accepts the request for feed 0 and never answers.
    world.server.on(Paths[0], Response::silent());
    world.feeds.loadAll();
    // Waits up to 10 s until the request has arrived.
    QTRY_COMPARE_WITH_TIMEOUT(world.requestsOf(0), 1, 10000);

    QElapsedTimer posted;
    qint64 latencyMs = -1;
    posted.start();
    // A zero-delay call posted to this thread's event loop. The time until it runs measures how
    // long event handling is held up, and QTRY_VERIFY spins the loop until it has run.
    QTimer::singleShot(0, &world.feeds, [&] { latencyMs = posted.elapsed(); });
    QTRY_VERIFY(latencyMs >= 0);
    qInfo("input latency during a stalled feed pass: %lld ms", latencyMs);
    // The event ran while the download still waited, so the wait does not block this thread.
    QVERIFY2(world.feeds.loading(), "the event was handled while the pass still waited");

    QElapsedTimer stopping;
    stopping.start();
    // Stopping during the stall must end the pass before stop() returns.
    world.feeds.stop();
    qInfo("stop of a stalled pass: %lld ms", stopping.elapsed());
    QVERIFY(!world.feeds.loading());
    // Lets any queued report of the cancelled pass arrive before the log and the boxes are
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(world.log.lines().size(), linesBefore);
    QVERIFY(world.scripted.dialogs.shown.isEmpty());
    QVERIFY(!world.workingFileLeft());
    // After the stop, loadAll starts nothing.
    world.feeds.loadAll();
    QVERIFY2(!world.feeds.loading(), "no pass starts after the stop");
}

void TestNewsFeeds::clicksByColumn_data()
{
    QTest::addColumn<int>("list");   // 0 news in cinemas, 1 charts, 2 film news
    QTest::addColumn<int>("row");    // -1: below the rows, with row 0 selected before
    QTest::addColumn<int>("column"); // -1: right of the last column
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<LogColour>("colour");

    // The link of row 0 in the news fixture.
    const QString marsianer = QStringLiteral("http://www.filmstarts.example/kritiken/221524.html");
    QTest::newRow("news: link") << 0 << 0 << 1 << Qt::LeftButton << marsianer << QString()
                                << QStringLiteral("Öffne Browser zum lesen der Kinonews. [%1]").arg(marsianer)
                                << LogColour::Green;
    // The right button opens the link as well.
    QTest::newRow("news: link, right button") << 0 << 0 << 1 << Qt::RightButton << marsianer << QString()
                                              << QStringLiteral("Öffne Browser zum lesen der Kinonews. [%1]").arg(marsianer)
                                              << LogColour::Green;
    // The description column shows the description in a box and writes a log line instead of
    // opening anything.
    QTest::newRow("news: description")
        << 0 << 0 << 2 << Qt::LeftButton << QString()
        << QStringLiteral("Matt Damon muss auf dem Mars überleben & <b>wartet</b> auf Rettung.")
        << QStringLiteral("Lesen der Kinonews") << LogColour::Green;
    // Clicks that do nothing: on the title, right of the last column, below the rows, and on row
    // 2, whose description is empty.
    QTest::newRow("news: title does nothing") << 0 << 0 << 0 << Qt::LeftButton << QString() << QString() << QString()
                                              << LogColour::Green;
    QTest::newRow("news: right of the last column") << 0 << 0 << -1 << Qt::LeftButton << QString() << QString()
                                                    << QString() << LogColour::Green;
    QTest::newRow("news: below the rows") << 0 << -1 << 1 << Qt::LeftButton << QString() << QString() << QString()
                                          << LogColour::Green;
    QTest::newRow("news: no description") << 0 << 2 << 2 << Qt::LeftButton << QString() << QString() << QString()
                                          << LogColour::Green;
    // Row 3's file link is not opened; a red line names it instead.
    QTest::newRow("news: a link that is no web address is not opened")
        << 0 << 3 << 1 << Qt::LeftButton << QString() << QString()
        << QStringLiteral("Der Link ist keine Internetadresse und wird nicht geöffnet. [file:///etc/passwd]")
        << LogColour::Red;
    // Row 4 of film news is its fifth item.
    const QString fifth = QStringLiteral("http://www.filmstarts.example/nachrichten/18490005.html");
    QTest::newRow("film news: link") << 2 << 4 << 1 << Qt::LeftButton << fifth << QString()
                                     << QStringLiteral("Öffne Browser zum lesen der Filmnews [%1]").arg(fifth)
                                     << LogColour::Green;
    QTest::newRow("film news: description")
        << 2 << 4 << 2 << Qt::MiddleButton << QString() << QStringLiteral("Meldung Nummer 5 aus der Filmwelt.")
        << QStringLiteral("Lesen der Filmnews") << LogColour::Green;
    // The charts list ignores clicks.
    QTest::newRow("charts: no clicks") << 1 << 0 << 0 << Qt::LeftButton << QString() << QString() << QString()
                                       << LogColour::Green;
}

void TestNewsFeeds::clicksByColumn()
{
    QFETCH(int, list);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, opened);
    QFETCH(QString, box);
    QFETCH(QString, logLine);
    QFETCH(LogColour, colour);

    NewsWorld world;
    QVERIFY(world.loadAll());
    world.page.resize(1900, 900);
    world.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.page));
    QTreeWidget* view = world.lists[list];
    const QHeaderView* header = view->header();
    const int last = header->count() - 1;
    // x is the middle of the column, or 10 px past the right edge of the last column when column
    // is -1.
    const int x = column >= 0 ? header->sectionViewportPosition(column) + header->sectionSize(column) / 2
                              : header->sectionViewportPosition(last) + header->sectionSize(last) + 10;
    QVERIFY2(x < view->viewport()->width(), "the press lies inside the list");
    const QRect firstRow = view->visualItemRect(view->topLevelItem(0));
    // For the press below the rows, row 0 is first selected with a click, so a press that used the
    // selection would open row 0's link.
    if (row < 0)
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, firstRow.center().y()));
    // y is the middle of the row, or 20 px below the last row.
    const int y = row >= 0 ? view->visualItemRect(view->topLevelItem(row)).center().y()
                           : view->visualItemRect(view->topLevelItem(view->topLevelItemCount() - 1)).bottom() + 20;
    QVERIFY2(y < view->viewport()->height(), "the press lies inside the list");
    const qsizetype linesBefore = world.log.lines().size();

    // A press alone, without a release, must be enough to trigger the action.
    QTest::mousePress(view->viewport(), button, {}, QPoint(x, y));

    QCOMPARE(world.scripted.desktop.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    if (box.isEmpty()) {
        QVERIFY(world.scripted.dialogs.shown.isEmpty());
    } else {
        QCOMPARE(world.scripted.dialogs.shown.size(), 1);
        QCOMPARE(world.scripted.dialogs.shown.first().kind, QStringLiteral("box"));
        QCOMPARE(world.scripted.dialogs.shown.first().title, QStringLiteral("Artikel lesen..."));
        QCOMPARE(world.scripted.dialogs.shown.first().text, box);
    }
    const QList<LogBook::Line> added = world.log.lines().mid(linesBefore);
    if (logLine.isEmpty()) {
        QVERIFY(added.isEmpty());
    } else {
        QCOMPARE(added.size(), 1);
        // section(..., 1) keeps everything after the first "] : ", dropping the line's prefix.
        QCOMPARE(added.first().text.section(QStringLiteral("] : "), 1), logLine);
        QCOMPARE(added.first().colour, colour);
    }
}

QTEST_MAIN(TestNewsFeeds)
#include "test_news_feeds.moc"
