#pragma once

#include "net/HttpSettings.h"
#include "platform/CancelToken.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

// A video read over the program's own request path (ServiceClient::stream) while it plays: the player
// asks for bytes, a thread of its own fetches them. So every redirect of the
// stream is followed under the client's rules (http and https only, no local
// file, no other scheme), the proxy setting holds, and the size and time
// limits apply to the video too. At most MaxBufferedBytes wait unread; a
// seek starts a new request from that byte on ("Range"), skipping what a
// server without ranges sends before it. Blocking calls come from the
// player's threads; abort() from any thread ends every wait at once.
class HttpStream {
public:
    static constexpr qint64 MaxBufferedBytes = 4 << 20;
    static constexpr qint64 MaxVideoBytes = qint64(2) << 30;
    static constexpr int ConnectTimeoutMs = 10000;
    static constexpr int StallTimeoutMs = 20000;
    static constexpr int WholeTransferMs = 4 * 3600 * 1000;

    HttpStream(HttpSettings settings, QUrl address);
    ~HttpStream();
    HttpStream(const HttpStream&) = delete;
    HttpStream& operator=(const HttpStream&) = delete;

    // Starts reading from the start and waits until the first bytes are
    // there (true), or the stream failed or ended empty (false, see failure()).
    bool open();
    // Up to `length` bytes into `buffer`: their number, 0 at the end, -1 on a failure.
    qint64 read(char* buffer, qint64 length);
    // Goes on from byte `offset`; false when the stream failed meanwhile.
    bool seek(std::uint64_t offset);
    // Ends the fetching and every wait; read() then answers -1.
    void abort();
    // The video's length in bytes as the server named it, or -1.
    qint64 length() const;
    // Why the stream failed, in the client's words (the refused redirect's
    // target, the status, the limit); empty while it has not.
    QString failure() const;

private:
    void startFetch(std::uint64_t offset);
    void stopFetch();
    void fetch(std::uint64_t offset, CancelToken cancel, int generation);
    bool append(const char* data, qint64 size, int generation);

    const HttpSettings settings_;
    const QUrl address_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<char> buffered_;
    std::thread fetcher_;
    CancelToken fetchCancel_;
    int generation_ = 0;     // counts the fetches: pieces of an ended one are dropped
    qint64 toSkip_ = 0;      // bytes before the seek's offset that a server without ranges still sends
    qint64 length_ = -1;     // the whole video's, as the first answer that named it said
    bool ended_ = false;     // the running fetch received its whole body
    bool aborted_ = false;
    QString failure_;
};
