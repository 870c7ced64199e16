/*
 * Builds the film operations and the three page handlers, then connects the controls found by
 * objectName under the root window to those handlers. The handlers take the operations object by
 * reference. That works because sql is declared before entry, search and edit in the header, and
 * members are built in declaration order. connectControls runs after construction. A missing
 * control throws ProgramError and leaves the connections made before it in place.
 */
#include "SQL/FilmPages.h"

#include "util/ProgramError.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMouseEvent>
#include <QTableView>
#include <QWidget>

namespace {

// Throws ProgramError naming the missing control, so a renamed widget fails when the controls are
// connected instead of leaving a button dead.
template <typename Control>
Control* find(QWidget* root, const char* name)
{
    Control* found = root->findChild<Control*>(QLatin1String(name));
    if (!found)
        throw ProgramError(QStringLiteral("Das Steuerelement %1 fehlt.").arg(QLatin1String(name)));
    return found;
}

// Reports a left click released on the grid's empty area.
class EmptyGridClick : public QObject {
public:
    EmptyGridClick(QObject* parent, std::function<void()> clicked) : QObject(parent), clicked_(std::move(clicked)) {}

protected:
    // Installed on a view's viewport, so the watched object's parent is the view; the event is
    // passed on, so the view still handles the release itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
            const auto* release = static_cast<QMouseEvent*>(event);
            // indexAt gives an invalid index below the last row, beside the last column or when
            // the view has no model.
            if (view && release->button() == Qt::LeftButton && !view->indexAt(release->position().toPoint()).isValid())
                clicked_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> clicked_;
};

} // namespace

FilmPages::FilmPages(Services services, LogBook& log, const CurrentLanguage& language, StartupState& state,
                     FilmStatements& films, QWidget* root, std::function<void()> updateStatistics,
                     NewEntryHandler::Hooks entryHooks)
    : sql(services, log, language, films, root, std::move(updateStatistics)),
      entry(services, log, language, state, sql, root, std::move(entryHooks)),
      search(services, log, language, state, sql, root), edit(services, log, language, sql, root), root_(root)
{
}

void FilmPages::connectControls(const Guard& guard)
{
    entry.installKeyFilters();
    // Each connection keeps its own copies of guard and handler, so they outlive this call; root_
    // as context drops the connection when the window goes.
    const auto click = [&](const char* name, auto handler) {
        QObject::connect(find<QAbstractButton>(root_, name), &QAbstractButton::clicked, root_,
                         [guard, handler] { guard(handler); });
    };
    click("BitBtnAddMovie", [this] { entry.BitBtnAddMovieClick(); });
    click("AdvSmoothButtonSearchFor", [this] { search.AdvSmoothButtonSearchForClick(); });
    click("BitBtnJUMPPOSITION", [this] { edit.BitBtnJUMPPOSITIONClick(); });
    click("BitBtnJUMPTITLE", [this] { edit.BitBtnJUMPTITLEClick(); });
    click("BitBtnCommitChanges", [this] { edit.BitBtnCommitChangesClick(); });
    click("BitBtnDELETEDATASET", [this] { edit.BitBtnDELETEDATASETClick(); });

    QObject::connect(find<DBNavigator>(root_, "DBNavigatorSearchFor"), &DBNavigator::clicked, root_,
                     [this, guard](DBNavigator::Button button) {
                         guard([this, button] { search.DBNavigatorSearchForClick(button); });
                     });
    QObject::connect(find<DBNavigator>(root_, "DBNavigatorEDITDB"), &DBNavigator::clicked, root_,
                     [this, guard](DBNavigator::Button button) {
                         guard([this, button] { edit.DBNavigatorEDITDBClick(button); });
                     });
    // currentIndexChanged also fires when code sets the index, as with -1 when the edit page's
    // field choice is reset.
    QObject::connect(find<QComboBox>(root_, "AdvSmoothComboBoxEDITDB"), &QComboBox::currentIndexChanged, root_,
                     [this, guard] { guard([this] { edit.AdvSmoothComboBoxEDITDBItemChanged(); }); });
    // Cell clicks come from QTableView::clicked, which reports only valid cells; clicks on the
    // empty area come from the filter below, owned by the viewport, which passes an invalid index
    // instead.
    auto* grid = find<QTableView>(root_, "MovieDBGridEDIT");
    QObject::connect(grid, &QTableView::clicked, root_, [this, guard](const QModelIndex& cell) {
        guard([this, cell] { edit.MovieDBGridEDITCellClick(cell); });
    });
    // A click into the grid while it shows no result set has no cell to report.
    grid->viewport()->installEventFilter(new EmptyGridClick(grid->viewport(), [this, guard] {
        guard([this] { edit.MovieDBGridEDITCellClick(QModelIndex()); });
    }));
}
