#pragma once

#include "SQL/TSQL.h"
#include "edit/EditHandler.h"
#include "entry/NewEntryHandler.h"
#include "search/FilmSearch.h"
#include "search/SearchHandler.h"

#include <functional>

class EditPage;
class FilmStatements;
class NewEntryPage;
class SearchPage;

// The film operations together with the handlers of the new-film, search and
// edit pages, wired to those pages' controls. Every handler runs through the
// window's guards, so a failure ends in the general error dialog.
class FilmPages {
public:
    using Guard = std::function<bool(const std::function<void()>&)>;

    struct Widgets {
        NewEntryPage& entry;
        SearchPage& search;
        EditPage& edit;
    };

    FilmPages(AppContext& context, StartupState& state, FilmStatements& films, Widgets widgets,
              std::function<void()> updateStatistics, NewEntryHandler::Hooks entryHooks);

    // Connects the buttons, the navigators, the field list and the grid, and
    // installs the typing filters of the new-film page. What the user starts
    // runs through `operations`; the cancel of a running lookup through `steps`,
    // so that it reaches the lookup while it waits.
    void connectControls(const Guard& operations, const Guard& steps);

    TSQL sql;
    FilmSearch filmSearch;
    NewEntryHandler entry;
    SearchHandler search;
    EditHandler edit;

private:
    Widgets widgets_;
};
