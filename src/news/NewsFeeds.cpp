#include "news/NewsFeeds.h"

#include "news/NewsFeedLoader.h"
#include "log/LogBook.h"
#include "session/AppContext.h"

#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace {

enum Column { TitleColumn = 0, LinkColumn = 1, DescriptionColumn = 2 };

// Only a web address is handed to the desktop: a feed must not make the
// program open a file or start a program.
bool isWebAddress(const QString& link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

NewsFeeds::NewsFeeds(AppContext& context, Lists lists, QObject* parent)
    : QObject(parent), context_(context), lists_(lists)
{
}

void NewsFeeds::connectClicks(Guard guard)
{
    guard_ = std::move(guard);
    lists_.kinoNews.viewport()->installEventFilter(this);
    lists_.filmNews.viewport()->installEventFilter(this);
}

void NewsFeeds::RSSFeedTimerTimer(QTimer& timer, bool online)
{
    // A tick while a pass waits for its downloads comes again after the pass.
    if (loading_)
        return;
    if (!online) {
        showOffline();
        return;
    }
    timer.stop();
    loadAll();
}

void NewsFeeds::loadAll()
{
    if (loading_)
        return;
    loading_ = true;
    const auto passEnded = qScopeGuard([this] { loading_ = false; });
    const BuildConfig& config = context_.services.config;
    loadNewsFeed(context_, config.cinemaNewsSite + QStringLiteral("/kino/neu-im-kino/rss.xml"), FeedKind::CinemaNews,
                 lists_.kinoNews);
    loadNewsFeed(context_, config.chartsSite + QStringLiteral("/rss/charts/"), FeedKind::Charts, lists_.kinoCharts);
    loadNewsFeed(context_, config.cinemaNewsSite + QStringLiteral("/kino/news-und-specials/rss.xml"),
                 FeedKind::FilmNews, lists_.filmNews);
}

void NewsFeeds::showOffline()
{
    for (QTreeWidget* list : {&lists_.kinoNews, &lists_.kinoCharts, &lists_.filmNews}) {
        list->clear();
        new QTreeWidgetItem(list, QStringList{QLatin1String(OfflineRow), QString(), QString()});
    }
}

bool NewsFeeds::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    QTreeWidget* list = watched == lists_.kinoNews.viewport()   ? &lists_.kinoNews
                        : watched == lists_.filmNews.viewport() ? &lists_.filmNews
                                                                : nullptr;
    if (!list)
        return false;
    const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
    // The press selects the row under the mouse, and a press beside the rows
    // selects none, before the handler looks at the selected row. Only the
    // selection changes here: a new current item would scroll the list away
    // from the column under the mouse.
    const QModelIndex pressed = list->indexAt(position);
    if (pressed.isValid())
        list->selectionModel()->select(pressed, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        list->clearSelection();
    const auto handler = [this, list, position] {
        if (list == &lists_.kinoNews)
            ListViewKINONEWSMouseDown(position);
        else
            ListViewFILMNEWSMouseDown(position);
    };
    if (guard_)
        guard_(handler);
    else
        handler();
    return false;
}

void NewsFeeds::ListViewKINONEWSMouseDown(const QPoint& position)
{
    mouseDown(lists_.kinoNews, position,
              {QStringLiteral("Öffne Browser zum lesen der Kinonews."), QStringLiteral("Lesen der Kinonews")});
}

void NewsFeeds::ListViewFILMNEWSMouseDown(const QPoint& position)
{
    mouseDown(lists_.filmNews, position,
              {QStringLiteral("Öffne Browser zum lesen der Filmnews"), QStringLiteral("Lesen der Filmnews")});
}

void NewsFeeds::mouseDown(QTreeWidget& list, const QPoint& position, const ClickTexts& texts)
{
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem& row = *selected.first();
    // The column under the mouse, counted from the list's left edge as the
    // user sees it (scrolled or not); right of the last column there is none.
    const int column = list.columnAt(position.x());
    if (column == LinkColumn) {
        const QString link = row.text(LinkColumn);
        if (link.isEmpty())
            return;
        if (!isWebAddress(link)) {
            context_.log.AppendLogLine(
                QStringLiteral("Der Link ist keine Internetadresse und wird nicht geöffnet. [") + link + u']',
                LogColour::Red);
            return;
        }
        context_.services.desktop.open(link);
        context_.log.AppendLogLine(texts.opening + QStringLiteral(" [") + link + u']', LogColour::Green);
    } else if (column == DescriptionColumn) {
        const QString description = row.text(DescriptionColumn);
        if (description.isEmpty())
            return;
        context_.services.dialogs.messageBox(QStringLiteral("Artikel lesen..."), description, Dialogs::Icon::None);
        context_.log.AppendLogLine(texts.reading, LogColour::Green);
    }
}
