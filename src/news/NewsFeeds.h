#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QPoint;
class QTimer;
class QTreeWidget;
struct AppContext;

// The news lists of the start page: the loading pass of the three feeds,
// the offline rows, and the clicks on the two news lists (the link column
// opens the article, the description column shows it). The charts list has
// no clicks.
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

    // A press of any mouse button on a news list runs its handler through
    // the guard, once the row under the mouse is the selected one.
    void connectClicks(Guard guard);

    // One tick of RSSFeedTimer. Online: the timer stops (the connection check
    // starts it again) and the three feeds load. Offline: each list shows
    // the offline row, and the timer goes on ticking.
    void RSSFeedTimerTimer(QTimer& timer, bool online);
    // Feeds 0, 1 and 2 in this order, each into its list.
    void loadAll();
    void showOffline();

    // The handlers of a press at `position` (in the list's viewport).
    void ListViewKINONEWSMouseDown(const QPoint& position);
    void ListViewFILMNEWSMouseDown(const QPoint& position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ClickTexts {
        QString opening; // followed by " [<link>]"
        QString reading; // the log line of the description box
    };
    void mouseDown(QTreeWidget& list, const QPoint& position, const ClickTexts& texts);

    AppContext& context_;
    Lists lists_;
    Guard guard_;
    bool loading_ = false;
};
