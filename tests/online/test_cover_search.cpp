// The automatic cover search: worker threads that ask a loopback image
// search for a title's pictures and download the first one into the cover
// file, side by side, reporting through the user-interface thread; failures
// that leave the cover as it was; and the stop the window's close makes.

#include "covers/CoverFiles.h"
#include "log/LogBook.h"
#include "coversearch/CoverSearch.h"
#include "session/AppContext.h"

#include "support/LoopbackHttpServer.h"
#include "support/Pictures.h"
#include "support/ScriptedContext.h"

#include <QDir>
#include "lookup/tmdb/TmdbAccess.h"

#include <QtTest>

using Response = LoopbackHttpServer::Response;
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {

const QString NoLink = QStringLiteral("FEHLER: Ich konnte keine Links aus dem Suchergebnis extrahieren !");
const QString StreamError = QStringLiteral("Fehler bei der Erstellung des Streams : \n\r");
// Its first line in the log book (the error text follows on a line of its own).
const QString StreamErrorLine = QStringLiteral("Fehler bei der Erstellung des Streams : ");
const QString NotLoaded = QStringLiteral("FEHLER: Das Cover konnte nicht geladen werden : ");
// What an image service may deliver in place of a picture.
const QByteArray HtmlPage = "<!DOCTYPE html><html><head><title>Zugriff verweigert</title></head></html>";

// A result page in the image search's layout, its first picture at `link`.
QByteArray resultPage(const QString& link)
{
    return "<html><body><div class=\"imgpt\"><a class=\"iusc\" m=\"{cid:&quot;5a&quot;,purl:&quot;"
           "http://site.example/&quot;,imgurl:&quot;" +
           link.toUtf8() + "&quot;,turl:&quot;http://tse.example/th&quot;}\">x</a></div></body></html>";
}

struct CoverWorld : ScriptedContext {
    LoopbackHttpServer server;
    int broughtToFront = 0;
    CoverSearch search{context, [this] { ++broughtToFront; }};

    CoverWorld()
    {
        QDir(scripted.temporary.path()).mkpath(QStringLiteral("cover"));
        services.config.imageSearch = server.address(QString());
    }

    // Waits for the workers, then lets their reports arrive.
    void finish()
    {
        QVERIFY(search.wait(60000));
        QCoreApplication::processEvents();
    }

    QStringList coverFolder() const
    {
        return QDir(scripted.path(QStringLiteral("cover"))).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QByteArray cover(const QString& title) const
    {
        QFile file(CoverFiles::coverFilePath(scripted.folder(), title));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList boxes() const { return scripted.dialogs.texts(); }
};

QByteArray imageSearchPicture()
{
    return pictureBytes(40, 60, "PNG", Qt::magenta);
}

// Each text starts with its expected beginning, in order.
bool startWithEach(const QStringList& texts, const QStringList& beginnings)
{
    if (texts.size() != beginnings.size())
        return false;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!texts[i].startsWith(beginnings[i]))
            return false;
    return true;
}

} // namespace

class TestCoverSearch : public QObject {
    Q_OBJECT

private slots:
    void coverWritten_data();
    void coverWritten();
    void workersRunSideBySide();
    void posterOfALookedUpFilm_data();
    void posterOfALookedUpFilm();
    void failuresLeaveTheCoverAsItWas_data();
    void failuresLeaveTheCoverAsItWas();
    void stopEndsRunningWorkers_data();
    void stopEndsRunningWorkers();
};

void TestCoverSearch::coverWritten_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("searchTerm"); // as sent in the address
    QTest::addColumn<QString>("coverFile");

    QTest::newRow("short title, padded") << "Heat" << QByteArray("Heat") << "Heat       .jpg";
    QTest::newRow("blanks as plus") << "Blade Runner 2049" << QByteArray("Blade+Runner+2049") << "Blade Runner 2049.jpg";
    QTest::newRow("ampersand and hash stay inside the term")
        << "Tom & Jerry #1" << QByteArray("Tom+%26+Jerry+%231") << "Tom & Jerry #1.jpg";
    QTest::newRow("umlaut") << "Die Brücke am Fluss" << QByteArray("Die+Br%C3%BCcke+am+Fluss") << "Die Brücke am Fluss.jpg";
    QTest::newRow("apostrophe: cover named as stored") << "Don't Look Up" << QByteArray("Don't+Look+Up")
                                                       << "Don´t Look Up.jpg";
    QTest::newRow("a path in the title stays in the cover folder")
        << "../../Alien" << QByteArray("../../Alien") << ".._.._Alien.jpg";
    // The table keeps 48 characters of a title; the cover is named as the film is stored.
    const QString longTitle = QStringLiteral("Ein sehr langer Filmtitel ").repeated(12).left(300);
    QTest::newRow("a title longer than the title field: the cover named as stored")
        << longTitle << QString(longTitle).replace(u' ', u'+').toUtf8() << longTitle.left(48) + QStringLiteral(".jpg");
}

