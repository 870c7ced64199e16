#pragma once

#include <functional>

class CoverSearch;
class DatabaseLifecycle;
class HandlerGuard;
class HttpClientFactory;
class NewsFeeds;
class ProgramLifetime;
class SearchPageTrailer;
class UiThreadSeams;

// The end of the main window, in its order. First whatever still waits ends
// at once: the request on the window's thread and every later one, the
// start-up's version check, the news pass, the cover searches and their
// requests; nothing of that work shows a box any more. Then the exit
// sequence runs, each step on its own, so that a step that fails shows its
// error and movies.abs is enciphered again all the same. A close while a
// handler waits ends the waits and comes once the handler has unwound; a
// restart after a restore ends the instance without the exit sequence.
class CloseSequence {
public:
    struct Parts {
        HandlerGuard& guard;
        ProgramLifetime& lifetime;
        UiThreadSeams* uiThread; // null: the window waits on no wrapped seams
        std::function<void()> cancelStartupWork;
        HttpClientFactory& httpClients;
        NewsFeeds* newsFeeds;
        CoverSearch& coverSearch;
        SearchPageTrailer& trailer;
        DatabaseLifecycle& lifecycle;
    };
    // What runs between the release of the database and its encipherment, in this order.
    struct ExitSteps {
        std::function<void()> saveLogBook;
        std::function<void()> releaseCoverWall;
        std::function<void()> writeSettings;
        std::function<void()> releaseStatistics;
    };

    // `closeAgain` closes the window once a put-off close may run.
    CloseSequence(Parts parts, ExitSteps steps, std::function<void()> closeAgain)
        : parts_(std::move(parts)), steps_(std::move(steps)), closeAgain_(std::move(closeAgain))
    {
    }

    // The window is asked to close. False: not yet (a handler waits; its
    // waits end now). True: the window goes, after the exit sequence or, on
    // a restart, without it.
    bool closeRequested();
    // The exit sequence has run.
    bool closed() const { return closed_; }
    // The program restarts (after a restore) without the exit sequence.
    bool restarting() const;
    // Ends every wait and every worker at once.
    void endWaitingWork();

private:
    void FormClose();

    Parts parts_;
    ExitSteps steps_;
    std::function<void()> closeAgain_;
    bool closed_ = false;
};
