// yt-dlp as the trailer's resolver, played by a stand-in script first on the
// PATH: the fixed argument list, the first web address it prints, and every
// answer that is no stream (a failure, garbage, a local file, a script
// address, nothing, too much, no end) reported as a failure with the
// stand-in ended. Its output is read in the background, so the test's event
// loop runs throughout.

#include "support/StandInYtDlp.h"
#include "trailer/ResolverOutput.h"
#include "trailer/TrailerStreamResolver.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The watch page is only ever passed to yt-dlp as its last argument in these tests.
const QString WatchPage = QStringLiteral("http://127.0.0.1:9/watch?v=HeatTrailr1");
const QString Stream = QStringLiteral("http://127.0.0.1:9/videos/HeatTrailr1.y4m");

// Spies on both outcome signals; it is built after the resolver is configured and before start, so
// no emission is missed and each test can count that exactly one answer arrives.
struct Resolution {
    QSignalSpy resolved;
    QSignalSpy failed;
    explicit Resolution(TrailerStreamResolver& resolver)
        : resolved(&resolver, &TrailerStreamResolver::resolved), failed(&resolver, &TrailerStreamResolver::failed)
    {
    }
    // Polled by QTRY_VERIFY, which keeps the event loop turning until either signal has fired or
    // its default wait runs out.
    bool answered() const { return resolved.size() + failed.size() > 0; }
};

} // namespace

class TestTrailerResolver : public QObject {
    Q_OBJECT

private slots:
    void firstStreamAddress_data();
    void firstStreamAddress();
    void streamOfTheWatchPage_data();
    void streamOfTheWatchPage();
    void noStream_data();
    void noStream();
    void destroyedWhileRunningEndsIt();
    void foundOnThePathOnly();
};

// A line counts only if, after trimming blanks and the CR of a CR LF ending, it is an http or
// https address with a host and nothing but printable ASCII; failing lines are skipped, the first
// passing one wins, and an empty expected stream means no line passed.
void TestTrailerResolver::firstStreamAddress_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("stream"); // empty: none
    QTest::newRow("one address") << QByteArray("https://cdn.example/v.mp4?sig=1&x=2\n")
                                 << QStringLiteral("https://cdn.example/v.mp4?sig=1&x=2");
    QTest::newRow("without a line break") << QByteArray("http://127.0.0.1:8080/v") << QStringLiteral("http://127.0.0.1:8080/v");
    QTest::newRow("line ends in CR LF, blanks around")
        << QByteArray("  http://cdn.example/v \r\n") << QStringLiteral("http://cdn.example/v");
    QTest::newRow("the first of two") << QByteArray("http://cdn.example/video\nhttp://cdn.example/audio\n")
                                      << QStringLiteral("http://cdn.example/video");
    // A blank line, a warning and a local file before the address are passed over rather than
    // ending the search.
    QTest::newRow("after lines that are none")
        << QByteArray("\nWARNING: something\nfile:///etc/passwd\nhttps://cdn.example/v\n")
        << QStringLiteral("https://cdn.example/v");
    QTest::newRow("a local file") << QByteArray("file:///etc/passwd\n") << QString();
    QTest::newRow("a script") << QByteArray("javascript:alert(1)\n") << QString();
    // Neither line qualifies, so the result is empty even though both have a host.
    QTest::newRow("another scheme") << QByteArray("rtsp://cdn.example/v\nftp://cdn.example/v\n") << QString();
    QTest::newRow("no host") << QByteArray("http:///v\nhttp://\n") << QString();
    QTest::newRow("a blank inside") << QByteArray("http://cdn.example/a b\n") << QString();
    QTest::newRow("a control character inside") << QByteArray("http://cdn.example/a\x1b[2Jb\n") << QString();
    // The explicit length of 22 keeps the NUL and the b after it; built from the plain literal,
    // the array would end at the NUL and hold an acceptable address.
    QTest::newRow("a NUL inside") << QByteArray("http://cdn.example/a\0b\n", 22) << QString();
    // Any byte above 127 rejects the line rather than being percent-encoded.
    QTest::newRow("bytes beyond ASCII") << QByteArray("http://cdn.example/\xc3\xa4\n") << QString();
    QTest::newRow("garbage") << QByteArray("\x01\x02\xff\xfe garbage ***\n") << QString();
    QTest::newRow("nothing") << QByteArray() << QString();
}

