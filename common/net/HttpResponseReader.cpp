/*
 * Parses one HTTP/1.x response in pieces: feed() appends to pending_, readHead() consumes whole
 * heads and skips 1xx interim ones, startBody() picks the framing from the final head, and
 * readBody() moves body bytes out through take(), with readChunked() stepping through chunk sizes,
 * data, line ends and trailers. state_ runs from Head through Body to Done or Failed, and fail()
 * is the only way into Failed. endOfStream() must be called when the connection closes, since only
 * it can complete a body that runs to the close.
 */
#include "net/HttpResponseReader.h"

#include <cctype>
#include <utility>

namespace {

constexpr qsizetype MaxLineBytes = 8 * 1024; // a chunk-size or trailer line

// The end of the head: the first empty line, written CR LF or bare LF,
// searched from `from` on.
qsizetype headEnd(const QByteArray& bytes, qsizetype from, qsizetype& separatorLength)
{
    // Both separators are searched for and the earlier one wins, so a head written with bare LF is
    // found even when a CR LF CR LF comes later in bytes already received.
    const qsizetype crlf = bytes.indexOf("\r\n\r\n", from);
    const qsizetype lf = bytes.indexOf("\n\n", from);
    if (crlf >= 0 && (lf < 0 || crlf < lf)) {
        separatorLength = 4;
        return crlf;
    }
    separatorLength = 2;
    return lf;
}

QByteArray withoutCarriageReturn(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

QByteArray HttpResponseReader::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers_) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QList<QByteArray> HttpResponseReader::headerValues(const QByteArray& name) const
{
    QList<QByteArray> values;
    for (const auto& [key, value] : headers_) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

QByteArray HttpResponseReader::feed(const QByteArray& bytes)
{
    QByteArray body;
    // Once Done or Failed, new bytes are not even appended to pending_.
    if (state_ == State::Done || state_ == State::Failed)
        return body;
    pending_ += bytes;
    // One piece can hold an interim head, the final head and some body; readHead returns true
    // after each head it consumes, and the loop stops once the state leaves Head.
    while (state_ == State::Head && readHead()) {
    }
    if (state_ == State::Body)
        readBody(body);
    return body;
}

void HttpResponseReader::endOfStream()
{
    switch (state_) {
    case State::Head:
        fail(QStringLiteral("the connection closed before a complete answer"));
        return;
    case State::Body:
        // Only the connection's end completes an UntilClose body; for a Length body announced as
        // 100 with 40 still remaining, the text reads "ended after 60 of 100 bytes".
        if (framing_ == Framing::UntilClose)
            state_ = State::Done;
        else if (framing_ == Framing::Length)
            fail(QStringLiteral("the answer ended after %1 of %2 bytes").arg(announced_ - remaining_).arg(announced_));
        else
            fail(QStringLiteral("the answer ended inside its chunked body"));
        return;
    case State::Done:
    case State::Failed:
        return;
    }
}

// True when a whole head was consumed (an interim answer or the final one).
bool HttpResponseReader::readHead()
{
    qsizetype separatorLength = 0;
    const qsizetype end = headEnd(pending_, headScanned_, separatorLength);
    if (end < 0) {
        if (pending_.size() > MaxHeadBytes)
            fail(QStringLiteral("the answer's head is longer than %1 bytes").arg(MaxHeadBytes));
        // A head that trickles in is not searched from its start again.
        headScanned_ = qMax<qsizetype>(0, pending_.size() - 3);
        return false;
    }
    headScanned_ = 0;
    const QList<QByteArray> lines = pending_.left(end).split('\n');
    pending_.remove(0, end + separatorLength);

    // "HTTP/1.1 404 Not Found" splits into "HTTP/1.1", "404", "Not" and "Found"; the code must be
    // a number from 100 to 999, and the parts from the third on are rejoined as the reason phrase.
    const QList<QByteArray> statusLine = withoutCarriageReturn(lines.first()).split(' ');
    bool numeric = false;
    const int code = statusLine.value(1).toInt(&numeric);
    if (!statusLine.first().startsWith("HTTP/1.") || !numeric || code < 100 || code > 999) {
        fail(QStringLiteral("not an HTTP answer"));
        return false;
    }
    // Cleared on each head, so after interim answers only the final head's headers remain; lines
    // without a colon, or with one at the very start, are dropped.
    headers_.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = withoutCarriageReturn(lines.at(i));
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers_.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    statusCode_ = code;
    reasonPhrase_ = statusLine.mid(2).join(' ').trimmed();
    if (code < 200 && code != 101)
        return true; // "100 Continue" and the like: the real answer follows
    if (code == 101) {
        fail(QStringLiteral("the server switched protocols"));
        return false;
    }
    headRead_ = true;
    return startBody();
}

bool HttpResponseReader::startBody()
{
    state_ = State::Body;
    if (statusCode_ == 204 || statusCode_ == 304) {
        state_ = State::Done;
        return true;
    }
    // Only the last coding counts ("gzip, chunked" is chunked), and chunked wins over any
    // Content-Length; an absent header splits into one empty item.
    const QList<QByteArray> codings = header("Transfer-Encoding").toLower().split(',');
    if (codings.last().trimmed() == "chunked") {
        framing_ = Framing::Chunked;
        chunkPart_ = ChunkPart::Size;
        return true;
    }
    const QList<QByteArray> lengths = headerValues("Content-Length");
    if (lengths.isEmpty()) {
        framing_ = Framing::UntilClose;
        return true;
    }
    // Every Content-Length must parse and agree: two values of "5" give 5, while "5" and "6", or
    // one non-number, fail the answer.
    bool valid = false;
    const qint64 length = lengths.first().trimmed().toLongLong(&valid);
    for (const QByteArray& other : lengths)
        valid = valid && other.trimmed().toLongLong() == length;
    if (!valid || length < 0) {
        fail(QStringLiteral("the answer announces no valid length"));
        return false;
    }
    framing_ = Framing::Length;
    announced_ = remaining_ = length;
    if (length == 0)
        state_ = State::Done;
    return true;
}

void HttpResponseReader::readBody(QByteArray& body)
{
    switch (framing_) {
    case Framing::UntilClose:
        take(body, pending_.size());
        return;
    case Framing::Length: {
        // take() moves at most remaining_, so bytes past the announced length stay in pending_ and
        // are never returned.
        remaining_ -= take(body, remaining_);
        if (remaining_ == 0)
            state_ = State::Done;
        return;
    }
    case Framing::Chunked:
        while (state_ == State::Body && readChunked(body)) {
        }
        return;
    }
}

// One step through the chunked framing; false when more bytes are needed.
bool HttpResponseReader::readChunked(QByteArray& body)
{
    switch (chunkPart_) {
    case ChunkPart::Size:
    case ChunkPart::Trailer: {
        const qsizetype newline = pending_.indexOf('\n');
        if (newline < 0) {
            if (pending_.size() > MaxLineBytes)
                fail(QStringLiteral("a chunk line is longer than %1 bytes").arg(MaxLineBytes));
            return false;
        }
        const QByteArray line = withoutCarriageReturn(pending_.left(newline));
        pending_.remove(0, newline + 1);
        if (chunkPart_ == ChunkPart::Trailer) {
            if (line.isEmpty())
                state_ = State::Done;
            return true;
        }
        // Extensions after ';' are ignored: "1a;name=x" gives a chunk of 26 bytes.
        const qsizetype extension = line.indexOf(';');
        const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
        bool valid = !digits.isEmpty();
        // Every character must be a hex digit, so a sign or a blank inside the digits fails; a
        // value too large for qint64 fails in toLongLong.
        for (const char digit : digits)
            valid = valid && std::isxdigit(static_cast<unsigned char>(digit));
        const qint64 size = valid ? digits.toLongLong(&valid, 16) : 0;
        if (!valid) {
            fail(QStringLiteral("a chunk announces no valid size"));
            return false;
        }
        remaining_ = size;
        chunkPart_ = size == 0 ? ChunkPart::Trailer : ChunkPart::Data;
        return true;
    }
    case ChunkPart::Data: {
        remaining_ -= take(body, remaining_);
        if (remaining_ > 0)
            return false;
        chunkPart_ = ChunkPart::DataEnd;
        return true;
    }
    case ChunkPart::DataEnd:
        // A line end must follow each chunk's data; an empty buffer or a lone CR may still become
        // one, so it waits, and anything else fails.
        if (pending_.startsWith("\r\n")) {
            pending_.remove(0, 2);
        } else if (pending_.startsWith('\n')) {
            pending_.remove(0, 1);
        } else if (pending_.isEmpty() || pending_ == "\r") {
            return false;
        } else {
            fail(QStringLiteral("a chunk does not end where announced"));
            return false;
        }
        chunkPart_ = ChunkPart::Size;
        return true;
    }
    return false;
}

// Moves up to `limit` pending bytes to the body; the usual case, all of them,
// without copying.
qint64 HttpResponseReader::take(QByteArray& body, qint64 limit)
{
    const qsizetype count = qsizetype(qMin<qint64>(limit, pending_.size()));
    // The buffer is swapped over whole only when body is still empty; otherwise bytes already in
    // body would be lost.
    if (count == pending_.size() && body.isEmpty()) {
        body = std::exchange(pending_, QByteArray());
    } else {
        body += QByteArrayView(pending_).first(count);
        pending_.remove(0, count);
    }
    return count;
}

void HttpResponseReader::fail(const QString& text)
{
    state_ = State::Failed;
    errorText_ = text;
    // Unread bytes are dropped along with the answer.
    pending_.clear();
}
