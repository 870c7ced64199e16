#include "platform/CancelToken.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

class TestCancelToken : public QObject {
    Q_OBJECT

private slots:
    // Whoever holds a copy may cancel; every live watch hears it once.
    void copiesShareOneFlag()
    {
        const CancelToken token;
        const CancelToken copy = token;
        int woken = 0;
        const CancelToken::Watch watch = token.watch([&woken] { ++woken; });
        QVERIFY(!token.isCancelled());

        copy.cancel();
        copy.cancel();
        QVERIFY(token.isCancelled());
        QCOMPARE(woken, 1);

        int late = 0;
        const CancelToken::Watch afterwards = token.watch([&late] { ++late; });
        QCOMPARE(late, 1);
    }

    void anEndedWatchHearsNothing()
    {
        const CancelToken token;
        int woken = 0;
        {
            CancelToken::Watch moved = token.watch([&woken] { ++woken; });
            const CancelToken::Watch kept = std::move(moved);
        }
        token.cancel();
        QCOMPARE(woken, 0);
    }

    // The guarantee a transfer relies on: ending a watch waits for its wake
    // running on another thread, so the wake never touches what the watcher
    // destroys next. The wake lingers to give a watch that ends too early
    // every chance to be seen.
    void endingAWatchWaitsForItsRunningWake()
    {
        const CancelToken token;
        QSemaphore waking;
        std::atomic_bool ended = false;
        bool endedDuringTheWake = false;
        auto watch = std::make_unique<CancelToken::Watch>(token.watch([&] {
            waking.release();
            QThread::msleep(200);
            endedDuringTheWake = ended;
        }));
        std::thread canceller([token] { token.cancel(); });
        waking.acquire();
        watch.reset();
        ended = true;
        canceller.join();
        QVERIFY(!endedDuringTheWake);
    }
};

QTEST_GUILESS_MAIN(TestCancelToken)
#include "test_cancel_token.moc"
