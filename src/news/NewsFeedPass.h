#pragma once

#include "news/NewsFeedLoader.h"
#include "log/QueuedReporter.h"
#include "platform/CancelToken.h"
#include "platform/ProgramFolder.h"

#include <QList>
#include <QThread>

#include <functional>

class HttpClientFactory;

// One loading pass of the news feeds on a worker of its own, with its own
// client: the feeds one after another, in their order. It gets everything it
// needs when it is made and touches no widget: each feed's outcome goes to
// `deliver` (which hands it to the user-interface thread), the red line of a
// failed transfer and the box that ends a pass go through the reporter, in
// that order. Once `stop` is cancelled it ends at once and says nothing more.
class NewsFeedPass final : public QThread {
    Q_OBJECT
public:
    struct Feed {
        QString address;
        FeedKind kind = FeedKind::CinemaNews;
        FeedValidators known;
    };
    // Called on the worker: feed index and outcome.
    using Deliver = std::function<void(int feed, const FeedOutcome& outcome)>;

    // `clients` must outlive the pass.
    NewsFeedPass(QList<Feed> feeds, ProgramFolder folder, HttpClientFactory& clients, QueuedReporter::Sender report,
                 CancelToken stop, Deliver deliver, QObject* parent = nullptr);

protected:
    void run() override;

private:
    const QList<Feed> feeds_;
    const ProgramFolder folder_;
    HttpClientFactory& clients_;
    const QueuedReporter::Sender report_;
    const CancelToken stop_;
    const Deliver deliver_;
};
