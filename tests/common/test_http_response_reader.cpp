/*
 * Checks an incremental HTTP/1.x response reader. feed takes bytes and returns the body bytes it
 * could decode from them, and endOfStream reports that the connection closed. state() then says
 * whether the answer ended by its own framing, is still open, or Failed, while statusCode, header
 * lookups and errorText describe what was read. Each table row is read through many different cuts
 * of the same bytes, so a reader that only works when a piece boundary falls in a convenient place
 * fails a row.
 */
#include "net/HttpResponseReader.h"

#include <QtTest>

using State = HttpResponseReader::State;

namespace {

// Keeps the state from before and after endOfStream, so a row can tell an answer whose framing
// marked its end from one that is complete only because the connection closed.
struct Outcome {
    State beforeClose;
    State afterClose;
    int status;
    QByteArray body;
};

// Feeds the stream in pieces of the given size (0: all at once), then ends it.
Outcome read(const QByteArray& stream, qsizetype pieceSize)
{
    HttpResponseReader reader;
    QByteArray body;
    // A piece size of 0 means a single piece. qMax keeps the step positive, and for an empty
    // stream the loop body never runs at all.
    const qsizetype step = pieceSize > 0 ? pieceSize : qMax<qsizetype>(1, stream.size());
    for (qsizetype at = 0; at < stream.size(); at += step)
        body += reader.feed(stream.mid(at, step));
    // Taken before endOfStream: Done here means the answer's own framing ended it.
    const State beforeClose = reader.state();
    reader.endOfStream();
    return {beforeClose, reader.state(), reader.statusCode(), body};
}

// Fed in two parts, split at the given offset.
Outcome readSplit(const QByteArray& stream, qsizetype at)
{
    HttpResponseReader reader;
    // answers calls this with every offset from 1 to size - 1, so every status line, header, chunk
    // size and CR LF is cut once at each position.
    QByteArray body = reader.feed(stream.left(at));
    body += reader.feed(stream.mid(at));
    const State beforeClose = reader.state();
    reader.endOfStream();
    return {beforeClose, reader.state(), reader.statusCode(), body};
}

} // namespace

class TestHttpResponseReader : public QObject {
    Q_OBJECT

private slots:
    // Every answer is read the same however the network cuts it into pieces.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("wholeBeforeClose"); // the answer itself tells its end
        QTest::addColumn<bool>("whole");            // complete once the connection closed

