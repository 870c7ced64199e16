#include "news/NewsFeeds.h"

#include "news/NewsFeedPass.h"
#include "log/LogBook.h"
#include "log/QueuedReporter.h"
#include "session/AppContext.h"

#include <QMouseEvent>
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
    : QObject(parent), context_(context), lists_(lists),
      reporter_(std::make_unique<QueuedReporter>(context.log, context.services.dialogs))
{
}

NewsFeeds::~NewsFeeds()
{
    stop();
}

void NewsFeeds::connectClicks(Guard guard)
{
    guard_ = std::move(guard);
    lists_.kinoNews.viewport()->installEventFilter(this);
    lists_.filmNews.viewport()->installEventFilter(this);
}

void NewsFeeds::RSSFeedTimerTimer(QTimer& timer, bool online)
{
    if (loading())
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
    if (loading() || stopped_)
        return;
    const BuildConfig& config = context_.services.config;
    const QList<NewsFeedPass::Feed> feeds{
        {config.cinemaNewsSite + QStringLiteral("/kino/neu-im-kino/rss.xml"), FeedKind::CinemaNews, validators_[0]},
        {config.chartsSite + QStringLiteral("/rss/charts/"), FeedKind::Charts, validators_[1]},
        {config.cinemaNewsSite + QStringLiteral("/kino/news-und-specials/rss.xml"), FeedKind::FilmNews,
         validators_[2]},
    };
    passStop_ = CancelToken();
    // The outcomes are queued to this object, behind the reports made before
    // them, so the lists and the log book change in the order of the feeds.
    const auto deliver = [this](int feed, const FeedOutcome& outcome) {
        QMetaObject::invokeMethod(this, [this, feed, outcome] { apply(feed, outcome); }, Qt::QueuedConnection);
    };
    pass_ = new NewsFeedPass(feeds, context_.services.folder, context_.services.httpClients, reporter_->sender(),
                             passStop_, deliver, this);
    connect(pass_, &QThread::finished, this, &NewsFeeds::endPass, Qt::QueuedConnection);
    pass_->start();
}

QTreeWidget& NewsFeeds::listOf(int feed) const
{
    return feed == 0 ? lists_.kinoNews : feed == 1 ? lists_.kinoCharts : lists_.filmNews;
}

void NewsFeeds::apply(int feed, const FeedOutcome& outcome)
{
    if (stopped_)
        return;
    QTreeWidget& list = listOf(feed);
    switch (outcome.kind) {
    case FeedOutcome::Kind::Rows:
        list.clear();
        for (const QStringList& row : outcome.rows)
            new QTreeWidgetItem(&list, row);
        validators_[size_t(feed)] = outcome.validators;
        break;
    case FeedOutcome::Kind::Refused:
        if (outcome.listCleared) {
            list.clear();
            validators_[size_t(feed)] = {};
        }
        break;
    case FeedOutcome::Kind::Unchanged:
    case FeedOutcome::Kind::TransferFailed:
        break; // the list keeps its rows
    }
}

void NewsFeeds::endPass()
{
    if (!pass_)
        return;
    pass_->wait();
    delete pass_;
    pass_ = nullptr;
    if (!stopped_)
        emit passEnded();
}

void NewsFeeds::stop()
{
    stopped_ = true;
    passStop_.cancel();
    // Reports of the pass not carried out yet are dropped with the reporter.
    reporter_.reset();
    if (pass_) {
        pass_->wait();
        delete pass_;
        pass_ = nullptr;
    }
}

void NewsFeeds::showOffline()
{
    for (QTreeWidget* list : {&lists_.kinoNews, &lists_.kinoCharts, &lists_.filmNews}) {
        list->clear();
        new QTreeWidgetItem(list, QStringList{QLatin1String(OfflineRow), QString(), QString()});
    }
    // The rows are no copy of any feed any more.
    validators_ = {};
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
