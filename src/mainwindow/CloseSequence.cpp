#include "mainwindow/CloseSequence.h"

#include "coversearch/CoverSearch.h"
#include "filmstore/DatabaseLifecycle.h"
#include "mainwindow/HandlerGuard.h"
#include "news/NewsFeeds.h"
#include "platform/HttpClientFactory.h"
#include "platform/UiThreadSeams.h"
#include "session/ProgramLifetime.h"
#include "trailer/SearchPageTrailer.h"

bool CloseSequence::closeRequested()
{
    if (closed_ || parts_.lifetime.ended())
        return true;
    // A close while a handler waits (a lookup's request) ends that wait and
    // runs as soon as the handler has unwound, which is at once.
    if (parts_.guard.putOffClose(closeAgain_)) {
        endWaitingWork();
        return false;
    }
    FormClose();
    return true;
}

bool CloseSequence::restarting() const
{
    return parts_.lifetime.ended() && !closed_;
}

void CloseSequence::endWaitingWork()
{
    // The request waiting on this thread ends at once, and so does every
    // later one; the workers' requests too. What the cancelled work would
    // still show is skipped.
    if (parts_.uiThread)
        parts_.uiThread->endWaits();
    if (parts_.cancelStartupWork)
        parts_.cancelStartupWork();
    if (parts_.newsFeeds)
        parts_.newsFeeds->stop();
    // The cover searches first hear that they end without a word, then
    // their requests end.
    parts_.coverSearch.cancel();
    parts_.httpClients.stopAll();
}

void CloseSequence::FormClose()
{
    closed_ = true;
    parts_.guard.closing();
    endWaitingWork();
    // The close's own failures are shown again.
    if (parts_.uiThread)
        parts_.uiThread->resumeBoxes();
    // The trailer stops while its panel still exists.
    parts_.trailer.release();
    // Running cover searches have ended at once and without a word (above):
    // no request keeps the close waiting, and no cover is left half written.
    parts_.coverSearch.stop();
    HandlerGuard& guard = parts_.guard;
    guard.step([this, &guard] {
        parts_.lifecycle.runExitSequence([this, &guard] {
            guard.step(steps_.saveLogBook);
            steps_.releaseCoverWall();
            guard.step(steps_.writeSettings);
            steps_.releaseStatistics();
        });
    });
    parts_.lifetime.end(0);
}