void TestCoverSearch::coverWritten()
{
    QFETCH(QString, title);
    QFETCH(QByteArray, searchTerm);
    QFETCH(QString, coverFile);

    CoverWorld world;
    const QByteArray picture = pictureBytes(40, 60, "JPG", QColor(qHash(title) & 0xffffff));
    world.server.on(QStringLiteral("/images/search"), Response::ok(resultPage(world.server.address("/pictures/1.jpg"))));
    world.server.on(QStringLiteral("/pictures/1.jpg"), Response::ok(picture).inPieces(4, 0));

    world.search.start(title);
    world.finish();

    QCOMPARE(world.coverFolder(), QStringList{coverFile});
    QCOMPARE(world.cover(title), picture);
    const QList<LoopbackHttpServer::Request> searches = world.server.requestsTo(QStringLiteral("/images/search"));
    QCOMPARE(searches.size(), 1);
    QCOMPARE(searches.first().target, "/images/search?q=" + searchTerm + "+cover+contains%3Ajpg&qs=n&form=QBIR&pq=" +
                                          searchTerm + "+cover+contains%3Ajpg&sc=0-40&sp=-1&sk=");
    QVERIFY(world.logLines(LogColour::Red).isEmpty());
    QCOMPARE(world.logLines(LogColour::Green), QStringList{QStringLiteral("Downloade Cover...")});
    QVERIFY(world.boxes().isEmpty());
    QCOMPARE(world.broughtToFront, 1);
}

// Two films added one after the other: two workers at once, each with its
// own search, picture and cover file.
void TestCoverSearch::workersRunSideBySide()
{
    CoverWorld world;
    const QString base = world.server.address(QString());
    world.server.on(QStringLiteral("/images/search"), [base](const LoopbackHttpServer::Request& request) {
        const QString film = request.query.section(QLatin1Char('+'), 0, 0).section(QLatin1Char('='), 1);
        // Slow answers, so that both searches are under way together.
        return Response::ok(resultPage(base + QStringLiteral("/pictures/%1.jpg").arg(film))).inPieces(3, 50);
    });
    const QByteArray alien = pictureBytes(30, 40, "JPG", Qt::green);
    const QByteArray aliens = pictureBytes(30, 40, "PNG", Qt::red);
    world.server.on(QStringLiteral("/pictures/Alien.jpg"), Response::ok(alien).inPieces(3, 50));
    world.server.on(QStringLiteral("/pictures/Aliens.jpg"), Response::ok(aliens).inPieces(3, 50));

    world.search.start(QStringLiteral("Alien"));
    world.search.start(QStringLiteral("Aliens"));
    world.finish();

    QCOMPARE(world.cover(QStringLiteral("Alien")), alien);
    QCOMPARE(world.cover(QStringLiteral("Aliens")), aliens);
    QCOMPARE(world.coverFolder().size(), 2);
    QCOMPARE(world.logLines(LogColour::Green), QStringList(2, QStringLiteral("Downloade Cover...")));
    QVERIFY(world.boxes().isEmpty());
    QCOMPARE(world.broughtToFront, 2);
    QCOMPARE(world.search.running(), 0);
}

