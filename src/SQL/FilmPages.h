#pragma once

#include "edit/EditHandler.h"
#include "entry/NewEntryHandler.h"
#include "search/SearchHandler.h"
#include "SQL/TSQL.h"

#include <functional>

// The film operations together with the handlers of the new-film, search and
// edit pages, wired to the controls found by objectName below the main
// window. Every handler runs through the window's guard, so a failure ends
// in the general error dialog.
class FilmPages {
public:
    using Guard = std::function<bool(const std::function<void()>&)>;

    FilmPages(Services services, LogBook& log, const CurrentLanguage& language, StartupState& state,
              FilmStatements& films, QWidget* root, std::function<void()> updateStatistics,
              NewEntryHandler::Hooks entryHooks);

    // Connects the buttons, the navigators, the field list and the grid, and
    // installs the typing filters of the new-film page.
    void connectControls(const Guard& guard);

    TSQL sql;
    NewEntryHandler entry;
    SearchHandler search;
    EditHandler edit;

private:
    QWidget* root_;
};
