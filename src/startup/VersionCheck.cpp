/*
 * Runs the version fetch on one std::thread and stores its answer under the mutex. The answer is
 * then handed once to the callback on the creating thread, either from wait() or from a queued
 * call.
 */
#include "startup/VersionCheck.h"

#include "net/OnlineVersion.h"
#include "platform/ClockWait.h"
#include "platform/HttpClientFactory.h"

#include <QMutexLocker>

VersionCheck::VersionCheck(HttpClientFactory& clients, Clock& clock, QObject* parent)
    : QObject(parent), clients_(clients), clock_(clock)
{
}

VersionCheck::~VersionCheck()
{
    cancel();
    if (worker_.joinable())
        worker_.join();
}

void VersionCheck::start(const QString& encipheredAddress, const QString& addressPassphrase,
                         std::function<void(Answer)> answered)
{
    // A second start() while a worker exists is ignored.
    if (worker_.joinable())
        return;
    answered_ = std::move(answered);
    started_ = true;
    worker_ = std::thread([this, encipheredAddress, addressPassphrase, stop = stop_, arrived = arrived_] {
        Answer answer;
        {
            const std::unique_ptr<HttpClient> client = clients_.make();
            answer = fetchPublishedVersion(*client, encipheredAddress, addressPassphrase, stop);
        }
        {
            QMutexLocker lock(&mutex_);
            answer_ = answer;
        }
        // Ends the clock wait in wait() early.
        arrived.cancel();
        // The destructor joins this thread, so the check is still there.
        QMetaObject::invokeMethod(this, [this] { handOver(); }, Qt::QueuedConnection);
    });
}

bool VersionCheck::wait(int milliseconds)
{
    pauseUntil(clock_, milliseconds, arrived_);
    handOver();
    return handedOver_;
}

void VersionCheck::cancel()
{
    stop_.cancel();
    answered_ = nullptr;
}

void VersionCheck::handOver()
{
    Answer answer;
    {
        QMutexLocker lock(&mutex_);
        // handedOver_ is checked under the mutex, so only the first of wait() and the queued call
        // delivers.
        if (!answer_ || handedOver_)
            return;
        handedOver_ = true;
        answer = *answer_;
    }
    // After cancel() the callback is cleared, so nothing is delivered.
    if (answered_ && !stop_.isCancelled())
        answered_(answer);
}