void TestCoverSearch::posterOfALookedUpFilm_data()
{
    QTest::addColumn<QString>("posterPath");
    QTest::addColumn<Response>("poster");
    QTest::addColumn<QByteArray>("cover"); // empty: none
    QTest::addColumn<bool>("imageSearchAsked");
    QTest::addColumn<int>("downloads"); // "Downloade Cover..." lines
    QTest::addColumn<QStringList>("redLines");

    const QByteArray posterPicture = pictureBytes(50, 75, "JPG", Qt::darkBlue);
    const QByteArray found = imageSearchPicture();
    const Response poster = Response::ok(posterPicture);
    QTest::newRow("poster becomes the cover") << "/9TGHDvWrqKBzwDxDodHYXEmOE6J.jpg" << poster << posterPicture
                                              << false << 1 << QStringList{};
    QTest::newRow("no poster: the image search") << "" << poster << found << true << 1 << QStringList{};
    QTest::newRow("a path that is no single file: the image search")
        << "/../../t/p/w500/x.jpg" << poster << found << true << 1 << QStringList{};
    QTest::newRow("a path with a line break: the image search")
        << "/x.jpg\n" << poster << found << true << 1 << QStringList{};
    QTest::newRow("poster missing on the server: the image search")
        << "/gone.jpg" << Response::status(404) << found << true << 2 << QStringList{NotLoaded};
    QTest::newRow("an HTML page as the poster: the image search")
        << "/page.jpg" << Response::ok(HtmlPage) << found << true << 2 << QStringList{NotLoaded};
}

// A film looked up on TMDb brings its poster path: the poster in cover
// size is downloaded into the cover file, and the image search is asked only
// when there is no poster to be had.
void TestCoverSearch::posterOfALookedUpFilm()
{
    QFETCH(QString, posterPath);
    QFETCH(Response, poster);
    QFETCH(QByteArray, cover);
    QFETCH(bool, imageSearchAsked);
    QFETCH(int, downloads);
    QFETCH(QStringList, redLines);

    CoverWorld world;
    world.services.config.tmdbImages = world.server.address(QStringLiteral("/tmdbimg"));
    world.server.on(QStringLiteral("/tmdbimg/t/p/w500") + posterPath, poster);
    world.server.on(QStringLiteral("/images/search"), Response::ok(resultPage(world.server.address("/pictures/1.jpg"))));
    world.server.on(QStringLiteral("/pictures/1.jpg"), Response::ok(imageSearchPicture()));

    const QString title = QStringLiteral("The Matrix");
    world.search.start(title, TmdbAccess::posterAddress(world.services.config, posterPath));
    world.finish();

    QCOMPARE(world.cover(title), cover);
    QCOMPARE(!world.server.requestsTo(QStringLiteral("/images/search")).isEmpty(), imageSearchAsked);
    QCOMPARE(world.logLines(LogColour::Green), QStringList(downloads, QStringLiteral("Downloade Cover...")));
    QVERIFY2(startWithEach(world.logLines(LogColour::Red), redLines), qPrintable(world.logLines(LogColour::Red).join(u'|')));
    QVERIFY(world.boxes().isEmpty());
}

void TestCoverSearch::failuresLeaveTheCoverAsItWas_data()
{
    QTest::addColumn<Response>("search");
    QTest::addColumn<Response>("picture");
    QTest::addColumn<QByteArray>("before"); // the cover file before the search; empty: none
    QTest::addColumn<QByteArray>("after");  // empty: none
    QTest::addColumn<QStringList>("boxes"); // their beginnings, in order
    QTest::addColumn<QStringList>("redLines");

    const QByteArray newPicture = pictureBytes(20, 30, "JPG", Qt::yellow);
    const Response good = Response::ok(newPicture);
    const Response pageWithLink = Response::ok(resultPage(QStringLiteral("LINK")));
    QTest::newRow("no picture on the result page")
        << Response::ok("<html>Keine Ergebnisse</html>") << good << QByteArray() << QByteArray()
        << QStringList{NoLink} << QStringList{NoLink};
    QTest::newRow("search refused, nothing received")
        << Response::status(503) << good << QByteArray("old") << QByteArray("old")
        << QStringList{StreamError, NoLink} << QStringList{StreamErrorLine, NoLink};
    QTest::newRow("search refused, the page received still has a link")
        << Response::status(500, resultPage(QStringLiteral("LINK"))) << good << QByteArray() << newPicture
        << QStringList{StreamError} << QStringList{StreamErrorLine};
    QTest::newRow("link too long for the windows")
        << Response::ok(resultPage(QStringLiteral("LINK") + QString(520, QLatin1Char('a')))) << good << QByteArray()
        << QByteArray() << QStringList{} << QStringList{NoLink};
    QTest::newRow("picture missing") << pageWithLink << Response::status(404) << QByteArray() << QByteArray()
                                     << QStringList{} << QStringList{NotLoaded};
    QTest::newRow("picture cut off") << pageWithLink << Response::broken("half a pict", 5000) << QByteArray()
                                     << QByteArray() << QStringList{} << QStringList{NotLoaded};
    QTest::newRow("picture cut off, the old cover stays")
        << pageWithLink << Response::broken("half a pict", 5000) << QByteArray("old") << QByteArray("old")
        << QStringList{} << QStringList{NotLoaded};
    QTest::newRow("an HTML page as the picture") << pageWithLink << Response::ok(HtmlPage) << QByteArray()
                                                 << QByteArray() << QStringList{} << QStringList{NotLoaded};
    QTest::newRow("an HTML page as the picture, the old cover stays")
        << pageWithLink << Response::ok(HtmlPage).withHeader("Content-Type", "image/jpeg") << QByteArray("old")
        << QByteArray("old") << QStringList{} << QStringList{NotLoaded};
    QTest::newRow("a picture cut short inside a whole answer")
        << pageWithLink << Response::ok(newPicture.left(newPicture.size() / 3)) << QByteArray() << QByteArray()
        << QStringList{} << QStringList{NotLoaded};
}

