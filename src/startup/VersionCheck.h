#pragma once

#include "platform/CancelToken.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <thread>

class Clock;
class HttpClientFactory;

// The start-up's question for the published version text, asked on a worker
// with a client of its own, so that a stalled update server never holds the
// splash or the window. The answer is handed over once, on the thread that
// made the check: at once when it arrives within a wait(), else as soon as
// that thread's event loop takes it.
class VersionCheck : public QObject {
    Q_OBJECT
public:
    // What came back: the version text, or nothing after a failure.
    using Answer = std::optional<QString>;

    VersionCheck(HttpClientFactory& clients, Clock& clock, QObject* parent = nullptr);
    // Cancels a running request and waits for the worker.
    ~VersionCheck() override;

    // Starts the request; `answered` receives the answer once (not after cancel()).
    void start(const QString& encipheredAddress, const QString& addressPassphrase, std::function<void(Answer)> answered);
    // Waits on the clock until the answer has been handed over or the time
    // is up; true when it has been.
    bool wait(int milliseconds);
    // Ends the request; its answer is never handed over.
    void cancel();
    // Started, and neither handed over nor cancelled yet.
    bool pending() const { return started_ && !handedOver_ && !stop_.isCancelled(); }

private:
    void handOver();

    HttpClientFactory& clients_;
    Clock& clock_;
    std::function<void(Answer)> answered_;
    CancelToken stop_;
    CancelToken arrived_; // cancelled by the worker once the answer is stored
    QMutex mutex_;
    std::optional<Answer> answer_; // stored by the worker, under the mutex
    bool handedOver_ = false;
    bool started_ = false;
    std::thread worker_;
};
