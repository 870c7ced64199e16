#pragma once

#include "log/QueuedReporter.h"
#include "news/NewsFeedLoader.h"
#include "platform/CancelToken.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QPoint;
class QTimer;
class NewsFeedPass;
class QueuedReporter;
class QTreeWidget;
struct AppContext;

// The news lists of the start page: the loading pass of the three feeds,
// the offline rows, and the clicks on the two news lists (the link column
// opens the article, the description column shows it). The charts list has
// no clicks. A pass runs on a worker, so a slow site never holds the window;
// its rows, log lines and boxes reach the lists in the feeds' order.
class NewsFeeds : public QObject {
    Q_OBJECT
public:
    using Guard = std::function<bool(const std::function<void()>&)>;

    struct Lists {
        QTreeWidget& kinoNews;   // ListViewKINONEWS, feed 0
        QTreeWidget& kinoCharts; // ListViewKINOCHARTS, feed 1
        QTreeWidget& filmNews;   // ListViewFILMNEWS, feed 2
    };

    static constexpr const char* OfflineRow = "Keine Internetverbindung...";

    NewsFeeds(AppContext& context, Lists lists, QObject* parent = nullptr);
    // Stops a running pass and waits for its worker.
    ~NewsFeeds() override;

    // A press of any mouse button on a news list runs its handler through
    // the guard, once the row under the mouse is the selected one.
    void connectClicks(Guard guard);
    // The passes' boxes open only when the gate lets them.
    void setBoxGate(QueuedReporter::Gate gate);

    // One tick of RSSFeedTimer. Online: the timer stops (the connection check
    // starts it again) and the three feeds load. Offline: each list shows
    // the offline row, and the timer goes on ticking. A tick while a pass is
    // running leaves everything as it is: the timer ticks again after it.
    void RSSFeedTimerTimer(QTimer& timer, bool online);
    // Starts a pass over feeds 0, 1 and 2, in this order, each into its list;
    // nothing when a pass is running. passEnded() tells its end.
    void loadAll();
    bool loading() const { return pass_ != nullptr; }
    void showOffline();
    // The program closes: a running pass is cancelled and its worker waited
    // for; nothing of it reaches the lists, the log book or a box any more,
    // and no pass starts again.
    void stop();

    // The handlers of a press at `position` (in the list's viewport).
    void ListViewKINONEWSMouseDown(const QPoint& position);
    void ListViewFILMNEWSMouseDown(const QPoint& position);

signals:
    // A pass has ended and everything it reported has been carried out.
    void passEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ClickTexts {
        QString opening; // followed by " [<link>]"
        QString reading; // the log line of the description box
    };
    void mouseDown(QTreeWidget& list, const QPoint& position, const ClickTexts& texts);
    QTreeWidget& listOf(int feed) const;
    void apply(int feed, const FeedOutcome& outcome);
    void endPass();

    AppContext& context_;
    Lists lists_;
    Guard guard_;
    std::unique_ptr<QueuedReporter> reporter_;
    NewsFeedPass* pass_ = nullptr;
    CancelToken passStop_;
    bool stopped_ = false;
    // Per feed, how the site named the rows its list shows.
    std::array<FeedValidators, 3> validators_;
};