        QTest::newRow("length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello") << 200
                                << QByteArray("hello") << true << true;
        // Content-Length 2 takes only "he"; the three bytes that follow are not body.
        QTest::newRow("length, bytes after the body ignored")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhello") << 200 << QByteArray("he") << true << true;
        // Nine bytes are announced and five arrive. The answer is not Done before the close and is
        // Failed after it, yet the five bytes already fed are still handed out.
        QTest::newRow("length, cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello") << 200
                                           << QByteArray("hello") << false << false;
        QTest::newRow("length zero") << QByteArray("HTTP/1.1 200 OK\r\ncontent-length: 0\r\n\r\n") << 200 << QByteArray()
                                     << true << true;
        // Chunk sizes are hex: 5 gives "hello" and A (10) gives ", world!!!", 15 bytes in all. The
        // ;name=x extension and the X-Trailer line after the zero chunk add nothing to the body.
        QTest::newRow("chunked with extension and trailer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "5;name=x\r\nhello\r\nA\r\n, world!!!\r\n0\r\nX-Trailer: 1\r\n\r\n")
            << 200 << QByteArray("hello, world!!!") << true << true;
        // A Transfer-Encoding that ends in chunked decides the framing, so the Content-Length of
        // 99 is never waited for.
        QTest::newRow("chunked wins over a length")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: gzip, chunked\r\n\r\n"
                          "3\r\nabc\r\n0\r\n\r\n")
            << 200 << QByteArray("abc") << true << true;
        // Hex 14 announces 20 bytes but only "abc" comes, and those partial chunk bytes are still
        // emitted.
        QTest::newRow("chunked, cut inside a chunk")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n14\r\nabc") << 200
            << QByteArray("helloabc") << false << false;
        QTest::newRow("chunked, cut before the last chunk")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n") << 200
            << QByteArray("hello") << false << false;
        QTest::newRow("chunked, cut in the trailer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n") << 200
            << QByteArray("hello") << false << false;
        QTest::newRow("chunked, invalid size")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n") << 200
            << QByteArray() << false << false;
        QTest::newRow("chunked, data longer than announced")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nhello\r\n0\r\n\r\n") << 200
            << QByteArray("hel") << false << false;
        // With no length and no chunking the body runs until the close, so the answer is Done only
        // after endOfStream.
        QTest::newRow("until the connection closes") << QByteArray("HTTP/1.0 200 OK\r\n\r\nall of it") << 200
                                                     << QByteArray("all of it") << false << true;
        // The 100 Continue head is dropped, and the status reported is the 404 that follows it.
        QTest::newRow("interim answer skipped")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone") << 404
            << QByteArray("gone") << true << true;
        QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << 204 << QByteArray() << true << true;
        QTest::newRow("bare line feeds") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 3\n\nabc") << 200
                                         << QByteArray("abc") << true << true;
        // Two differing Content-Length values fail the answer. The body is left unchecked because
        // the expected body is empty.
        QTest::newRow("lengths that disagree")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd") << 200 << QByteArray()
            << false << false;
        QTest::newRow("negative length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nabc") << 200
                                         << QByteArray() << false << false;
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n\r\n") << 0 << QByteArray() << false << false;
        QTest::newRow("closed before the head ended") << QByteArray("HTTP/1.1 200 OK\r\nContent-Le") << 0
                                                      << QByteArray() << false << false;
        QTest::newRow("nothing at all") << QByteArray() << 0 << QByteArray() << false << false;
    }

    void answers()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, wholeBeforeClose);
        QFETCH(bool, whole);

        // The whole stream at once, byte by byte, in pieces of 7, and then split at each offset:
        // every outcome must match the same row.
        QList<Outcome> outcomes{read(stream, 0), read(stream, 1), read(stream, 7)};
        for (qsizetype at = 1; at < stream.size(); ++at)
            outcomes.append(readSplit(stream, at));
        for (const Outcome& outcome : outcomes) {
            QCOMPARE(outcome.beforeClose == State::Done, wholeBeforeClose);
            QCOMPARE(outcome.afterClose, whole ? State::Done : State::Failed);
            // The status is compared only when the reader finished or set one, so failed reads
            // that left it at 0, such as "nothing at all", are skipped.
            if (outcome.afterClose == State::Done || outcome.status != 0)
                QCOMPARE(outcome.status, status);
            // A failing row whose expected body is empty leaves the body unchecked, so rows like
            // "chunked, invalid size" assert only the final states.
            if (whole || !body.isEmpty())
                QCOMPARE(outcome.body, body);
        }
    }

    void headersAreFoundByAnyCase()
    {
        HttpResponseReader reader;
        // Set-Cookie arrives in two spellings. headerValues returns both in arrival order, while
        // header returns a single value and returns an empty array for an absent name.
        reader.feed("HTTP/1.1 302 Found\r\nlocation: /next\r\nSet-Cookie: a=1\r\nSET-COOKIE: b=2\r\n\r\n");
        QVERIFY(reader.headRead());
        QCOMPARE(reader.header("Location"), QByteArray("/next"));
        QCOMPARE(reader.headerValues("set-cookie"), (QList<QByteArray>{"a=1", "b=2"}));
        QVERIFY(reader.header("Content-Type").isEmpty());
    }

    // A server that never ends its head is given up at the bound, whatever it trickles.
    void anEndlessHeadFails()
    {
        HttpResponseReader reader;
        reader.feed("HTTP/1.1 200 OK\r\n");
        // Each filler line is 10 + 1000 + 2 = 1012 bytes, so 100 of them add about 101 KB. The
        // head bound must fall below that, or the loop ends with the state still Head.
        const QByteArray line = "X-Filler: " + QByteArray(1000, 'f') + "\r\n";
        // Feeding stops as soon as the reader leaves Head, so no bytes are offered after the
        // failure.
        for (int i = 0; i < 100 && reader.state() == State::Head; ++i)
            reader.feed(line);
        QCOMPARE(reader.state(), State::Failed);
        // A head given up at the bound never counts as read.
        QVERIFY(!reader.headRead());
    }

    // A cut body names how far it came.
    void aCutBodyIsExplained()
    {
        HttpResponseReader reader;
        // Ten bytes are announced and three are sent; endOfStream turns this into a message
        // carrying both counts.
        reader.feed("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
        reader.endOfStream();
        QCOMPARE(reader.errorText(), QStringLiteral("the answer ended after 3 of 10 bytes"));
    }
};

QTEST_GUILESS_MAIN(TestHttpResponseReader)
#include "test_http_response_reader.moc"
