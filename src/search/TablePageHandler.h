#pragma once

#include "search/TableFilter.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class ShowDatabasePage;
struct AppContext;

// The table page (TabSHOWDB): the filter field above MovieDBGrid and the
// clicks on the grid's column titles. Typing filters once the user pauses (or
// at once with Enter); a click on a column title sorts by it, a second click
// the other way. Whatever the page shows, it shows on the shared result set.
//
// While the page is shown, the texts the filter looks through are read ahead
// in small portions when the window is idle, and forgotten when it is left.
class TablePageHandler : public QObject {
    Q_OBJECT
public:
    using Guard = std::function<bool(const std::function<void()>&)>;

    // How long typing may pause before the grid follows.
    static constexpr int TypingPauseMs = 150;
    // Films whose texts are read in one idle portion.
    static constexpr int ReadAheadFilms = 2000;

    TablePageHandler(AppContext& context, Database& database, Query& statement, ShowDatabasePage& page, Guard guard);

    // The page's films again (the whole table while the field is empty and
    // no column is chosen), as the page shows them when it becomes active.
    void RefreshDatabaseGrid();
    // The texts of the page in the language now chosen.
    void languageChanged();

    void EdTableFilterChange();
    void MovieDBGridTitleClick(int column);
    void setTypingPause(int milliseconds) { typingPause_.setInterval(milliseconds); }

signals:
    // The grid shows what the field and the sort ask for.
    void filtered(int shown);
    // The texts the filter looks through are read and current.
    void textsRead();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter();
    void readAhead();
    void showCount();

    AppContext& context_;
    ShowDatabasePage& page_;
    Guard guard_;
    TableFilter filter_;
    std::optional<TableSort> sort_;
    Database& database_;
    // What the page shows now: the films, how many the table holds, and the text.
    std::optional<int> shown_;
    int total_ = 0;
    QString shownText_;
    QTimer typingPause_;
    QTimer readAhead_;
};
