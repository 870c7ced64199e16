#pragma once

class FilmStatements;
class Query;
class SearchPage;
struct AppContext;

// The search of the search page: counts the matches of the chosen field,
// says how many there are, selects them in the chosen order and shows the
// current one with its cover. Leaves the matches on the shared statement
// object, so the search navigator steps through them.
class FilmSearch {
public:
    FilmSearch(AppContext& context, FilmStatements& films, SearchPage& page);

    void searchDatabase();
    // Shows the current film again after the navigator moved it.
    void ShowAllSearchResults();

    Query& current() const;

private:
    AppContext& context_;
    FilmStatements& films_;
    SearchPage& page_;
};
