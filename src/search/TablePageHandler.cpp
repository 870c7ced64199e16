/*
 * Drives the table page: the filter box, the column titles and the page's visibility feed a
 * TableFilter that opens the matching films on the shared statement. Typing restarts a single-shot
 * pause timer, and only its timeout or Return applies the filter, so a burst of keystrokes opens
 * one result set. A zero-interval read-ahead timer reads the films' texts in portions while the
 * window is idle and restarts itself until they are complete. Hiding the page stops it and
 * releases them. Each filter run and read from the timers, Return and the title clicks goes
 * through the guard callback.
 */
#include "search/TablePageHandler.h"

#include "pages/ShowDatabasePage.h"
#include "session/AppContext.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

TablePageHandler::TablePageHandler(AppContext& context, Database& database, Query& statement, ShowDatabasePage& page,
                                   Guard guard)
    : context_(context), page_(page), guard_(std::move(guard)), filter_(database, statement), database_(database)
{
    // Each keystroke restarts this single-shot timer, so the filter runs once, TypingPauseMs after
    // the last key.
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(TypingPauseMs);
    readAhead_.setSingleShot(true);
    // Interval 0 fires once the event loop is idle; readAhead restarts it after each portion, so
    // other events are handled in between.
    readAhead_.setInterval(0);
    // Both wait for the window to be idle; while the database is closed
    // (the program is ending, a backup is being restored) they leave it alone.
    connect(&typingPause_, &QTimer::timeout, this, [this] {
        if (database_.isOpen())
            guard_([this] { applyFilter(); });
    });
    connect(&readAhead_, &QTimer::timeout, this, [this] {
        if (database_.isOpen())
            guard_([this] { readAhead(); });
    });

    connect(page_.EdTableFilter, &QLineEdit::textChanged, this, [this] { EdTableFilterChange(); });
    connect(page_.EdTableFilter, &QLineEdit::returnPressed, this, [this] {
        // Return applies at once; stopping the pause keeps a pending timeout from opening the same
        // result again.
        typingPause_.stop();
        guard_([this] { applyFilter(); });
    });
    QHeaderView* titles = page_.MovieDBGrid->horizontalHeader();
    titles->setSortIndicatorShown(false);
    connect(titles, &QHeaderView::sectionClicked, this,
            [this](int column) { guard_([this, column] { MovieDBGridTitleClick(column); }); });
    // The page's Show and Hide events start and stop the reading ahead in eventFilter.
    page_.installEventFilter(this);
}

void TablePageHandler::RefreshDatabaseGrid()
{
    typingPause_.stop();
    page_.setFilterTexts(context_.german());
    applyFilter();
    // After the first result is open, reading the texts ahead begins so that later typing can be
    // answered from memory.
    readAhead_.start();
}

void TablePageHandler::languageChanged()
{
    page_.setFilterTexts(context_.german());
    showCount();
}

void TablePageHandler::EdTableFilterChange()
{
    typingPause_.start();
}

void TablePageHandler::MovieDBGridTitleClick(int column)
{
    // Clicking the sorted column again reverses it, and another column starts ascending: clicks on
    // 2, 2 and 5 give 2 ascending, 2 descending, then 5 ascending.
    if (sort_ && sort_->column == column)
        sort_->descending = !sort_->descending;
    else
        sort_ = TableSort{column, false};
    typingPause_.stop();
    applyFilter();
}

void TablePageHandler::applyFilter()
{
    // A new result set gives the columns their first widths again; the
    // widths the user gave them stay while the grid follows the typing.
    QHeaderView* titles = page_.MovieDBGrid->horizontalHeader();
    QList<int> widths;
    for (int column = 0; column < titles->count(); ++column)
        widths << titles->sectionSize(column);

    const QString text = page_.EdTableFilter->text();
    const int shown = filter_.open(text, sort_);
    // Widths are restored only when the column count is unchanged, since the saved list belongs to
    // the old columns.
    if (titles->count() == widths.size()) {
        for (int column = 0; column < widths.size(); ++column)
            titles->resizeSection(column, widths.at(column));
    }
    titles->setSortIndicatorShown(sort_.has_value());
    if (sort_)
        titles->setSortIndicator(sort_->column, sort_->descending ? Qt::DescendingOrder : Qt::AscendingOrder);

    shown_ = shown;
    shownText_ = text;
    // With an empty text the shown films are the whole table, which saves the count query.
    total_ = text.isEmpty() ? shown : filter_.filmCount();
    showCount();
    emit filtered(shown);
}

void TablePageHandler::showCount()
{
    // Before the first apply there is no count to show.
    if (shown_)
        page_.showFilmCount(*shown_, total_, !shownText_.isEmpty(), context_.german());
}

void TablePageHandler::readAhead()
{
    // Each call reads up to ReadAheadFilms more films; until all are read and current, the timer
    // is started again for the next portion.
    if (filter_.prepare(ReadAheadFilms))
        emit textsRead();
    else
        readAhead_.start();
}

bool TablePageHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &page_) {
        if (event->type() == QEvent::Show) {
            readAhead_.start();
        } else if (event->type() == QEvent::Hide) {
            // The texts are only worth their memory while the page is used.
            readAhead_.stop();
            // Leaving the page drops the texts, hits and orders, so showing it again reads them
            // anew.
            filter_.release();
        }
    }
    return QObject::eventFilter(watched, event);
}
