#pragma once

#include "platform/CancelToken.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>

// Ends a transfer that receives nothing for a while, whatever HTTP client
// carries it: while the request waits (its local event loop keeps timers
// running), a timer looks at the time of the last progress and cancels the
// request's token once the pause is too long. Progress may be told from any
// thread.
class StallWatch : public QObject {
    Q_OBJECT
public:
    StallWatch(CancelToken token, int stallMs, QObject* parent = nullptr);

    // Bytes arrived; the pause starts again.
    void noteProgress();
    // True once the watch cancelled the transfer.
    bool fired() const { return fired_; }

private:
    void look();

    CancelToken token_;
    const int stallMs_;
    QElapsedTimer clock_;
    std::atomic<qint64> lastProgressMs_{0};
    QTimer timer_;
    bool fired_ = false;
};
