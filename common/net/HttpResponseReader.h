#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Reads one HTTP/1.1 response from a byte stream fed in pieces of any size:
// the status line and headers, then the body as announced (Content-Length,
// chunked, or up to the end of the connection). It knows when a body is
// whole, so a connection that closes early is a failure and never passes for
// the end of the answer. Interim answers (1xx) are skipped.
class HttpResponseReader {
public:
    enum class State { Head, Body, Done, Failed };

    // Returns the body bytes contained in these bytes (chunk framing removed).
    QByteArray feed(const QByteArray& bytes);
    // The connection ended: completes a body that runs to the end of the
    // connection, fails any other unfinished answer.
    void endOfStream();

    State state() const { return state_; }
    // The final answer's status line and headers are read.
    bool headRead() const { return headRead_; }
    int statusCode() const { return statusCode_; }
    // The words after the status code ("Not Found"), as the server sent them.
    QByteArray reasonPhrase() const { return reasonPhrase_; }
    const QList<QPair<QByteArray, QByteArray>>& headers() const { return headers_; }
    // The first header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray& name) const;
    QList<QByteArray> headerValues(const QByteArray& name) const;
    QString errorText() const { return errorText_; }

    static constexpr qsizetype MaxHeadBytes = 64 * 1024;

private:
    enum class Framing { Length, Chunked, UntilClose };
    enum class ChunkPart { Size, Data, DataEnd, Trailer };

    bool readHead();
    bool startBody();
    void readBody(QByteArray& body);
    bool readChunked(QByteArray& body);
    qint64 take(QByteArray& body, qint64 limit);
    void fail(const QString& text);

    State state_ = State::Head;
    QByteArray pending_; // bytes not yet consumed
    qsizetype headScanned_ = 0; // no head end before this offset of pending_
    int statusCode_ = 0;
    QByteArray reasonPhrase_;
    bool headRead_ = false;
    QList<QPair<QByteArray, QByteArray>> headers_;
    Framing framing_ = Framing::UntilClose;
    qint64 remaining_ = 0; // of the body (Length) or of the current chunk (Chunked)
    qint64 announced_ = 0;
    ChunkPart chunkPart_ = ChunkPart::Size;
    QString errorText_;
};
