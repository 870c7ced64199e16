/*
 * Wires the three film pages to their handlers. The constructor builds the shared SQL helper and
 * the per-page handlers from one set of widgets. connectControls connects each button, navigator,
 * combo box and grid signal to a handler run through the guard; only the lookup cancel, by button
 * or by Escape, runs through steps instead. A viewport event filter adds a click on the grid's
 * empty area, reported as a click on an invalid index.
 */
#include "mainwindow/FilmPages.h"

#include "pages/EditPage.h"
#include "pages/NewEntryPage.h"
#include "pages/SearchPage.h"

#include <QPushButton>
#include <QShortcut>
#include <QComboBox>
#include <QMouseEvent>
#include <QTableView>
#include <QWidget>

namespace {

// Reports a left click released on the grid's empty area.
class EmptyGridClick : public QObject {
public:
    EmptyGridClick(QObject* parent, std::function<void()> clicked) : QObject(parent), clicked_(std::move(clicked)) {}

protected:
    // Only left-button releases are checked; the filter sits on the viewport, so its parent is the
    // item view, and a position with no valid index is empty area. The event is always passed on,
    // so the view still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
            const auto* release = static_cast<QMouseEvent*>(event);
            if (view && release->button() == Qt::LeftButton && !view->indexAt(release->position().toPoint()).isValid())
                clicked_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> clicked_;
};

} // namespace

// sql is shared by entry and edit, and filmSearch serves search; updateStatistics goes to sql and
// entryHooks to entry.
FilmPages::FilmPages(AppContext& context, StartupState& state, FilmStatements& films, Widgets widgets,
                     std::function<void()> updateStatistics, NewEntryHandler::Hooks entryHooks)
    : sql(context, films, widgets.entry, widgets.edit, std::move(updateStatistics)),
      filmSearch(context, films, widgets.search), entry(context, state, sql, widgets.entry, std::move(entryHooks)),
      search(context, state, filmSearch, widgets.search), edit(context, sql, widgets.edit), widgets_(widgets)
{
}

void FilmPages::connectControls(const Guard& guard, const Guard& steps)
{
    entry.installKeyFilters();
    NewEntryPage& entryPage = widgets_.entry;
    SearchPage& searchPage = widgets_.search;
    EditPage& editPage = widgets_.edit;
    // Every connection uses the edit page as its context, so all of them are cut when that page is
    // destroyed.
    QObject* context = &editPage;
    // The slot captures guard and handler by value, since it runs long after connectControls has
    // returned.
    const auto click = [&](QAbstractButton* button, auto handler) {
        QObject::connect(button, &QAbstractButton::clicked, context, [guard, handler] { guard(handler); });
    };
    click(entryPage.BitBtnAddMovie, [this] { entry.BitBtnAddMovieClick(); });
    QObject::connect(entryPage.BtnCancelLookup, &QAbstractButton::clicked, context,
                     [this, steps] { steps([this] { entry.BtnCancelLookupClick(); }); });
    // Escape anywhere on the new-film page cancels a running lookup as well.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &entryPage);
    escape->setObjectName(QStringLiteral("EscapeCancelsLookup"));
    // With this context Escape acts only while focus is inside the new-film page.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, context,
                     [this, steps] { steps([this] { entry.BtnCancelLookupClick(); }); });
    click(searchPage.AdvSmoothButtonSearchFor, [this] { search.AdvSmoothButtonSearchForClick(); });
    click(editPage.BitBtnJUMPPOSITION, [this] { edit.BitBtnJUMPPOSITIONClick(); });
    click(editPage.BitBtnJUMPTITLE, [this] { edit.BitBtnJUMPTITLEClick(); });
    click(editPage.BitBtnCommitChanges, [this] { edit.BitBtnCommitChangesClick(); });
    click(editPage.BitBtnDELETEDATASET, [this] { edit.BitBtnDELETEDATASETClick(); });

    QObject::connect(searchPage.DBNavigatorSearchFor, &DBNavigator::clicked, context,
                     [this, guard](DBNavigator::Button button) {
                         guard([this, button] { search.DBNavigatorSearchForClick(button); });
                     });
    QObject::connect(editPage.DBNavigatorEDITDB, &DBNavigator::clicked, context,
                     [this, guard](DBNavigator::Button button) {
                         guard([this, button] { edit.DBNavigatorEDITDBClick(button); });
                     });
    QObject::connect(editPage.AdvSmoothComboBoxEDITDB, &QComboBox::currentIndexChanged, context,
                     [this, guard] { guard([this] { edit.AdvSmoothComboBoxEDITDBItemChanged(); }); });
    QTableView* grid = editPage.MovieDBGridEDIT;
    QObject::connect(grid, &QTableView::clicked, context, [this, guard](const QModelIndex& cell) {
        guard([this, cell] { edit.MovieDBGridEDITCellClick(cell); });
    });
    // A click into the grid while it shows no result set has no cell to report.
    grid->viewport()->installEventFilter(new EmptyGridClick(grid->viewport(), [this, guard] {
        // Passes an invalid index to the same handler a cell click uses.
        guard([this] { edit.MovieDBGridEDITCellClick(QModelIndex()); });
    }));
}
