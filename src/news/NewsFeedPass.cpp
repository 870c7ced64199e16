/*
 * Runs one pass on its own thread. run() creates an HTTP client on the worker and reads the feeds
 * in list order, handing each outcome to deliver. It reports a transfer failure as a red log line
 * and a refusal as an error that ends the pass.
 */
#include "news/NewsFeedPass.h"

#include "platform/HttpClientFactory.h"

NewsFeedPass::NewsFeedPass(QList<Feed> feeds, ProgramFolder folder, HttpClientFactory& clients,
                           QueuedReporter::Sender report, CancelToken stop, Deliver deliver, QObject* parent)
    : QThread(parent), feeds_(std::move(feeds)), folder_(std::move(folder)), clients_(clients),
      report_(std::move(report)), stop_(std::move(stop)), deliver_(std::move(deliver))
{
    setObjectName(QStringLiteral("NewsFeedPass"));
}

void NewsFeedPass::run()
{
    const std::unique_ptr<HttpClient> client = clients_.make();
    for (int index = 0; index < feeds_.size(); ++index) {
        // Cancellation is checked before and after each download. A feed read after the cancel is
        // therefore neither delivered nor reported.
        if (stop_.isCancelled())
            return;
        const Feed& feed = feeds_.at(index);
        const FeedOutcome outcome = readNewsFeed(*client, folder_, feed.address, feed.kind, feed.known, stop_);
        if (stop_.isCancelled())
            return;
        deliver_(index, outcome);
        if (outcome.kind == FeedOutcome::Kind::TransferFailed)
            report_.AppendLogLine(outcome.errorText, LogColour::Red);
        if (outcome.kind == FeedOutcome::Kind::Refused) {
            report_.error(outcome.errorText);
            // The feeds after a refused one are not read in this pass.
            return;
        }
    }
}
