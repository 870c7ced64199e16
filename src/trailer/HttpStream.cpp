/*
 * Plays a video from HTTP through a bounded byte queue: startFetch runs fetch on its own thread,
 * fetch passes each received piece to append, and read drains the queue for the player. All state
 * sits under mutex_, and the single condition variable changed_ wakes both sides, with readers
 * waiting for bytes, an end, a failure or an abort, and the fetcher waiting for room. Each fetch
 * carries the generation it started with, and stopFetch raises generation_, so a stopped fetch's
 * head, pieces and closing answer are dropped.
 */
#include "trailer/HttpStream.h"

#include "net/ServiceClient.h"

#include <algorithm>

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

QByteArray headerOf(const Headers& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// The whole video's length in bytes as the answer's head gives it, or -1:
// a 200 carries it as its length, a 206 after the slash of its range. A
// compressed answer's length is not the video's.
qint64 videoLength(int status, const Headers& headers)
{
    if (!headerOf(headers, "Content-Encoding").isEmpty())
        return -1;
    bool valid = false;
    qint64 length = -1;
    if (status == 200)
        length = headerOf(headers, "Content-Length").toLongLong(&valid);
    else if (status == 206) {
        const QByteArray range = headerOf(headers, "Content-Range");
        length = range.mid(range.lastIndexOf('/') + 1).toLongLong(&valid);
    }
    return valid && length >= 0 ? length : -1;
}

} // namespace

HttpStream::HttpStream(HttpSettings settings, QUrl address)
    : settings_(std::move(settings)), address_(std::move(address))
{
}

HttpStream::~HttpStream()
{
    abort();
}

bool HttpStream::open()
{
    startFetch(0);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !buffered_.empty() || ended_ || aborted_ || !failure_.isEmpty(); });
    // An end with no bytes gets a failure text of its own, naming the address without its query
    // and user info; an abort leaves the failure empty.
    if (buffered_.empty() && failure_.isEmpty() && !aborted_)
        failure_ = QStringLiteral("No video at %1").arg(address_.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    return !buffered_.empty();
}

qint64 HttpStream::read(char* buffer, qint64 length)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !buffered_.empty() || ended_ || aborted_ || !failure_.isEmpty(); });
    // Buffered bytes are still handed out after a failure, and -1 comes once they are drained; an
    // end with an empty queue gives 0.
    if (aborted_ || (buffered_.empty() && !failure_.isEmpty()))
        return -1;
    const qint64 count = std::min<qint64>(length, qint64(buffered_.size()));
    std::copy_n(buffered_.begin(), count, buffer);
    buffered_.erase(buffered_.begin(), buffered_.begin() + count);
    changed_.notify_all(); // room for the fetcher
    return count;
}

bool HttpStream::seek(std::uint64_t offset)
{
    // The old fetcher must be joined before startFetch assigns fetcher_, because assigning to a
    // joinable std::thread terminates the program.
    stopFetch();
    {
        const std::lock_guard lock(mutex_);
        if (aborted_)
            return false;
        // Clearing the failure lets a seek restart a failed stream; only an abort makes it false.
        failure_.clear();
    }
    startFetch(offset);
    return true;
}

void HttpStream::abort()
{
    {
        const std::lock_guard lock(mutex_);
        aborted_ = true;
    }
    changed_.notify_all();
    stopFetch();
}

qint64 HttpStream::length() const
{
    const std::lock_guard lock(mutex_);
    return length_;
}

QString HttpStream::failure() const
{
    const std::lock_guard lock(mutex_);
    return failure_;
}

void HttpStream::startFetch(std::uint64_t offset)
{
    const std::lock_guard lock(mutex_);
    if (aborted_)
        return;
    buffered_.clear();
    ended_ = false;
    toSkip_ = 0;
    fetchCancel_ = CancelToken();
    // The thread starts while the lock is held, so its callbacks, which lock mutex_, cannot run
    // before the fresh state is in place.
    fetcher_ = std::thread(&HttpStream::fetch, this, offset, fetchCancel_, ++generation_);
}

void HttpStream::stopFetch()
{
    std::thread running;
    {
        const std::lock_guard lock(mutex_);
        fetchCancel_.cancel();
        ++generation_;
        // The thread is moved out and joined after unlocking: the fetcher's callbacks need mutex_,
        // so joining under it could never finish.
        running = std::move(fetcher_);
    }
    changed_.notify_all();
    if (running.joinable())
        running.join();
}

void HttpStream::fetch(std::uint64_t offset, CancelToken cancel, int generation)
{
    ServiceRequest request;
    request.service = QStringLiteral("Trailer");
    request.address = address_.toString(QUrl::FullyEncoded);
    request.http.headers = {{"Accept", "*/*"}};
    if (offset > 0)
        request.http.headers.append({"Range", "bytes=" + QByteArray::number(qulonglong(offset)) + '-'});
    request.http.timeoutMs = WholeTransferMs;
    request.http.connectTimeoutMs = ConnectTimeoutMs;
    request.http.stallTimeoutMs = StallTimeoutMs;
    request.http.maxBytes = MaxVideoBytes;
    request.http.cancel = cancel;
    const auto head = [this, offset, generation](int status, const Headers& headers) {
        const std::lock_guard lock(mutex_);
        if (generation != generation_)
            return;
        // A server that ignores the range sends the video from its start.
        if (offset > 0 && status == 200)
            toSkip_ = qint64(offset);
        if (const qint64 length = videoLength(status, headers); length >= 0)
            length_ = length;
    };
    const auto piece = [this, generation](const char* data, qint64 size) { return append(data, size, generation); };
    const ServiceAnswer answer = ServiceClient::stream(settings_, request, head, piece);
    {
        const std::lock_guard lock(mutex_);
        if (generation != generation_)
            return;
        if (answer.ok())
            ended_ = true;
        else // the client's own words: the player's line already names the trailer
            failure_ = answer.http.errorText;
    }
    changed_.notify_all();
}

bool HttpStream::append(const char* data, qint64 size, int generation)
{
    std::unique_lock lock(mutex_);
    // Skipping comes before the wait. With toSkip_ at 1000, a 600-byte piece is dropped whole,
    // leaving 400, and of a following 700-byte piece only the last 300 are kept.
    const qint64 skipped = std::min(toSkip_, size);
    toSkip_ -= skipped;
    data += skipped;
    size -= skipped;
    // The player reads slower than the network delivers: wait for room.
    changed_.wait(lock, [&] {
        // The check comes before inserting, so the queue can pass MaxBufferedBytes by up to one
        // piece.
        return generation != generation_ || aborted_ || qint64(buffered_.size()) < MaxBufferedBytes;
    });
    if (generation != generation_ || aborted_)
        return false;
    buffered_.insert(buffered_.end(), data, data + size);
    changed_.notify_all();
    return true;
}
