#pragma once

#include "platform/CancelToken.h"
#include "platform/ClockWait.h"
#include "platform/Dialogs.h"
#include "platform/HttpClient.h"

#include <functional>

struct Services;

// The seams in which the user-interface thread waits (HTTP requests, pauses,
// boxes), wrapped so that the main window's close can end that thread's work
// at once: endWaits() cancels the running request and every later one, ends
// the running pause and every later one, and skips the boxes of the work that
// unwinds after it (questions count as No, a file dialog as cancelled), until
// resumeBoxes(). The window also hears when a request starts and stops
// waiting, to disable the controls that would start another operation.
//
//     UiThreadSeams uiThread(system.http, system.dialogs, system.clock);
//     Services services = uiThread.wrap(system.services());
class UiThreadSeams {
public:
    // The wrapped seams must outlive this.
    UiThreadSeams(HttpClient& http, Dialogs& dialogs, Clock& clock);
    UiThreadSeams(const UiThreadSeams&) = delete;
    UiThreadSeams& operator=(const UiThreadSeams&) = delete;

    // The same services with these wrappers in place of the three seams.
    Services wrap(const Services& services);

    HttpClient& http() { return http_; }
    Dialogs& dialogs() { return dialogs_; }
    Clock& clock() { return clock_; }

    // Told when the first request starts waiting and when the last one ends
    // (requests may nest: a timer's handler inside a wait).
    void setWaitHooks(std::function<void()> started, std::function<void()> ended);
    bool waiting() const { return depth_ > 0; }

    void endWaits();
    bool waitsEnded() const { return ended_.isCancelled(); }
    // The cancelled work has unwound: boxes are shown again (the close's own).
    void resumeBoxes() { skipBoxes_ = false; }

private:
    class Http final : public HttpClient {
    public:
        Http(UiThreadSeams& owner, HttpClient& inner) : owner_(owner), inner_(inner) {}
        HttpResult get(const HttpRequest& request) override;
        HttpResult getToFile(const HttpRequest& request, const QString& filePath) override;

    private:
        template <typename Call>
        HttpResult wait(const HttpRequest& request, Call call);
        UiThreadSeams& owner_;
        HttpClient& inner_;
    };

    class Boxes final : public Dialogs {
    public:
        Boxes(UiThreadSeams& owner, Dialogs& inner) : owner_(owner), inner_(inner) {}
        void information(const QString& text) override;
        void error(const QString& text) override;
        void messageBox(const QString& title, const QString& text, Icon icon) override;
        bool askYesNo(const QString& title, const QString& text, Icon icon, bool yesIsDefault) override;
        QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
        std::optional<QString> askText(const QString& title, const QString& text) override;

    private:
        bool skip() const { return owner_.skipBoxes_; }
        UiThreadSeams& owner_;
        Dialogs& inner_;
    };

    class Pauses final : public Clock, public EndablePauses {
    public:
        Pauses(UiThreadSeams& owner, Clock& inner) : owner_(owner), inner_(inner) {}
        QDateTime now() override { return inner_.now(); }
        void pause(int milliseconds) override { pauseUntil(milliseconds, CancelToken()); }
        void pauseUntil(int milliseconds, const CancelToken& done) override;

    private:
        UiThreadSeams& owner_;
        Clock& inner_;
    };

    // Runs a wait, telling the window when the first one starts and the last one ends.
    template <typename Call>
    auto waiting(Call call);

    Http http_;
    Boxes dialogs_;
    Pauses clock_;
    CancelToken ended_;
    bool skipBoxes_ = false;
    int depth_ = 0;
    std::function<void()> waitStarted_;
    std::function<void()> waitEnded_;
};
