/*
 * Gives CurlHttpClient its two fetches over one CurlSession: get collects the body in memory, and
 * getToFile streams it into a QSaveFile. Both go through run, which refuses addresses that are not
 * web addresses and requests already cancelled before any network work. On the user-interface
 * thread the transfer moves to a WaitingThread helper, and ProgressRelay carries the byte counts
 * back so that onProgress still runs on the calling thread. On any other thread the session runs
 * directly on the caller's thread.
 */
#include "net/CurlHttpClient.h"

#include "net/CurlSession.h"
#include "net/HttpErrorText.h"
#include "net/WaitingThread.h"
#include "net/WebAddress.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QThread>

#include <atomic>

namespace {

bool onUserInterfaceThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// Hands the byte counts of a transfer on another thread to the waiting
// thread's onProgress, in order and without flooding its event queue: a
// count not yet told is replaced by a newer one.
class ProgressRelay {
public:
    explicit ProgressRelay(const std::function<void(qint64)>& onProgress) : onProgress_(onProgress) {}

    // From the transfer's thread.
    void report(qint64 received)
    {
        latest_.store(received);
        // Only the first report after a delivery posts a call; later ones just overwrite latest_.
        // So a burst of 1000 reports between two turns of the event loop costs one queued call,
        // and that call tells the newest count.
        if (!posted_.exchange(true))
            QMetaObject::invokeMethod(&context_, [this] {
                posted_.store(false);
                tell();
            }, Qt::QueuedConnection);
    }

    // On the waiting thread.
    void tell()
    {
        const qint64 received = latest_.load();
        // latest_ starts at -1, so without any report nothing is told. An equal count is not told
        // twice, as when the last tell() in runWhileWaiting repeats what the queued call already
        // told.
        if (received > told_) {
            told_ = received;
            onProgress_(received);
        }
    }

private:
    // Held by reference, so the relay must not outlive the request whose onProgress it refers to,
    // as in runWhileWaiting.
    const std::function<void(qint64)>& onProgress_;
    QObject context_; // lives on the waiting thread
    std::atomic<qint64> latest_ = -1;
    std::atomic_bool posted_ = false;
    qint64 told_ = -1;
};

} // namespace

CurlHttpClient::CurlHttpClient(HttpSettings settings, CancelToken stop)
    : session_(std::make_unique<CurlSession>(std::move(settings))), stop_(std::move(stop))
{
}

CurlHttpClient::~CurlHttpClient() = default;

HttpResult CurlHttpClient::run(const HttpRequest& request, const BodySink& sink)
{
    HttpResult refused;
    if (!WebAddress::isFetchable(request.url))
        refused.errorText = HttpErrorText::notAWebAddress(request.url);
    else if (request.cancel.isCancelled() || stop_.isCancelled())
        refused.errorText = HttpErrorText::cancelled(request.url);
    else if (onUserInterfaceThread())
        return runWhileWaiting(request, sink);
    else
        return session_->get(request, sink, request.onProgress, {request.cancel, stop_});
    return refused;
}

// The transfer runs on the waiting thread's helper; onProgress is still told here.
HttpResult CurlHttpClient::runWhileWaiting(const HttpRequest& request, const BodySink& sink)
{
    if (!waiting_)
        waiting_ = std::make_unique<WaitingThread>();
    ProgressRelay relay(request.onProgress);
    CurlSession::Progress report;
    if (request.onProgress)
        report = [&relay](qint64 received) { relay.report(received); };
    // This token belongs to this call alone and is handed both to WaitingThread::run and to the
    // session's stops. Cancelling it ends this transfer without touching request.cancel or stop_.
    const CancelToken abandon;
    HttpResult result;
    waiting_->run([&] { result = session_->get(request, sink, report, {request.cancel, stop_, abandon}); }, abandon);
    // Delivers the last count even when its queued call has not yet run by the time the transfer
    // returns.
    if (request.onProgress)
        relay.tell();
    return result;
}

HttpResult CurlHttpClient::get(const HttpRequest& request)
{
    QByteArray body;
    HttpResult result = run(request, [&body](const char* data, size_t size) {
        body.append(data, qsizetype(size));
        return true;
    });
    result.body = body;
    return result;
}

HttpResult CurlHttpClient::getToFile(const HttpRequest& request, const QString& filePath)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        HttpResult result;
        result.errorText = HttpErrorText::notStored(filePath, file.errorString());
        return result;
    }
    bool written = true;
    HttpResult result = run(request, [&file, &written](const char* data, size_t size) {
        // A short write counts as a failure, and returning false makes the session stop the
        // transfer.
        written = file.write(data, qint64(size)) == qint64(size);
        return written;
    });
    // The session only knows that storing failed, so here its generic text is replaced by the
    // file's own error.
    if (!written)
        result.errorText = HttpErrorText::notStored(filePath, file.errorString());
    if (!result.ok || result.notModified()) { // unchanged: the caller's copy stays
        file.cancelWriting();
        return result;
    }
    // commit is the only step that replaces the file at filePath, so a failed or cancelled
    // download leaves an existing file as it was.
    if (!file.commit()) {
        result.ok = false;
        result.errorText = HttpErrorText::notStored(filePath, file.errorString());
    }
    return result;
}