// Calls ResolverOutput directly, so parsing is checked without starting any process.
void TestTrailerResolver::firstStreamAddress()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, stream);
    QCOMPARE(ResolverOutput::firstStreamAddress(output), stream);
}

// An empty setting adds no proxy option, leaving yt-dlp to the environment; none becomes an empty
// --proxy value, which yt-dlp takes as a direct connection; anything else is passed through
// unchanged.
void TestTrailerResolver::streamOfTheWatchPage_data()
{
    QTest::addColumn<QString>("proxySetting");
    QTest::addColumn<QStringList>("proxyArguments");
    QTest::newRow("the environment's proxy") << QString() << QStringList{};
    QTest::newRow("no proxy") << QStringLiteral("none") << QStringList{"--proxy", ""};
    QTest::newRow("a proxy") << QStringLiteral("http://proxy.lan:3128")
                             << QStringList{"--proxy", "http://proxy.lan:3128"};
}

void TestTrailerResolver::streamOfTheWatchPage()
{
    QFETCH(QString, proxySetting);
    QFETCH(QStringList, proxyArguments);
    // The script echoes the stream in single quotes; the stream holds no quote, so the shell
    // prints it verbatim.
    StandInYtDlp ytDlp("echo '" + Stream.toLatin1() + "'");
    // installedProgram searches the PATH, so StandInYtDlp must exist first for the search to find
    // the script it installed.
    TrailerStreamResolver resolver(TrailerStreamResolver::installedProgram());
    resolver.setProxy(proxySetting);
    Resolution resolution(resolver);

    resolver.start(WatchPage);

    // Output is read in the background, so the wait only needs the event loop; afterwards failed
    // must be empty and resolved must have fired once.
    QTRY_VERIFY(resolution.answered());
    QCOMPARE(resolution.failed.size(), 0);
    QCOMPARE(resolution.resolved.size(), 1);
    // The spy's first entry is the argument list of the first emission, and its first argument is
    // the address.
    QCOMPARE(resolution.resolved.first().first().toString(), Stream);
    // One file with picture and sound, at most 720 lines (a height or codec
    // the site does not name keeps a format), no playlist, the program's
    // proxy setting; the watch page last, after "--", so it is never read as an option.
    QCOMPARE(ytDlp.arguments(),
             (QStringList{"-g", "-f", "best[height<=?720][acodec!=?none][vcodec!=?none]/best[height<=?720]/best",
                          "--no-playlist"}
              + proxyArguments + QStringList{"--", WatchPage}));
}

