#pragma once

#include "log/QueuedReporter.h"
#include "platform/CancelToken.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TThreadCover;
struct AppContext;

// The automatic cover searches of the films added while online: one worker
// thread each, reporting to the log book and through boxes on the
// user-interface thread. Made and used on that thread.
class CoverSearch {
public:
    // A stop waits this long at most: a stopped worker ends within moments,
    // and the program's close is never held up for longer.
    static constexpr int StopWaitMs = 2000;

    // `bringToFront` shows the main window in front when a worker starts.
    CoverSearch(AppContext& context, std::function<void()> bringToFront);
    // Stops the running workers as stop() does.
    ~CoverSearch();
    CoverSearch(const CoverSearch&) = delete;
    CoverSearch& operator=(const CoverSearch&) = delete;

    // Starts the search for the title as typed in EdTitel. Its cover file is
    // named by the cover-name rule, never by anything else in the title.
    // A film whose source named its poster brings the poster's address:
    // then that poster becomes the cover, and the image search is asked only
    // when it cannot be downloaded.
    void start(const QString& typedTitle, const QString& posterAddress = {});

    // Tells the running workers to end at once: their requests are
    // cancelled, and they write no cover and report nothing more, whatever
    // else fails their requests from now on. No search starts afterwards.
    void cancel();
    // cancel(), then waits for the workers at most `waitMs`; true when all
    // have ended.
    bool stop(int waitMs = StopWaitMs);

    // Waits until the running workers have ended, at most `waitMs`; their
    // reports arrive with the next turns of the event loop.
    bool wait(int waitMs);
    int running() const;

private:
    void forget(TThreadCover* worker);

    AppContext& context_;
    QueuedReporter reporter_;
    CancelToken stop_; // shared by all workers of this search
    std::vector<std::unique_ptr<TThreadCover>> workers_;
    QObject receiver_; // in the user-interface thread: workers' ends are handed to it
};
