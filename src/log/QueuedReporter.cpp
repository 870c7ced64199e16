#include "log/QueuedReporter.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

// The senders reach the reporter only through this, under its lock, so a
// report is either queued to a living reporter or dropped, never sent to one
// that is going away.
struct QueuedReporter::Link {
    QMutex mutex;
    QueuedReporter* reporter = nullptr;
};

QueuedReporter::QueuedReporter(LogBook& logBook, Dialogs& dialogs)
    : logBook_(logBook), dialogs_(dialogs), link_(std::make_shared<Link>())
{
    link_->reporter = this;
}

QueuedReporter::~QueuedReporter()
{
    QMutexLocker lock(&link_->mutex);
    link_->reporter = nullptr;
    // Calls already queued go with inbox_: Qt drops the posted events of a
    // destroyed object.
}

QueuedReporter::Sender QueuedReporter::sender() const
{
    return Sender(link_);
}

void QueuedReporter::receive(const Report& report)
{
    waiting_.enqueue(report);
    if (boxOpen_)
        return; // the loop around the open box takes it on once the box is closed
    while (!waiting_.isEmpty()) {
        const QPointer<QObject> alive(&inbox_);
        carryOut(waiting_.dequeue());
        if (!alive)
            return; // the reporter went while a box was open
    }
}

void QueuedReporter::carryOut(const Report& report)
{
    using Kind = Report::Kind;
    if (report.kind == Kind::LogLine) {
        logBook_.AppendLogLine(report.text, report.colour);
        return;
    }
    if (report.kind == Kind::BringToFront) {
        if (bringToFront_)
            bringToFront_();
        return;
    }
    // A box runs its own event loop, in which further reports arrive.
    const QPointer<QObject> alive(&inbox_);
    boxOpen_ = true;
    if (report.kind == Kind::Information)
        dialogs_.information(report.text);
    else if (report.kind == Kind::Error)
        dialogs_.error(report.text);
    else
        dialogs_.messageBox(report.title, report.text, report.icon);
    if (alive)
        boxOpen_ = false;
}

void QueuedReporter::Sender::post(const Report& report) const
{
    if (!link_)
        return;
    QMutexLocker lock(&link_->mutex);
    QueuedReporter* reporter = link_->reporter;
    if (!reporter)
        return;
    QMetaObject::invokeMethod(&reporter->inbox_, [reporter, report] { reporter->receive(report); }, Qt::QueuedConnection);
}

void QueuedReporter::Sender::AppendLogLine(const QString& text, LogColour colour) const
{
    post({.kind = Report::Kind::LogLine, .text = text, .colour = colour});
}

void QueuedReporter::Sender::information(const QString& text) const
{
    post({.kind = Report::Kind::Information, .text = text});
}

void QueuedReporter::Sender::error(const QString& text) const
{
    post({.kind = Report::Kind::Error, .text = text});
}

void QueuedReporter::Sender::messageBox(const QString& title, const QString& text, Dialogs::Icon icon) const
{
    post({.kind = Report::Kind::Box, .text = text, .title = title, .icon = icon});
}

void QueuedReporter::Sender::bringToFront() const
{
    post({.kind = Report::Kind::BringToFront});
}
