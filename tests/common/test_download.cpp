/*
 * Checks DownloadUrlToFile against a loopback HTTP server that serves a fixture file, a redirect,
 * a path with plus signs, an error page, a cut-off body and a server that never answers. One
 * CurlHttpClient with the directHttp() settings serves every test, and initTestCase must register
 * the routes before any data function builds addresses from them. Successful rows compare the
 * written file byte for byte with what was served. Failure rows check that the target folder holds
 * only the file that was there before, and that its content is unchanged.
 */
#include "support/DownloadToFile.h"
#include "net/CurlHttpClient.h"
#include "support/DirectHttp.h"
#include "support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Response = LoopbackHttpServer::Response;

namespace {

// The path is fixed at build time; initTestCase checks that it exists, because readFile below
// would otherwise quietly return an empty array and the comparisons would test nothing.
const QString Fixture = QStringLiteral(KELVORA_FIXTURES "/common/feed_windows1252.xml");

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file
// compares equal to an empty expected content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDownload : public QObject {
    Q_OBJECT

    LoopbackHttpServer server;
    // Built once from the directHttp() settings and reused by every test, so each download also
    // shows that the client still works after earlier failures.
    CurlHttpClient http{directHttp()};

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(Fixture));
        server.on("/feed.xml", Response::file(Fixture).withHeader("Content-Type", "text/xml"));
        server.on("/moved.xml", Response::redirect("/feed.xml", 301));
        // The route is registered with literal plus signs, so this row passes only if the '+' in
        // the address reaches the server unchanged.
        server.on("/search/Star+Wars", Response::ok("found Star Wars"));
        server.on("/missing.xml", Response::status(404, "<html>gone</html>"));
        // Sends the start of an XML document and then ends the connection while 4000 more bytes
        // are still owed, so the transfer is incomplete.
        server.on("/broken.xml", Response::broken("<?xml version=\"1.0\"?><rss>", 4000));
        // Never answers, so only a time limit can end a request to it.
        server.on("/silent.xml", Response::silent());
    }

    void theWholeResourceLandsInTheFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("content");
        // Both the fixture row and the redirect row expect exactly the fixture's bytes, which
        // readFile loads when the rows are built.
        QTest::newRow("fixture bytes as served") << QStringLiteral("/feed.xml") << readFile(Fixture);
        QTest::newRow("through a redirect") << QStringLiteral("/moved.xml") << readFile(Fixture);
        QTest::newRow("search term with plus signs") << QStringLiteral("/search/Star+Wars")
                                                     << QByteArray("found Star Wars");
    }

    void theWholeResourceLandsInTheFile()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("temp.adpheadlines.xml"));
        // No time limit is passed here, so the helper's default applies.
        QVERIFY(DownloadUrlToFile(http, server.address(path), file).ok);
        QCOMPARE(readFile(file), content);
    }

    void aDownloadReplacesAnOlderFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("temp.ofdb.xml"));
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Writes 100000 'o' bytes first; if the download overwrote the file without truncating it,
        // leftover 'o' bytes would remain whenever the fixture is shorter, and the comparison
        // would fail.
        old.write(QByteArray(100000, 'o'));
        old.close();
        QVERIFY(DownloadUrlToFile(http, server.address("/feed.xml"), file).ok);
        QCOMPARE(readFile(file), readFile(Fixture));
    }

    // Feeds and image searches ask for a short limit instead of the default.
    void theCallerSetsTheTimeLimit()
    {
        QTemporaryDir dir;
        const HttpResult result =
            DownloadUrlToFile(http, server.address("/silent.xml"), dir.filePath(QStringLiteral("temp.adpheadlines.xml")), 250);
        QVERIFY(!result.ok);
        // The expected text quotes the 250 ms limit and the full address.
        QCOMPARE(result.errorText, QStringLiteral("No complete answer within 250 ms: ") + server.address("/silent.xml"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("error status") << server.address("/missing.xml");
        QTest::newRow("broken transfer") << server.address("/broken.xml");
        QTest::newRow("unreachable server") << LoopbackHttpServer::unreachableUrl("/feed.xml").toString();
        QTest::newRow("empty address") << QString();
        QTest::newRow("not an address") << QStringLiteral("kein Link");
        QTest::newRow("local file") << QUrl::fromLocalFile(Fixture).toString();
    }

    // Failure leaves the folder as it was: no new file, an old one untouched.
    void failures()
    {
        QFETCH(QString, address);
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("fresh.xml"));
        const QString kept = dir.filePath(QStringLiteral("kept.xml"));
        QFile old(kept);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the earlier answer");
        old.close();

        // Two calls are made: one into a name that does not exist yet, and one over an existing
        // file.
        QVERIFY(!DownloadUrlToFile(http, address, fresh).ok);
        QVERIFY(!DownloadUrlToFile(http, address, kept).ok);
        // Hidden files are listed too, so a partly written or temporary file left behind by a
        // failed call would show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.xml")});
        QCOMPARE(readFile(kept), QByteArray("the earlier answer"));
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "test_download.moc"