// Each row pairs a script body with the exact failure text: a nonzero exit wins even after a valid
// address was printed, death by a signal reads as a crash, output with no acceptable line reads as
// no address, and the size cap wins over an acceptable first line.
void TestTrailerResolver::noStream_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason");
    QTest::newRow("fails") << QByteArray("echo 'ERROR: Video unavailable' >&2; exit 1")
                           << QStringLiteral("yt-dlp hat keinen Videostrom gefunden (Exit-Code 1)");
    QTest::newRow("fails after printing an address")
        << QByteArray("echo '" + Stream.toLatin1() + "'; exit 2")
        << QStringLiteral("yt-dlp hat keinen Videostrom gefunden (Exit-Code 2)");
    QTest::newRow("killed") << QByteArray("kill -9 $$") << QStringLiteral("yt-dlp ist abgestürzt");
    QTest::newRow("garbage") << QByteArray("printf '\\001\\377 not an address\\n'")
                             << QStringLiteral("yt-dlp hat keine Web-Adresse geliefert");
    QTest::newRow("a local file") << QByteArray("echo 'file:///etc/passwd'")
                                  << QStringLiteral("yt-dlp hat keine Web-Adresse geliefert");
    QTest::newRow("a script") << QByteArray("echo 'javascript:alert(document.cookie)'")
                              << QStringLiteral("yt-dlp hat keine Web-Adresse geliefert");
    QTest::newRow("nothing") << QByteArray("exit 0") << QStringLiteral("yt-dlp hat keine Web-Adresse geliefert");
    // yes repeats the address and head cuts it at 10485760 bytes, that is 10 times 1024 times
    // 1024, far above the 64 kB cap.
    QTest::newRow("10 MB, an address first")
        << QByteArray("yes '" + Stream.toLatin1() + "' | head -c 10485760")
        << QStringLiteral("yt-dlp hat mehr als 64 kB ausgegeben");
    // exec lets sleep take over the script's own process, so ending that process ends the wait;
    // 600 s outlasts the 500 ms limit set below.
    QTest::newRow("never ends") << QByteArray("exec sleep 600")
                                << QStringLiteral("yt-dlp hat in 0.5 s keine Adresse geliefert");
}

void TestTrailerResolver::noStream()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    StandInYtDlp ytDlp(body);
    // A short limit, so the stand-in that never ends is given up soon.
    TrailerStreamResolver resolver(TrailerStreamResolver::installedProgram(), 500);
    Resolution resolution(resolver);

    resolver.start(WatchPage);

    QTRY_VERIFY(resolution.answered());
    QCOMPARE(resolution.resolved.size(), 0);
    QCOMPARE(resolution.failed.size(), 1);
    // With the 500 ms limit passed above, the timeout text reads 0.5 s.
    QCOMPARE(resolution.failed.first().first().toString(), reason);
    // ran shows the script really started, so each failure came from its answer and not from a
    // failed launch.
    QVERIFY(ytDlp.ran());
    QVERIFY(!ytDlp.stillRunning());
    // Told once: the stand-in has ended, and what it left behind is not heard.
    QCoreApplication::processEvents();
    QCOMPARE(resolution.resolved.size() + resolution.failed.size(), 1);
}

// Destroying the resolver while yt-dlp runs must end the process without reporting either outcome.
void TestTrailerResolver::destroyedWhileRunningEndsIt()
{
    StandInYtDlp ytDlp("exec sleep 600");
    auto resolver = std::make_unique<TrailerStreamResolver>(TrailerStreamResolver::installedProgram());
    Resolution resolution(*resolver);
    resolver->start(WatchPage);
    // Waiting until the process is up makes reset meet a running program, not one still starting.
    QTRY_VERIFY(ytDlp.stillRunning());

    resolver.reset();

    // Checked straight after reset with no event loop in between, so the destructor itself must
    // have ended the process.
    QVERIFY(!ytDlp.stillRunning());
    QCOMPARE(resolution.resolved.size() + resolution.failed.size(), 0);
}

void TestTrailerResolver::foundOnThePathOnly()
{
    {
        // Missing leaves no yt-dlp on the PATH; its inner scope ends before the next StandInYtDlp
        // is made, so the two never overlap.
        StandInYtDlp missing{StandInYtDlp::Missing{}};
        QCOMPARE(TrailerStreamResolver::installedProgram(), QString());
    }
    StandInYtDlp ytDlp("exit 0");
    // With a script present the result is a full path ending in the program's name.
    QVERIFY(TrailerStreamResolver::installedProgram().endsWith(QStringLiteral("/yt-dlp")));
    // A program that cannot be started is a failure like any other.
    TrailerStreamResolver resolver(QStringLiteral("/nonexistent/yt-dlp"));
    Resolution resolution(resolver);
    resolver.start(WatchPage);
    QTRY_VERIFY(resolution.answered());
    QCOMPARE(resolution.failed.first().first().toString(), QStringLiteral("yt-dlp ließ sich nicht starten"));
}

QTEST_MAIN(TestTrailerResolver)
#include "test_trailer_resolver.moc"
