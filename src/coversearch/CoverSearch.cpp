/*
 * Runs the automatic cover searches, one TThreadCover thread per film, and owns those threads.
 * start gives each worker the typed title, the configured search base, the cover path by the
 * CoverFiles rule and the optional poster address. When a worker finishes, forget joins and
 * destroys it on the user-interface thread. All workers share the one CancelToken stop_, so a
 * single cancel reaches every one of them. stop cancels and then waits under one shared deadline,
 * and any worker still running is left to delete itself.
 */
#include "coversearch/CoverSearch.h"

#include "covers/CoverFiles.h"
#include "coversearch/TThreadCover.h"
#include "session/AppContext.h"

#include <QDeadlineTimer>

#include <algorithm>

CoverSearch::CoverSearch(AppContext& context, std::function<void()> bringToFront)
    : context_(context), reporter_(context.log, context.services.dialogs)
{
    reporter_.setBringToFront(std::move(bringToFront));
}

CoverSearch::~CoverSearch()
{
    stop();
}

void CoverSearch::start(const QString& typedTitle, const QString& posterAddress)
{
    // The shared token stays cancelled, so after cancel or stop no search can start on this object
    // again.
    if (stop_.isCancelled())
        return;
    const Services& services = context_.services;
    TThreadCover::Inputs inputs{typedTitle, services.config.imageSearch,
                                CoverFiles::coverFilePath(services.folder, typedTitle),
                                posterAddress};
    auto worker = std::make_unique<TThreadCover>(std::move(inputs), services.httpClients, reporter_.sender(), stop_);
    TThreadCover* started = worker.get();
    // receiver_ lives in the user-interface thread, so this lambda runs there, queued, and
    // workers_ is only ever changed on that thread.
    QObject::connect(started, &QThread::finished, &receiver_, [this, started] { forget(started); });
    workers_.push_back(std::move(worker));
    started->start();
}

void CoverSearch::forget(TThreadCover* worker)
{
    const auto found = std::find_if(workers_.begin(), workers_.end(),
                                    [worker](const std::unique_ptr<TThreadCover>& known) { return known.get() == worker; });
    // A worker released by stop is no longer in workers_, so its late finished signal finds
    // nothing here and is ignored.
    if (found == workers_.end())
        return;
    (*found)->wait(); // finished is sent just before the thread's very end
    workers_.erase(found);
}

bool CoverSearch::wait(int waitMs)
{
    // The deadline covers all workers together: with waitMs 2000 and three workers, the whole wait
    // lasts at most 2 s, not 2 s each.
    const QDeadlineTimer deadline(waitMs);
    bool allEnded = true;
    for (const std::unique_ptr<TThreadCover>& worker : workers_)
        allEnded = worker->wait(deadline) && allEnded;
    return allEnded;
}

void CoverSearch::cancel()
{
    stop_.cancel();
}

bool CoverSearch::stop(int waitMs)
{
    cancel();
    const bool allEnded = wait(waitMs);
    for (std::unique_ptr<TThreadCover>& worker : workers_) {
        if (worker->isFinished())
            continue;
        // Still busy after the wait (a disk that does not answer): it is let
        // go rather than destroyed while running, and deletes itself once it
        // has ended. It holds nothing of the window's.
        TThreadCover* running = worker.release();
        QObject::connect(running, &QThread::finished, running, &QObject::deleteLater);
    }
    workers_.clear();
    return allEnded;
}

int CoverSearch::running() const
{
    // A worker that has finished but has not yet been forgotten is not counted.
    return int(std::count_if(workers_.begin(), workers_.end(),
                             [](const std::unique_ptr<TThreadCover>& worker) { return !worker->isFinished(); }));
}
