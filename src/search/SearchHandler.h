#pragma once

#include "pages/DBNavigator.h"

#include <QString>

#include <functional>

class FilmSearch;
class SearchPage;
struct AppContext;
struct StartupState;

// The search page (TabSEARCHENTRY): the search button and the navigator.
class SearchHandler {
public:
    SearchHandler(AppContext& context, StartupState& state, FilmSearch& search, SearchPage& page);

    // The trailer search and playback for a found title, run after a search
    // while online.
    void setTrailerSearch(std::function<void(const QString& title)> trailerSearch)
    {
        trailerSearch_ = std::move(trailerSearch);
    }

    void AdvSmoothButtonSearchForClick();
    // After the navigator has moved the current film.
    void DBNavigatorSearchForClick(DBNavigator::Button button);

private:
    AppContext& context_;
    StartupState& state_;
    FilmSearch& search_;
    SearchPage& page_;
    std::function<void(const QString&)> trailerSearch_;
};