void TestCoverSearch::failuresLeaveTheCoverAsItWas()
{
    QFETCH(Response, search);
    QFETCH(Response, picture);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, redLines);

    CoverWorld world;
    const QString title = QStringLiteral("The Thing");
    // The placeholder LINK stands for the picture's address on this server.
    search.body.replace("LINK", world.server.address(QStringLiteral("/pictures/1.jpg")).toUtf8());
    world.server.on(QStringLiteral("/images/search"), search);
    world.server.on(QStringLiteral("/pictures/1.jpg"), picture);
    if (!before.isEmpty()) {
        QFile old(CoverFiles::coverFilePath(world.scripted.folder(), title));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(before);
    }

    world.search.start(title);
    world.finish();

    QCOMPARE(world.cover(title), after);
    QCOMPARE(world.coverFolder().size(), after.isEmpty() ? 0 : 1);
    QVERIFY2(startWithEach(world.boxes(), boxes), qPrintable(world.boxes().join(u'|')));
    const QStringList red = world.logLines(LogColour::Red);
    QVERIFY2(startWithEach(red, redLines), qPrintable(red.join(u'|')));
}

void TestCoverSearch::stopEndsRunningWorkers_data()
{
    QTest::addColumn<bool>("stallInSearch");

    QTest::newRow("search never answers") << true;
    QTest::newRow("picture arrives slowly") << false;
}

// The close stops the factory's clients and the search: workers caught in
// a request end at once, write no cover and report nothing, and no new
// search starts afterwards.
void TestCoverSearch::stopEndsRunningWorkers()
{
    QFETCH(bool, stallInSearch);

    CoverWorld world;
    const QString picturePath = QStringLiteral("/pictures/1.jpg");
    world.server.on(QStringLiteral("/images/search"),
                    stallInSearch ? Response::silent()
                                  : Response::ok(resultPage(world.server.address(picturePath))));
    world.server.on(picturePath, Response::ok(QByteArray(256 * 1024, 'p')).inPieces(256, 1000));
    const QString stalled = stallInSearch ? QStringLiteral("/images/search") : picturePath;

    const QStringList titles{QStringLiteral("Alien"), QStringLiteral("Heat"), QStringLiteral("Ronin")};
    for (const QString& title : titles)
        world.search.start(title);
    QTRY_COMPARE_WITH_TIMEOUT(world.server.requestsTo(stalled).size(), 3, 30000);
    QCOMPARE(world.search.running(), 3);

    // As the window's close does it.
    world.search.cancel();
    world.scripted.httpClients.stopAll();
    QVERIFY2(world.search.stop(), "every worker ended within the stop's wait");
    QCoreApplication::processEvents();

    QCOMPARE(world.search.running(), 0);
    QCOMPARE(world.coverFolder(), QStringList());
    QVERIFY(world.boxes().isEmpty());
    QVERIFY(world.logLines(LogColour::Red).isEmpty());

    const qsizetype searches = world.server.requestsTo(QStringLiteral("/images/search")).size();
    world.search.start(QStringLiteral("Too late"));
    QCOMPARE(world.search.running(), 0);
    QVERIFY(world.search.wait(0));
    QCOMPARE(world.server.requestsTo(QStringLiteral("/images/search")).size(), searches);
}

QTEST_MAIN(TestCoverSearch)
#include "test_cover_search.moc"
