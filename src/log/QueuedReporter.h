#pragma once

#include "log/LogBook.h"
#include "platform/Dialogs.h"

#include <QObject>
#include <QQueue>
#include <QString>

#include <functional>
#include <memory>

// Lets worker threads write to the log book and show boxes, which only the
// user-interface thread may do. The reporter is made in that thread; a worker
// keeps a Sender and calls it from its own thread. Every call is queued to the
// user-interface thread and carried out there in the order the calls were
// made. A box holds back the reports made after it until the user has closed
// it, as if the worker had waited for the box.
//
//     QueuedReporter reporter(logBook, services.dialogs);
//     QThread::create([report = reporter.sender()] { report.error(...); });
class QueuedReporter {
public:
    // Both must outlive the reporter.
    QueuedReporter(LogBook& logBook, Dialogs& dialogs);
    // Reports not yet carried out are dropped, and so are all later ones.
    ~QueuedReporter();
    QueuedReporter(const QueuedReporter&) = delete;
    QueuedReporter& operator=(const QueuedReporter&) = delete;

    class Sender;
    Sender sender() const;

    // What a worker's bringToFront() does on the user-interface thread (the
    // main window comes to the front); without one it does nothing.
    void setBringToFront(std::function<void()> action) { bringToFront_ = std::move(action); }

private:
    struct Report {
        enum class Kind { LogLine, Information, Error, Box, BringToFront };
        Kind kind = Kind::LogLine;
        QString text{};
        LogColour colour = LogColour::Green;
        QString title{};
        Dialogs::Icon icon = Dialogs::Icon::None;
    };
    struct Link; // what the senders share with the reporter

    void receive(const Report& report);
    void carryOut(const Report& report);

    LogBook& logBook_;
    Dialogs& dialogs_;
    std::function<void()> bringToFront_;
    std::shared_ptr<Link> link_;
    QQueue<Report> waiting_; // arrived while a box was open
    bool boxOpen_ = false;
    QObject inbox_; // lives in the user-interface thread; the queued calls go to it
};

// A worker's end of a reporter: cheap to copy and safe to call from any
// thread, also after the reporter is gone (the calls are then dropped). A
// default-made sender drops everything.
class QueuedReporter::Sender {
public:
    Sender() = default;

    void AppendLogLine(const QString& text, LogColour colour) const;
    void information(const QString& text) const;
    void error(const QString& text) const;
    void messageBox(const QString& title, const QString& text, Dialogs::Icon icon) const;
    void bringToFront() const;

private:
    friend class QueuedReporter;
    explicit Sender(std::shared_ptr<Link> link) : link_(std::move(link)) {}
    void post(const Report& report) const;

    std::shared_ptr<Link> link_;
};
